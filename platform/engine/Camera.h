#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"

namespace Engine {

enum class CameraClearFlags : int { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// Under a pipeline that stacks cameras, a base camera renders first and its overlay cameras
// draw over it in stack order.
enum class CameraRenderType : int { Base = 0, Overlay = 1 };

// A camera. Headless it renders nothing; what it would render (projection, depth, layers,
// clearing, stacking) is kept for the code and the tests that read it.
class Camera : public Behaviour {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    Camera() = default;

    // The first running camera tagged "MainCamera", or none.
    static Ref<Camera> Main();
    // The running cameras, in the order they started running.
    static std::vector<Ref<Camera>> AllCameras();

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float NearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float FarClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float distance) { farClipPlane_ = distance; }

    // Cameras draw in ascending depth; a higher depth draws over a lower one.
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    // The layers whose objects it draws; all by default.
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    bool Draws(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask_.value >> layer) & 1) != 0; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    const Color& BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(const Color& color) { backgroundColor_ = color; }
    bool AllowMsaa() const { return allowMsaa_; }
    void SetAllowMsaa(bool value) { allowMsaa_ = value; }

    // The part of the screen it draws into, in screen fractions from the lower left; the whole
    // screen by default. A rectangle reaching past the screen is cut to it.
    const Rect& ViewportRect() const { return viewportRect_; }
    void SetViewportRect(const Rect& rect);
    // The same rectangle in screen pixels, and its size.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Width over height of what it draws: its pixel rectangle's.
    float Aspect() const;

    // A world point in viewport coordinates: (0, 0) at the lower left of the view, (1, 1) at the
    // upper right, and z its distance in front of the camera along the camera's forward axis
    // (negative behind it). The camera's own scale takes no part. A perspective camera mirrors a
    // point behind it through its position; a point in its own plane (z within MinimumDepth of 0)
    // is taken at MinimumDepth on its side, so x and y stay finite: far outside the view in the
    // point's direction, the centre for a point on the axis.
    glm::vec3 WorldToViewportPoint(const glm::vec3& worldPoint) const;
    // The same point in screen pixels from the screen's lower left, z unchanged.
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    static constexpr float MinimumDepth = 1e-5f;
    // Viewport fractions to screen pixels through the pixel rectangle (scaled by its size, moved
    // by its corner), and back; z passes through.
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewportPoint) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screenPoint) const;
    // The ray from the near clip plane through a point of the view, away from the camera. A
    // perspective ray leaves the camera's position; an orthographic one runs along the forward
    // axis. z of the point is not used.
    Ray ViewportPointToRay(const glm::vec3& viewportPoint) const;
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;

    CameraRenderType RenderType() const { return renderType_; }
    void SetRenderType(CameraRenderType type) { renderType_ = type; }
    // The overlay cameras drawn over this base camera, in order; destroyed ones drop out.
    std::vector<Ref<Camera>> CameraStack() const;
    // Appends an overlay camera once; refuses this camera itself and a base camera
    // (InvalidOperationException), which the stacking pipeline would not draw.
    void AddToCameraStack(const Ref<Camera>& overlay);
    void RemoveFromCameraStack(const Ref<Camera>& overlay);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    Rect viewportRect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    LayerMask cullingMask_{-1};
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 0.0f};
    bool allowMsaa_ = true;
    CameraRenderType renderType_ = CameraRenderType::Base;
    std::vector<Ref<Camera>> stack_;
};

// The project's graphics settings: which render pipeline asset draws the frame. Empty is the
// engine's built-in pipeline, which does not stack cameras.
class GraphicsSettings {
public:
    // The type name of the active render pipeline asset, empty when none is set.
    static const std::string& RenderPipelineAssetTypeName();
    static void SetRenderPipelineAssetTypeName(std::string typeName);
};

}  // namespace Engine
