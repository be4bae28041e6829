#pragma once

#include <memory>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/hierarchy/Hierarchy.h"

namespace Halvoran::UI {

class UIConfigNode;

// All windows under the main canvas's "SafeArea", drawn in sibling order: the render queue
// first, hidden windows right after it.
class TransformHierarchy : public Hierarchy {
public:
    // root: the UI root's object, parent of the canvas.
    TransformHierarchy(::Engine::GameObject& root, ::Engine::Ref<::Engine::Camera> screenSpaceCamera,
                       std::shared_ptr<const UIConfigNode> configNode, Widgets::WidgetEnvironment environment);

    const ::Engine::Ref<::Engine::UI::RectTransform>& Root() const { return root_; }
    const ::Engine::Ref<::Engine::UI::Canvas>& RootCanvas() const { return rootCanvas_; }

    void AssignWindow(IWindow& window) override;
    void SortWindow(IWindow& window, int index) override;
    void WindowWasHidden(IWindow& window) override;

protected:
    void RemoveWindowInternal(IWindow& window) override;

private:
    ::Engine::Ref<::Engine::UI::RectTransform> root_;
    ::Engine::Ref<::Engine::UI::Canvas> rootCanvas_;
};

}  // namespace Halvoran::UI
