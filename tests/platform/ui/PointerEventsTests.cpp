/*
 * Tests which objects a pointer hits and which of them receive the press, release, enter, exit and
 * click. The fixture builds an event system and three overlapping canvases whose buttons write
 * their order into a shared list when clicked. Hit order is asked for directly by raycast, while
 * clicks and handler calls need input followed by a player loop frame. The tests then change
 * groups, siblings, parents or the event system and compare the hits or the recorded calls.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/EventSystem.h"
#include "platform/engine/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/engine/PointerEvents.h"
#include "UiTest.h"

namespace {

using namespace Engine::UI;
using glm::vec2;

// Records the pointer calls its object receives.
class PointerRecorder : public Engine::Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    // The recorder keeps a reference, so the list must outlive every frame that can deliver a
    // pointer call to it.
    explicit PointerRecorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { log_.push_back(Name() + ".down"); }
    void OnPointerUp(PointerEventData&) override { log_.push_back(Name() + ".up"); }

private:
    std::vector<std::string>& log_;
};

// Records when the held pointer comes over its object and leaves it.
class HoverRecorder : public Engine::Behaviour, public IPointerEnterHandler, public IPointerExitHandler {
public:
    explicit HoverRecorder(std::vector<std::string>& log) : log_(log) {}
    // The entry starts with the object's name, so recorders on several objects can share one list
    // and still show the order between them.
    void OnPointerEnter(PointerEventData&) override { log_.push_back(Name() + ".enter"); }
    void OnPointerExit(PointerEventData&) override { log_.push_back(Name() + ".exit"); }

private:
    std::vector<std::string>& log_;
};

// Three overlay canvases on the default 1080 x 2340 screen, made in the order 10, 0, 20. Each has
// a button image reaching from 200 + 40 x order pixels up to 1400, so a point low on the screen is
// covered only by the canvases with the lower sorting orders.
class PointerEventsTests : public UiTests::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        auto events = Engine::GameObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        events->AddComponent<Engine::StandaloneInputModule>();
        // The creation order differs from the sorting order, so a result that merely followed
        // creation would fail the hit tests.
        for (int order : {10, 0, 20}) AddCanvas(order);
    }

    void AddCanvas(int order) {
        auto object = Engine::GameObject::Create("Canvas" + std::to_string(order));
        auto canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(order);
        object->AddComponent<GraphicRaycaster>();
        // Orders 10, 0 and 20 give bottoms at 600, 200 and 1000. With every top at 1400, the
        // heights are 800, 1200 and 400.
        const float bottom = 200.0f + 40.0f * static_cast<float>(order);
        auto& rect = AddRect("Button" + std::to_string(order), canvas->GetRectTransform(), vec2(0.0f), vec2(0.0f),
                             vec2(0.0f), {1080.0f, 1400.0f - bottom}, {0.0f, bottom});
        rect.GetGameObject().AddComponent<Image>();
        auto button = rect.GetGameObject().AddComponent<Button>();
        // The order is captured by value because the parameter is gone by the time of the click;
        // the list is reached through the fixture.
        button->OnClick().Add([this, order] { clicks.push_back(order); });
        buttons.push_back(button);
    }

    // Finds the button by its object's name, so renaming a button object would break the lookup.
    // An order that was never added throws, which fails the test with a clear reason.
    Engine::GameObject& ButtonObject(int order) {
        for (auto& button : buttons)
            if (button->Name() == "Button" + std::to_string(order)) return button->GetGameObject();
        throw std::logic_error("no such button");
    }

    // Raycasts at once, without input or a frame, and keeps the order of the hits, front first.
    static std::vector<std::string> HitNames(vec2 at) {
        PointerEventData data;
        data.position = at;
        std::vector<std::string> names;
        for (const auto& hit : PointerEvents::RaycastAll(data)) names.push_back(hit.gameObject->Name());
        return names;
    }

    // Press and release both arrive before the single frame runs, so the click depends on neither
    // being lost when they share a frame.
    static void Tap(vec2 at) {
        Engine::Input::PressPointer(at);
        Engine::Input::ReleasePointer(at);
        Engine::PlayerLoop::RunFrame();
    }

    std::vector<Engine::Ref<Button>> buttons;
    std::vector<int> clicks;
};

struct HitCase {
    std::string name;
    vec2 at;
    std::vector<std::string> hits;
};

class HitOrderTests : public PointerEventsTests, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitOrderTests, HitsComeFrontFirstBySortingOrder) {
    EXPECT_EQ(HitNames(GetParam().at), GetParam().hits);
}

// The button bottoms are 1000, 600 and 200 for orders 20, 10 and 0. A point at y 1200 is therefore
// in all three, 900 misses Button20, 500 is only in Button0 and 2000 is above the common top of
// 1400. The point (1080, 1400) is the upper right corner of all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, HitOrderTests,
    ::testing::Values(HitCase{"AllThreeOverlap", {540, 1200}, {"Button20", "Button10", "Button0"}},
                      HitCase{"BelowTheTopCanvas", {540, 900}, {"Button10", "Button0"}},
                      HitCase{"OnlyTheBottomCanvas", {540, 500}, {"Button0"}},
                      HitCase{"EdgeCountsAsInside", {1080, 1400}, {"Button20", "Button10", "Button0"}},
                      HitCase{"AboveEverything", {540, 2000}, {}}),
    [](const auto& each) { return each.param.name; });

TEST_F(PointerEventsTests, ATapClicksTheFrontButtonOnly) {
    Tap({540, 1200});
    // At y 700 the point is below Button20, which starts at 1000, so Button10 is now in front.
    Tap({540, 700});
    EXPECT_EQ(clicks, (std::vector<int>{20, 10}));
}

TEST_F(PointerEventsTests, ACanvasGroupThatLetsRaysThroughHandsTheClickToTheCanvasBehind) {
    auto group = ButtonObject(20).AddComponent<CanvasGroup>();
    // The group takes Button20 out of the raycast altogether, so Button10 becomes the front hit
    // and gets the first click.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({540, 1200}), (std::vector<std::string>{"Button10", "Button0"}));
    Tap({540, 1200});

    group->SetBlocksRaycasts(true);
    // Not interactable but blocking again: Button20 is still hit, yet doesn't click.
    group->SetInteractable(false);
    Tap({540, 1200});  // blocked and swallowed: nothing behind it hears the tap

    // A disabled group no longer counts, although it is still set to not interactable, so Button20
    // clicks again. The three taps together leave 10 and 20.
    group->SetEnabled(false);
    Tap({540, 1200});
    EXPECT_EQ(clicks, (std::vector<int>{10, 20}));
}

TEST_F(PointerEventsTests, AGroupOnAParentBlocksItsWholeSubtreeUnlessAChildIgnoresIt) {
    // The fixture puts each button directly under its canvas, so the parent is the canvas's own
    // transform.
    auto& canvas = *ButtonObject(20).GetTransform().Parent();
    canvas.GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({540, 1200}).front(), "Button10");

    // The child's own group blocks rays by default; ignoring the parent groups cuts it off from
    // the setting on the canvas.
    ButtonObject(20).AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);
    EXPECT_EQ(HitNames({540, 1200}).front(), "Button20");
}

TEST_F(PointerEventsTests, ReleasingOverAnotherButtonClicksNeither) {
    Engine::Input::PressPointer({540, 1200});
    // This frame handles the press over Button20 before the pointer moves on. The release at y 700
    // is over Button10, so press and release belong to different buttons.
    Engine::PlayerLoop::RunFrame();
    Engine::Input::ReleasePointer({540, 700});
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerEventsTests, ALaterSiblingIsInFrontWithinACanvas) {
    auto& canvasTransform = *ButtonObject(20).GetTransform().Parent();
    // Anchors from 0 to 1 with no extra size make the cover fill the canvas. It is added after the
    // button, which makes it the later sibling.
    auto& cover = AddRect("Cover", &canvasTransform, vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f));
    cover.GetGameObject().AddComponent<Image>();
    EXPECT_EQ(HitNames({540, 1200}).front(), "Cover");

    // Index 0 puts the cover before the button among the siblings, and so behind it.
    cover.SetSiblingIndex(0);
    EXPECT_EQ(HitNames({540, 1200}).front(), "Button20");
}

TEST_F(PointerEventsTests, PressAndReleaseGoToTheNearestHandlerUpTheHierarchy) {
    std::vector<std::string> received;
    auto& canvasTransform = *ButtonObject(20).GetTransform().Parent();
    auto& panel = AddRect("Panel", &canvasTransform, vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f));
    // The panel has no graphic of its own and can't be hit; it hears the tap only because its
    // child Icon is hit and has no handler.
    panel.GetGameObject().AddComponent<PointerRecorder>(received);
    auto& icon = AddRect("Icon", &panel, vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f));
    icon.GetGameObject().AddComponent<Image>();

    Tap({540, 1200});
    EXPECT_EQ(received, (std::vector<std::string>{"Panel.down", "Panel.up"}));
    // Button20 lies under the icon at this point but is a sibling of the panel, not one of its
    // ancestors, so it isn't reached.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerEventsTests, NothingIsRoutedWithoutARunningEventSystem) {
    // Disabled before the tap, so the frame inside Tap has no running event system to pass the
    // input on.
    Engine::EventSystem::Current()->SetEnabled(false);
    Tap({540, 1200});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerEventsTests, HiddenOrNonTargetGraphicsAreNotHit) {
    // Two ways out of the raycast: the whole object is inactive, or the object stays active and
    // only its image stops being a target. Button0 is left as the sole hit.
    ButtonObject(20).SetActive(false);
    ButtonObject(10).GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitNames({540, 1200}), (std::vector<std::string>{"Button0"}));
}

TEST_F(PointerEventsTests, AHeldPointerEntersAndLeavesWhatItMovesOverAndLeavesOnTheLift) {
    std::vector<std::string> received;
    ButtonObject(0).AddComponent<HoverRecorder>(received);
    ButtonObject(10).AddComponent<HoverRecorder>(received);
    auto& icon = AddRect("Icon", &ButtonObject(10).GetTransform(), vec2(0.0f), vec2(1.0f), vec2(0.5f), vec2(0.0f));
    icon.GetGameObject().AddComponent<Image>();
    // Runs a frame after every input, so each position is handled on its own and none is skipped
    // over by the next.
    const auto step = [](void (*pointer)(const glm::vec2&), vec2 at) {
        pointer(at);
        Engine::PlayerLoop::RunFrame();
    };

    step(Engine::Input::PressPointer, {540, 300});
    // Button0 also covers y 700, but Button10 is in front there, so Button0 is left and Button10
    // entered.
    step(Engine::Input::MovePointer, {540, 700});
    step(Engine::Input::MovePointer, {560, 720});  // over the icon: still inside Button10
    step(Engine::Input::MovePointer, {540, 2000});
    step(Engine::Input::MovePointer, {540, 300});
    // The pointer hasn't moved since the last step; the exit comes from the lift alone.
    step(Engine::Input::ReleasePointer, {540, 300});
    EXPECT_EQ(received, (std::vector<std::string>{"Button0.enter", "Button0.exit", "Button10.enter", "Button10.exit",
                                                  "Button0.enter", "Button0.exit"}));
    Engine::Input::MovePointer({540, 700});
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(received.size(), 6u) << "a lifted pointer is over nothing";
}

// At y 1200 Button20 is in front and at y 500 there is only Button0. Both touches begin before
// either ends, so each press has to be kept under its own touch id for the clicks to reach the
// right buttons.
TEST_F(PointerEventsTests, TwoFingersTappingInOneFrameClickTheirOwnButtons) {
    Engine::Input::BeginTouch(0, {540, 1200});
    Engine::Input::BeginTouch(1, {540, 500});
    Engine::Input::EndTouch(0, {540, 1200});
    Engine::Input::EndTouch(1, {540, 500});
    Engine::PlayerLoop::RunFrame();
    EXPECT_EQ(clicks, (std::vector<int>{20, 0}));
}

TEST_F(PointerEventsTests, ATouchTheSystemCancelsClicksNothing) {
    std::vector<std::string> received;
    ButtonObject(20).AddComponent<PointerRecorder>(received);
    Engine::Input::BeginTouch(0, {540, 1200});
    // The press must be delivered in its own frame first, so that the cancel ends a press the
    // button has already received.
    Engine::PlayerLoop::RunFrame();
    Engine::Input::CancelTouch(0);
    Engine::PlayerLoop::RunFrame();
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(received, (std::vector<std::string>{"Button20.down", "Button20.up"})) << "the press still ends";
}

}  // namespace
