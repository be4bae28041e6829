/*
 * Draws the loading screen from the loader's reports: each one moves the slider, rewrites the step
 * label and advances the tip clock. Tips are drawn at random from availableTips, which is refilled
 * from the extension configuration when it runs empty. The version and player-id labels start
 * switched off and are written when the window first passes their values on.
 */
#include "game/ui/dialogs/LoadingWindowView.h"

#include <cstddef>

#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;
using Halvoran::Localization::LocalizedUiText;

namespace {

// A label that is switched off is off together with the text it draws.
void SetLabelEnabled(const ::Engine::Ref<LocalizedUiText>& label, bool enabled) {
    if (!label) return;
    label->SetEnabled(enabled);
    if (const auto text = label->LabelComponent()) text->SetEnabled(enabled);
}

// Doubles as the "already written" mark of the version and player-id labels, which are switched on
// only after their text is set.
bool IsShown(const ::Engine::Ref<LocalizedUiText>& label) { return label && label->IsActiveAndEnabled(); }

}  // namespace

void LoadingWindowView::Initialize() {
    BaseWindowView::Initialize();
    if (progressSlider) progressSlider->GetGameObject().SetActive(false);
    SetLabelEnabled(playerIdLabel, false);
    SetLabelEnabled(gameInfoLabel, false);
}

void LoadingWindowView::Deinitialize() {
    BaseWindowView::Deinitialize();
    uiExtensionService.reset();
}

void LoadingWindowView::UpdateView(float value, const std::string& localeKey, const std::string& param1,
                                   const std::string& param2) {
    if (progressSlider) {
        auto& sliderObject = progressSlider->GetGameObject();
        if (!sliderObject.ActiveSelf()) sliderObject.SetActive(true);
        progressSlider->SetValue(value);
    }
    if (progressLabel) LocalizedTextExtensions::SetTextRawParams(*progressLabel, localeKey, {param1, param2});
    TryUpdatingTip();
}

void LoadingWindowView::TryUpdatingTip() {
    if (tipUpdateTime <= 0.0F) return;
    // The clock is compared before it advances. With 2.5 seconds and frames of 1 second it reads
    // 1, 2 and 3 after three calls, and the fourth call changes the tip.
    if (currentTipTime > tipUpdateTime) {
        UpdateRandomTip();
        currentTipTime = 0.0F;
    }
    currentTipTime += ::Engine::Time::DeltaTime();
}

void LoadingWindowView::UpdateRandomTip() {
    // This takes a copy, so the erase below leaves the configured list whole.
    if (availableTips.empty() && uiExtensionService && uiExtensionService->ExtensionConfig())
        availableTips = uiExtensionService->ExtensionConfig()->loadingTipKeys;
    // Without configured tips the label keeps what it has: there is no tip to draw.
    if (availableTips.empty()) return;
    const auto index = static_cast<std::size_t>(::Engine::Random::Range(0, static_cast<int>(availableTips.size())));
    if (tipLabel) LocalizedTextExtensions::SetText(*tipLabel, availableTips[index]);
    // Three tips last for three draws and the fourth refills the list, so a round's last tip may
    // come up again as the first of the next.
    availableTips.erase(availableTips.begin() + static_cast<std::ptrdiff_t>(index));
}

void LoadingWindowView::UpdateGameVersion() {
    if (!gameInfoLabel || IsShown(gameInfoLabel)) return;
    LocalizedTextExtensions::SetTextDirectly(*gameInfoLabel, GameVersionPrefix + ::Engine::Runtime::Version());
    SetLabelEnabled(gameInfoLabel, true);
}

void LoadingWindowView::UpdatePlayerID(const std::string& playerID) {
    if (!playerIdLabel || IsShown(playerIdLabel)) return;
    LocalizedTextExtensions::SetParameterRaw(*playerIdLabel, 0, playerID);
    SetLabelEnabled(playerIdLabel, true);
}

void LoadingWindowView::ResetTipTimer() { currentTipTime = 0.0F; }

void LoadingWindowView::OnWillShow() {
    // Draws without looking at the clock, so a show brings a tip even when tipUpdateTime is 0.
    UpdateRandomTip();
    ResetTipTimer();
}

}  // namespace Game
