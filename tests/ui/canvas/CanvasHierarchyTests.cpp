/*
 * Checks how windows are stacked for drawing, in a scene built anew for each test. One hierarchy
 * spreads windows over pooled canvases by canvas key and keeps hidden ones on a parking canvas;
 * the other holds them as siblings under a single root. A test adjusts the shared config node if
 * it has to, builds the hierarchy, assigns windows and updates the render queue, then reads back
 * parents, sibling indexes, sorting orders and pool counts. The layer decides which window lies in
 * front, and among equal layers the one shown last does.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"
#include "ui/canvas/CanvasHierarchy.h"
#include "ui/canvas/TransformHierarchy.h"
#include "ui/config/UIConfigNode.h"
#include "ui/windows/Window.h"
#include "ui/widgets/WidgetTestEnvironment.h"

namespace CanvasHierarchyTests {
namespace {

using Halvoran::UI::CanvasConfiguration;
using Halvoran::UI::CanvasHierarchy;
using Halvoran::UI::SafeAreaMode;
using Halvoran::UI::TransformHierarchy;
using Halvoran::UI::UIConfigNode;

// The smallest window: a plain Window whose render layer the test chooses.
class LayeredWindow : public Halvoran::UI::Window {
public:
    LayeredWindow() = default;
    // Reads the field on each call, so a layer set after AddComponent, as MakeWindow does, still
    // counts.
    std::int32_t RenderLayer() const override { return layer; }
    int layer = 0;
};

// Sets up what both hierarchies are built from: a root object, a camera below it and a config node
// with one alternative canvas, "overlay", beside the main one. Settings on node_ are changed
// before the hierarchy is constructed.
class HierarchyFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        root_ = Engine::GameObject::Create("Core UI");
        auto cameraObject = Engine::GameObject::Create("Camera");
        cameraObject->GetTransform().SetParent(&root_->GetTransform(), false);
        camera_ = cameraObject->AddComponent<Engine::Camera>();
        node_ = std::make_shared<UIConfigNode>();
        node_->alternativeCanvases.emplace_back("overlay");
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // The window comes back neither assigned nor shown, and sits at the scene root until a
    // hierarchy moves it. Without a canvas name it is expected on "main".
    Engine::Ref<LayeredWindow> MakeWindow(const std::string& key, int layer, const std::string& canvas = {}) {
        auto object = Engine::GameObject::Create(key);
        object->AddComponent<Engine::UI::RectTransform>();
        auto window = object->AddComponent<LayeredWindow>();
        window->key = key;
        window->layer = layer;
        window->alternativeCanvas = canvas;
        return window;
    }

    // The object that hidden windows hang under: the "SafeArea" child of the key's disabled
    // canvas. The key has to be a configured one, because the canvas is dereferenced here.
    static Engine::Transform* ParkingRoot(const CanvasHierarchy& hierarchy, const std::string& key) {
        return hierarchy.DisabledCanvas(key)->GetTransform().Find("SafeArea");
    }

    Engine::Ref<Engine::GameObject> root_;
    Engine::Ref<Engine::Camera> camera_;
    std::shared_ptr<UIConfigNode> node_;
    // Built with the fixture, before SetUp, so it also holds what is logged while a hierarchy is
    // being constructed.
    TestSupport::LogCapture log_;
};

class CanvasHierarchyTest : public HierarchyFixture {
protected:
    // The test body owns the result, so the hierarchy is gone before TearDown resets the player
    // loop.
    std::unique_ptr<CanvasHierarchy> Make() { return std::make_unique<CanvasHierarchy>(*root_, camera_, node_, UiTests::MakeWidgetEnvironment()); }

    // Lists the canvases in use from back to front. A key appears twice when its windows are split
    // over two canvases; parking canvases and idle pooled ones do not appear.
    static std::vector<std::string> Keys(const CanvasHierarchy& hierarchy) {
        std::vector<std::string> keys;
        for (const auto& sorted : hierarchy.Canvases()) keys.push_back(sorted->key);
        return keys;
    }
    // Runs parallel to Keys: the number at an index belongs to the key at the same index.
    static std::vector<int> Orders(const CanvasHierarchy& hierarchy) {
        std::vector<int> orders;
        for (const auto& sorted : hierarchy.Canvases()) orders.push_back(sorted->canvas->SortingOrder());
        return orders;
    }
    // Does the hierarchy's part of showing only: the window takes its place in the render queue,
    // and its own show code is not called.
    static void Show(CanvasHierarchy& hierarchy, const Engine::Ref<LayeredWindow>& window) {
        hierarchy.UpdateRenderQueue(*window);
    }
};

TEST_F(CanvasHierarchyTest, PrepareAPoolAndAParkingCanvasPerKey) {
    node_->safeAreaMode = SafeAreaMode::Disabled;
    auto hierarchy = Make();
    Engine::PlayerLoop::RunFrames(1);

    for (const std::string key : {"main", "overlay"}) {
        SCOPED_TRACE(key);
        const auto* pool = hierarchy->CanvasPool(key);
        ASSERT_NE(pool, nullptr);
        // Three canvases exist per key. One of them serves as the parking canvas, which leaves two
        // inactive in the pool.
        EXPECT_EQ(pool->Count(), 3);
        EXPECT_EQ(pool->Inactive(), 2);
        const auto parking = hierarchy->DisabledCanvas(key);
        ASSERT_TRUE(parking);
        EXPECT_EQ(parking->GetGameObject().Name(), "Canvas - " + key + "(inactive)");
        // Parking lies at -1, below the rearmost canvas in use, which gets 0.
        EXPECT_EQ(parking->SortingOrder(), -1);
        EXPECT_TRUE(parking->GetGameObject().ActiveSelf());
        // The parking canvas stays active here, but without a raycaster it offers the windows on
        // it no pointer input.
        EXPECT_FALSE(parking->GetGameObject().GetComponent<Engine::UI::GraphicRaycaster>());
        EXPECT_NE(ParkingRoot(*hierarchy, key), nullptr);
    }
    EXPECT_FALSE(hierarchy->IsShrankToSafeArea());
    EXPECT_TRUE(hierarchy->Canvases().empty());
}

TEST_F(CanvasHierarchyTest, MarksTheShrunkMainCanvasAndParksInactiveWhenAsked) {
    // The default landscape reference on the portrait screen is padded.
    node_->disableInactiveCanvas = true;
    auto hierarchy = Make();

    EXPECT_TRUE(hierarchy->IsShrankToSafeArea());
    // The setting covers the parking canvas of every key checked, main and alternative alike;
    // without it the previous test finds them active.
    EXPECT_FALSE(hierarchy->DisabledCanvas("main")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(hierarchy->DisabledCanvas("overlay")->GetGameObject().ActiveSelf());
}

TEST_F(CanvasHierarchyTest, IgnoresALaterCanvasOfATakenName) {
    CanvasConfiguration second{"overlay"};
    // The odd width marks the second configuration, so the last check can tell which of the two
    // was kept: 1920 belongs to the first, 10 to the duplicate.
    second.referenceResolutionWidth = 10.0f;
    node_->alternativeCanvases.push_back(second);
    // The main canvas takes its name without being in this list, so a single "main" entry is
    // already a duplicate.
    node_->alternativeCanvases.emplace_back("main");

    auto hierarchy = Make();

    EXPECT_EQ(
        log_.Count(Engine::LogType::Error, "There is a duplicate Canvas under 'overlay' name in the Config Node."), 1);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "There is a duplicate Canvas under 'main' name in the Config Node."),
              1);
    EXPECT_EQ(hierarchy->CanvasPool("overlay")->Configuration().referenceResolutionWidth, 1920.0f);
}

TEST_F(CanvasHierarchyTest, ParksAnAssignedWindowUnderItsKey) {
    auto hierarchy = Make();
    const auto overlay = MakeWindow("Overlay", 0, "overlay");
    const auto unknown = MakeWindow("Unknown", 0, "nowhere");
    const auto origin = MakeWindow("Origin", 0);
    origin->useWindowPool = true;

    hierarchy->AssignWindow(*overlay);
    hierarchy->AssignWindow(*unknown);
    hierarchy->AssignWindow(*origin);

    EXPECT_EQ(overlay->GetTransform().Parent(), ParkingRoot(*hierarchy, "overlay"));
    EXPECT_EQ(overlay->Canvas(), hierarchy->DisabledCanvas("overlay"));
    // An unknown canvas name falls back to "main" and logs one warning.
    EXPECT_EQ(unknown->GetTransform().Parent(), ParkingRoot(*hierarchy, "main"));
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "The canvas nowhere can't be found. Make sure it is defined in config."),
              1);
    // A window that uses the window pool is given its canvas but is not moved under it, so it
    // stays at the scene root.
    EXPECT_EQ(origin->GetTransform().Parent(), nullptr);
    EXPECT_EQ(origin->Canvas(), hierarchy->DisabledCanvas("main"));
}

TEST_F(CanvasHierarchyTest, SplitsACanvasForAWindowOfAnotherKeyAndMergesItBack) {
    auto hierarchy = Make();
    const auto back = MakeWindow("Back", 0);
    const auto between = MakeWindow("Between", 1, "overlay");
    const auto front = MakeWindow("Front", 2);
    for (const auto& window : {back, between, front}) hierarchy->AssignWindow(*window);

    Show(*hierarchy, back);
    Show(*hierarchy, front);
    // Layers 0 and 2 share one canvas as long as no window of another key lies between them.
    ASSERT_EQ(Keys(*hierarchy), (std::vector<std::string>{"main"}));
    const auto& shared = *hierarchy->Canvases()[0];
    EXPECT_EQ(shared.windows.size(), 2u);
    EXPECT_EQ(back->Canvas(), front->Canvas());
    EXPECT_EQ(front->GetTransform().Parent(), shared.windowsRoot.Get());
    EXPECT_EQ(front->GetTransform().GetSiblingIndex(), 1u);
    EXPECT_EQ(Orders(*hierarchy), (std::vector<int>{0}));

    Show(*hierarchy, between);
    // Layer 1 on "overlay" falls between the two, so the main canvas is split: Back keeps the
    // first, and Front moves to a second one in front of the overlay. The sorting orders go up in
    // steps of 10.
    ASSERT_EQ(Keys(*hierarchy), (std::vector<std::string>{"main", "overlay", "main"}));
    EXPECT_EQ(Orders(*hierarchy), (std::vector<int>{0, 10, 20}));
    const auto& canvases = hierarchy->Canvases();
    EXPECT_EQ(back->Canvas(), canvases[0]->canvas);
    EXPECT_EQ(between->Canvas(), canvases[1]->canvas);
    EXPECT_EQ(front->Canvas(), canvases[2]->canvas);
    EXPECT_EQ(front->GetTransform().Parent(), canvases[2]->windowsRoot.Get());
    // Each canvas holds one window now, so its minimum is that window's layer.
    EXPECT_EQ(canvases[1]->Min(), 1);
    EXPECT_EQ(canvases[2]->Min(), 2);
    // Both spare main canvases are in use, so 2 - 2 = 0 are left.
    EXPECT_EQ(hierarchy->CanvasPool("main")->Inactive(), 0);

    // Copies of the references are taken now, because hiding the window drops both canvases from
    // the list and they are checked afterwards.
    const auto splitCanvas = canvases[2]->canvas;
    const auto overlayCanvas = canvases[1]->canvas;
    hierarchy->WindowWasHidden(*between);
    // With the overlay window gone nothing separates the two main canvases, so Front moves back
    // beside Back.
    ASSERT_EQ(Keys(*hierarchy), (std::vector<std::string>{"main"}));
    EXPECT_EQ(Orders(*hierarchy), (std::vector<int>{0}));
    EXPECT_EQ(hierarchy->Canvases()[0]->windows.size(), 2u);
    EXPECT_EQ(front->Canvas(), back->Canvas());
    EXPECT_EQ(front->GetTransform().Parent(), back->GetTransform().Parent());
    EXPECT_EQ(between->Canvas(), hierarchy->DisabledCanvas("overlay"));
    EXPECT_EQ(between->GetTransform().Parent(), ParkingRoot(*hierarchy, "overlay"));
    // The merge returned one of the two main canvases, and the overlay canvas went back to its own
    // pool, which is full again at 2.
    EXPECT_EQ(hierarchy->CanvasPool("main")->Inactive(), 1);
    EXPECT_EQ(hierarchy->CanvasPool("overlay")->Inactive(), 2);
    // Canvases that went back to the pool take the parking order, so they no longer sort among
    // those in use.
    EXPECT_EQ(splitCanvas->SortingOrder(), -1);
    EXPECT_EQ(overlayCanvas->SortingOrder(), -1);
}

TEST_F(CanvasHierarchyTest, AWindowBroughtToTheFrontJoinsTheCanvasOfItsKeyThere) {
    auto hierarchy = Make();
    const auto first = MakeWindow("First", 0);
    const auto other = MakeWindow("Other", 0, "overlay");
    const auto last = MakeWindow("Last", 0);
    for (const auto& window : {first, other, last}) {
        hierarchy->AssignWindow(*window);
        Show(*hierarchy, window);
    }
    // All three layers are 0, so the order of showing decides: First, Other, Last. Other's key
    // keeps First and Last on separate canvases.
    ASSERT_EQ(Keys(*hierarchy), (std::vector<std::string>{"main", "overlay", "main"}));

    // Equal render keys: showing again puts the window at the end of the render queue.
    Show(*hierarchy, first);

    // The queue is now Other, Last, First. First's old canvas has no window left and disappears,
    // and First joins Last's canvas because the two are neighbours with the same key.
    ASSERT_EQ(Keys(*hierarchy), (std::vector<std::string>{"overlay", "main"}));
    // The overlay has become the rearmost canvas, so numbering starts at 0 with it.
    EXPECT_EQ(Orders(*hierarchy)[0], 0);
    const auto& front = *hierarchy->Canvases()[1];
    ASSERT_EQ(front.windows.size(), 2u);
    EXPECT_EQ(front.windows[0], last);
    EXPECT_EQ(front.windows[1], first);
    EXPECT_EQ(first->GetTransform().GetSiblingIndex(), 1u);
    EXPECT_EQ(first->Canvas(), last->Canvas());
}

TEST_F(CanvasHierarchyTest, TheLastHiddenWindowReturnsItsCanvas) {
    auto hierarchy = Make();
    const auto window = MakeWindow("Only", 0);
    hierarchy->AssignWindow(*window);
    Show(*hierarchy, window);
    ASSERT_EQ(hierarchy->Canvases().size(), 1u);
    // One of the two spare canvases is taken for the window; hiding it brings the count from 1
    // back to 2.
    EXPECT_EQ(hierarchy->CanvasPool("main")->Inactive(), 1);

    hierarchy->WindowWasHidden(*window);

    EXPECT_TRUE(hierarchy->Canvases().empty());
    EXPECT_EQ(hierarchy->CanvasPool("main")->Inactive(), 2);
    EXPECT_EQ(window->Canvas(), hierarchy->DisabledCanvas("main"));
    EXPECT_TRUE(hierarchy->VisibleWindows().empty());
}

TEST_F(CanvasHierarchyTest, ARemovedWindowLeavesItsCanvasAndIsParked) {
    auto hierarchy = Make();
    const auto kept = MakeWindow("Kept", 0);
    const auto removed = MakeWindow("Removed", 1, "overlay");
    for (const auto& window : {kept, removed}) {
        ASSERT_TRUE(hierarchy->IsValidWindowKey(window->key));
        // RemoveWindow looks a window up by its key, so this test registers its windows first. The
        // tests that pass the window itself get by without this step.
        hierarchy->AddWindow(*window);
        hierarchy->AssignWindow(*window);
        Show(*hierarchy, window);
    }
    ASSERT_EQ(Keys(*hierarchy), (std::vector<std::string>{"main", "overlay"}));

    // The window is still visible at this point and WindowWasHidden was not called, so the removal
    // itself has to take it off its canvas and park it.
    hierarchy->RemoveWindow("Removed");

    EXPECT_EQ(Keys(*hierarchy), (std::vector<std::string>{"main"}));
    EXPECT_EQ(removed->Canvas(), hierarchy->DisabledCanvas("overlay"));
    EXPECT_EQ(removed->GetTransform().Parent(), ParkingRoot(*hierarchy, "overlay"));
    EXPECT_EQ(hierarchy->CanvasPool("overlay")->Inactive(), 2);
}

// Adds nothing to the shared fixture; it gives the single-root hierarchy a suite name of its own.
class TransformHierarchyTest : public HierarchyFixture {};

TEST_F(TransformHierarchyTest, OrdersWindowsAsSiblingsAndPutsHiddenOnesAfterTheVisible) {
    node_->safeAreaMode = SafeAreaMode::Disabled;
    TransformHierarchy hierarchy(*root_, camera_, node_, UiTests::MakeWidgetEnvironment());
    ASSERT_TRUE(hierarchy.Root());
    // The root carries this name even with the safe area mode disabled; the name alone does not
    // mean that it was shrunk.
    EXPECT_EQ(hierarchy.Root()->GetGameObject().Name(), "SafeArea");
    EXPECT_EQ(hierarchy.RootCanvas()->GetGameObject().Name(), "Canvas main");
    EXPECT_FALSE(hierarchy.IsShrankToSafeArea());

    std::vector<Engine::Ref<LayeredWindow>> windows;
    for (const std::string key : {"A", "B", "C"}) {
        auto window = MakeWindow(key, 0);
        hierarchy.AssignWindow(*window);
        // There is no parking canvas in this hierarchy: assigning a window puts it straight under
        // the shared root.
        EXPECT_EQ(window->GetTransform().Parent(), hierarchy.Root().Get());
        EXPECT_EQ(window->Canvas(), hierarchy.RootCanvas());
        windows.push_back(window);
    }
    for (const auto& window : windows) hierarchy.UpdateRenderQueue(*window);
    for (std::size_t i = 0; i < windows.size(); ++i) EXPECT_EQ(windows[i]->GetTransform().GetSiblingIndex(), i);

    hierarchy.WindowWasHidden(*windows[0]);

    EXPECT_EQ(hierarchy.VisibleWindows().size(), 2u);
    // The siblings go from A, B, C to B, C, A. The hidden window keeps its parent and moves behind
    // the two visible ones, from index 0 to 2, and B closes up to 0.
    EXPECT_EQ(windows[0]->GetTransform().GetSiblingIndex(), 2u);
    EXPECT_EQ(windows[1]->GetTransform().GetSiblingIndex(), 0u);
}

TEST_F(TransformHierarchyTest, TakesItsShrinkingFromTheMainCanvas) {
    TransformHierarchy hierarchy(*root_, camera_, node_, UiTests::MakeWidgetEnvironment());
    // The node keeps its default safe area mode here, unlike in the test before, so the main
    // canvas is padded on the portrait screen and the hierarchy reports it.
    EXPECT_TRUE(hierarchy.IsShrankToSafeArea());
    EXPECT_EQ(hierarchy.RootCanvas()->WorldCamera(), camera_);
}

}  // namespace
}  // namespace CanvasHierarchyTests
