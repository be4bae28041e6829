/*
 * Exercises states and substates directly, without a StateService, plus the merging of a
 * configuration extension. The tests call the Notify methods, Abort and Leave themselves and check
 * the order of overrides and events, the loaded flag and the log. OrderedSubState and the event
 * handlers share one list, so a single comparison covers the order between the two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/states/State.h"
#include "framework/states/StatesConfigNodeExtension.h"
#include "tests/support/LogCapture.h"

using namespace Halvoran::States;
using Strings = std::vector<std::string>;

namespace {

// Notes the overridable operations and the events in the order they are reached.
class OrderedSubState : public SubState {
public:
    Strings notes;
    // Overrides the operation without calling the base version, so the list shows just what the
    // Notify methods reach.
    void OnEntered(std::shared_ptr<State>) override { notes.push_back("OnEntered"); }
    void OnEnter(std::shared_ptr<State>) override { notes.push_back("OnEnter"); }
    void OnExited(std::shared_ptr<State>) override { notes.push_back("OnExited"); }
    void OnExit(std::shared_ptr<State>) override { notes.push_back("OnExit"); }
    void OnActivated(std::shared_ptr<State>) override { notes.push_back("OnActivated"); }
    void BecameActive(std::shared_ptr<State>) override { notes.push_back("BecameActive"); }
    void OnDeactivated(std::shared_ptr<State>) override { notes.push_back("OnDeactivated"); }
    void BecameInactive(std::shared_ptr<State>) override { notes.push_back("BecameInactive"); }
    void Aborted() override { notes.push_back("Aborted"); }
};

TEST(StateTest, EachNotificationRunsThePastTenseOperationFirstAndTheEventLast) {
    auto state = std::make_shared<OrderedSubState>();
    // The handlers refer to the local pointer instead of copying it. A copy stored in the state's
    // own event would make the state keep itself alive.
    state->Entered().Add([&](const StatePtr&) { state->notes.push_back("Entered"); });
    state->Exited().Add([&](const StatePtr&) { state->notes.push_back("Exited"); });
    state->Activated().Add([&](const StatePtr&) { state->notes.push_back("Activated"); });
    state->Deactivated().Add([&](const StatePtr&) { state->notes.push_back("Deactivated"); });
    // Null stands for having no previous or next state. Each of the four calls yields three
    // entries: the past-tense operation, its partner and then the event, as in "OnEntered",
    // "OnEnter", "Entered".
    state->NotifyEntered(nullptr);
    state->NotifyActivated(nullptr);
    state->NotifyDeactivated(nullptr);
    state->NotifyExited(nullptr);
    EXPECT_EQ(state->notes,
              (Strings{"OnEntered", "OnEnter", "Entered", "OnActivated", "BecameActive", "Activated", "OnDeactivated",
                       "BecameInactive", "Deactivated", "OnExited", "OnExit", "Exited"}));
}

TEST(StateTest, LoadingMarksResourcesAndKeyIsTheIdentifier) {
    TestSupport::LogCapture log;
    auto state = std::make_shared<State>();
    // The key has to be set before the notifications, since the log messages below quote it as the
    // identifier.
    state->SetKey("main");
    EXPECT_EQ(state->Identifier(), "main");
    state->NotifyLoaded();
    EXPECT_TRUE(state->HasResourcesLoaded());
    // Unloading clears the mark again, so a later entry can tell that the resources have to be
    // loaded anew.
    state->NotifyUnloaded();
    EXPECT_FALSE(state->HasResourcesLoaded());
    EXPECT_EQ(log.Count("State 'main' loaded."), 1);
    EXPECT_EQ(log.Count("State 'main' unloaded."), 1);
}

TEST(StateTest, AbortRaisesWillAbortOnlyAndLeaveWithoutAServiceIsAnError) {
    TestSupport::LogCapture log;
    auto state = std::make_shared<OrderedSubState>();
    Strings raised;
    state->WillAbort().Add([&](const SubStatePtr&) { raised.push_back("WillAbort"); });
    state->WillLeave().Add([&](const SubStatePtr&) { raised.push_back("WillLeave"); });
    // Reaches the Aborted operation and raises WillAbort, but not WillLeave: the two ways out of a
    // substate are kept apart.
    state->Abort();
    EXPECT_EQ(raised, Strings{"WillAbort"});
    EXPECT_EQ(state->notes, Strings{"Aborted"});
    // WillLeave is raised even though no service is attached; the missing service shows up as a
    // log message, not as an exception. The list keeps its first entry because it isn't cleared in
    // between.
    state->Leave();
    EXPECT_EQ(raised, (Strings{"WillAbort", "WillLeave"}));
    EXPECT_EQ(log.Count("This substate was not initialised yet, but Leave was called!"), 1);
}

TEST(StateTest, TheExtensionAppendsItsSubstatesToTheStatesNode) {
    StatesConfigNode node;
    node.subStates.resize(1);
    node.subStates[0].key = "own";
    StatesConfigNodeExtension extension;
    extension.subStates.resize(1);
    extension.subStates[0].key = "added";
    // Appends behind what the node already has: one entry of its own plus one added makes two,
    // with "added" at index 1.
    extension.MergeTo(node);
    ASSERT_EQ(node.subStates.size(), 2u);
    EXPECT_EQ(node.subStates[1].key, "added");
}

}  // namespace
