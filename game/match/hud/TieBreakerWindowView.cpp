/*
 * Switches the notice between its two variants and writes the countdown text.
 */
#include "game/match/hud/TieBreakerWindowView.h"

namespace Game {

namespace {

void SetGroupShown(const ::Engine::Ref<::Engine::UI::CanvasGroup>& group, bool shown) {
    if (!group) return;
    // Alpha 0 alone would leave an unseen group catching touches, so both input flags change with
    // it.
    group->SetAlpha(shown ? 1.0F : 0.0F);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

}  // namespace

void TieBreakerWindowView::ShowProperContainer(bool showFirstTime) {
    SetGroupShown(firstTimeGroup, showFirstTime);
    SetGroupShown(nextTimeGroup, !showFirstTime);
    if (infoContainer) infoContainer->SetActive(false);
    if (infoButton) infoButton->SetActive(!showFirstTime);
}

void TieBreakerWindowView::SetCounterText(const std::string& text) {
    // Both labels get the text, so the caller needn't know which variant is shown.
    if (firstCounterLabel) firstCounterLabel->SetText(text);
    if (nextCounterLabel) nextCounterLabel->SetText(text);
}

}  // namespace Game
