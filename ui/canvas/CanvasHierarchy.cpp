/*
 * Keeps each shown window on a canvas whose sorting order agrees with the window's place in the
 * render queue. SortWindow puts a window into a matching run, or splits a run of another key and
 * opens a new canvas; SortCanvases then orders, numbers and merges the runs. Hidden and removed
 * windows go through MoveWindowToDisabledCanvas instead. Runs store no indices: Min and Max look
 * them up among the visible windows, so the queue must be current before runs are compared.
 * Canvases come from one pool per key and return there once their run is empty.
 */
#include "ui/canvas/CanvasHierarchy.h"

#include <algorithm>
#include <utility>

#include "framework/logging/Log.h"
#include "platform/ui/GraphicRaycaster.h"
#include "ui/config/UIConfigNode.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

namespace {

// Has to match the name CanvasUtility::CreateCanvasFromConfig gives the canvas's child, or no
// windows root is found.
constexpr const char* WindowsRootName = "SafeArea";

::Engine::Ref<Window> LiveWindow(IWindow& window) {
    // An IWindow that is not a Window fails the cast, and callers then skip their canvas work.
    return ::Engine::Ref<Window>::From(dynamic_cast<Window*>(&window));
}

// The window's index in the hierarchy's render queue, or -1.
int RenderIndexOf(const Hierarchy& hierarchy, const Window& window) {
    const IWindow* wanted = &window;
    const auto visible = hierarchy.VisibleWindows();
    for (std::size_t i = 0; i < visible.size(); ++i)
        if (visible[i].get() == wanted) return static_cast<int>(i);
    return -1;
}

::Engine::Ref<::Engine::Transform> WindowsRootOf(const ::Engine::Ref<::Engine::UI::Canvas>& canvas) {
    if (!canvas) return {};
    return ::Engine::Ref<::Engine::Transform>::From(canvas->GetTransform().Find(WindowsRootName));
}

}  // namespace

SortedCanvas::SortedCanvas(std::string canvasKey, ::Engine::Ref<::Engine::UI::Canvas> pooledCanvas,
                           const Hierarchy& renderQueue)
    : key(std::move(canvasKey)), canvas(std::move(pooledCanvas)), hierarchyVisibleWindows(&renderQueue) {
    if (auto root = WindowsRootOf(canvas)) windowsRoot = root.As<::Engine::UI::RectTransform>();
}

int SortedCanvas::Min() const {
    if (windows.empty() || !windows.front()) return 0;
    // A first window that is not in the queue yields -1, which is raised to 0 here.
    return std::max(RenderIndexOf(*hierarchyVisibleWindows, *windows.front()), 0);
}

int SortedCanvas::Max() const {
    // Three windows starting at queue index 2 give 2 + 3 - 1 = 4. The result counts held windows,
    // so it is right only while the run is contiguous in the queue.
    return windows.empty() ? Min() : Min() + static_cast<int>(windows.size()) - 1;
}

bool SortedCanvas::Contains(const Window& window) const {
    return std::any_of(windows.begin(), windows.end(),
                       [&](const ::Engine::Ref<Window>& held) { return held.Get() == &window; });
}

CanvasHierarchy::CanvasHierarchy(::Engine::GameObject& root, ::Engine::Ref<::Engine::Camera> screenSpaceCamera,
                                 std::shared_ptr<const UIConfigNode> uiConfigNode,
                                 Widgets::WidgetEnvironment environment)
    : Hierarchy(std::move(environment)) {
    const auto node = uiConfigNode ? std::move(uiConfigNode) : std::make_shared<const UIConfigNode>();
    orderInLayerRelativeDistance = node->orderInLayerRelativeDistance;

    // The pointers lead into the node, which the local shared pointer keeps alive through the
    // loops below. The main canvas goes in first, so an alternative named "main" is rejected as a
    // duplicate too.
    std::vector<std::pair<std::string, const CanvasConfiguration*>> configurations{{MainCanvasKey, &node->mainCanvas}};
    for (const auto& alternative : node->alternativeCanvases) {
        const bool taken = std::any_of(configurations.begin(), configurations.end(),
                                       [&](const auto& entry) { return entry.first == alternative.name; });
        if (taken) {
            Log::ErrorFormat("There is a duplicate Canvas under '{0}' name in the Config Node.", alternative.name);
            continue;
        }
        configurations.emplace_back(alternative.name, &alternative);
    }

    const auto parent = ::Engine::Ref<::Engine::Transform>::From(&root.GetTransform());
    for (const auto& [key, configuration] : configurations) {
        auto pool = std::make_unique<Internal::CanvasObjectPool>(*configuration, parent, screenSpaceCamera, node);
        pool->Populate(PrewarmedCanvases);
        // The parking canvas is kept and not released to the pool, so it is never handed out for a
        // sorted run.
        auto parking = pool->Get();
        if (parking) {
            auto& parkingObject = parking->GetGameObject();
            // The pool marks a canvas built with a shrunken safe area by a suffix in its name. The
            // name must be read here, before SetName below replaces it.
            if (key == MainCanvasKey && parkingObject.Name().find("Shrank") != std::string::npos)
                SetIsShrankToSafeArea(true);
            parkingObject.SetName("Canvas - " + key + "(inactive)");
            // Parked windows are hidden: nothing on this canvas takes input.
            if (configuration->graphicRaycaster) {
                if (auto raycaster = parkingObject.GetComponent<::Engine::UI::GraphicRaycaster>())
                    ::Engine::Object::Destroy(raycaster);
            }
            if (node->disableInactiveCanvas) parkingObject.SetActive(false);
        }
        // Recorded even when the pool gave no canvas, because GetCanvasKeyForWindow treats the
        // keys of this map as the known ones.
        disabledCanvases[key] = ParkingCanvas{parking, WindowsRootOf(parking)};
        canvasPool[key] = std::move(pool);
    }
}

CanvasHierarchy::~CanvasHierarchy() = default;

::Engine::Ref<::Engine::UI::Canvas> CanvasHierarchy::DisabledCanvas(const std::string& canvasKey) const {
    const auto found = disabledCanvases.find(canvasKey);
    return found == disabledCanvases.end() ? ::Engine::Ref<::Engine::UI::Canvas>{} : found->second.canvas;
}

const Internal::CanvasObjectPool* CanvasHierarchy::CanvasPool(const std::string& canvasKey) const {
    const auto found = canvasPool.find(canvasKey);
    return found == canvasPool.end() ? nullptr : found->second.get();
}

void CanvasHierarchy::AssignWindow(IWindow& window) {
    if (const auto live = LiveWindow(window)) MoveWindowToDisabledCanvas(*live);
}

void CanvasHierarchy::SortWindow(IWindow& window, int index) {
    const auto live = LiveWindow(window);
    if (!live) return;
    const std::string key = GetCanvasKeyForWindow(*live);
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        SortedCanvas& sorted = *canvases[i];
        const int min = sorted.Min();
        const int max = sorted.Max();
        if (sorted.key == key) {
            // One past the end is accepted so that a run can grow: a run at 1 to 3 takes index 4
            // as its new last window.
            if (min <= index && index <= max + 1) {
                MoveWindowToCanvas(*live, sorted, index);
                SortCanvases();
                return;
            }
            continue;
        }
        if (min <= index && index <= max) {
            // The window falls inside a run of another key: the part from its place on moves to
            // a canvas of its own, so that the window can draw between the two parts.
            if (index != min) {
                // With X at index 1 of the queue A X B C, the run A B C has min 0 and max 2, so
                // local is 1 and B and C move out. Since index differs from min, at least one
                // window stays behind and the run is not released during the move.
                const std::size_t local = static_cast<std::size_t>(index - min);
                std::vector<::Engine::Ref<Window>> moving(sorted.windows.begin() + static_cast<std::ptrdiff_t>(local),
                                                          sorted.windows.end());
                const std::string otherKey = sorted.key;
                // The sorted reference survives the growth of the list, as the list holds pointers
                // and not the runs themselves.
                SortedCanvas& split = CreateCanvas(otherKey);
                // The new window takes index itself, so the part behind it starts one place later.
                int renderIndex = index + 1;
                for (const auto& moved : moving) {
                    if (moved) MoveWindowToCanvas(*moved, split, renderIndex);
                    ++renderIndex;
                }
            }
            break;
        }
    }
    // Reached when no run of the same key takes the index. If the new canvas ends up beside a run
    // of its own key, SortCanvases joins the two.
    MoveWindowToCanvas(*live, CreateCanvas(key), index);
    SortCanvases();
}

void CanvasHierarchy::WindowWasHidden(IWindow& window) {
    // The window leaves the queue first, so that the Min values compared while sorting no longer
    // count it.
    RemoveVisibleWindow(window);
    Hierarchy::WindowWasHidden(window);
    if (const auto live = LiveWindow(window)) MoveWindowToDisabledCanvas(*live);
}

void CanvasHierarchy::RemoveWindowInternal(IWindow& window) {
    if (const auto live = LiveWindow(window)) MoveWindowToDisabledCanvas(*live);
}

void CanvasHierarchy::MoveWindowToDisabledCanvas(Window& window) {
    const auto found = disabledCanvases.find(GetCanvasKeyForWindow(window));
    if (found == disabledCanvases.end()) return;
    const ParkingCanvas& parking = found->second;
    // A pool origin lives under its pool's holder and is never drawn.
    if (!window.UseWindowPool() && parking.windowsRoot)
        window.GetTransform().SetParent(parking.windowsRoot.Get(), false);
    // An emptied canvas goes back to its pool here, which is why the window is given its parking
    // parent beforehand.
    if (SortedCanvas* holder = GetCanvasForWindow(window)) {
        RemoveWindowFromCanvas(window, *holder);
        SortCanvases();
    }
    window.SetCanvas(parking.canvas);
}

std::string CanvasHierarchy::GetCanvasKeyForWindow(const Window& window) const {
    const std::string& key = window.alternativeCanvas.empty() ? std::string(MainCanvasKey) : window.alternativeCanvas;
    // An unknown key falls back to the main canvas with a warning. The keys here are the same as
    // those of canvasPool, so a returned key can be passed to CreateCanvas.
    if (disabledCanvases.count(key) == 0) {
        Log::WarningFormat("The canvas {0} can't be found. Make sure it is defined in config.", key);
        return MainCanvasKey;
    }
    return key;
}

void CanvasHierarchy::MoveWindowToCanvas(Window& window, SortedCanvas& target, int index) {
    if (target.Contains(window)) {
        std::erase_if(target.windows, [&](const ::Engine::Ref<Window>& held) { return held.Get() == &window; });
    } else {
        window.GetTransform().SetParent(target.windowsRoot.Get(), false);
        // The holder cannot be the target, which does not contain the window, so releasing an
        // emptied holder leaves the target valid.
        if (SortedCanvas* holder = GetCanvasForWindow(window)) RemoveWindowFromCanvas(window, *holder);
    }
    // Min is read after the window's own old entry is gone. For a run at 4 and 5, index 5 gives
    // local 1, between the two; index 6 gives 2, the end; a smaller index than 4 is raised to the
    // front.
    const int local = index - target.Min();
    const auto handle = ::Engine::Ref<Window>::From(&window);
    std::size_t position = target.windows.size();
    if (local < static_cast<int>(target.windows.size())) position = static_cast<std::size_t>(std::max(local, 0));
    target.windows.insert(target.windows.begin() + static_cast<std::ptrdiff_t>(position), handle);
    window.GetTransform().SetSiblingIndex(position);
    window.SetCanvas(target.canvas);
}

void CanvasHierarchy::SortCanvases() {
    // Stable, so runs with equal Min keep their present order.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const auto& a, const auto& b) { return a->Min() < b->Min(); });
    for (std::size_t i = 0; i < canvases.size(); ++i) {
        SortedCanvas& sorted = *canvases[i];
        if (!sorted.canvas) continue;
        // With a distance of 10 the canvases get 0, 10, 20 and so on. Merging below may leave gaps
        // in the numbers but does not change their order.
        sorted.canvas->SetSortingOrder(static_cast<int>(i) * orderInLayerRelativeDistance);
        sorted.canvas->GetTransform().SetSiblingIndex(i + 1);
    }
    // Two neighbours of one key are one run: the second joins the first and goes back to its pool.
    std::size_t i = 0;
    // After a merge i stays put, so a third neighbour of the same key joins the first as well.
    while (i + 1 < canvases.size()) {
        if (canvases[i]->key != canvases[i + 1]->key) {
            ++i;
            continue;
        }
        SortedCanvas& first = *canvases[i];
        // Taken out of the list before its windows move, so GetCanvasForWindow cannot find it.
        // Otherwise MoveWindowToCanvas would erase from the very list being walked and release the
        // canvas a second time.
        std::unique_ptr<SortedCanvas> second = std::move(canvases[i + 1]);
        canvases.erase(canvases.begin() + static_cast<std::ptrdiff_t>(i + 1));
        for (const auto& moved : second->windows) {
            if (moved) MoveWindowToCanvas(*moved, first, first.Max() + 1);
        }
        canvasPool[second->key]->Release(second->canvas);
    }
}

SortedCanvas& CanvasHierarchy::CreateCanvas(const std::string& canvasKey) {
    // Throws for a key without a pool, so callers pass a key from GetCanvasKeyForWindow or from an
    // existing run.
    auto pooled = canvasPool.at(canvasKey)->Get();
    canvases.push_back(std::make_unique<SortedCanvas>(canvasKey, pooled, *this));
    return *canvases.back();
}

SortedCanvas* CanvasHierarchy::GetCanvasForWindow(const Window& window) const {
    for (const auto& sorted : canvases)
        if (sorted->Contains(window)) return sorted.get();
    return nullptr;
}

void CanvasHierarchy::RemoveWindowFromCanvas(Window& window, SortedCanvas& sortedCanvas) {
    std::erase_if(sortedCanvas.windows, [&](const ::Engine::Ref<Window>& held) { return held.Get() == &window; });
    if (!sortedCanvas.windows.empty()) return;
    // The key and canvas are read before the next line destroys the run. After that the caller's
    // reference is dangling and must not be used.
    canvasPool[sortedCanvas.key]->Release(sortedCanvas.canvas);
    std::erase_if(canvases, [&](const std::unique_ptr<SortedCanvas>& held) { return held.get() == &sortedCanvas; });
}

}  // namespace Halvoran::UI
