/*
 * Prepares, animates and clears the content of the result window. Show fetches the match data and
 * services, PrepareShow works out the winner, trophy changes and prizes, and LaunchAnimation later
 * turns those stored results into one tween sequence. Alongside this, a wait for the backend holds
 * back the continue button until user data arrives, the report fails or time runs out. Clear ends
 * both and releases the match data. The calls have to come in that order, as the animation reads
 * the flags and differences that PrepareShow leaves behind.
 */
#include "game/match/result/GameResultWindowView.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "backend/IBackendService.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "framework/collections/ListExtensions.h"
#include "framework/logging/Log.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/DecideMatchResult.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GameEmotesView.h"
#include "game/match/result/GameResultSummaryView.h"
#include "game/match/result/PlayerSummaryView.h"
#include "game/match/result/PrizesContainerView.h"
#include "game/services/avatars/AvatarsService.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using Halvoran::GameBackend::MatchUserData;

namespace {

// The draw sign grows from 0 to 1.3 and settles at 1.0, a quarter of a second each way.
constexpr float DrawPopScale = 1.3F;
constexpr float DrawPopTime = 0.25F;

// A short server list pays nothing: its missing entries are none.
using Halvoran::ExtensionMethods;

::Engine::UI::RectTransform* RectOf(const ::Engine::Component& component) {
    // Null when the component's transform is not a RectTransform; callers check for it.
    return dynamic_cast<::Engine::UI::RectTransform*>(&component.GetTransform());
}

// The pointer is borrowed: it is valid while the side keeps its userData, so use it at once and do
// not store it.
const MatchUserData* UserOf(const std::shared_ptr<GameplayPlayerData>& side) {
    return side ? side->userData.get() : nullptr;
}

int TrophiesOf(const std::shared_ptr<GameplayPlayerData>& side) {
    const auto* user = UserOf(side);
    // A side without user data counts as having 0 trophies, which also limits its loss to 0 in
    // CalculateDiffPoints.
    return user ? user->Trophies : 0;
}

}  // namespace

void GameResultWindowView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameResultWindowView>& fields) {
    HALVORAN_FIELD(playerSummaryView);
    HALVORAN_FIELD(opponentSummaryView);
    HALVORAN_FIELD(playerPrizesContainer);
    HALVORAN_FIELD(opponentPrizesContainer);
    HALVORAN_FIELD(gameResultSummaryView);
    HALVORAN_FIELD(emotesView);
    HALVORAN_FIELD(drawLabel);
    HALVORAN_FIELD(continueButton);
    HALVORAN_FIELD(waitingSpinner);
    HALVORAN_FIELD(invitePlayerButton);
    HALVORAN_FIELD(reportPlayerButton);
    HALVORAN_FIELD(animationSpeedUpFactor);
    // From here on the fields are filled from the match context, not from the template.
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(gameMatchData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(sessionData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(roundRulesConfigData).NonPublic().Mark<Dalvo::DIInject>();
}

GameResultWindowView::GameResultWindowView() = default;
GameResultWindowView::~GameResultWindowView() = default;

void GameResultWindowView::Initialize() {
    BaseWindowView::Initialize();
    if (playerSummaryView) {
        playerSummaryView->Initialize();
        // Remembers the template's position before any layout touches it. SetSummaryPanelsLayout
        // moves the panel to x 0 for a skillshot and needs this value to put it back for the next
        // match.
        if (const auto* rect = RectOf(*playerSummaryView)) initialPlayerSummaryAnchoredPosition = rect->AnchoredPosition();
    }
    if (opponentSummaryView) opponentSummaryView->Initialize();
}

void GameResultWindowView::Deinitialize() {
    BaseWindowView::Deinitialize();
    // Both listeners capture this view, so they must not outlive it.
    StopWaitingForData();
}

// True implies that stateData is set; UpdateUI relies on this when it reads the rounds without a
// check.
bool GameResultWindowView::IsSkillshot() const { return stateData && stateData->gameMode == GameModeNames::Skillshot; }

bool GameResultWindowView::IsLocalMatch() const {
    // Either sign is enough: the co-op flag in the match data or the local mode name in the state.
    return (gameMatchData && gameMatchData->localCoOp) || (stateData && stateData->gameMode == GameModeNames::LocalPVP);
}

void GameResultWindowView::Show(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    // Comes first, because everything PrepareShow computes is read from the fetched fields.
    diContainer.Fetch(*this, diContext, true);
    backendService = diContainer.GetReference<Halvoran::GameBackend::IBackendService>(diContext);
    matchmaking_ = diContainer.GetReference<Halvoran::GameBackend::IMatchmakingService>(diContext);
    battlePass_ = diContainer.GetReference<Halvoran::GameBackend::IBattlePassService>(diContext);
    userSaveData_ = diContainer.GetReference<Services::UserSaveDataService>(diContext);
    avatars_ = diContainer.GetReference<AvatarsService>(diContext);
    eventBus_ = diContainer.GetReference<Dalvo::IEventBus>(diContext);

    if (gameResultSummaryView) gameResultSummaryView->Initialize(diContainer, diContext);
    if (playerPrizesContainer) playerPrizesContainer->Initialize();
    if (opponentPrizesContainer) opponentPrizesContainer->Initialize();
    if (emotesView) emotesView->Initialize(diContainer, diContext);

    // Hidden before the wait starts, because StartWaitingForData may switch the button on again
    // immediately.
    if (continueButton) continueButton->SetActive(false);
    if (waitingSpinner) waitingSpinner->SetActive(false);
    PrepareShow();
    if (stateData) stateData->ResultWindowTime = ::Engine::Time::ScaledTime();

    StartWaitingForData();
}

void GameResultWindowView::StartWaitingForData() {
    // Drops the listeners of an earlier wait, so that a second Show does not leave two sets
    // behind.
    StopWaitingForData();
    if (waitingSpinner) waitingSpinner->SetActive(true);
    // Only a ranked or a local match reports its result; a skillshot reports apart and the other
    // matches not at all, so no answer is coming for them.
    const auto mode = stateData ? stateData->gameMode : GameModeNames::Practice;
    // Without state data the mode counts as practice, so the player gets the continue button at
    // once and is not left waiting.
    if (mode != GameModeNames::Standard && mode != GameModeNames::LocalPVP) {
        EnableContinueButtonAfterDataReceived(nullptr);
        return;
    }
    // Set before subscribing, as the report listener ignores answers while this is false.
    dataWait_.waiting = true;
    dataWait_.waitedSeconds = 0.0F;
    if (backendService)
        dataWait_.userDataReceived = backendService->UserDataEntryReceived().Subscribe(
            [this](const std::shared_ptr<Halvoran::PropertyTree>& tree) { EnableContinueButtonAfterDataReceived(tree); });
    if (eventBus_)
        dataWait_.reportAnswered = eventBus_->Subscribe<GameResultReportedEvent>(
            {this, "GameResultWindowView.ReportAnswered"}, [this](const std::shared_ptr<GameResultReportedEvent>& answer) {
                // A successful report does not end the wait: the button still needs the user data
                // that follows or the timeout. Only a failure, after which that data is not
                // expected, opens the way here.
                if (!dataWait_.waiting || answer->success) return;
                Halvoran::Log::WarningFormat(ReportFailedMessage, answer->error);
                EnableContinueButtonAfterDataReceived(nullptr);
            });
}

void GameResultWindowView::StopWaitingForData() {
    dataWait_.userDataReceived.Reset();
    dataWait_.reportAnswered.Reset();
    dataWait_.waiting = false;
    dataWait_.waitedSeconds = 0.0F;
}

// The arrival is what counts, so the data itself is ignored and callers without any pass null.
// Data received, failed report, timeout and modes without a report all end here.
void GameResultWindowView::EnableContinueButtonAfterDataReceived(const std::shared_ptr<Halvoran::PropertyTree>&) {
    if (waitingSpinner) waitingSpinner->SetActive(false);
    if (continueButton) continueButton->SetActive(true);
    // The bus does not let a listener leave while its event is being handed out, so the report's
    // listener stays, idle, until the window hides; the user data's ends now.
    dataWait_.userDataReceived.Reset();
    dataWait_.waiting = false;
}

// Called on each window update. Time adds up until it reaches UserDataWaitTimeout; ending the wait
// then clears the waiting flag, so the warning is logged once per wait.
void GameResultWindowView::UpdateDataWait(float unscaledDeltaTime) {
    if (!dataWait_.waiting) return;
    dataWait_.waitedSeconds += unscaledDeltaTime;
    if (dataWait_.waitedSeconds < UserDataWaitTimeout) return;
    Halvoran::Log::Warning(NoDataInTimeMessage);
    EnableContinueButtonAfterDataReceived(nullptr);
}

// Order matters: the result flags feed CalculateDiffPoints and the rewards, and CreateShowSequence
// later reads all of them. Tables and prizes start hidden because the animation reveals them.
void GameResultWindowView::PrepareShow() {
    if (gameResultSummaryView) gameResultSummaryView->SetShown(false);
    for (const auto& row : {playerPrizesContainer, opponentPrizesContainer})
        if (row) row->SetShown(false);
    for (const auto& panel : {playerSummaryView, opponentSummaryView})
        if (panel) panel->HideResult();
    if (emotesView) {
        emotesView->HideImmediately();
        emotesView->ShowIfPossible();
    }

    // No state is treated as a draw, which leaves both win flags false and gives neither trophies
    // nor prizes.
    const EloWinner result =
        stateData ? DecideMatchResult(*stateData, roundRulesConfigData.get()) : EloWinner::Draw;
    playerWin = result == EloWinner::Player;
    opponentWin = result == EloWinner::Opponent;

    CalculateDiffPoints();
    UpdateUI();

    const bool friendly = gameMatchData && gameMatchData->FriendlyBattle;
    // Past this point exactly one side has won, which TokensReward depends on.
    if (friendly || IsSkillshot() || (!playerWin && !opponentWin)) return;
    const std::optional<int> tokens = TokensReward();
    // Tokens are shown only if the reward is known, the battle pass button may be shown and the
    // user's token total covers the reward. With a reward of 50, a total of 40 shows none and a
    // total of 50 does.
    const bool canAddTokens = tokens && userSaveData_ && userSaveData_->CanShowBattlePassButton(1) && battlePass_ &&
                              battlePass_->BattlePassUserData().tokens >= *tokens;
    const int tokensReward = tokens.value_or(0);
    if (playerWin) SetPlayerRewards(canAddTokens, tokensReward);
    if (opponentWin) SetOpponentRewards(canAddTokens, tokensReward);
}

std::optional<int> GameResultWindowView::TokensReward() const {
    const auto* venue = matchmaking_ ? matchmaking_->GetCurrentVenue() : nullptr;
    // None differs from 0: it says that no reward is known, and canAddTokens becomes false.
    if (!venue) return std::nullopt;
    // Entry 0 belongs to the winner and entry 1 to the loser, seen from the player. A draw would
    // read as a loss here, so callers must rule it out first.
    return ExtensionMethods::ElementAtOrNone(venue->tokensPerPlace, playerWin ? 0 : 1);
}

void GameResultWindowView::CalculateDiffPoints() {
    // Zeroed before the early return, so that matches without trophies do not keep the differences
    // of the previous one.
    playerDiffPoints = 0;
    opponentDiffPoints = 0;
    const bool special = gameMatchData && gameMatchData->IsSpecialEvent;
    if (special || IsLocalMatch() || IsSkillshot() || (!playerWin && !opponentWin) || !stateData) return;
    // A match without the server's terms (or with a short list) changes no trophies.
    const auto* match = gameMatchData ? gameMatchData->matchData.get() : nullptr;
    // Entry 0 is the winner's change and entry 1 the loser's, usually negative, as the clamping
    // below takes it as a signed amount.
    const int winnerChange = match ? ExtensionMethods::ElementAtOrNone(match->trophies, 0).value_or(0) : 0;
    const int loserChange = match ? ExtensionMethods::ElementAtOrNone(match->trophies, 1).value_or(0) : 0;
    // A loser never drops below 0 trophies on screen.
    if (playerWin) {
        playerDiffPoints = winnerChange;
        // With a loser's change of -20 and 12 trophies, max(-20, -12) gives -12 and the count ends
        // at 0; with 100 trophies the full -20 applies.
        opponentDiffPoints = std::max(loserChange, -TrophiesOf(stateData->opponentData));
    } else {
        playerDiffPoints = std::max(loserChange, -TrophiesOf(stateData->playerData));
        opponentDiffPoints = winnerChange;
    }
}

void GameResultWindowView::SetSummaryPanelsLayout() {
    auto* rect = playerSummaryView ? RectOf(*playerSummaryView) : nullptr;
    if (!rect) return;
    // A skillshot has one panel, centred by anchor 0.5 and x 0. Other modes anchor it to the left
    // edge at its remembered x. The y values are carried over unchanged in both cases.
    const float anchorX = IsSkillshot() ? 0.5F : 0.0F;
    rect->SetAnchorMin({anchorX, rect->AnchorMin().y});
    rect->SetAnchorMax({anchorX, rect->AnchorMax().y});
    rect->SetAnchoredPosition(
        {IsSkillshot() ? 0.0F : initialPlayerSummaryAnchoredPosition.x, rect->AnchoredPosition().y});
}

void GameResultWindowView::UpdateUI() {
    const auto player = stateData ? stateData->playerData : nullptr;
    const auto opponent = stateData ? stateData->opponentData : nullptr;
    if (playerSummaryView) playerSummaryView->UpdateUI(UserOf(player), true, TrophiesOf(player), avatars_.get());
    SetSummaryPanelsLayout();
    if (IsSkillshot()) {
        // Switched off here and on again in the other branch, because the same view serves matches
        // of different modes.
        if (opponentSummaryView) opponentSummaryView->GetGameObject().SetActive(false);
        if (playerSummaryView) {
            const auto& rounds = stateData->Rounds(PlayerType::Player);
            // A skillshot's score is that of round 0; if no round was played it shows 0 without
            // asking for a round that does not exist.
            playerSummaryView->ShowScoredPoints(rounds.empty() ? 0 : stateData->GetPointsSumFromRound(PlayerType::Player, 0));
        }
    } else if (opponentSummaryView) {
        opponentSummaryView->GetGameObject().SetActive(true);
        opponentSummaryView->UpdateUI(UserOf(opponent), false, TrophiesOf(opponent), avatars_.get());
    }
    if (drawLabel) {
        // Scale 0 is the starting point of the pop in CreateShowSequence, which also activates the
        // label, and only on a draw.
        drawLabel->GetTransform().SetLocalScale(glm::vec3(0.0F));
        drawLabel->GetGameObject().SetActive(false);
    }
}

void GameResultWindowView::SetPlayerRewards(bool canAddTokens, int tokensReward) {
    if ((gameMatchData && gameMatchData->IsSpecialEvent) || !playerPrizesContainer) return;
    // The player's coins come from the session data, whereas the opponent's are taken from the
    // match terms.
    if (sessionData) playerPrizesContainer->AddCurrencyPrize(PrizesContainerView::SoftCurrency, sessionData->CoinsReward);
    if (canAddTokens) playerPrizesContainer->AddProgressRoadPrize(tokensReward, 0);
}

void GameResultWindowView::SetOpponentRewards(bool canAddTokens, int tokensReward) {
    if (gameMatchData && (gameMatchData->IsSpecialEvent || gameMatchData->IsSolo)) return;
    if (IsLocalMatch()) return;
    const auto* match = gameMatchData ? gameMatchData->matchData.get() : nullptr;
    // Reached only when the opponent won, so the winner's entry 0 applies. A missing list or entry
    // adds no prize at all, not a prize of 0.
    const auto coins = match ? ExtensionMethods::ElementAtOrNone(match->softCurrency, 0) : std::nullopt;
    if (opponentPrizesContainer && coins) opponentPrizesContainer->AddCurrencyPrize(PrizesContainerView::SoftCurrency, *coins);
    // The loser's tokens still go to the player.
    if (canAddTokens && playerPrizesContainer) playerPrizesContainer->AddProgressRoadPrize(tokensReward, 0);
}

void GameResultWindowView::LaunchAnimation() {
    // Stops a sequence still running, since two of them would move the same panels at once.
    animSequence.Kill();
    animSequence = CreateShowSequence();
}

// Plays in steps: the winner's crown or the draw sign, then trophies, then prizes together with
// the round table, and last the emote event. Steps whose view is missing or whose match type
// excludes them are left out.
Tweening::Sequence GameResultWindowView::CreateShowSequence() {
    auto sequence = Tweening::NewSequence();
    // The result still animates when the game's time scale is slowed or zero.
    sequence.SetIgnoreTimeScale();

    // Empty on a draw, which leads to the draw sign below.
    const auto winnerPanel = playerWin ? playerSummaryView : opponentWin ? opponentSummaryView : ::Engine::Ref<PlayerSummaryView>{};
    if (winnerPanel) {
        sequence.Append(winnerPanel->WinnerAnimation());
    } else if (drawLabel) {
        drawLabel->GetGameObject().SetActive(true);
        const auto sign = ::Engine::Ref<::Engine::Transform>::From(&drawLabel->GetTransform());
        sequence.Append(Tweening::Scale(sign, glm::vec3(DrawPopScale), DrawPopTime).SetEase(Tweening::Ease::Linear))
            .Append(Tweening::Scale(sign, glm::vec3(1.0F), DrawPopTime).SetEase(Tweening::Ease::Linear));
    }

    const bool friendly = gameMatchData && gameMatchData->FriendlyBattle;
    if (!friendly) {
        const bool solo = gameMatchData && gameMatchData->IsSolo;
        const bool special = gameMatchData && gameMatchData->IsSpecialEvent;
        // Solo and special event matches skip the trophy count but still go on to the prizes.
        if (!solo && !special && stateData) {
            const int playerTrophies = TrophiesOf(stateData->playerData);
            const int opponentTrophies = TrophiesOf(stateData->opponentData);
            // Counts from the trophies held before the match to the changed total: 100 with a
            // difference of 25 runs from 100 to 125. The opponent's count is joined, so both run
            // together.
            if (playerSummaryView)
                sequence.Append(playerSummaryView->TrophiesAnimation(playerTrophies, playerTrophies + playerDiffPoints));
            if (opponentSummaryView)
                sequence.Join(opponentSummaryView->TrophiesAnimation(opponentTrophies, opponentTrophies + opponentDiffPoints));
        }
        if (playerPrizesContainer) sequence.Append(playerPrizesContainer->AnimateShow(1.0F));
        if (opponentPrizesContainer) sequence.Join(opponentPrizesContainer->AnimateShow(1.0F));
    }
    // Joins whatever was appended last: normally the prizes, but in a friendly match the winner or
    // draw step, as the block above is skipped.
    if (gameResultSummaryView) sequence.Join(gameResultSummaryView->AnimateShow(1.0F));

    // The callback gets copies of the bus and the result, so it does not depend on the view's
    // fields when it finally runs.
    const auto bus = eventBus_;
    const bool opponentWon = opponentWin;
    sequence.AppendCallback([bus, opponentWon] {
        if (!bus) return;
        auto occasion = std::make_shared<GameTimeForEmoteEvent>();
        occasion->IsOnResult = true;
        // The occasion describes the opponent's mood; a draw counts as negative, like a loss.
        occasion->OpponentContextType =
            opponentWon ? EmoteOrMessageContextType::Positive : EmoteOrMessageContextType::Negative;
        bus->Fire(occasion);
    });
    return sequence;
}

void GameResultWindowView::SpeedUpAnimation() {
    // Nothing happens before LaunchAnimation or after Clear, when there is no sequence. Further
    // clicks set the same factor again and do not multiply it.
    if (animSequence) animSequence.SetTimeScale(animationSpeedUpFactor);
}

void GameResultWindowView::Clear() {
    // Ends the wait first, so that a late answer cannot bring back the continue button of a window
    // being cleared.
    StopWaitingForData();
    // Completing first lets its last steps and callbacks run before the content is reset.
    animSequence.Complete();
    animSequence = {};
    // Must follow the completion above, whose remaining steps may still show these rows.
    for (const auto& row : {playerPrizesContainer, opponentPrizesContainer})
        if (row) row->SetShown(false);
    for (const auto& panel : {playerSummaryView, opponentSummaryView})
        if (panel) panel->Reset();
    if (gameResultSummaryView) gameResultSummaryView->Clear();
    if (emotesView) emotesView->Clear();
    // Released last, once the animation and the child views have finished with the match. Until
    // the next Show the helpers find null here and report no special mode.
    stateData.reset();
    gameMatchData.reset();
    sessionData.reset();
    roundRulesConfigData.reset();
}

}  // namespace Game
