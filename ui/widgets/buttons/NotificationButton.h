#pragma once

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Localization {
class LocalizedUiText;
}

namespace Halvoran::UI::Buttons {

// A button with a badge that counts what is waiting behind it.
class NotificationButton : public ::Engine::Behaviour {
public:
    ::Engine::Ref<::Engine::GameObject> buttonObject;
    ::Engine::Ref<::Engine::GameObject> completionIndicator;
    ::Engine::Ref<Localization::LocalizedUiText> completedLabel;

    void SetActive(bool shouldBeActive);
    // The badge shows the count; at 0 or below it is hidden.
    void RefreshNotifications(int completed);

    HALVORAN_FIELDS(NotificationButton) {
        HALVORAN_FIELD(buttonObject);
        HALVORAN_FIELD(completionIndicator);
        HALVORAN_FIELD(completedLabel);
    }
};

}  // namespace Halvoran::UI::Buttons
