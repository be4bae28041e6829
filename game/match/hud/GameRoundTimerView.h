#pragma once

#include <memory>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Game {

class FullscreenBlendView;
class GameplayStateData;
class HapticsControllerService;

// A panel's possession timer: the seconds left as mm:ss and a fill, redrawn every frame of a
// turn from the match data. In the last seconds it turns red, ticks once per shown second and
// pulses the HUD's full-screen blend.
class GameRoundTimerView : public ::Engine::Behaviour {
public:
    static constexpr const char* TickSound = "timer";

    // Template fields.
    ::Engine::Ref<::Engine::UI::Text> timerLabel;
    ::Engine::Ref<::Engine::UI::Image> timerFill;
    ::Engine::Color normalTimerColor{0.0F, 1.0F, 1.0F, 1.0F};
    ::Engine::Color timesUpTimerColor{1.0F, 0.0F, 0.0F, 1.0F};
    ::Engine::Color normalTextColor{1.0F, 1.0F, 1.0F, 1.0F};
    float timesUpAnimStartTime = 5.0F;
    float overlayAnimSpeed = 2.0F;
    float overlayAnimTimeOffset = 0.5F;
    // The HUD window's own full-screen blend, taken from the window above at Initialize.
    ::Engine::Ref<FullscreenBlendView> timesUpOverlay;

    // From the match context at Initialize; the sound and the haptics may be absent.
    std::shared_ptr<GameplayStateData> stateData;
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;
    std::shared_ptr<HapticsControllerService> haptics;

    float lastDisplayTime = 0.0F;
    bool isColorChanged = false;
    bool isOverlayEnabled = false;

    // The field list is described with the injected types at hand (GameRoundTimerView.cpp).
    HALVORAN_FIELDS(GameRoundTimerView);

    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    // A redraw at once without a tick, then Reset.
    void OnPossessionStarted();
    void OnPossessionEnded();
    void Reset();
    // Forced: the label is redrawn whatever it showed and never ticks.
    void UpdateTimer(bool force);
    // The seconds shown: the time left to the nearest whole second, halves to the even one.
    static float ShownSeconds(float secondsLeft);

protected:
    void Update() override;

private:
    bool IsTurnRunning() const;
};

}  // namespace Game
