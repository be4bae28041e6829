#pragma once

#include <cstdint>
#include <vector>

#include "framework/facade/localization/LocalizedText.h"
#include "framework/facade/ui/MessageDialogContent.h"
#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "game/ui/BaseWindowView.h"

namespace Game {

// The message dialog's widgets: a title, a message and the buttons in their on-screen order.
class CustomMessageDialogWindowView : public BaseWindowView {
public:
    // One button of the dialog: the object shown or hidden with it, and its caption.
    struct ButtonWithText {
        ::Engine::Ref<::Engine::GameObject> buttonObject;
        ::Engine::Ref<Halvoran::Localization::LocalizedUiText> text;

        HALVORAN_FIELDS(ButtonWithText) {
            HALVORAN_FIELD(buttonObject);
            HALVORAN_FIELD(text);
        }
    };

    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> title;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> message;
    std::vector<ButtonWithText> buttons;

    std::int32_t ButtonsCount() const { return static_cast<std::int32_t>(buttons.size()); }

    // Title and message always; the buttons only when the content brings a button list: the
    // first ones get its texts, the rest are hidden.
    void FeedContent(const Halvoran::UI::PredefinedWindows::MessageDialogContent& content);
    // Shows the label with the content's key or raw text and its parameters; hides it when the
    // content or its main entry is missing.
    static void FeedContentToLabel(const Halvoran::Localization::LocalizedTextPtr& content,
                                   const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label);

    HALVORAN_FIELDS(CustomMessageDialogWindowView) {
        HALVORAN_FIELD(title);
        HALVORAN_FIELD(message);
        HALVORAN_FIELD(buttons);
    }
};

}  // namespace Game
