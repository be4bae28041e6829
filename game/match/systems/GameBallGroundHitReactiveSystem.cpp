/*
 * Answers the last landing of a pass with a camera shake and a haptic knock, both picked by ball
 * type. The two are independent: a missing camera or shake configuration does not silence the
 * knock.
 */
#include "game/match/systems/GameBallGroundHitReactiveSystem.h"

#include <optional>

#include "game/data/gameplay/CameraShakeConfigProviderService.h"
#include "game/services/HapticsControllerService.h"
#include "game/simulation/camera/GameMainCameraController.h"

namespace Game {

namespace {

// The switch has no default, so a value outside the three types falls out of it and gives nullopt,
// which Execute takes as no knock.
std::optional<HapticsControllerService::HapticPreset> LandingKnock(BowlingBallType type) {
    using Preset = HapticsControllerService::HapticPreset;
    switch (type) {
        case BowlingBallType::HEAVY: return Preset::HeavyImpact;
        case BowlingBallType::ACCURACY: return Preset::LightImpact;
        case BowlingBallType::FAST: return Preset::MediumImpact;
    }
    return std::nullopt;
}

}  // namespace

void GameBallGroundHitReactiveSystem::Initialize() {
    camera_ = FromMatch<GameMainCameraController>();
    shakes_ = FromMatch<CameraShakeConfigProviderService>();
    haptics_ = FromMatch<HapticsControllerService>();
}

void GameBallGroundHitReactiveSystem::Execute(Events& events) {
    Dalvo::MarkDestroyed(events);
    if (events.empty()) return;
    const BowlingBallType type = events.back()->type;
    // The shake data is optional too: a type without an entry leaves the camera still.
    if (camera_ && shakes_ && shakes_->Config())
        if (const auto shake = shakes_->Config()->GetBallRollingShakeData(type))
            camera_->ShakeParent(shake->duration, shake->strength);
    if (haptics_)
        if (const auto knock = LandingKnock(type)) haptics_->PlayHapticPreset(*knock);
}

}  // namespace Game
