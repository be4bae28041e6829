#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/services/CoreService.h"
#include "game/data/camera/CameraConfig.h"
#include "game/data/camera/CameraConfigurationData.h"

namespace Game {

// Which presets of a list frame the screen: one preset alone, or two to blend.
struct CameraPresetChoice {
    // The single preset, or the lower end of a blend; null when the list is empty.
    const AspectRatioCameraConfigurationData* lower = nullptr;
    // The upper end of a blend; null for a single preset.
    const AspectRatioCameraConfigurationData* upper = nullptr;
    // From lower (0) to upper (1).
    float blend = 0.0f;
};

// Hands out camera poses tuned to the current screen's shape: the preset made for the screen's
// aspect ratio, or a blend of the two presets whose ratios enclose it. The screen is read at
// every request, so a turned or resized screen takes effect at the next one.
class AspectRatioCameraService : public Halvoran::CoreService {
public:
    struct Environment {
        // None: the node's defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit AspectRatioCameraService(Environment environment) : environment_(std::move(environment)) {}

    // The node read at initialization; null before it and after deinitialization.
    const std::shared_ptr<CameraConfig>& GetCameraConfig() const { return cameraConfig_; }

    // The pose of the first lobby window entry with exactly this key; null without one.
    std::shared_ptr<const CameraConfigurationData> GetTransitionCameraConfigurationData(const std::string& windowKey) const;
    std::shared_ptr<const CameraConfigurationData> GetThrowerCameraConfigurationData() const;
    std::shared_ptr<const CameraConfigurationData> GetBallAnimationCameraConfigurationData() const;
    std::shared_ptr<const CameraConfigurationData> GetPinsCollectorCameraConfigurationData() const;

    // The choice for a screen of the given width / height. A preset within the threshold of the
    // screen is taken alone; a screen beyond the configured ratios takes the nearest end.
    static CameraPresetChoice GetClosest(const std::vector<AspectRatioCameraConfigurationData>& presets,
                                         float aspectRatio, float aspectRatioThreshold);
    // The pose between two others at t (clamped to 0..1). Angles turn the short way round and
    // come out in [0, 360).
    static CameraConfigurationData Blend(const CameraConfigurationData& lower, const CameraConfigurationData& upper,
                                         float t);

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    // A single preset is the configured object itself, so that a caller can tell an unchanged
    // pose by identity; a blend is a new pose.
    std::shared_ptr<const CameraConfigurationData> ChooseForScreen(
        const std::vector<AspectRatioCameraConfigurationData>& presets) const;

    Environment environment_;
    std::shared_ptr<CameraConfig> cameraConfig_;
};

}  // namespace Game
