#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/config/Config.h"
#include "framework/services/CoreService.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/arenas/GenericPinsLayoutConfig.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/data/camera/GameIntroAnimationConfig.h"
#include "game/data/camera/GameplayCameraParametersConfig.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/gameplay/GameplayGradientsConfig.h"
#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/gameplay/GameplayPinsConfig.h"
#include "game/data/gameplay/GameplayTrajectoryConfig.h"
#include "game/data/gameplay/ThrowFeedbackConfigs.h"

namespace Game {

// The one place a match takes its tuning from: the gameplay nodes of the configuration tree and
// the design-time settings assets, read once at initialization and handed out as the live
// objects (a configuration patch reaches them in place). It also carries the developer
// overrides that the developer options write and the match reads.
class GameplayConfigsProviderService : public Halvoran::CoreService {
public:
    static constexpr const char* CameraParametersPath = "Settings/Gameplay Camera Parameters Config";
    static constexpr const char* SkillshotCameraParametersPath = "Settings/Skillshot Camera Parameters Config";
    static constexpr const char* GradientsPath = "Settings/Gameplay Gradients Config";
    static constexpr const char* IntroAnimationPath = "Settings/GameIntroAnimationConfig";
    // The camera key of skill-shot arenas; every other key takes the default camera.
    static constexpr const char* SkillshotCameraKey = "skillshot";

    // Where the service finds its configuration, read when it is initialized.
    struct Environment {
        // None: the nodes' defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit GameplayConfigsProviderService(Environment environment) : environment_(std::move(environment)) {}

    // The nodes and assets; null before initialization and after deinitialization.
    const std::shared_ptr<GameplayParametersConfig>& GameplayParameters() const { return gameplayParameters_; }
    const std::shared_ptr<GameplayBallsConfig>& BallsConfig() const { return ballsConfig_; }
    const std::shared_ptr<GameplayTrajectoryConfig>& TrajectoryParameters() const { return trajectoryParameters_; }
    const std::shared_ptr<GameplayCameraParametersConfig>& CameraParameters() const { return cameraParameters_; }
    const std::shared_ptr<GameplayCameraParametersConfig>& SkillshotCameraParameters() const {
        return skillshotCameraParameters_;
    }
    const std::shared_ptr<::Game::GameplayPinsConfig>& GameplayPinsConfig() const { return gameplayPinsConfig_; }
    const std::shared_ptr<::Game::ForceMeterParametersConfig>& ForceMeterParametersConfig() const {
        return forceMeterParametersConfig_;
    }
    const std::shared_ptr<::Game::ScoreAnnouncerConfig>& ScoreAnnouncerConfig() const { return scoreAnnouncerConfig_; }
    const std::shared_ptr<::Game::PinsLayoutConfig>& PinsLayoutConfig() const { return pinsLayoutConfig_; }
    const std::shared_ptr<::Game::GenericPinsLayoutConfig>& GenericPinsLayoutConfig() const {
        return genericPinsLayoutConfig_;
    }
    const std::shared_ptr<GameplayGradientsConfig>& GradientsConfig() const { return gradientsConfig_; }
    const std::shared_ptr<GameIntroAnimationConfig>& IntroAnimationParameters() const { return introAnimationParameters_; }

    // The first layout of that type. Without one, "No Pins Layout for type: {0}" is logged and
    // the first layout stands in; with no layout at all (or before initialization) the stand-in
    // is an empty layout of the asked type, so a caller never reads past the list.
    PinsLayout GetPinLayoutData(LayoutType type) const;
    // The skill-shot camera for "skillshot", the default camera for any other key (an arena's
    // camera key); null before initialization.
    std::shared_ptr<GameplayCameraParametersConfig> GetGameplayCameraConfig(const std::string& key) const;

    // The layout of the running match, written when its pins are set up.
    LayoutType currentPinLayout = LayoutType::Default;
    // Developer overrides; they outlive a deinitialization.
    bool forcePinLayout = false;
    LayoutType forcedPinLayout = LayoutType::Default;
    bool forceArena = false;
    std::int32_t forcedArena = 0;
    bool forcedBall = false;
    BowlingBallType forcedBallType = BowlingBallType::HEAVY;
    bool forceDrawInRound = false;
    bool forcedAllStandardTieBreakerRound = false;
    bool forcedSplit = false;

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    Environment environment_;
    std::shared_ptr<GameplayParametersConfig> gameplayParameters_;
    std::shared_ptr<GameplayBallsConfig> ballsConfig_;
    std::shared_ptr<GameplayTrajectoryConfig> trajectoryParameters_;
    std::shared_ptr<GameplayCameraParametersConfig> cameraParameters_;
    std::shared_ptr<GameplayCameraParametersConfig> skillshotCameraParameters_;
    std::shared_ptr<::Game::GameplayPinsConfig> gameplayPinsConfig_;
    std::shared_ptr<::Game::ForceMeterParametersConfig> forceMeterParametersConfig_;
    std::shared_ptr<::Game::ScoreAnnouncerConfig> scoreAnnouncerConfig_;
    std::shared_ptr<::Game::PinsLayoutConfig> pinsLayoutConfig_;
    std::shared_ptr<::Game::GenericPinsLayoutConfig> genericPinsLayoutConfig_;
    std::shared_ptr<GameplayGradientsConfig> gradientsConfig_;
    std::shared_ptr<GameIntroAnimationConfig> introAnimationParameters_;
};

}  // namespace Game
