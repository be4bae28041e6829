#pragma once

#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace Halvoran::UI::Widgets {

// Makes its rectangle as wide (or as tall) as the screen in pixels.
class StretchingComponent : public ::Engine::Behaviour {
public:
    enum class Axis { X = 0, Y = 1 };

    Axis stretchAxis = Axis::X;

    HALVORAN_FIELDS(StretchingComponent) { HALVORAN_FIELD(stretchAxis); }

protected:
    void Awake() override;
    void Start() override;

private:
    ::Engine::Ref<::Engine::UI::RectTransform> trans;
};

// On a canvas shrunk to the safe area, lets a background reach past it by the given padding.
class OffsetOnIPhoneX : public ::Engine::Behaviour {
public:
    explicit OffsetOnIPhoneX(WidgetEnvironment environment) : environment_(std::move(environment)) {}

    // Top, bottom.
    glm::vec2 verticalPadding{0.0F};

    // Applies the padding when the window service says the canvas is shrunk; called when created.
    void Apply();

    HALVORAN_FIELDS(OffsetOnIPhoneX) { HALVORAN_FIELD(verticalPadding); }

protected:
    void Awake() override { Apply(); }

private:
    WidgetEnvironment environment_;
};

// Stops drawing list rows that lie wholly outside the screen band.
class ScrollVisibilityDisabler : public ::Engine::Behaviour {
public:
    std::vector<::Engine::Ref<::Engine::UI::CanvasGroup>> contentCanvasGroups;
    std::vector<::Engine::Ref<::Engine::Transform>> bottomTransforms;
    std::vector<::Engine::Ref<::Engine::Transform>> topTransforms;
    float topMargin = -5.0F;
    float bottomMargin = 6.0F;

    void AddContent(const ::Engine::Ref<::Engine::Transform>& bottom, const ::Engine::Ref<::Engine::Transform>& top,
                    const ::Engine::Ref<::Engine::UI::CanvasGroup>& canvasGroup);
    void Clear();
    void UpdateContentVisibility();

    HALVORAN_FIELDS(ScrollVisibilityDisabler) {
        HALVORAN_FIELD(contentCanvasGroups);
        HALVORAN_FIELD(bottomTransforms);
        HALVORAN_FIELD(topTransforms);
        HALVORAN_FIELD(topMargin);
        HALVORAN_FIELD(bottomMargin);
    }

protected:
    void Update() override { UpdateContentVisibility(); }
};

}  // namespace Halvoran::UI::Widgets
