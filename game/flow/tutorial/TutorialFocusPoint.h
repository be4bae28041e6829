#pragma once

#include <string>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Game {

// Marks a lobby control as a place the menu tutorial can point at: it is listed under its key in
// the project's TutorialFocusPointsHolder while it exists, and tells the project bus when it is
// enabled, disabled (MenuTutorialRefreshFocusPointEvent) or pressed (TutorialFocusPointPressedEvent).
class TutorialFocusPoint : public ::Engine::Behaviour, public ::Engine::UI::IPointerClickHandler {
public:
    // Template fields.
    // The rectangle a highlight would frame; none: the control's own.
    ::Engine::Ref<::Engine::UI::RectTransform> pointTransform;
    std::string pointKey;

    HALVORAN_FIELDS(TutorialFocusPoint) {
        HALVORAN_FIELD(pointTransform);
        HALVORAN_FIELD(pointKey);
    }

    void OnPointerClick(::Engine::UI::PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void FireRefresh() const;
    // The key it entered the holder under: a key changed later still removes this entry.
    std::string registeredKey_;
    bool registered_ = false;
};

}  // namespace Game
