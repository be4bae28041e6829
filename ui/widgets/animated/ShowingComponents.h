#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tween.h"

namespace Halvoran::UI::Widgets {

// Pops its object in by growing x and y to 1, and out again after a while when asked to.
class UniversalShowingComponent : public ::Engine::Behaviour {
public:
    float showingTime = 0.25F;
    bool hideAfterTime = false;
    float timeAfterObjectHides = 1.0F;

    void Show();
    void Hide();
    void ClearTween();

    HALVORAN_FIELDS(UniversalShowingComponent) {
        HALVORAN_FIELD(showingTime);
        HALVORAN_FIELD(hideAfterTime);
        HALVORAN_FIELD(timeAfterObjectHides);
    }

protected:
    void OnDisable() override { ClearTween(); }
    void OnDestroy() override { ClearTween(); }

private:
    ::Engine::Tweening::Tween showingTween;
};

// A screen's field that shows or hides an object by scaling it.
struct ShowableObject {
    ::Engine::Ref<::Engine::GameObject> targetObject;
    float animTime = 0.25F;

    void SetState(bool shouldBeActive, bool immediately);
    void ForceCompleteTween();
    bool IsActive() const;

    HALVORAN_FIELDS(ShowableObject) {
        HALVORAN_FIELD(targetObject);
        HALVORAN_FIELD(animTime);
    }

private:
    ::Engine::Tweening::Tween showTween;
};

// An info popup that closes on the next tap (anywhere, or on its own area with mustClickOnFrame).
class SimpleInfoPopup : public ::Engine::Behaviour, public ::Engine::UI::IPointerDownHandler {
public:
    static constexpr float StartScale = 0.95F;
    static constexpr float PopTime = 0.2F;
    static constexpr float PopOvershoot = 8.0F;

    ::Engine::Ref<::Engine::Transform> frame;
    bool mustClickOnFrame = false;
    bool visible = false;
    bool canShow = true;

    void Show();
    void Hide();
    bool IsVisible() const { return visible; }

    void OnPointerDown(::Engine::UI::PointerEventData& eventData) override;

    HALVORAN_FIELDS(SimpleInfoPopup) {
        HALVORAN_FIELD(frame);
        HALVORAN_FIELD(mustClickOnFrame);
    }

protected:
    void Awake() override { Hide(); }
    void Update() override;

private:
    ::Engine::Tweening::Tween popTween_;
};

}  // namespace Halvoran::UI::Widgets
