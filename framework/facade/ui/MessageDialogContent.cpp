/*
 * Converts the older plain keys and parameters of a dialog into localized contents. OnValidate
 * treats title and message in place, but builds the button contents anew and swaps in the whole
 * list.
 */
#include "framework/facade/ui/MessageDialogContent.h"

#include <utility>

#include "base/ExceptionTypes.h"

namespace Halvoran::UI::PredefinedWindows {

namespace {

using Localization::LocalizedEntry;
using Localization::LocalizedText;

// Moves one older key and its parameters into the content; what moved is emptied, so a second
// pass changes nothing.
void MoveIntoContent(LocalizedText* content, std::string& key, std::vector<std::string>& parameters) {
    // With nothing to move, a null content is accepted, as the check for it comes after this
    // return.
    if (key.empty() && parameters.empty()) return;
    if (!content) throw ArgumentNullException("content");
    if (!key.empty()) {
        content->localizedEntry = std::make_shared<LocalizedEntry>(std::move(key));
        // A moved-from string has an unspecified value, so it is cleared explicitly for the
        // emptiness test of the next pass.
        key.clear();
    }
    if (!parameters.empty()) {
        content->localizedTextParams.clear();
        for (auto& parameter : parameters)
            content->localizedTextParams.push_back(std::make_shared<LocalizedEntry>(std::move(parameter), false));
        parameters.clear();
    }
}

}  // namespace

MessageDialogContent::MessageDialogContent()
    : titleContent(std::make_shared<LocalizedText>()), textContent(std::make_shared<LocalizedText>()) {}

void MessageDialogContent::OnValidate() {
    MoveIntoContent(titleContent.get(), title, titleParams);
    MoveIntoContent(textContent.get(), text, textParams);
    if (buttons.empty()) return;
    std::vector<Localization::LocalizedTextPtr> contents;
    contents.reserve(buttons.size());
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto content = std::make_shared<LocalizedText>();
        std::vector<std::string> noParameters;
        // Buttons may outnumber the parameter lists: with two buttons and one list, the second
        // button gets no parameters. An empty button still adds an empty content, which keeps the
        // button order.
        MoveIntoContent(content.get(), buttons[i], i < buttonParams.size() ? buttonParams[i] : noParameters);
        contents.push_back(std::move(content));
    }
    buttonsContent = std::move(contents);
    buttons.clear();
    buttonParams.clear();
}

}  // namespace Halvoran::UI::PredefinedWindows
