#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {

class RectTransform;

enum class RenderMode : int { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The area the UI is drawn in. A root canvas (one with no canvas above it) in a screen-space mode
// covers the screen: its rectangle is the screen size divided by its scale factor, centred on the
// screen, and it is scaled by that factor, so that its world units are screen pixels with the
// origin at the screen's lower left. Its scale factor comes from the canvas scaler on its object,
// if any. Canvases follow the screen when the UI lays out (after every frame's late update) and
// when ForceUpdateCanvases is called.
//
// Adding a canvas gives its object a rect transform when it has none.
class Canvas final : public Engine::Behaviour {
public:
    Canvas() = default;

    // The running canvases, in the order they started running.
    static std::vector<Ref<Canvas>> AllCanvases();
    static void ForceUpdateCanvases();

    RenderMode GetRenderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // The camera of a screen-space-camera or world-space canvas; none for an overlay canvas.
    const Ref<Engine::Camera>& WorldCamera() const { return worldCamera_; }
    void SetWorldCamera(Ref<Engine::Camera> camera) { worldCamera_ = std::move(camera); }
    float PlaneDistance() const { return planeDistance_; }
    void SetPlaneDistance(float distance) { planeDistance_ = distance; }

    // Canvases draw in ascending sorting order; a nested canvas has its own only with
    // OverrideSorting, else it draws and sorts with its parent.
    int SortingOrder() const;
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // Set by the scaler of a root canvas, else 1; a nested canvas has its root's.
    float ScaleFactor() const;
    void SetScaleFactor(float factor);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    bool IsRootCanvas() const;
    // The outermost canvas above this one, or this one.
    Canvas& RootCanvas();
    RectTransform* GetRectTransform() const;

    // Fits a root screen-space canvas to the screen now.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Engine::Camera> worldCamera_;
    float planeDistance_ = 100.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace Engine::UI
