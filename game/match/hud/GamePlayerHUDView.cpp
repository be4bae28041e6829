/*
 * Runs one side's panel of the match HUD. Initialize injects the match data, prepares the timer,
 * score board and pin diagram for its side and starts listening for ball selections. At the start
 * of a possession the current thrower is compared with isPlayerHud, and the panel tweens to its
 * full or its shrunk state. Score and pin calls are passed on to the part concerned, if it is set.
 * The panel's scale, its fade, the diagram and the board each keep their own tween handle, so a
 * new transition replaces the one before it.
 */
#include "game/match/hud/GamePlayerHUDView.h"

#include <string>

#include "backend/records/UserData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GroupFade.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using Halvoran::UI::Widgets::SpritesProvider;

namespace {

::Engine::Ref<::Engine::Transform> TransformOf(const ::Engine::Component& component) {
    return ::Engine::Ref<::Engine::Transform>::From(&component.GetGameObject().GetTransform());
}

// Shows the object and scales it from `from` to `to`; at 0 it is hidden again.
void ScaleInOut(Tweening::Tween& running, const ::Engine::Component& part, float from, float to,
                           float duration) {
    // One handle serves both showing and hiding, so the earlier tween is killed before a new one
    // writes the same scale.
    running.Kill();
    auto& object = part.GetGameObject();
    // Switched on even for hiding, since the shrinking has to be seen; the completion step below
    // switches it off.
    object.SetActive(true);
    const auto transform = TransformOf(part);
    // The start scale is set outright, so a transition that interrupts another jumps to its own
    // start. Hiding the diagram, for example, begins at 0.87 and reaches 0 after one second.
    transform->SetLocalScale(glm::vec3(from));
    running = Tweening::Scale(transform, glm::vec3(to), duration);
    if (to <= 0.0F) {
        // Held as a reference that is tested on completion, because the object may be gone by
        // then.
        const auto target = ::Engine::Ref<::Engine::GameObject>::From(&object);
        running.OnComplete([target] {
            if (target) target->SetActive(false);
        });
    }
}

}  // namespace

void GamePlayerHUDView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GamePlayerHUDView>& fields) {
    HALVORAN_FIELD(avatar);
    HALVORAN_FIELD(avatarBorder);
    HALVORAN_FIELD(nameLabel);
    HALVORAN_FIELD(scoreLabel);
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(timer);
    HALVORAN_FIELD(scoreBoard);
    HALVORAN_FIELD(pinsLayout);
    HALVORAN_FIELD(isPlayerHud);
    // The marked fields are those injected by the Fetch in Initialize; the config and the two
    // services are looked up by hand there and stay out of this list.
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(matchData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(ballsController).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(roundRulesConfigData).NonPublic().Mark<Dalvo::DIInject>();
}

GamePlayerHUDView::GamePlayerHUDView() = default;
GamePlayerHUDView::~GamePlayerHUDView() = default;

void GamePlayerHUDView::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, bool isPlayerPanel) {
    // Has to run first: the round rules and the solo flag read below are injected here.
    diContainer.Fetch(*this, diContext, true);
    ballsConfig = nullptr;
    if (const auto configs = diContainer.GetReference<GameplayConfigsProviderService>(diContext))
        ballsConfig = configs->BallsConfig();
    gameModesProvider = diContainer.GetReference<GameModesConfigProviderService>(diContext);
    avatarsService = diContainer.GetReference<AvatarsService>(diContext);
    isPlayerHud = isPlayerPanel;

    if (timer) timer->Initialize(diContainer, diContext);
    if (scoreBoard) {
        // Stays 0 when the modes service or the round rules are absent, and the board is still
        // adjusted with that number.
        int baseRounds = 0;
        if (gameModesProvider && roundRulesConfigData)
            baseRounds = static_cast<int>(gameModesProvider->GetGameModeBaseRoundCount(roundRulesConfigData->RoundRulesDataList));
        scoreBoard->AdjustBoardNumber(baseRounds, false);
    }
    if (pinsLayout) pinsLayout->Initialize(diContainer, diContext, isPlayerHud);

    // Reset ahead of the solo return, so an opponent panel initialized again for a solo match no
    // longer listens to an earlier controller.
    ballSelected_.Reset();
    // A solo match has no opponent to show, so that side's panel is switched off and its avatar,
    // name and subscription are left alone.
    if (!isPlayerHud && matchData && matchData->IsSolo) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    UpdateAvatarAndName();
    SetPinsLayoutActive(false);
    if (ballsController)
        ballSelected_ = ballsController->OnBallSelected.Subscribe(
            [this](const ::Engine::Ref<BowlingBallBase>& ball) { OnBallSelected(ball); });
}

void GamePlayerHUDView::OnPossessionStarted() {
    if (timer) timer->OnPossessionStarted();
    // Without state data ThrowsNow is false, so the panel goes to its inactive look.
    if (ThrowsNow())
        SetAsActive();
    else
        SetAsInactive();
}

void GamePlayerHUDView::OnPossessionEnded() {
    if (timer) timer->OnPossessionEnded();
}

void GamePlayerHUDView::OnTurnStarted() {
    if (timer) timer->Reset();
}

void GamePlayerHUDView::AddScore(int allPoints, int points, int attempt, int round, ThrowResult result) {
    if (scoreBoard) scoreBoard->AddScore(allPoints, points, attempt, round, result);
}

void GamePlayerHUDView::ScorePins(const std::vector<int>& indexes) {
    if (pinsLayout) pinsLayout->ScorePins(indexes);
}

void GamePlayerHUDView::RefreshFullScoreLabel(int allPoints) {
    if (scoreLabel) scoreLabel->SetText(std::to_string(allPoints));
}

void GamePlayerHUDView::RecalculateBoard(int round, int fullScore) {
    if (tutorialData && tutorialData->IsTutorial) return;
    if (scoreBoard) scoreBoard->RecalculateBoard(round, fullScore);
}

void GamePlayerHUDView::AdjustBoardNumber(int numberOfRounds, bool tieBreakerTile) {
    if (scoreBoard) scoreBoard->AdjustBoardNumber(numberOfRounds, tieBreakerTile);
}

void GamePlayerHUDView::ResetPinsLayout() {
    if (pinsLayout) pinsLayout->ResetPins();
}

void GamePlayerHUDView::SetPinsLayoutActive(bool active) {
    if (!pinsLayout) return;
    // The current state is not looked at, in contrast to SetScoreBoardActive: each call plays the
    // transition from its start scale again.
    if (active)
        ScaleInOut(pinsLayoutTween_, *pinsLayout, 0.0F, PinsLayoutScale, ShowHideTime);
    else
        ScaleInOut(pinsLayoutTween_, *pinsLayout, PinsLayoutScale, 0.0F, ShowHideTime);
}

void GamePlayerHUDView::SetScoreBoardActive(bool active) {
    if (!scoreBoard || scoreBoard->GetGameObject().ActiveSelf() == active) return;
    if (active)
        ScaleInOut(scoreBoardTween_, *scoreBoard, 0.0F, 1.0F, ShowHideTime);
    else
        ScaleInOut(scoreBoardTween_, *scoreBoard, 1.0F, 0.0F, ShowHideTime);
}

void GamePlayerHUDView::UpdateAvatarAndName() {
    // One branch is nullptr, so the conditional yields a temporary pointer; the const reference
    // keeps it alive to the end of the method.
    const auto& side = stateData ? (isPlayerHud ? stateData->playerData : stateData->opponentData) : nullptr;
    const auto user = side ? side->userData : nullptr;
    const auto provider = SpritesProvider::Instance();
    if (avatar) {
        ::Engine::UI::SpriteReference picture;
        if (avatarsService && user) picture = avatarsService->GetAvatarSprite(std::string_view(user->avatarId));
        // The picture is chosen in three steps: the user's avatar from the service, else the
        // default sprite from the provider, else a bare reference carrying just the default
        // sprite's name.
        if (!picture.IsSet())
            picture = provider ? provider->GetCommonSpritesSprite(DefaultAvatarSprite)
                               : ::Engine::UI::SpriteReference{DefaultAvatarSprite, {}};
        avatar->SetSprite(picture);
    }
    if (nameLabel) {
        nameLabel->SetSupportRichText(false);
        // An unknown user empties the label, so no name from the template or an earlier match
        // stays behind.
        nameLabel->SetText(user ? user->name : std::string());
    }
    // Both sides share the frame icon and differ in its color. Without a provider the border keeps
    // the look it has.
    if (avatarBorder && provider) {
        avatarBorder->SetSprite(provider->GetPremiumSprite(SpritesProvider::FRAME_ICON));
        avatarBorder->SetColor(
            provider->GetPremiumColor(isPlayerHud ? SpritesProvider::FRAME_COLOR : SpritesProvider::OPPONENT_FRAME_COLOR));
    }
}

void GamePlayerHUDView::SetAsActive() {
    TweenPanel(1.0F, 1.0F);
    if (timer) timer->GetGameObject().SetActive(true);
}

void GamePlayerHUDView::SetAsInactive() {
    TweenPanel(InactiveScale, InactiveAlpha);
    if (timer) timer->GetGameObject().SetActive(false);
}

void GamePlayerHUDView::SetAsOnlyTimerActive() {
    // As small as an inactive panel but less faded, 0.75 against 0.5. The timer object is not
    // touched, so it stays visible if SetAsActive had switched it on.
    TweenPanel(InactiveScale, OnlyTimerAlpha);
    SetPinsLayoutActive(false);
}

void GamePlayerHUDView::OnBallSelected(const ::Engine::Ref<BowlingBallBase>& ball) {
    // Both panels subscribe, but just the player's own panel reacts, and only while the player is
    // the one throwing.
    if (!ball || !isPlayerHud || !stateData || stateData->WhoThrowsNow != PlayerType::Player || !ballsConfig) return;
    const auto* parameters = ballsConfig->GetBallParameters(ball->type);
    // Ball types without parameters, or whose parameters do not allow focus, leave the panel as it
    // is.
    if (parameters && parameters->canFocus) SetAsOnlyTimerActive();
}

void GamePlayerHUDView::OnDestroy() {
    // The subscribed handler captures this, so it is released before the base class finishes the
    // teardown.
    ballSelected_.Reset();
    ::Engine::Behaviour::OnDestroy();
}

void GamePlayerHUDView::TweenPanel(float scale, float alpha) {
    scaleTween_.Kill();
    fadeTween_.Kill();
    // No start scale is set, unlike in ScaleInOut, so a change of state in the middle of a tween
    // goes on from the size reached so far.
    scaleTween_ = Tweening::Scale(TransformOf(*this), glm::vec3(scale), StateTweenTime);
    if (canvasGroup) fadeTween_ = FadeGroup(canvasGroup, alpha, StateTweenTime);
}

bool GamePlayerHUDView::ThrowsNow() const {
    if (!stateData) return false;
    // Compares two truth values: when the opponent throws, the left side is false, which equals
    // isPlayerHud on the opponent's panel and gives true there, and false on the player's.
    return (stateData->WhoThrowsNow == PlayerType::Player) == isPlayerHud;
}

}  // namespace Game
