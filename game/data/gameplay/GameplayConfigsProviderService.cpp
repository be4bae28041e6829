/*
 * Loads the gameplay configurations once at initialization, holds them for the service's lifetime
 * and drops them at deinitialization. Some are read as nodes of the environment's configuration,
 * the others are loaded as settings assets from fixed paths. The getters below only choose among
 * what is held, so they give useful results only between those two calls.
 */
#include "game/data/gameplay/GameplayConfigsProviderService.h"

#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/config/SettingsAsset.h"

namespace Game {

void GameplayConfigsProviderService::OnInitialize() {
    const auto& config = environment_.config;
    gameplayParameters_ = ReadConfigNode<GameplayParametersConfig>(config);
    ballsConfig_ = ReadConfigNode<GameplayBallsConfig>(config);
    trajectoryParameters_ = ReadConfigNode<GameplayTrajectoryConfig>(config);
    cameraParameters_ = SettingsAsset::Load<GameplayCameraParametersConfig>(CameraParametersPath);
    skillshotCameraParameters_ = SettingsAsset::Load<GameplayCameraParametersConfig>(SkillshotCameraParametersPath);
    // The leading ::Game:: names the type at namespace scope, even where a class member of the
    // same name would hide it.
    gameplayPinsConfig_ = ReadConfigNode<::Game::GameplayPinsConfig>(config);
    forceMeterParametersConfig_ = ReadConfigNode<::Game::ForceMeterParametersConfig>(config);
    scoreAnnouncerConfig_ = ReadConfigNode<::Game::ScoreAnnouncerConfig>(config);
    pinsLayoutConfig_ = ReadConfigNode<::Game::PinsLayoutConfig>(config);
    genericPinsLayoutConfig_ = SettingsAsset::Load<::Game::GenericPinsLayoutConfig>(::Game::GenericPinsLayoutConfig::AssetPath);
    gradientsConfig_ = SettingsAsset::Load<GameplayGradientsConfig>(GradientsPath);
    introAnimationParameters_ = SettingsAsset::Load<GameIntroAnimationConfig>(IntroAnimationPath);
}

void GameplayConfigsProviderService::OnDeinitialize() {
    // The camera configs are shared pointers, so a caller that still holds one keeps it alive
    // after this.
    gameplayParameters_.reset();
    ballsConfig_.reset();
    trajectoryParameters_.reset();
    cameraParameters_.reset();
    skillshotCameraParameters_.reset();
    gameplayPinsConfig_.reset();
    forceMeterParametersConfig_.reset();
    scoreAnnouncerConfig_.reset();
    pinsLayoutConfig_.reset();
    genericPinsLayoutConfig_.reset();
    gradientsConfig_.reset();
    introAnimationParameters_.reset();
}

PinsLayout GameplayConfigsProviderService::GetPinLayoutData(LayoutType type) const {
    // Without a loaded config, as after OnDeinitialize, the search is skipped and the result is an
    // empty layout.
    if (pinsLayoutConfig_) {
        for (const auto& layout : pinsLayoutConfig_->pins)
            if (layout.type == type) return layout;
    }
    Halvoran::Log::Error(Halvoran::Text::FormatWith("No Pins Layout for type: {0}", LayoutTypeName(type)));
    if (pinsLayoutConfig_ && !pinsLayoutConfig_->pins.empty()) return pinsLayoutConfig_->pins.front();
    PinsLayout empty;
    // The empty layout, by contrast, carries the requested type.
    empty.type = type;
    return empty;
}

std::shared_ptr<GameplayCameraParametersConfig> GameplayConfigsProviderService::GetGameplayCameraConfig(
    const std::string& key) const {
    // Any key other than SkillshotCameraKey, an unknown one included, gets the normal camera
    // without a log entry.
    return key == SkillshotCameraKey ? skillshotCameraParameters_ : cameraParameters_;
}

}  // namespace Game
