#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "framework/reflection/FieldList.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Halvoran::Audio {
class IAudioService;
}  // namespace Halvoran::Audio

namespace Halvoran::UI::Widgets {
class GameInfoBar;
}  // namespace Halvoran::UI::Widgets

namespace Game {

// The power look of the throw overlay: a circle with the aiming ball, its trail and the row of
// aiming images that goes with the offered throw types. During a match the aiming ball rests at
// its start; a rejected tutorial release plays the selector's cross. A plain record held by the
// overlay.
class PitcherPowerSelectorView {
public:
    static constexpr const char* IncorrectInputSound = "incorrect_input";

    // Template fields.
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    ::Engine::Ref<::Engine::UI::CanvasGroup> circleCanvasGroup;
    ::Engine::Ref<::Engine::GameObject> rootObject;
    ::Engine::Ref<Halvoran::UI::Widgets::GameInfoBar> incorrectThrowCross;
    ::Engine::Ref<::Engine::UI::RectTransform> ballTrail;
    ::Engine::Ref<::Engine::UI::RectTransform> aimingBall;
    std::vector<::Engine::Ref<::Engine::UI::Image>> aimingImages;
    ::Engine::Ref<::Engine::ParticleSystem> perfectAimBurstParticles;
    ::Engine::Ref<::Engine::ParticleSystem> perfectAimLoopParticles;
    // Pull distance (UI units) of power factor 0, and per unit of power factor.
    float powerPerfectThreshold = 540.0F;
    float powerFactorThreshold = 300.0F;
    float perfectAimingThreshold = 0.05F;
    // Replaced at Initialize by the aiming ball's anchored position.
    glm::vec2 initialBallPosition{0.0F, -300.0F};
    float showingAnimationTime = 0.5F;
    float burstDisappearingSpeedupFactor = 3.0F;

    // From the match context at Initialize; may be absent.
    std::shared_ptr<Halvoran::Audio::IAudioService> audio;

    bool shouldPlayParticles = false;
    bool areParticlesPlayed = false;
    ::Engine::Tweening::Tween showTween;
    ::Engine::Tweening::Tween circleTween;

    HALVORAN_FIELDS(PitcherPowerSelectorView);

    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext = {});
    void Show(bool showCircle);
    void HideImmediately();
    void Clear();
    bool IsVisible() const;
    void SetCircleVisibility(bool show);
    // Plays the cross and the sound; when the cross has gone the selector shows again (its circle
    // unless hideUi), then the callback runs.
    void ShowIncorrectThrow(std::function<void()> callback, bool hideUi);
    void UpdateBallPosition(const glm::vec2& position);
    float GetPowerFactor(const glm::vec2& position) const;
    // Image i is shown when i < count.
    void SetAimingImagesActive(int count);
    // The one aiming image that stands for the target of that index.
    void SetUniqueAimingImageActive(int index);
    void DisableParticles();

private:
    void UpdateAimingParticles(float powerFactor);
};

}  // namespace Game
