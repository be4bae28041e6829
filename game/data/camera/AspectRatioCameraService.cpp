/*
 * Answers requests for camera poses by measuring the screen, choosing presets for its aspect ratio
 * and, where two enclose it, blending them. The public getters differ only in which preset list of
 * the config node they pass on. They give null until initialization has read the node and again
 * after deinitialization. The choosing and blending are static and depend only on their arguments.
 */
#include "game/data/camera/AspectRatioCameraService.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

#include "game/data/config/GameConfigNodes.h"
#include "platform/engine/Screen.h"

namespace Game {

namespace {

float Interpolate(float from, float to, float t) { return from + (to - from) * t; }

// 350° to 10° is a turn of 20°, not of 340° back through 180°.
float LerpAngle(float from, float to, float t) {
    // The remainder keeps its sign, so 350 to 10 starts as -340 and becomes 20 below; three
    // quarters of the way is then 365, brought back to 5.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    float angle = std::fmod(from + delta * t, 360.0f);
    if (angle < 0.0f) angle += 360.0f;
    // A tiny negative angle rounds up to 360 when it is moved into range.
    return angle >= 360.0f ? 0.0f : angle;
}

}  // namespace

// The returned pointers refer to elements of the given list, which must outlive the choice.
CameraPresetChoice AspectRatioCameraService::GetClosest(const std::vector<AspectRatioCameraConfigurationData>& presets,
                                                        float aspectRatio, float aspectRatioThreshold) {
    if (presets.empty()) return {};

    const AspectRatioCameraConfigurationData* closest = &presets.front();
    for (const auto& preset : presets) {
        // Strictly smaller, so of two equally close presets the earlier one is kept.
        if (std::fabs(preset.aspectRatio - aspectRatio) < std::fabs(closest->aspectRatio - aspectRatio)) {
            closest = &preset;
        }
    }
    if (std::fabs(aspectRatio - closest->aspectRatio) <= aspectRatioThreshold) return {closest, nullptr, 0.0f};

    // Indices are sorted instead of presets: the list is const, and the result has to point at its
    // own elements, not at copies.
    std::vector<std::size_t> order(presets.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return presets[a].aspectRatio < presets[b].aspectRatio;
    });
    const AspectRatioCameraConfigurationData* upper = nullptr;
    const AspectRatioCameraConfigurationData* lower = nullptr;
    // Going up in ratio, the first preset above the screen and the last one below it are its
    // nearest neighbours.
    for (const std::size_t index : order) {
        const auto& preset = presets[index];
        if (preset.aspectRatio > aspectRatio && upper == nullptr) upper = &preset;
        if (preset.aspectRatio < aspectRatio) lower = &preset;
    }
    if (lower != nullptr && upper != nullptr) {
        // Both neighbours differ strictly from the screen's ratio, so the divisor is above zero.
        // With presets at 1.5 and 2.0, a screen of 1.6 gives 0.2.
        const float t = (aspectRatio - lower->aspectRatio) / (upper->aspectRatio - lower->aspectRatio);
        return {lower, upper, t};
    }
    // Nothing lies below the screen, so this is the preset with the smallest ratio; the next line
    // is the opposite end.
    if (upper != nullptr) return {upper, nullptr, 0.0f};
    if (lower != nullptr) return {lower, nullptr, 0.0f};
    // Only with a negative threshold: every preset is made for this very screen.
    return {closest, nullptr, 0.0f};
}

CameraConfigurationData AspectRatioCameraService::Blend(const CameraConfigurationData& lower,
                                                        const CameraConfigurationData& upper, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    CameraConfigurationData pose;
    for (int axis = 0; axis < 3; ++axis) {
        pose.Position[axis] = Interpolate(lower.Position[axis], upper.Position[axis], t);
        pose.Rotation[axis] = LerpAngle(lower.Rotation[axis], upper.Rotation[axis], t);
    }
    pose.FoV = Interpolate(lower.FoV, upper.FoV, t);
    return pose;
}

std::shared_ptr<const CameraConfigurationData> AspectRatioCameraService::GetTransitionCameraConfigurationData(
    const std::string& windowKey) const {
    if (!cameraConfig_) return nullptr;
    for (const auto& entry : cameraConfig_->menuTransitionCameraData) {
        // The search ends at the first matching key, even if that entry has no presets and the
        // result is null.
        if (entry.windowKey == windowKey) return ChooseForScreen(entry.cameraData);
    }
    return nullptr;
}

std::shared_ptr<const CameraConfigurationData> AspectRatioCameraService::GetThrowerCameraConfigurationData() const {
    return cameraConfig_ ? ChooseForScreen(cameraConfig_->throwerCameraData) : nullptr;
}

std::shared_ptr<const CameraConfigurationData> AspectRatioCameraService::GetBallAnimationCameraConfigurationData() const {
    return cameraConfig_ ? ChooseForScreen(cameraConfig_->ballAnimationCameraData) : nullptr;
}

std::shared_ptr<const CameraConfigurationData> AspectRatioCameraService::GetPinsCollectorCameraConfigurationData() const {
    return cameraConfig_ ? ChooseForScreen(cameraConfig_->pinsCollectorAnimationCameraData) : nullptr;
}

// Callers check that the node is present, as it is dereferenced here. The presets must belong to
// that node, because a single preset is returned under its ownership.
std::shared_ptr<const CameraConfigurationData> AspectRatioCameraService::ChooseForScreen(
    const std::vector<AspectRatioCameraConfigurationData>& presets) const {
    const float aspectRatio = static_cast<float>(::Engine::Screen::Width()) / static_cast<float>(::Engine::Screen::Height());
    const auto choice = GetClosest(presets, aspectRatio, cameraConfig_->aspectRatioThreshold);
    if (choice.lower == nullptr) return nullptr;
    // Shares ownership of the whole node while pointing at one preset inside it, so the pose stays
    // valid after the service lets go of the node.
    if (choice.upper == nullptr) return std::shared_ptr<const CameraConfigurationData>(cameraConfig_, choice.lower);
    return std::make_shared<const CameraConfigurationData>(Blend(*choice.lower, *choice.upper, choice.blend));
}

void AspectRatioCameraService::OnInitialize() { cameraConfig_ = ReadConfigNode<CameraConfig>(environment_.config); }

void AspectRatioCameraService::OnDeinitialize() { cameraConfig_.reset(); }

}  // namespace Game
