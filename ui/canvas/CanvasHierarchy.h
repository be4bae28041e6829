#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/canvas/CanvasObjectPool.h"
#include "ui/hierarchy/Hierarchy.h"

namespace Halvoran::UI {

class UIConfigNode;
class Window;

// One pooled canvas holding a contiguous run of the render queue.
class SortedCanvas {
public:
    // renderQueue: the hierarchy whose render queue the indices refer to.
    SortedCanvas(std::string canvasKey, ::Engine::Ref<::Engine::UI::Canvas> pooledCanvas,
                 const Hierarchy& renderQueue);

    std::string key;
    ::Engine::Ref<::Engine::UI::Canvas> canvas;
    // The canvas's child "SafeArea", parent of the windows.
    ::Engine::Ref<::Engine::UI::RectTransform> windowsRoot;
    // Back to front.
    std::vector<::Engine::Ref<Window>> windows;

    // The render-queue index of its first window; 0 when it holds none.
    int Min() const;
    // Min + number of windows - 1 (Min when empty).
    int Max() const;

    bool Contains(const Window& window) const;

private:
    const Hierarchy* hierarchyVisibleWindows;
};

// Spreads the visible windows over pooled canvases whose sorting orders follow the render
// queue: neighbouring windows of one canvas key share a canvas, a window of another key between
// them splits it. Hidden windows wait under their key's parking canvas.
class CanvasHierarchy : public Hierarchy {
public:
    static constexpr const char* MainCanvasKey = "main";
    static constexpr int PrewarmedCanvases = 3;

    // root: the UI root's object, parent of every canvas.
    CanvasHierarchy(::Engine::GameObject& root, ::Engine::Ref<::Engine::Camera> screenSpaceCamera,
                    std::shared_ptr<const UIConfigNode> uiConfigNode, Widgets::WidgetEnvironment environment);
    ~CanvasHierarchy() override;

    // In sorting order, back to front.
    const std::vector<std::unique_ptr<SortedCanvas>>& Canvases() const { return canvases; }
    // The parking canvas of a key, or none.
    ::Engine::Ref<::Engine::UI::Canvas> DisabledCanvas(const std::string& canvasKey) const;
    // The canvas pool of a key, or null.
    const Internal::CanvasObjectPool* CanvasPool(const std::string& canvasKey) const;

    void AssignWindow(IWindow& window) override;
    void SortWindow(IWindow& window, int index) override;
    void WindowWasHidden(IWindow& window) override;

    void MoveWindowToDisabledCanvas(Window& window);
    std::string GetCanvasKeyForWindow(const Window& window) const;
    void MoveWindowToCanvas(Window& window, SortedCanvas& target, int index);
    void SortCanvases();
    SortedCanvas& CreateCanvas(const std::string& canvasKey);
    // The sorted canvas that holds the window, or null.
    SortedCanvas* GetCanvasForWindow(const Window& window) const;
    // Takes the window out of the sorted canvas; an emptied canvas goes back to its pool.
    void RemoveWindowFromCanvas(Window& window, SortedCanvas& sortedCanvas);

protected:
    void RemoveWindowInternal(IWindow& window) override;

private:
    struct ParkingCanvas {
        ::Engine::Ref<::Engine::UI::Canvas> canvas;
        ::Engine::Ref<::Engine::Transform> windowsRoot;
    };

    std::map<std::string, std::unique_ptr<Internal::CanvasObjectPool>> canvasPool;
    std::map<std::string, ParkingCanvas> disabledCanvases;
    std::vector<std::unique_ptr<SortedCanvas>> canvases;
    int orderInLayerRelativeDistance = 10;
};

}  // namespace Halvoran::UI
