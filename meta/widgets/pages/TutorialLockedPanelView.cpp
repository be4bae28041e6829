/*
 * Writes the locked panel's texts and icon through its template references, testing each first, so
 * a template that leaves one out just skips that part.
 */
#include "meta/widgets/pages/TutorialLockedPanelView.h"

#include "platform/engine/GameObject.h"

namespace Game {

void TutorialLockedPanelView::SetActive(bool value) { GetGameObject().SetActive(value); }

void TutorialLockedPanelView::SetPanelUnlockNumber(int requiredGames) {
    if (!completeTutorialPanelText) return;
    auto& text = completeTutorialPanelText->Text();
    // The key and its parameter 0 belong together, so both change inside one batch edit.
    text.BeginBatchEdit();
    text.SetLocalizedStringKey(UnlockTextKey);
    text.SetRawStringParameter(0, std::to_string(requiredGames));
    text.EndBatchEdit();
}

// The number becomes part of the key here, not a parameter: "unlock" with 3 gives the key
// "unlock3", so each number used needs its own localized string.
void TutorialLockedPanelView::SetPanelUnlock(const std::string& localeKey, int parameter) {
    if (completeTutorialPanelText) completeTutorialPanelText->Text().SetLocalizedStringKey(localeKey + std::to_string(parameter));
}

void TutorialLockedPanelView::SetPanelTitleLabel(const std::string& key) {
    if (panelTitleText) panelTitleText->Text().SetLocalizedStringKey(key);
}

void TutorialLockedPanelView::SetIcon(const ::Engine::UI::SpriteReference& sprite) {
    if (icon) icon->SetSprite(sprite);
}

}  // namespace Game
