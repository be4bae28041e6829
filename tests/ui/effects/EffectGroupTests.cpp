/*
 * Drives an effect group through shows and hides frame by frame and checks its progress, what the
 * effects receive and how each call ends. A play call takes its first step at once, later frames
 * advance it, and the frame after progress reaches 1 reports the end. The callbacks write into a
 * shared journal, so a missing, doubled or misordered report shows up as a different list. Other
 * cases cover interruption, stopping, deactivated objects and which effects in the object tree a
 * group collects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/facade/ui/FakeWindowMembers.h"
#include "framework/facade/ui/IUIElement.h"
#include "framework/routines/RoutineBehaviour.h"
#include "ui/effects/EffectGroup.h"
#include "ui/effects/EffectTestSupport.h"

namespace EffectTests {
namespace {

using Halvoran::Effects::EffectGroup;

// The component an element's group runs its routine on; it marks its object as a UI element
// for the effect collection and does nothing else.
class Element : public Halvoran::RoutineBehaviour, public UITests::FakeElementMembers {
public:
    // The tests call the group directly, so these drop their callbacks and the state queries give
    // fixed answers. The element goes on reporting itself hidden even after a show has finished.
    void Show(Callback, Callback) override {}
    void Hide(Callback, Callback) override {}
    void ShowWithoutTransition(Callback, Callback) override {}
    void HideWithoutTransition(Callback, Callback) override {}
    bool IsVisible() const override { return false; }
    bool IsHidden() const override { return true; }
    bool IsShowing() const override { return false; }
    bool IsHiding() const override { return false; }
    bool IsRegisteredInShowQueue() const override { return false; }
    bool IsRegisteredInHideQueue() const override { return false; }
};

// A window object with its element, a group over it and how each call ended.
class EffectGroupTest : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Frames below the 0.1 s step cap and transitions of 0.25 s: four exact steps of 0.25.
        Engine::PlayerLoop::SetFrameTime(0.0625);
        // A play call steps at once with the current frame's time, so one frame has to run at the
        // new frame time first. Without it the first step would still use the time the base
        // fixture set.
        Frames(1);
        window = Engine::GameObject::Create("window");
        element = window->AddComponent<Element>();
        group = std::make_unique<EffectGroup>(element);
        group->SetShowTransitionTime(0.25F);
        group->SetHideTransitionTime(0.25F);
    }
    void TearDown() override {
        // The group must go before the base shuts the framework down; left alone, it would live
        // until the fixture is destroyed, which is after TearDown.
        group.reset();
        EffectTest::TearDown();
    }

    Engine::Ref<Effect> TransitionEffect(Engine::GameObject& on, ControlMode mode = ControlMode::Transition) {
        // No windows are passed because a transition effect uses a single window over the whole
        // range, whatever its definition holds.
        return MakeEffect(on, {}, mode);
    }

    // Callbacks that write "<name> shown" or "<name> failed" into the journal.
    EffectGroup::Callback Success(std::string name) {
        // Success("show") writes "show done". The name is captured by value because the callback
        // runs frames after this function has returned.
        return [this, name] { journal.push_back(name + " done"); };
    }
    EffectGroup::Callback Fail(std::string name) {
        return [this, name] { journal.push_back(name + " failed"); };
    }

    Engine::Ref<Engine::GameObject> window;
    Engine::Ref<Element> element;
    std::unique_ptr<EffectGroup> group;
    // Endings in the order they were reported; a call that ended twice would leave two entries.
    std::vector<std::string> journal;
};

using Strings = std::vector<std::string>;

// The play call steps to 0.25 and three frames bring 0.5, 0.75 and 1.0. The success callback waits
// for the fourth frame, so the effects stay at the full value for a frame before the call ends.
TEST_F(EffectGroupTest, ShowAdvancesByFrameTimeAndFinishesAtTheNextStep) {
    auto effect = TransitionEffect(*window);
    group->PlayShowTransition(Success("show"), Fail("show"));
    auto& recorder = Recorder(*effect);
    EXPECT_FLOAT_EQ(group->Progress(), 0.25F);
    Frames(3);
    EXPECT_FLOAT_EQ(group->Progress(), 1.0F);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, Strings{"show done"});
    EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);
    EXPECT_FALSE(group->IsTransitionRunning());
    EXPECT_FLOAT_EQ(recorder.calls.back().progress, 1.0F);
    EXPECT_TRUE(recorder.calls.back().isTransition);
}

// The 0.5 s frame equals the whole transition time, so an uncapped step would jump to 1.0. Capped
// at 0.1 s, a step is 0.1 / 0.5 = 0.2.
TEST_F(EffectGroupTest, ALongFrameAdvancesByNoMoreThanATenthOfASecond) {
    Engine::PlayerLoop::SetFrameTime(0.5);
    Frames(1);
    group->SetShowTransitionTime(0.5F);
    group->PlayShowTransition(Success("show"), Fail("show"));
    EXPECT_FLOAT_EQ(group->Progress(), 0.2F);
    Frames(1);
    EXPECT_FLOAT_EQ(group->Progress(), 0.4F);
}

// With nothing to animate, the timing is still that of the show above: one step at once, three
// frames to reach 1, and the report on the fourth.
TEST_F(EffectGroupTest, AnElementWithoutEffectsStillTakesItsTime) {
    group->PlayHideTransition(Success("hide"), Fail("hide"));
    Frames(3);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, Strings{"hide done"});
}

// The element fails its interrupted request, which stops the old routine; a group used without
// it carries on with the routine it has. Both end the same way.
class EffectGroupInterruptionTest : public EffectGroupTest, public ::testing::WithParamInterface<bool> {};

TEST_P(EffectGroupInterruptionTest, AHideDuringAShowFailsTheShowAndRunsBackFromTheSamePoint) {
    const bool failStopsTransition = GetParam();
    // Steps of 0.1 s over 1 s: the play call reaches 0.1 and three frames bring it to 0.4.
    Engine::PlayerLoop::SetFrameTime(0.1);
    Frames(1);
    group->SetShowTransitionTime(1.0F);
    group->SetHideTransitionTime(1.0F);
    auto effect = TransitionEffect(*window);
    EffectGroup::Callback showFailed = Fail("show");
    if (failStopsTransition)
        showFailed = [this, showFailed] {
            // This calls the plain journal callback: the capture copied it before the assignment
            // replaced the variable, so the lambda does not call itself.
            showFailed();
            group->StopTransition();
        };
    group->PlayShowTransition(Success("show"), showFailed);
    Frames(3);
    ASSERT_NEAR(group->Progress(), 0.4F, 1e-5F);
    auto& recorder = Recorder(*effect);
    EXPECT_NEAR(recorder.calls.back().progress, 0.4F, 1e-5F);

    // The show's failure is reported before this call returns. In the stopping variant
    // StopTransition therefore runs in the middle of starting the hide, and the hide must still be
    // running afterwards.
    group->PlayHideTransition(Success("hide"), Fail("hide"));
    EXPECT_EQ(journal, Strings{"show failed"});
    EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Reverse);
    EXPECT_TRUE(group->IsTransitionRunning());
    const float first = recorder.calls.back().progress;
    // Not above 0.4 rather than equal to it, which leaves open whether the hide has already taken
    // a step of its own.
    EXPECT_LE(first, 0.4F);
    Frames(1);
    EXPECT_LT(recorder.calls.back().progress, first) << "the effects run back down";
    // From 0.4 at 0.1 a step, the way down to 0 takes four steps and the report one more, so seven
    // frames in total are enough for both variants.
    Frames(6);
    EXPECT_EQ(journal, (Strings{"show failed", "hide done"}));
    EXPECT_FLOAT_EQ(recorder.calls.back().progress, 0.0F);
}

INSTANTIATE_TEST_SUITE_P(Interruptions, EffectGroupInterruptionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& testInfo) {
                             return std::string(testInfo.param ? "FailStopsTheOldRoutine" : "RoutineCarriesOn");
                         });

// The show is stopped at 0.5, and neither its success nor its failure callback may run afterwards.
// The next show has to begin from 0: its first step gives 0.25, where a leftover position would
// give 0.75.
TEST_F(EffectGroupTest, StoppingATransitionEndsItWithoutReportingIt) {
    auto effect = TransitionEffect(*window);
    group->PlayShowTransition(Success("show"), Fail("show"));
    Frames(1);
    group->StopTransition();
    EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);
    EXPECT_FALSE(group->IsTransitionRunning());
    Frames(10);
    EXPECT_TRUE(journal.empty()) << "a stopped call never ends as shown";

    group->PlayShowTransition(Success("again"), Fail("again"));
    EXPECT_FLOAT_EQ(group->Progress(), 0.25F) << "an idle group starts from 0";
    Frames(4);
    EXPECT_EQ(journal, Strings{"again done"});
}

TEST_F(EffectGroupTest, ARoutineTheEngineEndedFailsItsCallAndLeavesNoHandle) {
    auto effect = TransitionEffect(*window);
    group->PlayShowTransition(Success("show"), Fail("show"));
    Frames(1);
    // Deactivating the object ends the routine running on it. The failure must be in the journal
    // without another frame, since the routine gets no further step in which to report it.
    window->SetActive(false);
    EXPECT_EQ(journal, Strings{"show failed"});
    EXPECT_FALSE(group->IsTransitionRunning());
    EXPECT_EQ(group->CurrentTransitionMode(), EffectState::Idle);

    // An inactive element can run no transition: the call fails at once.
    group->PlayHideTransition(Success("hide"), Fail("hide"));
    EXPECT_EQ(journal, (Strings{"show failed", "hide failed"}));
    EXPECT_FALSE(group->IsTransitionRunning());

    window->SetActive(true);
    group->PlayShowTransition(Success("again"), Fail("again"));
    EXPECT_TRUE(group->IsTransitionRunning());
    Frames(4);
    EXPECT_EQ(journal, (Strings{"show failed", "hide failed", "again done"}));
    // Extra frames, so that a late second report from one of the three calls would change the
    // count.
    Frames(5);
    EXPECT_EQ(journal.size(), 3U);
}

// An effect limited to hides is set to 1.0 once when a show starts and is then left alone, so it
// is already visible while the other effect animates. The following hide runs it down to 0
// together with the unrestricted one.
TEST_F(EffectGroupTest, DirectionalEffectsSitOutTheOtherDirectionFullyShown) {
    auto both = TransitionEffect(*window);
    auto hideOnly = TransitionEffect(*window, ControlMode::TransitionHide);
    group->PlayShowTransition(Success("show"), Fail("show"));
    auto& hides = Recorder(*hideOnly);
    ASSERT_EQ(hides.calls.size(), 1U);
    EXPECT_FLOAT_EQ(hides.calls[0].progress, 1.0F);
    Frames(4);
    EXPECT_EQ(hides.calls.size(), 1U) << "a show never animates a hide-only effect";
    EXPECT_FLOAT_EQ(Recorder(*both).calls.back().progress, 1.0F);

    group->PlayHideTransition(Success("hide"), Fail("hide"));
    Frames(4);
    EXPECT_GT(hides.calls.size(), 3U);
    EXPECT_FLOAT_EQ(hides.calls.back().progress, 0.0F);
    EXPECT_EQ(journal, (Strings{"show done", "hide done"}));
}

// The show is still at 0.25 when the immediate one arrives. The pending call counts as done, not
// failed, because the state it asked for has been reached, and the report comes within the call
// itself.
TEST_F(EffectGroupTest, ImmediateShowSetsTheEndStateAndReportsAPendingShow) {
    auto effect = TransitionEffect(*window);
    group->PlayShowTransition(Success("show"), Fail("show"));
    group->PlayImmediateShowTransition();
    EXPECT_EQ(journal, Strings{"show done"});
    EXPECT_FLOAT_EQ(Recorder(*effect).calls.back().progress, 1.0F);
    EXPECT_FALSE(group->IsTransitionRunning());
    Frames(5);
    EXPECT_EQ(journal, Strings{"show done"}) << "the forgotten routine reports nothing more";
}

TEST_F(EffectGroupTest, EffectsUnderANestedElementBelongToThatElement) {
    auto child = [this](const char* name, Engine::GameObject& parent) {
        auto object = Engine::GameObject::Create(name);
        object->GetTransform().SetParent(&parent.GetTransform());
        return object;
    };
    auto panel = child("panel", *window);
    auto hidden = child("hidden", *window);
    hidden->SetActive(false);
    auto nested = child("nested", *window);
    // This second element is the border: the effect on nestedChild below it belongs to nested and
    // must not appear in the window's list.
    nested->AddComponent<Element>();
    auto nestedChild = child("nestedChild", *nested);

    auto own = TransitionEffect(*window);
    auto inPanel = TransitionEffect(*panel);
    MakeEffect(*panel, {});  // independent: never part of a transition
    auto inHidden = TransitionEffect(*hidden);
    TransitionEffect(*nestedChild);

    group->RecacheEffects();
    // The expected order is the window first, then its children in the order they were attached.
    // The effect on the inactive object is included here, since two active elements are in the
    // subtree.
    EXPECT_EQ(group->Effects(), (std::vector<Engine::Ref<Effect>>{own, inPanel, inHidden}));

    // With the nested element's object switched off the subtree holds one active element, and
    // the collection takes the active objects' effects only.
    nested->SetActive(false);
    EffectGroup alone(element);
    alone.RecacheEffects();
    // Compared with the first list, only inHidden drops out. The effect under nested is still
    // absent, now because its parent is inactive.
    EXPECT_EQ(alone.Effects(), (std::vector<Engine::Ref<Effect>>{own, inPanel}));
}

}  // namespace
}  // namespace EffectTests
