/*
 * Keeps a shared list of the running canvases and fits the root screen-space ones to the screen.
 * Enabling a canvas adds it to the list, and from then on ForceUpdateCanvases reaches it after
 * late update and whenever the pointer events ask for a layout. These passes, like the setters
 * that affect the fit, end in Refresh, which first takes the scale factor from a running scaler
 * and then writes the rect transform.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

namespace {

std::vector<Ref<Canvas>>& RunningCanvases() {
    static std::vector<Ref<Canvas>> running;
    // The initialiser of a static runs once, so the hooks are added on the first use of the list
    // and not again, however often it is emptied.
    static const bool hooked = [] {
        PlayerLoop::AddResetHook([] { running.clear(); });
        // The UI lays out once the frame's scripts have moved things.
        PlayerLoop::AddFrameHook(FramePhase::AfterLateUpdate, [] { Canvas::ForceUpdateCanvases(); });
        // The pointer hits what the canvases show now, not what they showed at the last layout.
        PointerEvents::LayoutNeeded().Add([] { Canvas::ForceUpdateCanvases(); });
        return true;
    }();
    (void)hooked;
    return running;
}

Canvas* ParentCanvas(const Canvas& canvas) {
    for (const Engine::Transform* at = canvas.GetTransform().Parent(); at; at = at->Parent())
        if (auto found = at->GetGameObject().GetComponent<Canvas>()) return found.Get();
    return nullptr;
}

}  // namespace

// Returns a copy, so that a canvas enabled or disabled during a refresh does not invalidate the
// caller's loop.
std::vector<Ref<Canvas>> Canvas::AllCanvases() {
    auto& running = RunningCanvases();
    std::erase_if(running, [](const Ref<Canvas>& canvas) { return !canvas; });
    return running;
}

void Canvas::ForceUpdateCanvases() {
    for (const auto& canvas : AllCanvases())
        if (canvas) canvas->Refresh();
}

void Canvas::Awake() {
    if (!dynamic_cast<RectTransform*>(&GetTransform())) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    RunningCanvases().push_back(Ref<Canvas>::From(this));
    Refresh();
}

void Canvas::OnDisable() {
    std::erase_if(RunningCanvases(), [this](const Ref<Canvas>& canvas) { return !canvas || canvas.Get() == this; });
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    Refresh();
}

int Canvas::SortingOrder() const {
    // Climbs until a canvas overrides sorting or is the root: under a root of order 5, a nested
    // canvas set to 9 without the override reports 5.
    if (overrideSorting_ || IsRootCanvas()) return sortingOrder_;
    return ParentCanvas(*this)->SortingOrder();
}

float Canvas::ScaleFactor() const {
    if (const Canvas* parent = ParentCanvas(*this)) return parent->ScaleFactor();
    return scaleFactor_;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negation so that NaN is turned away too; Refresh divides by this factor.
    if (!(factor > 0.0f)) return;
    scaleFactor_ = factor;
    Refresh();
}

bool Canvas::IsRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas& Canvas::RootCanvas() {
    Canvas* root = this;
    while (Canvas* parent = ParentCanvas(*root)) root = parent;
    return *root;
}

RectTransform* Canvas::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    // A running scaler replaces a factor set by hand. This comes before the world-space return, so
    // those canvases get the factor as well.
    if (auto scaler = GetGameObject().GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
        scaleFactor_ = scaler->ScaleFactorFor({Screen::Width(), Screen::Height()});
    if (renderMode_ == RenderMode::WorldSpace) return;
    RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const glm::vec2 screen{Screen::Width(), Screen::Height()};
    const glm::vec3 parentScale = rect->Parent() ? rect->Parent()->LossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale, so that a factor of 2 under a parent scaled by 4 gives a
    // local scale of 0.5.
    const glm::vec3 scale{scaleFactor_ / parentScale.x, scaleFactor_ / parentScale.y, 1.0f / parentScale.z};
    const glm::vec3 position{screen * 0.5f, 0.0f};
    // Unchanged layouts stay unmarked, so that change watchers below see only real changes.
    const bool fitted = rect->AnchorMin() == glm::vec2(0.0f) && rect->AnchorMax() == glm::vec2(0.0f) &&
                        rect->Pivot() == glm::vec2(0.5f) && rect->SizeDelta() == screen / scaleFactor_ &&
                        rect->LocalScale() == scale && rect->Position() == position &&
                        rect->Rotation() == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (fitted) return;
    rect->SetAnchorMin(glm::vec2(0.0f));
    rect->SetAnchorMax(glm::vec2(0.0f));
    rect->SetPivot(glm::vec2(0.5f));
    // With a 1920 x 1080 screen and a factor of 2 this is 960 x 540 units.
    rect->SetSizeDelta(screen / scaleFactor_);
    rect->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    rect->SetLocalScale(scale);
    rect->SetPosition(position);
}

}  // namespace Engine::UI
