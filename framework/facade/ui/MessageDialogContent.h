#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/facade/localization/LocalizedText.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::UI::PredefinedWindows {

// What a caller hands to a message dialog window: a title, a message and one text per button.
// The plain key-and-parameters fields are the record's older form, still found in stored
// window settings; OnValidate moves them into the localized contents.
class MessageDialogContent {
public:
    MessageDialogContent();
    MessageDialogContent(const MessageDialogContent&) = default;
    MessageDialogContent& operator=(const MessageDialogContent&) = default;
    virtual ~MessageDialogContent() = default;

    Localization::LocalizedTextPtr titleContent;
    Localization::LocalizedTextPtr textContent;
    // In button order.
    std::vector<Localization::LocalizedTextPtr> buttonsContent;
    // The button whose action the dialog takes when it is hidden (the back key, for one).
    std::int32_t buttonToPressWhenHiding = 0;
    std::string title;
    std::vector<std::string> titleParams;
    std::string text;
    std::vector<std::string> textParams;
    std::vector<std::string> buttons;
    std::vector<std::vector<std::string>> buttonParams;

    // Run by editing tools after the stored values changed. A missing title or message content
    // that has something to receive is an ArgumentNullException ("content").
    void OnValidate();

    HALVORAN_FIELDS(MessageDialogContent) {
        HALVORAN_FIELD(titleContent);
        HALVORAN_FIELD(textContent);
        HALVORAN_FIELD(buttonsContent);
        HALVORAN_FIELD(buttonToPressWhenHiding);
        HALVORAN_FIELD(title);
        HALVORAN_FIELD(titleParams);
        HALVORAN_FIELD(text);
        HALVORAN_FIELD(textParams);
        HALVORAN_FIELD(buttons);
        HALVORAN_FIELD(buttonParams);
    }
};

}  // namespace Halvoran::UI::PredefinedWindows

namespace Halvoran::UI::DefinedWindows {

// The same content under the namespace the newer windows use; both are in use.
class MessageDialogContent : public PredefinedWindows::MessageDialogContent {};

}  // namespace Halvoran::UI::DefinedWindows
