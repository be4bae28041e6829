/*
 * Forwards match calls to the HUD's view and its panels, and turns the ball-change and settings
 * clicks into an event and a window. Initialize hooks up the buttons before there is any match
 * data; StartGame then injects the tutorial data and the UI service and starts the view with the
 * same container and context. Turn and possession calls combine three things: the panels in
 * hudView, the banner through ShowInfo and the overlay through ResetOverlay. Most panel references
 * are tested before use, so a template without a given panel loses that part of the HUD and the
 * rest carries on.
 */
#include "game/match/hud/GameplayWindow.h"

#include "framework/facade/ui/IUIService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GameBallInfoView.h"
#include "game/match/hud/GameEmotesView.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GamePitcherView.h"
#include "game/match/hud/GameplaySettingsWindow.h"
#include "game/simulation/ball/BallRotator.h"
#include "game/ui/UIExtensions.h"
#include "ui/widgets/buttons/CustomButton.h"

namespace Game {

void GameplayWindow::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameplayWindow>& fields) {
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
}

GameplayWindow::GameplayWindow() = default;
GameplayWindow::~GameplayWindow() = default;

void GameplayWindow::Initialize() {
    BaseHudWindow::Initialize();
    view.Initialize();
    // The handler captures this, so the subscription is kept in a member and lives no longer than
    // the window or the next Deinitialize. Without a hudView or its button nothing is subscribed.
    if (view.hudView && view.hudView->ballChangeButton)
        ballChangeClick_ = static_cast<::Engine::UI::Button&>(*view.hudView->ballChangeButton).OnClick().Subscribe([this] { OnChangeBallPressed(); });
    if (view.settingsButton)
        if (const auto button = view.settingsButton->GetComponent<Halvoran::UI::Buttons::CustomButton>())
            settingsClick_ = static_cast<::Engine::UI::Button&>(*button).OnClick().Subscribe([this] { OnSettingsWindowPressed(); });
}

void GameplayWindow::Deinitialize() {
    // Both subscriptions go first, so that no click can reach a handler while the base window and
    // the view are being torn down.
    ballChangeClick_.Reset();
    settingsClick_.Reset();
    BaseHudWindow::Deinitialize();
    view.Deinitialize();
}

void GameplayWindow::StartGame(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    // Fills tutorialData, the field marked for injection above. Until this has run IsTutorialMatch
    // answers false and GetTutorialFadeTarget returns an empty reference.
    diContainer.Fetch(*this, diContext, true);
    uiService_ = diContainer.GetReference<Halvoran::UI::IUIService>(diContext);
    view.StartGame(diContainer, diContext);
}

void GameplayWindow::EndGame() { view.Clear(); }

// Reads the injected tutorial flag, whereas the view's method of the same name compares the game
// mode in its own stateData. The two answers come from different data, so a change to one does not
// carry over to the other.
bool GameplayWindow::IsTutorialMatch() const { return tutorialData && tutorialData->IsTutorial; }

void GameplayWindow::OnPossessionStarted(PlayerType playerType, bool showAdditionalText) {
    if (view.hudView) view.hudView->OnPossessionStarted();
    // Only the local player's banner is raised here; the rival's comes from OnTurnStarted. The
    // second text is the bonus key or, when showAdditionalText is false, an empty string.
    if (playerType == PlayerType::Player) ShowInfo(YourTurnKey, showAdditionalText ? StrikeForBonusKey : "", true, true);
}

// Has to be called after StartGame, because the view's StartGame switches the settings button back
// on.
void GameplayWindow::CheckTutorialVisibility() {
    if (view.hudView) view.hudView->Hide(false, false, false);
    view.SetSettingsButtonActive(false);
}

void GameplayWindow::OnTurnStarted(PlayerType whoThrowsNow, GameModeNames gameMode) {
    // The overlay is reset on every turn, whoever throws, so the opponent's pulse from the
    // previous turn ends when the player's turn begins.
    ResetOverlay(whoThrowsNow, gameMode);
    if (view.hudView) view.hudView->OnTurnStarted(whoThrowsNow);
    if (whoThrowsNow == PlayerType::Opponent) ShowInfo(RivalTurnKey, "", false, true);
}

void GameplayWindow::OnPossessionEnded() {
    if (view.hudView) view.hudView->OnPossessionEnded();
}

void GameplayWindow::SetBallRotatorActive(bool active, bool reset) { view.SetBallRotatorActive(active, reset); }

void GameplayWindow::SetBallChangeActive(bool active) {
    if (view.hudView) view.hudView->SetBallChangeActive(active);
}

void GameplayWindow::HideUiAfterThrow(ThrowLevel throwLevel) {
    if (view.gamePitcherView) view.gamePitcherView->HideUiAfterThrow(throwLevel);
}

void GameplayWindow::ShowInfo(const std::string& titleText, const std::string& addText, bool isPlayer, bool withAnim) {
    view.ShowInfo(titleText, addText, isPlayer, withAnim);
}

void GameplayWindow::ResetOverlay(PlayerType playerType, GameModeNames gameMode) {
    view.ResetOverlay(playerType, gameMode);
}

void GameplayWindow::OnChangeBallPressed() {
    // With no project event bus the press is dropped silently.
    if (auto* bus = Dalvo::ProjectEventBus::Instance()) bus->Fire<GameStartChoosingBallEvent>();
}

void GameplayWindow::AdjustBoardNumber(PlayerType playerType, int numberOfRounds, bool tieBreakerTile) {
    if (view.hudView) view.hudView->AdjustBoardNumber(playerType, numberOfRounds, tieBreakerTile);
}

void GameplayWindow::SetBallInfoViewActive(bool active, PlayerType playerType) {
    // The tutorial test covers hiding as well as showing, so in a tutorial match this call leaves
    // the panes exactly as they are.
    if (IsTutorialMatch() || !view.ballInfoView) return;
    if (active)
        view.ballInfoView->ShowPane(playerType);
    else
        view.ballInfoView->HidePane(playerType);
}

void GameplayWindow::SetIfEnemyIsThrowing(bool state) {
    if (view.emotesView) view.emotesView->SetIfEnemyIsThrowing(state);
}

void GameplayWindow::ShowEmoticon(const EmoteItem& emote, bool isSentByPlayer, float delay) {
    view.ShowEmoticon(emote, isSentByPlayer, delay);
}

void GameplayWindow::ShowMessage(const std::string& messageKey, bool isSentByPlayer, float delay) {
    view.ShowMessage(messageKey, isSentByPlayer, delay);
}

void GameplayWindow::OnSettingsWindowPressed() {
    // The button is live from Initialize on, but the service arrives in StartGame; a press in
    // between does nothing.
    if (!uiService_) return;
    if (const auto settings = UIExtensions::GetOrLoadWindow<GameplaySettingsWindow>(*uiService_)) settings->Show();
}

void GameplayWindow::ProcessBackRequest() {
    if (view.emotesView) view.emotesView->ProcessBackRequest();
}

::Engine::Ref<::Engine::UI::RectTransform> GameplayWindow::GetTutorialFadeTarget() const {
    // Two things can be absent, the tutorial data and a current step within it. Either one leads
    // to the empty reference below, which callers have to expect.
    const auto* step = tutorialData ? tutorialData->currentStep() : nullptr;
    return step ? view.GetTutorialFadeTarget(*step) : ::Engine::Ref<::Engine::UI::RectTransform>{};
}

void GameplayWindow::SetPitcherViewActive(bool active) { view.SetPitcherViewActive(active); }

void GameplayWindow::SetPowerMeterViewActive(bool active) { view.SetPowerMeterViewActive(active); }

// A HUD without its throw overlay is a broken template: reading it fails loudly.
float GameplayWindow::GetPrecisionFactor() const { return view.gamePitcherView->PrecisionAimingView().gaugeFactor; }

::Engine::Ref<BallRotator> GameplayWindow::GetBallRotator() const { return view.ballRotator; }

}  // namespace Game
