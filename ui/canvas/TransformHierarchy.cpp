#include "ui/canvas/TransformHierarchy.h"

#include "ui/canvas/CanvasUtility.h"
#include "ui/config/UIConfigNode.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

namespace {

// The window's component while its object lives; none once it is destroyed.
::Engine::Ref<Window> LiveWindowOf(IWindow& window) {
    return ::Engine::Ref<Window>::From(dynamic_cast<Window*>(&window));
}

}  // namespace

TransformHierarchy::TransformHierarchy(::Engine::GameObject& root, ::Engine::Ref<::Engine::Camera> screenSpaceCamera,
                                       std::shared_ptr<const UIConfigNode> configNode,
                                       Widgets::WidgetEnvironment environment)
    : Hierarchy(std::move(environment)) {
    const auto node = configNode ? std::move(configNode) : std::make_shared<const UIConfigNode>();
    bool shrank = false;
    CanvasUtility::CreateCanvasFromConfig(root, screenSpaceCamera, node->mainCanvas, *node, rootCanvas_, root_, shrank);
    SetIsShrankToSafeArea(shrank);
}

void TransformHierarchy::AssignWindow(IWindow& window) {
    const auto live = LiveWindowOf(window);
    if (!live) return;
    live->GetTransform().SetParent(root_.Get(), false);
    live->SetCanvas(rootCanvas_);
}

void TransformHierarchy::SortWindow(IWindow& window, int index) {
    const auto live = LiveWindowOf(window);
    if (!live || index < 0) return;
    live->GetTransform().SetSiblingIndex(static_cast<std::size_t>(index));
}

void TransformHierarchy::WindowWasHidden(IWindow& window) {
    RemoveVisibleWindow(window);
    // Right after the visible windows, so that it never draws over one of them.
    if (const auto live = LiveWindowOf(window)) live->GetTransform().SetSiblingIndex(VisibleWindows().size());
    Hierarchy::WindowWasHidden(window);
}

void TransformHierarchy::RemoveWindowInternal(IWindow& /*window*/) {}

}  // namespace Halvoran::UI
