#include "game/ui/dialogs/CustomMessageDialogWindowView.h"

#include <cstddef>
#include <string>

#include "localization/components/LocalizedTextExtensions.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;

void CustomMessageDialogWindowView::FeedContent(const Halvoran::UI::PredefinedWindows::MessageDialogContent& content) {
    FeedContentToLabel(content.titleContent, title);
    FeedContentToLabel(content.textContent, message);
    // The content's list is empty when the caller gave none: the buttons stay as they were.
    if (content.buttonsContent.empty() || buttons.empty()) return;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const auto& button = buttons[i];
        const bool used = i < content.buttonsContent.size();
        if (button.buttonObject) button.buttonObject->SetActive(used);
        if (used) FeedContentToLabel(content.buttonsContent[i], button.text);
    }
}

void CustomMessageDialogWindowView::FeedContentToLabel(
    const Halvoran::Localization::LocalizedTextPtr& content,
    const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label) {
    if (!label) return;
    if (!content || !content->localizedEntry) {
        label->GetGameObject().SetActive(false);
        return;
    }
    label->GetGameObject().SetActive(true);
    const auto& entry = *content->localizedEntry;
    if (!content->localizedTextParams.empty()) {
        // The values are already resolved (a key parameter gave its translation): taken as keys
        // they would be looked up a second time and show as missing translations.
        const auto values = content->Parameters();
        if (entry.isValueLocalizedStringKey) {
            LocalizedTextExtensions::SetTextRawParams(*label, entry.localizedStringKey, values);
        } else {
            // SetTextRawParams would make the raw text a localization key: looked up, not found
            // and shown with its placeholders unfilled. It stays raw text, its parameters filled.
            auto& text = label->Text();
            text.BeginBatchEdit();
            LocalizedTextExtensions::SetTextDirectly(*label, entry.rawString);
            LocalizedTextExtensions::SetParameterRaw(*label, values);
            text.EndBatchEdit();
        }
    } else if (entry.isValueLocalizedStringKey) {
        LocalizedTextExtensions::SetText(*label, entry.localizedStringKey);
    } else {
        LocalizedTextExtensions::SetTextDirectly(*label, entry.rawString);
    }
}

}  // namespace Game
