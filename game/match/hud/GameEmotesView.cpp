/*
 * Connects the emote and message panel, the mute toggle and the two speech bubbles to the match's
 * services. Initialize has to run first: it fetches the match data and services that the other
 * methods read, fills the panel's slots and shows the area. A slot press turns the slot number
 * into an id, fires an event on the bus and closes the panel; it puts nothing in a bubble itself.
 * Bubbles are filled through ShowEmoticon and ShowMessage, which both go through Display and its
 * one delayed call per side. Clear ends those waits and blocks new ones until the next Initialize.
 */
#include "game/match/hud/GameEmotesView.h"

#include <cmath>
#include <utility>

#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/hud/GameDisplayEmoticonView.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/services/emotes/EmotesService.h"
#include "game/match/hud/GroupFade.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;

namespace {

// An alpha this close to zero counts as hidden, so Display need not compare floats for exact
// equality.
constexpr float AlphaTolerance = 1e-5F;

void SetShown(const ::Engine::Ref<::Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

// The three fields marked DIInject are the ones Fetch fills in Initialize and Clear releases
// again; the services are looked up one by one instead.
void GameEmotesView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameEmotesView>& fields) {
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(selectionPanel);
    HALVORAN_FIELD(emotesStateButton);
    HALVORAN_FIELD(emotesStateButtonMuteIcon);
    HALVORAN_FIELD(emotesStateButtonUnmuteIcon);
    HALVORAN_FIELD(emotesButton);
    HALVORAN_FIELD(emotesButtonMuteIcon);
    HALVORAN_FIELD(playerDisplayEmoticon);
    HALVORAN_FIELD(opponentDisplayEmoticon);
    HALVORAN_FIELD(IsResultWindow);
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(matchData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(tutorialData).NonPublic().Mark<Dalvo::DIInject>();
}

bool GameEmotesView::IsTutorial() const { return tutorialData && tutorialData->IsTutorial; }

// A true result also proves that emotesService and emoteMute exist, which OnEmoteButtonPressed
// relies on when it writes the value unchecked.
bool GameEmotesView::IsMuted() const { return emotesService && emotesService->emoteMute && emotesService->emoteMute->Value(); }

void GameEmotesView::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext,
                                std::function<void(bool)> settingsButtonActive) {
    isCleared_ = false;
    // Fetch comes before anything that asks about the match: IsTutorial and the solo test below
    // read the data it injects, and both take missing data as a no.
    diContainer.Fetch(*this, diContext, true);
    emotesService = diContainer.GetReference<EmotesService>(diContext);
    emotesConfigProvider = diContainer.GetReference<EmotesConfigProviderService>(diContext);
    eventBus = diContainer.GetReference<Dalvo::IEventBus>(diContext);
    audio = diContainer.GetReference<Halvoran::Audio::IAudioService>(diContext);
    settingsButtonActive_ = std::move(settingsButtonActive);
    equippedEmotes_ = emotesService ? emotesService->GetEquippedEmotes() : std::vector<EmoteItem>{};
    const auto config = emotesConfigProvider ? emotesConfigProvider->emotesConfig() : nullptr;

    // The slots need the audio service before they are filled, because they hand it on to the
    // emote views they create.
    for (const auto& slot : selectionPanel.emoteSlots)
        if (slot) slot->audio = audio;
    selectionPanel.InitializeEmoteSlots(equippedEmotes_);
    // Keys are slot numbers and values are message indexes. If only messages 0 and 2 qualify, the
    // map is {0: 0, 1: 2}, and pressing slot 1 sends id 2. Without a config the map comes from an
    // empty list.
    messagesDictionary_ =
        selectionPanel.InitializeMessageSlots(config ? config->IngameMessages : std::vector<IngameMessageData>{});
    for (const auto& bubble : {playerDisplayEmoticon, opponentDisplayEmoticon}) {
        if (!bubble) continue;
        bubble->audio = audio;
        bubble->Initialize();
    }

    selectionPanel.HideImmediately();
    SetShown(emotesStateButton, false);
    const bool solo = matchData && matchData->IsSolo;
    // The button needs a config with emotes enabled, and stays hidden in tutorials and solo
    // matches.
    SetShown(emotesButton, config && config->isEnabled && !IsTutorial() && !solo);
    RefreshButtons();
    ShowIfPossible();
}

// The toggle's icons show what a press would do, so its mute icon is visible while unmuted; the
// icon on the emotes button shows the present state. Call this after each change of emoteMute.
void GameEmotesView::RefreshButtons() {
    const bool muted = IsMuted();
    SetShown(emotesButtonMuteIcon, muted);
    SetShown(emotesStateButtonMuteIcon, !muted);
    SetShown(emotesStateButtonUnmuteIcon, muted);
}

void GameEmotesView::ShowIfPossible() {
    // The group's interactable flag doubles as the "already shown" mark: a repeated call returns
    // here without restarting the fade, and HideImmediately clears the flag so that the next call
    // works again.
    if (IsTutorial() || !canvasGroup || canvasGroup->Interactable()) return;
    canvasGroup->GetGameObject().SetActive(true);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
    canvasGroupTween_.Kill();
    canvasGroupTween_ = FadeGroup(canvasGroup, 1.0F, FadeDuration);
    canvasGroupTween_.SetIgnoreTimeScale();
}

void GameEmotesView::HideImmediately() {
    // The fade is finished before alpha is set to zero; one still running would raise the alpha
    // again afterwards.
    canvasGroupTween_.Complete();
    if (canvasGroup) {
        canvasGroup->SetInteractable(false);
        canvasGroup->SetBlocksRaycasts(false);
        canvasGroup->SetAlpha(0.0F);
        canvasGroup->GetGameObject().SetActive(false);
    }
    selectionPanel.HideImmediately();
    SetShown(emotesStateButton, false);
    SetShown(emotesButton, false);
}

void GameEmotesView::Clear() {
    stateData.reset();
    matchData.reset();
    tutorialData.reset();
    // From here on Display refuses every item, so a late ShowEmoticon or ShowMessage cannot start
    // a new wait after the tweens below are killed.
    isCleared_ = true;
    selectionPanel.Clear();
    for (const auto& bubble : {playerDisplayEmoticon, opponentDisplayEmoticon})
        if (bubble) bubble->Clear();
    canvasGroupTween_.Complete();
    KillPlayerEmoteTween();
    KillOpponentEmoteTween();
}

void GameEmotesView::SetSettingsButtonActive(bool active) const {
    if (settingsButtonActive_) settingsButtonActive_(active);
}

void GameEmotesView::ClosePanel(bool showSettingsButton) {
    selectionPanel.HideImmediately();
    SetShown(emotesStateButton, false);
    if (showSettingsButton) SetSettingsButtonActive(true);
}

void GameEmotesView::ProcessBackRequest() { ClosePanel(false); }

// Works as a switch: with the panel open it closes it and brings the settings button back. Opening
// while muted unmutes first, so the panel never opens here in the muted state.
void GameEmotesView::OnEmoteButtonPressed() {
    if (selectionPanel.IsVisible()) {
        ClosePanel(true);
        return;
    }
    if (IsMuted()) {
        emotesService->emoteMute->SetValue(false);
        RefreshButtons();
    }
    selectionPanel.Show();
    SetShown(emotesStateButton, true);
    SetSettingsButtonActive(false);
}

void GameEmotesView::OnEmotesStateButtonPressed() {
    if (emotesService && emotesService->emoteMute) emotesService->emoteMute->SetValue(!emotesService->emoteMute->Value());
    RefreshButtons();
    // Muting closes the panel along with the toggle; unmuting leaves both as they are.
    if (IsMuted()) ClosePanel(true);
}

// The sender is marked as the local player in each event, and IsResultWindow tells listeners which
// of the two windows it came from. Without a bus the sound still plays.
void GameEmotesView::SendEvent(int id, bool isMessage) const {
    if (eventBus) {
        auto event = std::make_shared<GameSendMessageOrEmoteEvent>();
        event->Id = id;
        event->IsMessage = isMessage;
        event->IsSentByPlayer = true;
        event->IsSentOnResult = IsResultWindow;
        eventBus->Fire(event);
    }
    if (audio) audio->Play(MessageSendSound);
}

void GameEmotesView::OnEmoteSlotPressed(int slotId) {
    // With three equipped emotes, slots 0 to 2 send their emote's ID; slot 3 sends nothing, yet
    // the panel still closes.
    if (slotId >= 0 && slotId < static_cast<int>(equippedEmotes_.size()))
        SendEvent(equippedEmotes_[static_cast<std::size_t>(slotId)].ID, false);
    ClosePanel(true);
}

void GameEmotesView::OnMessageSlotPressed(int slotId) {
    if (const auto found = messagesDictionary_.find(slotId); found != messagesDictionary_.end())
        SendEvent(found->second, true);
    ClosePanel(true);
}

void GameEmotesView::KillPlayerEmoteTween() { playerEmoteTween_.Kill(); }
void GameEmotesView::KillOpponentEmoteTween() { opponentEmoteTween_.Kill(); }

bool GameEmotesView::HasPendingDisplay(bool player) const {
    return (player ? playerEmoteTween_ : opponentEmoteTween_).IsActive();
}

void GameEmotesView::Display(bool isSentByPlayer, float delay, std::function<void(GameDisplayEmoticonView&)> show,
                             bool receivedSound) {
    // Both refusals come before the Kill below, so a dropped item leaves the side's earlier
    // pending one running. The throwing flag is tested only now, not when the wait ends: an
    // opponent's item scheduled before the throw can still appear during it.
    if (isCleared_ || !canvasGroup || std::abs(canvasGroup->Alpha()) < AlphaTolerance) return;
    if (!isSentByPlayer && isEnemyThrowing) return;
    auto& pending = isSentByPlayer ? playerEmoteTween_ : opponentEmoteTween_;
    pending.Kill();
    const auto bubble = isSentByPlayer ? playerDisplayEmoticon : opponentDisplayEmoticon;
    // Without a config, the default of a freshly built EmotesConfig applies.
    const float responseDelay =
        emotesConfigProvider && emotesConfigProvider->emotesConfig() ? emotesConfigProvider->emotesConfig()->responseDelay
                                                                    : EmotesConfig{}.responseDelay;
    // With a delay of 0.5 and a responseDelay of 1, the player's item waits 0.5 seconds and the
    // opponent's 1.5.
    const float wait = isSentByPlayer ? delay : responseDelay + delay;
    const auto sound = receivedSound ? audio : nullptr;
    // The callback captures the bubble, the action and the sound by value and not the view, and
    // checks the bubble again because it may be gone when the wait ends.
    pending = Tweening::DelayedCall(wait, [bubble, show = std::move(show), sound] {
        if (!bubble) return;
        show(*bubble);
        if (sound) sound->Play(MessageReceivedSound);
    });
    pending.SetIgnoreTimeScale();
}

void GameEmotesView::ShowEmoticon(const EmoteItem& emoteToShow, bool isSentByPlayer, float delay) {
    Display(isSentByPlayer, delay, [emoteToShow](GameDisplayEmoticonView& bubble) { bubble.ShowEmoticon(emoteToShow); },
            false);
}

// Only an opponent's message asks for the received sound; ShowEmoticon passes false for both
// sides.
void GameEmotesView::ShowMessage(const std::string& messageKey, bool isSentByPlayer, float delay) {
    Display(isSentByPlayer, delay, [messageKey](GameDisplayEmoticonView& bubble) { bubble.ShowText(messageKey); },
            !isSentByPlayer);
}

}  // namespace Game
