/*
 * Reads and changes the sound, music and vibration settings through the project's services and
 * mirrors them on the view's switches. No setting is cached here: the service is looked up again
 * at each use, so a switch press flips what the service reports and not what the toggle shows. The
 * state is read again whenever the window is about to show. Leaving the match is only requested,
 * as an event on the project's bus.
 */
#include "game/match/hud/GameplaySettingsWindow.h"

#include <utility>

#include "framework/facade/audio/IAudioService.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/modes/GameModesConfig.h"
#include "game/framework/bus/IEventBus.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/services/HapticsControllerService.h"
#include "game/ui/dialogs/NamedButtons.h"

namespace Game {

using Halvoran::Audio::SoundType;

GameplaySettingsWindow::GameplaySettingsWindow(Environment environment) : environment_(std::move(environment)) {}
GameplaySettingsWindow::~GameplaySettingsWindow() = default;

void GameplaySettingsWindow::Initialize() {
    BaseModalWindow::Initialize();
    view.Initialize();
    const auto& root = GetGameObject();
    buttonClicks_.push_back(SubscribeNamedButton(root, SfxButtonName, [this] { SwitchSfx(); }));
    buttonClicks_.push_back(SubscribeNamedButton(root, MusicButtonName, [this] { SwitchMusic(); }));
    buttonClicks_.push_back(SubscribeNamedButton(root, VibrationsButtonName, [this] { SwitchVibrations(); }));
    buttonClicks_.push_back(SubscribeNamedButton(root, ExitButtonName, [this] { ExitMatch(); }));
    // The qualified name calls the base version of Hide directly, without virtual dispatch.
    buttonClicks_.push_back(SubscribeNamedButton(root, CloseButtonName, [this] { BaseModalWindow::Hide(); }));
}

void GameplaySettingsWindow::Deinitialize() {
    BaseModalWindow::Deinitialize();
    view.Deinitialize();
    buttonClicks_.clear();
}

void GameplaySettingsWindow::OnWillShow() {
    BaseModalWindow::OnWillShow();
    // The settings and the game mode may have changed since the last showing, so all three parts
    // are refreshed each time.
    RefreshAudioInfo();
    RefreshHapticInfo();
    SetExitButtonActive();
}

Dalvo::IDIContainer* GameplaySettingsWindow::Container() const {
    // Calling an empty std::function throws, so it is tested first; callers still have to expect a
    // null container.
    return environment_.projectContainer ? environment_.projectContainer() : nullptr;
}

std::shared_ptr<Halvoran::Audio::IAudioService> GameplaySettingsWindow::Audio() const {
    auto* container = Container();
    // A missing container and a missing service both come back as null, so callers need a single
    // test.
    return container ? container->GetReference<Halvoran::Audio::IAudioService>() : nullptr;
}

std::shared_ptr<HapticsControllerService> GameplaySettingsWindow::Haptics() const {
    auto* container = Container();
    return container ? container->GetReference<HapticsControllerService>() : nullptr;
}

void GameplaySettingsWindow::RefreshAudioInfo() {
    const auto audio = Audio();
    if (!audio) return;
    // Goes through the setter, so the value just read is also written back to the service. A muted
    // state of true leaves the switch off.
    SetSfxMuted(audio->IsMuted(SoundType::Sfx));
    SetMusicMuted(audio->IsMuted(SoundType::Music));
}

void GameplaySettingsWindow::RefreshHapticInfo() {
    // Unlike the audio refresh, this only draws: the haptics service is not told to activate
    // anything.
    if (const auto haptics = Haptics()) view.SetVibrations(haptics->HapticsEnabled());
}

void GameplaySettingsWindow::SetSfxMuted(bool muted) {
    if (const auto audio = Audio()) audio->SetMute(muted, SoundType::Sfx);
    // The switch shows "on" while the service stores "muted", hence the negation. It is drawn even
    // when there is no audio service.
    view.SetSfxActive(!muted);
}

void GameplaySettingsWindow::SetMusicMuted(bool muted) {
    if (const auto audio = Audio()) audio->SetMute(muted, SoundType::Music);
    view.SetMusicActive(!muted);
}

void GameplaySettingsWindow::SetVibrations(bool on) {
    if (const auto haptics = Haptics()) haptics->ActivateHaptics(on, true);
    view.SetVibrations(on);
}

void GameplaySettingsWindow::SwitchSfx() {
    // Without the service there is no state to flip, so the press does nothing and the switch
    // stays as it is.
    if (const auto audio = Audio()) SetSfxMuted(!audio->IsMuted(SoundType::Sfx));
}

void GameplaySettingsWindow::SwitchMusic() {
    if (const auto audio = Audio()) SetMusicMuted(!audio->IsMuted(SoundType::Music));
}

void GameplaySettingsWindow::SwitchVibrations() {
    if (const auto haptics = Haptics()) SetVibrations(!haptics->HapticsEnabled());
}

void GameplaySettingsWindow::SetExitButtonActive() {
    auto* container = Container();
    if (!container) return;
    const auto holder = container->GetReference<GameplayContextsHolder>();
    if (!holder) return;
    // The holder names the running match's context, and the state data is looked up in that one
    // and not in the project's default context.
    const auto stateData = container->GetReference<GameplayStateData>(holder->GameContext);
    if (!stateData) return;
    // Only a match nobody else has a stake in may be left half-way.
    view.SetExitButtonActive(stateData->gameMode == GameModeNames::Practice ||
                             stateData->gameMode == GameModeNames::LocalPVP);
}

void GameplaySettingsWindow::ExitMatch() {
    if (auto* bus = Dalvo::BusFrom(environment_.projectBus)) bus->Fire<EndGameRequestEvent>();
}

}  // namespace Game
