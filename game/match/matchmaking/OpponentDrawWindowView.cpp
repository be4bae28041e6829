/*
 * Draws a search from its start to the entry into the match. Show resets the layout and, unless
 * the battle is friendly, starts the roll, its sound and the estimate. OnOpponentFound picks the
 * avatar, SetOpponentAvatar stops the roll on it, and UpdateUiWhenOpponentFound raises the plates
 * and starts either the coin animation or the countdown. Both ways lead to StartAfterDelay, which
 * calls TryEnterGameUI on the match-entry service. Initialize must run before Show, because the
 * resets and the tweens work from the positions it records.
 */
#include "game/match/matchmaking/OpponentDrawWindowView.h"

#include <algorithm>
#include <cmath>

#include "audio/sources/ICoreAudioSource.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/userdata/IUserDataService.h"
#include "base/text/Format.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/WaitObjects.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/match/matchmaking/CommunicationService.h"
#include "game/services/avatars/AvatarsService.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "ui/utils/NumbersUtility.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using Halvoran::Routine;
using Halvoran::UI::Utils::NumbersUtility;

namespace {

::Engine::Ref<::Engine::UI::RectTransform> RectOf(const ::Engine::Component* component) {
    // A null component gives an empty Ref, so callers need to test only the rect.
    return component ? component->GetGameObject().GetComponent<::Engine::UI::RectTransform>()
                     : ::Engine::Ref<::Engine::UI::RectTransform>{};
}

glm::vec2 AnchoredPositionOf(const ::Engine::Component* component) {
    const auto rect = RectOf(component);
    return rect ? rect->AnchoredPosition() : glm::vec2(0.0F);
}

void SetActive(const ::Engine::Ref<::Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetLabelActive(const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label, bool active) {
    if (label) label->GetGameObject().SetActive(active);
}

// Back to scale 1 at the recorded place.
void ResetLayout(const ::Engine::Component* component, glm::vec2 anchoredPosition, bool rescale) {
    const auto rect = RectOf(component);
    if (!rect) return;
    rect->SetAnchoredPosition(anchoredPosition);
    if (rescale) rect->SetLocalScale(glm::vec3(1.0F));
}

// Up by offset from the recorded place, over duration.
Tweening::Tween MoveUp(const ::Engine::Component* component, glm::vec2 from, float offset, float duration) {
    const auto rect = RectOf(component);
    if (!rect) return {};
    // The rect is tested again at each step because the tween runs on after this call. The target
    // is absolute: a recorded y of 100 with an offset of 40 ends at 140, wherever the node stands
    // when the tween starts.
    return Tweening::To<glm::vec2>([rect] { return rect ? rect->AnchoredPosition() : glm::vec2(0.0F); },
                                   [rect](glm::vec2 value) {
                                       if (rect) rect->SetAnchoredPosition(value);
                                   },
                                   from + glm::vec2(0.0F, offset), duration)
        .SetTarget(rect);
}

}  // namespace

std::string OpponentDrawWindowView::CoinsText(int amount) {
    return amount == 0 ? ZeroCoins : NumbersUtility::GetFormattedNumber(amount, true) + CoinsSuffix;
}

std::string OpponentDrawWindowView::SecondsText(float time) {
    // 2.1 seconds read as 3. A long frame can take the time to -1.5, which rounds up to -1 and is
    // then raised to 0.
    return Halvoran::Text::FormatWith("{0:N0}", std::max(0, static_cast<int>(std::ceil(time))));
}

void OpponentDrawWindowView::Initialize() {
    BaseWindowView::Initialize();
    // Recorded once, while the nodes still stand at their template places. Read after the found
    // pose, the positions would include its offset and the next search would start too high.
    leftUserNodeAnchoredPosition = AnchoredPositionOf(leftUserNode.Get());
    rightUserNodeAnchoredPosition = AnchoredPositionOf(rightUserNode.Get());
    versusFoundAnchoredPosition = AnchoredPositionOf(versusLabel.Get());
}

void OpponentDrawWindowView::Deinitialize() {
    Stop(routineCountdownEnumerator);
    Stop(routineEstimationEnumerator);
    StopFoundPresentation();
    // The view made this texture itself and so has to destroy it.
    if (faceTexture_) ::Engine::Object::Destroy(faceTexture_.Get());
    faceTexture_ = {};
    BaseWindowView::Deinitialize();
}

Routine OpponentDrawWindowView::Start(Routine routine) {
    const auto host = environment.Get<Halvoran::Engine::IFrameHostService>();
    // Without a frame host the handle is empty and nothing runs, so the countdown would not reach
    // TryEnterGameUI.
    return host ? host->StartRoutine(std::move(routine)) : Routine{};
}

void OpponentDrawWindowView::Stop(Routine& routine) {
    if (routine && routine.IsRunning())
        if (const auto host = environment.Get<Halvoran::Engine::IFrameHostService>()) host->StopRoutine(routine);
    // Emptied even if nothing was running or no host was found, so a repeated Stop does nothing.
    routine = {};
}

// The label's countdown is a separate routine in routineCountdownEnumerator and is not ended here,
// which is why Show and Deinitialize stop it themselves.
void OpponentDrawWindowView::StopFoundPresentation() {
    Stop(coinsRoutine_);
    Stop(startAfterDelayRoutine_);
    for (auto& tween : foundTweens_) tween.Kill();
    foundTweens_.clear();
}

void OpponentDrawWindowView::StopDrawingLoop() {
    if (drawingLoop) drawingLoop->Stop();
    // With the pointer dropped, Cancel, the landing and the hiding window can each call this in
    // any order.
    drawingLoop = nullptr;
}

void OpponentDrawWindowView::SetStakes(const std::string& text) {
    if (leftBetCoinsValueLabel) leftBetCoinsValueLabel->SetText(text);
    if (rightBetCoinsValueLabel) rightBetCoinsValueLabel->SetText(text);
}

void OpponentDrawWindowView::SetStakeNodesActive(bool active) {
    SetActive(leftBetValueNode, active);
    SetActive(rightBetValueNode, active);
}

void OpponentDrawWindowView::Show(int /*arenaId*/, bool noHighScore, bool friendlyBattle, bool specialEvent,
                                  bool isFirstMatch, float searchingOpponentTime) {
    // A presentation of the last search must not write over this one.
    StopFoundPresentation();
    Stop(routineCountdownEnumerator);
    isFriendlyBattle = friendlyBattle;
    isSpecialEvent = specialEvent;
    SetActive(cancelButton, !isFirstMatch);

    ResetLayout(leftUserNode.Get(), leftUserNodeAnchoredPosition, true);
    ResetLayout(rightUserNode.Get(), rightUserNodeAnchoredPosition, true);
    // The found pose moves the versus sign without scaling it, so only its place is restored.
    ResetLayout(versusLabel.Get(), versusFoundAnchoredPosition, false);

    SetActive(estimatedQueueNode, true);
    SetLabelActive(matchStartInLabel, false);
    SetActive(statsMainNode, false);
    SetActive(prizeMainNode, false);
    SetStakes(ZeroCoins);
    SetStakeNodesActive(false);

    const auto avatars = environment.Get<AvatarsService>();
    if (leftUserNode) {
        const auto user = environment.Get<Halvoran::GameBackend::IUserDataService>();
        const auto saves = environment.Get<Services::UserSaveDataService>();
        const auto matchmaking = environment.Get<Halvoran::GameBackend::IMatchmakingService>();
        // A missing service gives an empty name, no premium mark or 0 trophies, and the plate is
        // still set up.
        leftUserNode->SetupUserData(user ? user->UserName() : std::string(), saves && saves->IsPremiumPlayer(),
                                    matchmaking ? matchmaking->TotalTrophies() : 0, false, true);
        leftUserNode->SetupSpriteImage(avatars ? avatars->GetChosenAvatarSprite() : ::Engine::UI::SpriteReference{});
        leftUserNode->SetTrophiesNodeVisible(!noHighScore && !friendlyBattle);
    }
    if (rightUserNode) {
        rightUserNode->Reset(false);
        rightUserNode->SetTrophiesNodeVisible(!noHighScore && !friendlyBattle);
    }

    // A friendly battle stops here with the waiting text: it has no estimate, no roll and no
    // looping sound.
    if (friendlyBattle) {
        if (estimatedQueueLabel) estimatedQueueLabel->Text().SetLocalizedStringKey(WaitingForFriendKey);
        return;
    }
    // Whole seconds, and at least the minimum. With a minimum of 4, an estimate of 2.3 becomes 4
    // and one of 6.2 becomes 7.
    const float estimate = std::ceil(std::max(searchingOpponentTime, minDisplayedSearchTime));
    if (estimatedQueueLabel) estimatedQueueLabel->Text().SetRawString(SecondsText(estimate));
    SetEstimationCountdown(estimate);
    // Ends a loop left from an earlier search before its pointer is overwritten below; after that
    // nothing here could stop it.
    StopDrawingLoop();
    if (drawingAnimation) {
        drawingAnimation->StopRollImmediately({});
        drawingAnimation->StartRoll();
    }
    if (const auto audio = environment.Get<Halvoran::Audio::IAudioService>()) drawingLoop = audio->Play(DrawingLoopSound);
}

void OpponentDrawWindowView::Cancel(bool isCancelBlocked) {
    SetActive(cancelButton, false);
    // When blocked, the search goes on, so its estimate and sound go on too.
    if (isCancelBlocked) return;
    Stop(routineEstimationEnumerator);
    if (!isFriendlyBattle) StopDrawingLoop();
}

void OpponentDrawWindowView::OnOpponentFound() {
    const auto communication = environment.Get<CommunicationService>();
    // The conditional yields a shared_ptr by value, and the reference keeps that temporary alive
    // to the end of the function.
    const auto& startData = communication ? communication->GameplayPlayersStartData() : nullptr;
    const auto opponent = startData && startData->opponentData ? startData->opponentData->userData : nullptr;
    const auto avatars = environment.Get<AvatarsService>();
    // Missing start data or a missing avatar service gives an unset sprite, which
    // SetOpponentAvatar replaces with avatar 0.
    SetOpponentAvatar(avatars && opponent ? avatars->GetAvatarSprite(std::string_view(opponent->avatarId))
                                          : ::Engine::UI::SpriteReference{},
                      false);
    SetActive(cancelButton, false);
}

::Engine::Ref<::Engine::Texture2D> OpponentDrawWindowView::FaceTexture(const ::Engine::UI::SpriteReference& sprite) {
    // One texture is owned at a time. A Ref returned earlier must not be used after the next call,
    // which destroys its texture.
    if (faceTexture_) ::Engine::Object::Destroy(faceTexture_.Get());
    faceTexture_ = ::Engine::Texture2D::Create(static_cast<int>(sprite.size.x), static_cast<int>(sprite.size.y),
                                               sprite.name);
    return faceTexture_;
}

void OpponentDrawWindowView::SetOpponentAvatar(::Engine::UI::SpriteReference sprite, bool friendlyBattle) {
    if (!sprite.IsSet())
        if (const auto avatars = environment.Get<AvatarsService>()) sprite = avatars->GetAvatarSprite(0);
    const auto face = FaceTexture(sprite);
    // This way skips the landing and the end sound: the picture is set at once and the found pose
    // follows in the same call.
    if (friendlyBattle) {
        if (drawingAnimation) drawingAnimation->StopRollImmediately(face);
        UpdateUiWhenOpponentFound();
        return;
    }
    // The found pose is handed to the roll as a callback, so the plates and the countdown wait
    // until the roll calls it. Without a roll it is applied directly.
    if (drawingAnimation)
        drawingAnimation->StopRoll(face, [this] { UpdateUiWhenOpponentFound(); });
    else
        UpdateUiWhenOpponentFound();
    // The sounds change as soon as StopRoll returns, without waiting for the callback.
    StopDrawingLoop();
    if (const auto audio = environment.Get<Halvoran::Audio::IAudioService>()) audio->Play(DrawingEndSound);
}

void OpponentDrawWindowView::UpdateUiWhenOpponentFound() {
    // On the rolling way the estimate ends only here, so it keeps counting while the roll lands.
    Stop(routineEstimationEnumerator);
    if (rightUserNode) {
        const auto communication = environment.Get<CommunicationService>();
        const auto& startData = communication ? communication->GameplayPlayersStartData() : nullptr;
        const auto opponent = startData && startData->opponentData ? startData->opponentData->userData : nullptr;
        rightUserNode->SetupUserData(opponent ? opponent->name : std::string(), false, opponent ? opponent->Trophies : 0,
                                     false, false);
    }

    // Tweens of an earlier call are killed first, so that two of them do not drive the same node.
    for (auto& tween : foundTweens_) tween.Kill();
    foundTweens_.clear();
    const glm::vec3 foundScale(userFoundScale);
    for (const auto& [node, from] : {std::pair{leftUserNode.Get(), leftUserNodeAnchoredPosition},
                                     std::pair{rightUserNode.Get(), rightUserNodeAnchoredPosition}}) {
        if (!node) continue;
        const auto rect = RectOf(node);
        if (rect) foundTweens_.push_back(Tweening::Scale(rect, foundScale, animationFound));
        foundTweens_.push_back(MoveUp(node, from, userFoundPositionOffset, animationFound));
    }
    foundTweens_.push_back(MoveUp(versusLabel.Get(), versusFoundAnchoredPosition, versusFoundPositionOffset, animationFound));

    SetActive(estimatedQueueNode, false);
    SetActive(cancelButton, false);
    SetLabelActive(matchStartInLabel, true);
    SetActive(prizeMainNode, !isFriendlyBattle && !isSpecialEvent);

    // These matches have no prize to fill and go straight to the countdown. With the default times
    // entry is allowed after 0.3 + 3 = 3.3 seconds, against about 0.8 + 0.3 + 3 = 4.1 seconds with
    // the coins.
    if (isFriendlyBattle || isSpecialEvent) {
        startAfterDelayRoutine_ = Start(StartAfterDelay());
        return;
    }
    const auto session = environment.Get<ProjectSessionData>();
    // Without session data both amounts are 0, yet the routine runs its full time and the
    // countdown still follows.
    coinsRoutine_ = Start(GetCoinsRoutine(session ? session->EntryFee : 0, session ? session->CoinsReward : 0));
}

void OpponentDrawWindowView::SetEstimationCountdown(float time) {
    Stop(routineEstimationEnumerator);
    routineEstimationEnumerator = Start(EstimationCountdownRoutine(time));
}

void OpponentDrawWindowView::StartCountdown(float time) {
    // The old countdown goes first, so that only one writes the label.
    Stop(routineCountdownEnumerator);
    routineCountdownEnumerator = Start(CountdownRoutine(time));
}

void OpponentDrawWindowView::UpdateCountdownLabel(float time) {
    if (matchStartInLabel) matchStartInLabel->Text().SetRawString(SecondsText(time));
}

Routine OpponentDrawWindowView::EstimationCountdownRoutine(float time) {
    std::string shown = SecondsText(time);
    if (estimatedQueueLabel) estimatedQueueLabel->Text().SetRawString(shown);
    while (time > 0.0F) {
        co_await Halvoran::NextFrame{};
        time -= ::Engine::Time::DeltaTime();
        // The label is written only when its text changes: from 4 down to just above 3 seconds it
        // stays 4, and at 3.0 it becomes 3.
        if (auto now = SecondsText(time); now != shown) {
            shown = std::move(now);
            if (estimatedQueueLabel) estimatedQueueLabel->Text().SetRawString(shown);
        }
    }
    routineEstimationEnumerator = {};
}

Routine OpponentDrawWindowView::CountdownRoutine(float time) {
    while (time > 0.0F) {
        // Time is taken off before drawing because StartAfterDelay has already shown the full
        // value. The last pass goes to 0 or below and draws 0.
        time -= ::Engine::Time::DeltaTime();
        UpdateCountdownLabel(time);
        co_await Halvoran::NextFrame{};
    }
    routineCountdownEnumerator = {};
}

Routine OpponentDrawWindowView::GetCoinsRoutine(int entryFee, int coinsReward) {
    float elapsed = 0.0F;
    int pot = 0;
    if (prizeLabel) prizeLabel->SetText(ZeroCoins);
    SetStakes(CoinsText(entryFee));
    SetStakeNodesActive(true);
    while (elapsed <= PotFillTime) {
        if (prizeLabel) prizeLabel->SetText(CoinsText(pot));
        // Each player's stake is what of the two fees has not reached the pot yet.
        SetStakes(NumbersUtility::GetFormattedNumber(std::max(0, (2 * entryFee - pot) / 2), true));
        // With a fee of 100 and a reward of 180, the pot at 0.4 seconds is 90. The next pass shows
        // 90 in the pot and (200 - 90) / 2 = 55 for each player. A reward above both fees would
        // make the stake negative, hence the lower bound of 0 there.
        pot = static_cast<int>(static_cast<float>(coinsReward) * std::min(1.0F, elapsed / PotFillTime));
        elapsed += ::Engine::Time::DeltaTime();
        co_await Halvoran::NextFrame{};
    }
    // The loop draws the pot computed one pass earlier, so the full reward is written here. The
    // stakes are zeroed by hand, since a reward of 180 against fees of 200 would leave 10 on each
    // side.
    if (prizeLabel) prizeLabel->SetText(CoinsText(coinsReward));
    SetStakes(ZeroCoins);
    SetStakeNodesActive(false);
    // Held apart so that a stop of the presentation reaches the countdown too.
    startAfterDelayRoutine_ = StartAfterDelay();
    co_await startAfterDelayRoutine_;
}

Routine OpponentDrawWindowView::StartAfterDelay() {
    // Shows the full time during the pause, before the countdown begins to run.
    UpdateCountdownLabel(waitForGameStartTime);
    co_await ShowStatsComparasion();
    // This only drives the label, in a routine of its own. The wait on the next line decides when
    // entry is allowed.
    StartCountdown(waitForGameStartTime);
    co_await Halvoran::WaitForSecondsRealtime(waitForGameStartTime);
    // The service still withholds the entry if a disconnection was flagged in the meantime.
    if (const auto communication = environment.Get<CommunicationService>()) communication->TryEnterGameUI();
}

Routine OpponentDrawWindowView::ShowStatsComparasion() { co_await Halvoran::WaitForSecondsRealtime(statsNodeAnimTime); }

}  // namespace Game
