#include "platform/engine/Camera.h"

#include <algorithm>

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"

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
