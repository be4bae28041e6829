/*
 * Checks at which event the UI service collects the windows of an additively loaded scene,
 * depending on lookForNewWindowsEvent and on whether a state machine is configured. Each case
 * starts the service, loads a scene with one window, checks whether it was collected already, then
 * raises a single event on a fake state machine and checks again. A last test gives an unknown
 * event number and expects the start to fail with a log message.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"
#include "framework/states/IStateService.h"
#include "platform/engine/SceneManager.h"
#include "support/CaseNames.h"
#include "support/FakeStateServiceBase.h"
#include "ui/service/UIServiceTestSupport.h"

namespace UIServiceTests {
namespace {

using Strings = std::vector<std::string>;

// A state machine that only raises the events the test asks for.
class FakeStates : public Halvoran::CoreService, public TestSupport::FakeStateServiceBase {
public:
    // The services create the instance themselves, so this pointer is how a test reaches it. It is
    // reset on shutdown; otherwise a later case without a state machine would still find the old
    // one.
    static inline FakeStates* running = nullptr;

protected:
    void OnInitialize() override { running = this; }
    void OnDeinitialize() override { running = nullptr; }
};

// Several tests call this, and the local static runs the lambda on the first call only, so the
// type is declared once per process. The declared name must match the one in ServicesConfig.
void DeclareFakeStates() {
    static const bool declared = [] {
        Halvoran::Reflection::TypeRegistry declarations;
        declarations.Class<FakeStates>("Tests.UI.FakeStates", InitializationTests::TestAssembly)
            .Base<Halvoran::CoreService>()
            .Implements<Halvoran::States::IStateService>()
            .Mark<Halvoran::Initialization::RequiredServicesAttribute>();
        return true;
    }();
    (void)declared;
}

enum class Trigger { SceneLoad, StateChange, StartSucceeded, StateLoaded };

struct EventCase {
    std::string name;
    bool stateMachine;
    // In the cases, 0 collects on a state change, 1 on a scene load and 2 on a loaded state.
    // Without a state machine, 2 collects on the scene load instead.
    int lookForNewWindowsEvent;
    // Collected after the additive scene load alone, and after the trigger.
    bool collectedOnSceneLoad;
    Trigger trigger;
};

class SceneWindowsEventTest : public UIServiceTest, public ::testing::WithParamInterface<EventCase> {
protected:
    std::string UiNode() const override {
        return R"({"lookForNewWindowsEvent": )" + std::to_string(GetParam().lookForNewWindowsEvent) + "}";
    }
    void AddServices() override {
        DeclareFakeStates();
        if (GetParam().stateMachine) registry_.Add<FakeStates>();
    }
    // The text is placed before other entries of a JSON object, so it ends with a comma, and it is
    // empty when there is nothing to add.
    std::string ServicesConfig() const override {
        return GetParam().stateMachine ? R"("stateServiceType": "Tests.UI.FakeStates", )" : "";
    }
};

TEST_P(SceneWindowsEventTest, SceneWindowsAreCollectedOnTheConfiguredEvent) {
    // The window sits inside a group object, so collecting has to reach children and not just the
    // scene's root objects.
    WriteResource("Scenes/Extra", R"({"objects": [{"name": "Group", "components": [{"type": "Halvoran.UI.WindowGroup"}],
        "children": [{"name": "Extra", "components": [{"type": "Halvoran.UI.ModalWindow", "fields": {"key": "Extra"}}]}]}]})");
    Engine::SceneManager::RegisterScene("Extra");
    Start();
    // Besides checking the setup, this protects the switch below, which dereferences the pointer.
    ASSERT_EQ(FakeStates::running != nullptr, GetParam().stateMachine);
    Engine::SceneManager::LoadScene("Extra", Engine::LoadSceneMode::Additive);
    Frames(3);
    // Compares in both directions: a window collected too early fails the case just as a missing
    // one does.
    EXPECT_EQ(Keys() == Strings{"Extra"}, GetParam().collectedOnSceneLoad);
    if (GetParam().stateMachine) {
        switch (GetParam().trigger) {
        case Trigger::StateChange:
            FakeStates::running->activeStateChanged.Invoke(nullptr, nullptr);
            break;
        case Trigger::StartSucceeded:
            FakeStates::running->startSucceeded.Invoke();
            break;
        case Trigger::StateLoaded:
            FakeStates::running->stateWasLoaded.Invoke();
            break;
        case Trigger::SceneLoad:
            break;
        }
    }
    // The list must hold exactly one key. In SceneLoadAlsoOnStart the window is collected on the
    // load, and the start event after it must neither lose it nor add it twice.
    EXPECT_EQ(Keys(), Strings{"Extra"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneWindowsEventTest,
    ::testing::Values(EventCase{"NoStateMachine", false, 2, true, Trigger::SceneLoad},
                      EventCase{"StateChange", true, 0, false, Trigger::StateChange},
                      EventCase{"SceneLoad", true, 1, true, Trigger::SceneLoad},
                      EventCase{"SceneLoadAlsoOnStart", true, 1, true, Trigger::StartSucceeded},
                      EventCase{"StateLoad", true, 2, false, Trigger::StateLoaded}),
    TestSupport::NameField());

class UnknownEventTest : public UIServiceTest {
protected:
    std::string UiNode() const override { return R"({"lookForNewWindowsEvent": 7})"; }
    void AddServices() override {
        DeclareFakeStates();
        registry_.Add<FakeStates>();
    }
    std::string ServicesConfig() const override { return R"("stateServiceType": "Tests.UI.FakeStates", )"; }
};

TEST_F(UnknownEventTest, UnknownCollectionEventFailsTheStart) {
    // The optional tells a callback that never came from one that reported false. An empty
    // optional does not equal false, so the check below fails if the start never answers.
    std::optional<bool> started;
    Core::Initialize([&started](bool success) { started = success; });
    // Runs at most 8 frames and stops as soon as the callback has answered, so a start that hangs
    // cannot block the test.
    for (int i = 0; i < 8 && !started; ++i) Frames(1);
    EXPECT_EQ(started, false);
    EXPECT_GE(log_.Count("lookForNewWindowsEvent"), 1) << testing::PrintToString(log_.Messages());
}

}  // namespace
}  // namespace UIServiceTests
