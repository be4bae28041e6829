/*
 * Converts points between world, viewport and screen space, builds rays through the view and
 * tracks the running cameras. Both directions rest on the same two values, HalfExtent for the size
 * of the view and PixelRect for its place on the screen, so a change to one conversion has to be
 * matched in its inverse. OnEnable and OnDisable keep the list that Main and AllCameras read. That
 * list and the pipeline name are shared by the process and go back to empty when the player loop
 * resets.
 */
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

// The reset hook is added once, on first use. It assigns a fresh value to the same static object,
// so the reference returned here stays usable across a reset.
CameraState& Cameras() {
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
    // The first match in running order wins and depth plays no part: a camera that is disabled and
    // enabled again goes to the back of the list.
    for (const auto& camera : AllCameras())
        if (camera->CompareTag(MainCameraTag)) return camera;
    return {};
}

std::vector<Ref<Camera>> Camera::AllCameras() {
    auto& running = Cameras().running;
    DropDead(running);
    return running;
}

void Camera::OnEnable() { Cameras().running.push_back(Ref<Camera>::From(this)); }

void Camera::OnDisable() {
    auto& running = Cameras().running;
    // Dead references go in the same sweep, so the list shrinks here as well as in AllCameras.
    std::erase_if(running, [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

void Camera::SetViewportRect(const Rect& rect) {
    // Cut to the unit square as a device would draw it; a rectangle wholly off the screen keeps
    // no size.
    const float xMin = std::clamp(rect.XMin(), 0.0f, 1.0f);
    const float yMin = std::clamp(rect.YMin(), 0.0f, 1.0f);
    // The lower limit is xMin, not 0, which keeps the width from going negative. A rectangle from
    // 1.5 to 2 gets xMin 1 and xMax 1, so width 0; one from -0.5 to 0.5 is cut to 0 to 0.5.
    const float xMax = std::clamp(rect.XMax(), xMin, 1.0f);
    const float yMax = std::clamp(rect.YMax(), yMin, 1.0f);
    viewportRect_ = Rect{xMin, yMin, xMax - xMin, yMax - yMin};
}

Rect Camera::PixelRect() const {
    const auto width = static_cast<float>(Screen::Width());
    const auto height = static_cast<float>(Screen::Height());
    return Rect{viewportRect_.x * width, viewportRect_.y * height, viewportRect_.width * width,
                viewportRect_.height * height};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }

int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // The fallback of 1 keeps the aspect finite and above zero for a camera without pixels, since
    // HalfExtent multiplies by it and WorldToViewportPoint then divides by the result.
    return pixels.height > 0.0f && pixels.width > 0.0f ? pixels.width / pixels.height : 1.0f;
}

namespace {

// Half the view's extent at distance 1 (perspective) or in world units (orthographic).
glm::vec2 HalfExtent(bool orthographic, float orthographicSize, float fieldOfView, float aspect) {
    // The field of view is the full vertical angle: 60 degrees gives tan(30) = 0.577 for the half
    // height, and an aspect of 2 then gives a half width of 1.155.
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f);
    return {halfHeight * aspect, halfHeight};
}

}  // namespace

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& worldPoint) const {
    const Transform& transform = GetTransform();
    const glm::vec3 local = glm::inverse(transform.Rotation()) * (worldPoint - transform.Position());
    const glm::vec2 half = HalfExtent(orthographic_, orthographicSize_, fieldOfView_, Aspect());
    // An orthographic view does not shrink with distance, so its divisor is 1. signbit also tells
    // -0 from 0, which puts a point at -0 on the rear side.
    const float depthScale = orthographic_ ? 1.0f
                             : std::abs(local.z) >= MinimumDepth ? local.z
                             : std::signbit(local.z)           ? -MinimumDepth
                                                               : MinimumDepth;
    // With a 90 degree view and aspect 1 both halves are 1, so a local point (1, 0, 2) lands at x
    // = 0.5 + 1 / 2 * 0.5 = 0.75. The z returned is the true depth, not the limited divisor.
    return {0.5f + local.x / (depthScale * half.x) * 0.5f, 0.5f + local.y / (depthScale * half.y) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewportPoint) const {
    const Rect pixels = PixelRect();
    return {viewportPoint.x * pixels.width + pixels.x, viewportPoint.y * pixels.height + pixels.y, viewportPoint.z};
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screenPoint) const {
    const Rect pixels = PixelRect();
    // A camera that draws nothing has no view to map into: every point lands on its corner.
    const float x = pixels.width > 0.0f ? (screenPoint.x - pixels.x) / pixels.width : 0.0f;
    const float y = pixels.height > 0.0f ? (screenPoint.y - pixels.y) / pixels.height : 0.0f;
    return {x, y, screenPoint.z};
}

Ray Camera::ViewportPointToRay(const glm::vec3& viewportPoint) const {
    const Transform& transform = GetTransform();
    const glm::quat rotation = transform.Rotation();
    const glm::vec2 half = HalfExtent(orthographic_, orthographicSize_, fieldOfView_, Aspect());
    // Maps 0..1 to -1..1 and scales by the half extent, the reverse of WorldToViewportPoint: x =
    // 0.75 with a half width of 1 gives 0.5 at distance 1.
    const glm::vec2 offset{(viewportPoint.x * 2.0f - 1.0f) * half.x, (viewportPoint.y * 2.0f - 1.0f) * half.y};
    if (orthographic_) {
        const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
        return Ray{transform.Position() + rotation * glm::vec3(offset, nearClipPlane_), forward};
    }
    // The vector has length 1 along the forward axis, so multiplying it by the near distance
    // reaches the near plane at any angle. It is normalised only for the direction; doing so
    // earlier would start slanted rays short of the plane.
    const glm::vec3 through = rotation * glm::vec3(offset, 1.0f);
    return Ray{transform.Position() + through * nearClipPlane_, glm::normalize(through)};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    return ViewportPointToRay(ScreenToViewportPoint(screenPoint));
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

const std::string& GraphicsSettings::RenderPipelineAssetTypeName() { return Cameras().pipelineTypeName; }

void GraphicsSettings::SetRenderPipelineAssetTypeName(std::string typeName) {
    Cameras().pipelineTypeName = std::move(typeName);
}

}  // namespace Engine
