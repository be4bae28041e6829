/*
 * Sends simulated pointer input through the engine's event system to buttons on a canvas and
 * checks clicks, the click sound, the press animation and what passes on to enclosing drag areas.
 * The fixture starts the framework with real audio and a fake UI service, then sets up input
 * handling and the canvas. Tests place a button, run one frame so that it starts, and feed input
 * through Step, which sets the pointer and then advances frames. With frames of 0.1 s, one frame
 * after a press or release shows a tween half-way and two show its end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioServiceTestSupport.h"
#include "platform/engine/EventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/FakeUIServiceBase.h"
#include "support/LogCapture.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/widgets/buttons/CustomButton.h"
#include "ui/widgets/buttons/HoldButton.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"
#include "ui/widgets/WidgetTestEnvironment.h"

namespace {

using Halvoran::UI::Buttons::CustomButton;
using Halvoran::UI::Buttons::HoldButton;
using Halvoran::UI::Scroll::ScrollRectWithThreshold;
using glm::vec2;

// Core::UI for the buttons: only its history events are used.
class ButtonsUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The framework with the real audio service, whose predefined click is the 1 s sound "click",
// and a UI service for the history events; an overlay canvas on the 1080 x 2340 screen with a
// button 300 x 200 at its centre. Frames of 0.1 s, so a 0.2 s tween ends on its second frame.
class ButtonTest : public AudioTests::AudioServiceTest {
protected:
    // The middle of the 1080 x 2340 screen. A button 300 x 200 placed there covers x from 390 to
    // 690 and y from 1070 to 1270, so moving 400 sideways leaves it, while moving 20 sideways or
    // 40 upwards does not.
    static constexpr vec2 Centre{540.0f, 1170.0f};

    // The order matters: types, clip and configuration have to be in place before Core::Initialize
    // reads them, and the canvas objects come after the services that the buttons will use.
    void SetUp() override {
        AudioServiceTest::SetUp();
        UiFrameworkSupport::RegisterGlobalTypes();
        // SetUp runs anew for each test, but the static makes the declaration happen once per
        // process. The declared name has to match uiModuleType in the configuration below, because
        // that text is how the framework finds the service.
        static const bool declared = [] {
            Halvoran::Reflection::TypeRegistry declarations;
            declarations.Class<ButtonsUIService>("Tests.Buttons.ButtonsUIService", InitializationTests::TestAssembly)
                .Base<Halvoran::CoreService>()
                .Implements<Halvoran::UI::IUIService>()
                .Mark<Halvoran::Initialization::RequiredServicesAttribute>();
            return true;
        }();
        (void)declared;
        registry_.Add<ButtonsUIService>();
        // At 1 s the clip outlasts the frame or two between a click and its check, so
        // ClicksPlaying still finds it playing.
        Clip("click", 1.0);
        audioNode_ = R"({"soundsData": [{"key": "click", "pathToAudioFile": "Audio/click"}],
                         "predefinedSounds": {"buttonClick": {"key": "click"}}})";
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false,
                     "servicesConfig": {"uiModuleType": "Tests.Buttons.ButtonsUIService"}},
                 "data": {}, "audio": )" +
             audioNode_ + "}");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        // Empty until the callback runs, so the assertion below fails both when initialization
        // reports failure and when it never finishes.
        std::optional<bool> started;
        Core::Initialize([&started](bool success) { started = success; });
        Pump();
        ASSERT_EQ(started, true);

        // The input module turns pointer state into events, and the raycaster on the canvas finds
        // what lies under the pointer. Without them the simulated presses would reach no button.
        auto events = Engine::GameObject::Create("EventSystem");
        events->AddComponent<Engine::EventSystem>();
        events->AddComponent<Engine::StandaloneInputModule>();
        auto canvasObject = Engine::GameObject::Create("Canvas");
        canvas = canvasObject->AddComponent<Engine::UI::Canvas>();
        canvasObject->AddComponent<Engine::UI::GraphicRaycaster>();
    }

    // A rectangle of that size centred in the parent.
    static Engine::UI::RectTransform& AddRect(const std::string& name, Engine::Transform& parent, vec2 size) {
        // Anchors and pivot at one half make the size delta the real size and keep nested
        // rectangles on the same centre, so Centre hits the innermost one whatever the nesting.
        auto object = Engine::GameObject::Create(name);
        auto rect = object->AddComponent<Engine::UI::RectTransform>();
        rect->SetParent(&parent, false);
        rect->SetAnchorMin(vec2(0.5f));
        rect->SetAnchorMax(vec2(0.5f));
        rect->SetPivot(vec2(0.5f));
        rect->SetSizeDelta(size);
        return *rect;
    }

    // A hit-testable button that scales itself; it starts with the next frame.
    template <typename T = CustomButton>
    Engine::Ref<T> MakeButton(Engine::Transform& parent) {
        auto& rect = AddRect("Button", parent, {300.0f, 200.0f});
        // The image gives the raycaster something to hit.
        rect.GetGameObject().AddComponent<Engine::UI::Image>();
        auto button = rect.GetGameObject().AddComponent<T>(UiTests::MakeWidgetEnvironment(Core::UI(), Core::Audio()));
        // The button animates its own transform, which is the one Scale reads.
        button->animationTransform = Engine::Ref<Engine::Transform>::From(&rect);
        return button;
    }

    // The click listeners, which the game's button keeps on the engine button.
    static Halvoran::Event<>& Listeners(Engine::UI::Button& button) { return button.OnClick(); }

    float Scale(const Engine::Ref<CustomButton>& button) const { return button->GetTransform().LocalScale().x; }

    // Counts the effect sources that are sounding the click at this moment, not the clicks made so
    // far. Empty entries are skipped.
    static std::size_t ClicksPlaying() {
        std::size_t playing = 0;
        for (const auto& source : Service()->AudioSources(Halvoran::Audio::SoundType::Sfx))
            if (source && source->Key() == "click" && source->IsPlaying()) ++playing;
        return playing;
    }

    // Takes one of the input functions as a pointer, so press, move and release share one form.
    // The input is set before the frames run, so the first of them already handles it.
    static void Step(void (*pointer)(const glm::vec2&), vec2 at, int frames = 1) {
        pointer(at);
        Frames(frames);
    }

    Engine::Ref<Engine::UI::Canvas> canvas;
};

// Leaving and returning must not end the press: pressed stays true while inside follows the
// pointer. Shrinking to 0.95 takes two frames, but leaving puts the scale back to 1 in a single
// one. The release eases with an overshoot, so half-way through it is above 1 before it settles
// exactly there.
TEST_F(ButtonTest, APressSlidOffAndBackClicksWithSoundAndTheReleaseBounce) {
    auto button = MakeButton(canvas->GetTransform());
    int clicks = 0;
    Listeners(*button).Add([&clicks] { ++clicks; });
    Frames(1);

    Step(Engine::Input::PressPointer, Centre, 2);
    EXPECT_TRUE(button->pressed);
    EXPECT_FLOAT_EQ(Scale(button), 0.95f) << "pressed in 0.2 s";

    Step(Engine::Input::MovePointer, Centre + vec2(400.0f, 0.0f));
    EXPECT_TRUE(button->pressed);
    EXPECT_FALSE(button->inside);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f) << "back to 1 at once on leaving";

    Step(Engine::Input::MovePointer, Centre + vec2(20.0f, 0.0f), 2);
    EXPECT_TRUE(button->inside);
    EXPECT_FLOAT_EQ(Scale(button), 0.95f) << "pressed again on return";

    Step(Engine::Input::ReleasePointer, Centre + vec2(20.0f, 0.0f));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClicksPlaying(), 1u);
    EXPECT_FALSE(button->pressed);
    EXPECT_GT(Scale(button), 1.0f) << "the out-back release overshoots half-way";
    Frames(1);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

// The press gets only one frame, so the shrink is cut off half-way when the pointer leaves. The
// scale must still come back to exactly 1.
TEST_F(ButtonTest, ReleasedOffTheButtonThereIsNoClick) {
    auto button = MakeButton(canvas->GetTransform());
    int clicks = 0;
    Listeners(*button).Add([&clicks] { ++clicks; });
    Frames(1);
    Step(Engine::Input::PressPointer, Centre);
    Step(Engine::Input::MovePointer, Centre + vec2(400.0f, 0.0f));
    Step(Engine::Input::ReleasePointer, Centre + vec2(400.0f, 0.0f));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ClicksPlaying(), 0u);
    EXPECT_FALSE(button->pressed);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

// The view is inactive while it is filled, so its content and the button inside are in place when
// it starts. The horizontal axis is off, so only upward or downward movement can begin a scroll.
TEST_F(ButtonTest, AScrollThatStartsUnderThePressCancelsItWithoutAClick) {
    auto& viewRect = AddRect("View", canvas->GetTransform(), {1000.0f, 1000.0f});
    viewRect.GetGameObject().SetActive(false);
    auto& content = AddRect("Content", viewRect, {1000.0f, 3000.0f});
    auto view = viewRect.GetGameObject().AddComponent<ScrollRectWithThreshold>();
    view->SetContent(Engine::Ref<Engine::UI::RectTransform>::From(&content));
    view->SetHorizontal(false);
    auto button = MakeButton(content);
    button->notifyParentDragHandlers = true;
    int clicks = 0;
    Listeners(*button).Add([&clicks] { ++clicks; });
    viewRect.GetGameObject().SetActive(true);
    Frames(1);
    // The button must have registered with the view around it, since that is how it learns of a
    // scroll. If it has not, the rest of the test would mean nothing, so it stops here.
    ASSERT_EQ(view->BeginScrollHandlerCount(), 1u);

    Step(Engine::Input::PressPointer, Centre, 2);
    ASSERT_FLOAT_EQ(Scale(button), 0.95f);
    // A move of 5 stays within the scroll's threshold, while 40 passes it. Both positions are
    // still over the button, so the press is cancelled by the scroll and not by leaving.
    Step(Engine::Input::MovePointer, Centre + vec2(0.0f, 5.0f));
    EXPECT_TRUE(button->pressed) << "within the threshold the press holds";
    Step(Engine::Input::MovePointer, Centre + vec2(0.0f, 40.0f));
    EXPECT_TRUE(view->Dragging());
    EXPECT_FALSE(button->pressed);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f) << "back to 1 at once";
    Step(Engine::Input::ReleasePointer, Centre + vec2(0.0f, 40.0f));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(ClicksPlaying(), 0u);
}

// The two history events open and close a period in which the button ignores input. Only their
// being raised matters here, so the arguments are null. During the transition not even the press
// animation may start, and afterwards the same press and release must give one click and one
// sound.
TEST_F(ButtonTest, NoClickWhileTheHistoryMovesAndNormalClicksAfterwards) {
    auto button = MakeButton(canvas->GetTransform());
    int clicks = 0;
    Listeners(*button).Add([&clicks] { ++clicks; });
    Frames(1);
    auto ui = Core::UI();
    ASSERT_TRUE(ui);

    ui->HistoryTransitionWillStart().Invoke(nullptr, nullptr);
    Step(Engine::Input::PressPointer, Centre);
    Step(Engine::Input::ReleasePointer, Centre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);

    ui->HistoryTransitionEnded().Invoke(nullptr, nullptr);
    Step(Engine::Input::PressPointer, Centre);
    Step(Engine::Input::ReleasePointer, Centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClicksPlaying(), 1u);
}

// An empty transform has to mean no animation and not a failed click. Both settings are changed
// before the first frame, in which the button starts.
TEST_F(ButtonTest, WithoutAnimationTransformOrSoundAClickStillRuns) {
    auto button = MakeButton(canvas->GetTransform());
    button->animationTransform = {};
    button->playButtonSound = false;
    int clicks = 0;
    Listeners(*button).Add([&clicks] { ++clicks; });
    Frames(1);
    Step(Engine::Input::PressPointer, Centre);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    Step(Engine::Input::ReleasePointer, Centre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ClicksPlaying(), 0u);
}

// An enclosing drag area that notes what reaches it.
class DragRecorder : public Engine::Behaviour,
                     public Engine::UI::IBeginDragHandler,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IEndDragHandler {
public:
    void OnBeginDrag(Engine::UI::PointerEventData&) override { calls.push_back("begin"); }
    void OnDrag(Engine::UI::PointerEventData&) override { calls.push_back("drag"); }
    void OnEndDrag(Engine::UI::PointerEventData&) override { calls.push_back("end"); }
    // Keeps the order of arrival, so a test can compare the whole sequence and catch a missing,
    // repeated or misplaced call.
    std::vector<std::string> calls;
};

// outer holds the calls expected at the farther area. The nearer area should get the full sequence
// in both cases, so it has no field.
struct NestedCase {
    std::string name;
    bool notifyOnlyFirstParent;
    std::vector<std::string> outer;
};

class NestedDragTests : public ButtonTest, public ::testing::WithParamInterface<NestedCase> {};

// The button lies in two recorders, one inside the other, and is the object that receives the
// drag. A single move of 40 raises both begin and drag, and the release raises end, so an area
// that is told notes exactly three calls. With notifyOnlyFirstParent the handing on stops at the
// nearest one.
TEST_P(NestedDragTests, ADragOnTheButtonIsHandedToTheEnclosingAreasItIsToldOf) {
    const auto& c = GetParam();
    auto& outer = AddRect("Outer", canvas->GetTransform(), {1000.0f, 1000.0f});
    auto& inner = AddRect("Inner", outer, {800.0f, 800.0f});
    auto outerLog = outer.GetGameObject().AddComponent<DragRecorder>();
    auto innerLog = inner.GetGameObject().AddComponent<DragRecorder>();
    auto button = MakeButton(inner);
    button->notifyParentDragHandlers = true;
    button->notifyOnlyFirstParent = c.notifyOnlyFirstParent;
    Frames(1);

    Step(Engine::Input::PressPointer, Centre);
    Step(Engine::Input::MovePointer, Centre + vec2(0.0f, 40.0f));
    Step(Engine::Input::ReleasePointer, Centre + vec2(0.0f, 40.0f));
    EXPECT_EQ(innerLog->calls, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_EQ(outerLog->calls, c.outer);
    EXPECT_FALSE(button->pressed);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, so they are written without spaces.
INSTANTIATE_TEST_SUITE_P(Cases, NestedDragTests,
                         ::testing::Values(NestedCase{"OnlyTheNearest", true, {}},
                                           NestedCase{"EveryEnclosingArea", false, {"begin", "drag", "end"}}),
                         [](const auto& each) { return each.param.name; });

// A hold button that notes its press and release events.
class HoldButtonTest : public ButtonTest {
protected:
    // The subscriptions go into the fixture so that they last for the whole test and not just for
    // this call. The frame at the end lets the button start, so a test can press it right away.
    Engine::Ref<HoldButton> MakeHold() {
        auto& rect = AddRect("Hold", canvas->GetTransform(), {300.0f, 200.0f});
        rect.GetGameObject().AddComponent<Engine::UI::Image>();
        auto hold = rect.GetGameObject().AddComponent<HoldButton>(UiTests::MakeWidgetEnvironment(Core::UI(), Core::Audio()));
        hold->animationTransform = Engine::Ref<Engine::Transform>::From(&rect);
        subscriptions.push_back(hold->onPressEvent.Subscribe([this] { events.push_back("press"); }));
        subscriptions.push_back(hold->onReleaseEvent.Subscribe([this] { events.push_back("release"); }));
        Frames(1);
        return hold;
    }

    std::vector<std::string> events;
    // Declared after events and therefore destroyed before it, so the handlers are gone before the
    // list they write to.
    std::vector<Halvoran::ScopedSubscription> subscriptions;
};

// A hold button ends its press as soon as the pointer leaves, unlike the ordinary button, which
// waits for a return. Lifting the pointer later must therefore not raise a second release. The
// sound also differs: it comes with the press, not with a completed click.
TEST_F(HoldButtonTest, DraggedOffItReleasesOnceAndTheLaterLiftRaisesNothing) {
    auto hold = MakeHold();
    Step(Engine::Input::PressPointer, Centre, 2);
    EXPECT_TRUE(hold->isPressed);
    EXPECT_EQ(ClicksPlaying(), 1u) << "the click sounds on the press";
    EXPECT_FLOAT_EQ(hold->GetTransform().LocalScale().x, 0.95f);
    Step(Engine::Input::MovePointer, Centre + vec2(400.0f, 0.0f));
    EXPECT_FALSE(hold->isPressed);
    Step(Engine::Input::ReleasePointer, Centre + vec2(400.0f, 0.0f), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"press", "release"}));
    EXPECT_FLOAT_EQ(hold->GetTransform().LocalScale().x, 1.0f);
}

// Disabling resets the scale within the call and drops the press silently, so listeners hear a
// press with no matching release. The button is enabled again before the pointer lifts, which
// shows that the old press is really forgotten and not just muted.
TEST_F(HoldButtonTest, DisablingWhilePressedResetsWithoutARelease) {
    auto hold = MakeHold();
    Step(Engine::Input::PressPointer, Centre, 2);
    hold->SetEnabled(false);
    EXPECT_FLOAT_EQ(hold->GetTransform().LocalScale().x, 1.0f);
    hold->SetEnabled(true);
    EXPECT_FALSE(hold->isPressed);
    Step(Engine::Input::ReleasePointer, Centre);
    EXPECT_EQ(events, (std::vector<std::string>{"press"}));
}

}  // namespace
