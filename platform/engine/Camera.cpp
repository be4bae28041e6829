#include "platform/engine/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"

namespace Engine {

namespace {

struct CameraState {
    std::vector<Ref<Camera>> running;
    std::string pipelineTypeName;
};

CameraState& State() {
    static CameraState state;
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { state = CameraState{}; });
        return true;
    }();
    (void)resettable;
    return state;
}

void DropDead(std::vector<Ref<Camera>>& cameras) {
    std::erase_if(cameras, [](const Ref<Camera>& camera) { return !camera; });
}

}  // namespace

Ref<Camera> Camera::Main() {
    for (const auto& camera : AllCameras())
        if (camera->CompareTag(MainCameraTag)) return camera;
    return {};
}

std::vector<Ref<Camera>> Camera::AllCameras() {
    auto& running = State().running;
    DropDead(running);
    return running;
}

void Camera::OnEnable() { State().running.push_back(Ref<Camera>::From(this)); }

void Camera::OnDisable() {
    auto& running = State().running;
    std::erase_if(running, [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

float Camera::Aspect() const {
    const int height = Screen::Height();
    return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 1.0f;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (worldPoint - transform.Position());
    float halfHeight = orthographicSize_;
    float depthScale = 1.0f;
    if (!orthographic_) {
        halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f);
        depthScale = local.z;
    }
    const float halfWidth = halfHeight * Aspect();
    return {0.5f + local.x / (depthScale * halfWidth) * 0.5f, 0.5f + local.y / (depthScale * halfHeight) * 0.5f,
            local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const glm::vec3 viewport = WorldToViewportPoint(worldPoint);
    return {viewport.x * static_cast<float>(Screen::Width()), viewport.y * static_cast<float>(Screen::Height()),
            viewport.z};
}

std::vector<Ref<Camera>> Camera::CameraStack() const {
    auto stack = stack_;
    DropDead(stack);
    return stack;
}

void Camera::AddToCameraStack(const Ref<Camera>& overlay) {
    if (!overlay) throw Halvoran::ArgumentNullException("overlay");
    if (overlay.Get() == this)
        throw Halvoran::InvalidOperationException("A camera cannot be stacked on itself.");
    if (overlay->RenderType() != CameraRenderType::Overlay)
        throw Halvoran::InvalidOperationException("Only an overlay camera can be stacked on a base camera.");
    if (std::find(stack_.begin(), stack_.end(), overlay) == stack_.end()) stack_.push_back(overlay);
}

void Camera::RemoveFromCameraStack(const Ref<Camera>& overlay) {
    std::erase_if(stack_, [&](const Ref<Camera>& camera) { return !camera || camera == overlay; });
}

const std::string& GraphicsSettings::RenderPipelineAssetTypeName() { return State().pipelineTypeName; }

void GraphicsSettings::SetRenderPipelineAssetTypeName(std::string typeName) {
    State().pipelineTypeName = std::move(typeName);
}

}  // namespace Engine
