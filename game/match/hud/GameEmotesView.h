#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/facade/audio/IAudioService.h"
#include "framework/reflection/FieldList.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/DIContext.h"
#include "game/match/hud/GameEmotesSelectionPanel.h"
#include "game/services/emotes/EmotesConfig.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class EmotesConfigProviderService;
class EmotesService;
class GameDisplayEmoticonView;
class GameplayMatchData;
class GameplayStateData;
class GameplayTutorialData;

// The emotes of a match, on the HUD and again on the result window: a button that opens the
// panel of equipped emotes and messages, a mute toggle beside the open panel, and one speech
// bubble per side. Each side shows one item at a time (a new one cancels the side's pending
// one); the opponent's items wait responseDelay more and are dropped while a throw is under way
// or the area is hidden. Every wait runs on real time.
class GameEmotesView : public ::Engine::Behaviour {
public:
    static constexpr float FadeDuration = 0.25F;
    static constexpr const char* MessageSendSound = "message_send";
    static constexpr const char* MessageReceivedSound = "message_received";

    // Template fields.
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    GameEmotesSelectionPanel selectionPanel;
    // The mute toggle, shown while the panel is open.
    ::Engine::Ref<::Engine::GameObject> emotesStateButton;
    ::Engine::Ref<::Engine::GameObject> emotesStateButtonMuteIcon;
    ::Engine::Ref<::Engine::GameObject> emotesStateButtonUnmuteIcon;
    ::Engine::Ref<::Engine::GameObject> emotesButton;
    ::Engine::Ref<::Engine::GameObject> emotesButtonMuteIcon;
    ::Engine::Ref<::Game::GameDisplayEmoticonView> playerDisplayEmoticon;
    ::Engine::Ref<::Game::GameDisplayEmoticonView> opponentDisplayEmoticon;
    bool IsResultWindow = false;

    // From the match context at Initialize.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<GameplayMatchData> matchData;
    std::shared_ptr<GameplayTutorialData> tutorialData;
    std::shared_ptr<EmotesService> emotesService;
    std::shared_ptr<EmotesConfigProviderService> emotesConfigProvider;
    std::shared_ptr<Dalvo::IEventBus> eventBus;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;

    // Set at throw start, cleared at turn end.
    bool isEnemyThrowing = false;

    // The field list is described with the parts' types at hand (GameEmotesView.cpp).
    HALVORAN_FIELDS(GameEmotesView);

    // At match start, from the HUD and from the result window. settingsButtonActive shows or
    // hides the HUD's settings button, which the open panel covers; none leaves it alone.
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {},
                    std::function<void(bool)> settingsButtonActive = {});
    void ShowIfPossible();
    void HideImmediately();
    void Clear();

    void ShowEmoticon(const EmoteItem& emoteToShow, bool isSentByPlayer, float delay);
    void ShowMessage(const std::string& messageKey, bool isSentByPlayer, float delay);
    void SetIfEnemyIsThrowing(bool state) { isEnemyThrowing = state; }
    // Back key: closes the panel at once and hides the toggle; the settings button stays as it is.
    void ProcessBackRequest();

    void OnEmoteButtonPressed();
    void OnEmotesStateButtonPressed();
    void OnEmoteSlotPressed(int slotId);
    void OnMessageSlotPressed(int slotId);

    void RefreshButtons();
    void KillPlayerEmoteTween();
    void KillOpponentEmoteTween();

    bool IsMuted() const;
    const std::vector<EmoteItem>& EquippedEmotes() const { return equippedEmotes_; }
    const std::map<int, int>& MessagesDictionary() const { return messagesDictionary_; }
    bool HasPendingDisplay(bool player) const;

private:
    // Schedules show on the side's bubble after delay seconds, cancelling its pending one.
    void Display(bool isSentByPlayer, float delay, std::function<void(GameDisplayEmoticonView&)> show,
                 bool receivedSound);
    void ClosePanel(bool showSettingsButton);
    void SetSettingsButtonActive(bool active) const;
    void SendEvent(int id, bool isMessage) const;
    bool IsTutorial() const;

    std::vector<EmoteItem> equippedEmotes_;
    std::map<int, int> messagesDictionary_;
    std::function<void(bool)> settingsButtonActive_;
    ::Engine::Tweening::Tween canvasGroupTween_;
    ::Engine::Tweening::Tween playerEmoteTween_;
    ::Engine::Tweening::Tween opponentEmoteTween_;
    bool isCleared_ = false;
};

}  // namespace Game
