#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "game/framework/bus/BusSource.h"
#include "game/match/hud/GameplaySettingsWindowView.h"
#include "game/ui/BaseModalWindow.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Game {

class HapticsControllerService;

// The settings a player may change during a match: sound effects, music and vibrations, all
// stored beyond the match, and in a practice or local two-player match the way out of it. It
// neither pauses the match nor stops its timers.
class GameplaySettingsWindow : public BaseModalWindow<GameplaySettingsWindowView> {
public:
    static constexpr const char* SfxButtonName = "SfxButton";
    static constexpr const char* MusicButtonName = "MusicButton";
    static constexpr const char* VibrationsButtonName = "VibrationsButton";
    static constexpr const char* ExitButtonName = "ExitButton";
    static constexpr const char* CloseButtonName = "CloseButton";

    // Asked for at each use. The project's injection container holds the audio and haptics
    // services and, during a match, the match's contexts holder; the exit is fired on the
    // project's bus. The registration gives it the application's one container and bus.
    struct Environment {
        std::function<Dalvo::IDIContainer*()> projectContainer;
        Dalvo::BusSource projectBus;
    };

    explicit GameplaySettingsWindow(Environment environment);
    ~GameplaySettingsWindow() override;

    void SwitchSfx();
    void SwitchMusic();
    void SwitchVibrations();
    // Fires EndGameRequestEvent; the way back to the menu closes the window with the match.
    void ExitMatch();

    void RefreshAudioInfo();
    void RefreshHapticInfo();
    void SetSfxMuted(bool muted);
    void SetMusicMuted(bool muted);
    void SetVibrations(bool on);
    // Shown in a practice or local two-player match, hidden in any other; left as it is outside
    // a match.
    void SetExitButtonActive();

protected:
    void Initialize() override;
    void Deinitialize() override;
    void OnWillShow() override;

private:
    Dalvo::IDIContainer* Container() const;
    std::shared_ptr<Halvoran::Audio::IAudioService> Audio() const;
    std::shared_ptr<HapticsControllerService> Haptics() const;

    Environment environment_;
    std::vector<Halvoran::ScopedSubscription> buttonClicks_;
};

}  // namespace Game
