#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/framework/bus/EventBus.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "support/CaseNames.h"
#include "game/framework/systems/SystemsTestSupport.h"

namespace SystemsTests {
namespace {

struct PingEvent : Dalvo::EventData {
    int value = 0;
};

constexpr int EchoedValue = 7;
constexpr int EchoOffset = 100;

// Writes "<name>:<values>" for each call of its handler and marks what it handled; the echoing
// one answers EchoedValue with a ping of its own type.
class PingReactSystem final : public Dalvo::ReactiveSystem<PingEvent> {
public:
    PingReactSystem(Dalvo::IEventBus* bus, Log& log, std::string name, bool echo)
        : ReactiveSystem(bus), log_(log), name_(std::move(name)), echo_(echo) {}

    using ReactiveSystem<PingEvent>::Execute;

protected:
    void Execute(Events& events) override {
        std::string line = name_ + ":";
        for (std::size_t i = 0; i < events.size(); ++i) line += (i ? "," : "") + std::to_string(events[i]->value);
        log_.push_back(line);
        for (const auto& ping : events) {
            ping->IsDestroyed = true;
            if (echo_ && ping->value == EchoedValue) Fire(ping->value + EchoOffset);
        }
    }

private:
    void Fire(int value) {
        auto ping = std::make_shared<PingEvent>();
        ping->value = value;
        eventBus->Fire(ping);
    }

    Log& log_;
    std::string name_;
    bool echo_;
};

void Fire(Dalvo::IEventBus& bus, const std::vector<int>& values) {
    for (const int value : values) {
        auto ping = std::make_shared<PingEvent>();
        ping->value = value;
        bus.Fire(ping);
    }
}

// One pass: what is fired before it from outside the cascade, what a system before the reactive
// ones and one after them fire in it, and the handler calls it shows.
struct PassScript {
    std::vector<int> outside;
    std::vector<int> early;
    std::vector<int> late;
    Log calls;
};

struct TimingCase {
    std::string name;
    std::vector<int> firedWhileInitializing;
    std::vector<PassScript> passes;
};

void PrintTo(const TimingCase& timingCase, std::ostream* out) { *out << timingCase.name; }

class ReactiveTimingTest : public ::testing::TestWithParam<TimingCase> {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    Dalvo::ProjectEventBus bus;
};

// The cascade: an initialize system, an early firer, two reactive systems on the same event
// type (the first echoes) and a late firer; each frame is one pass.
TEST_P(ReactiveTimingTest, EventsReachTheHandlerInTheirPass) {
    const TimingCase& script = GetParam();
    Log calls;
    std::size_t pass = 0;
    auto object = Engine::GameObject::Create("Cascade");
    auto controller = object->AddComponent<TestController>();
    controller->bus = &bus;
    controller->build = [&](Dalvo::SystemsCascadeData& cascade, Dalvo::IEventBus* eventBus) {
        auto initializer = cascade.Emplace<Probe<InitializeHook>>(calls, "Init");
        initializer->log = nullptr;
        initializer->on["Initialize"] = [&, eventBus] { Fire(*eventBus, script.firedWhileInitializing); };
        auto early = cascade.Emplace<Probe<ExecuteHook>>(calls, "Early");
        early->log = nullptr;
        early->on["Execute"] = [&, eventBus] { Fire(*eventBus, script.passes[pass].early); };
        cascade.Emplace<PingReactSystem>(eventBus, calls, "R1", true);
        cascade.Emplace<PingReactSystem>(eventBus, calls, "R2", false);
        auto late = cascade.Emplace<Probe<ExecuteHook>>(calls, "Late");
        late->log = nullptr;
        late->on["Execute"] = [&, eventBus] { Fire(*eventBus, script.passes[pass].late); };
    };
    controller->Initialize();

    for (pass = 0; pass < script.passes.size(); ++pass) {
        calls.clear();
        Fire(bus, script.passes[pass].outside);
        Engine::PlayerLoop::RunFrame();
        EXPECT_EQ(calls, script.passes[pass].calls) << "pass " << pass + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReactiveTimingTest,
    ::testing::Values(
        TimingCase{"fired before the first pass, handled in it", {1, 2}, {{{3}, {}, {}, {"R1:1,2,3", "R2:1,2,3"}}, {}}},
        TimingCase{"five events reach one call in firing order",
                   {},
                   {{{1, 2, 3, 4, 5}, {}, {}, {"R1:1,2,3,4,5", "R2:1,2,3,4,5"}}, {}}},
        TimingCase{"no event, no call", {}, {{}, {}, {}}},
        TimingCase{"an earlier system's event is handled in the pass, a later one's in the next",
                   {},
                   {{{}, {1}, {2}, {"R1:1", "R2:1"}}, {{}, {}, {}, {"R1:2", "R2:2"}}, {}}},
        TimingCase{"its own type fired while handling waits for its next pass",
                   {},
                   {{{EchoedValue}, {}, {}, {"R1:7", "R2:7,107"}}, {{}, {}, {}, {"R1:107"}}, {}}}),
    TestSupport::NameField());

TEST(ReactiveSystemTest, ARegisteredSystemLeavesTheBusWhenReleased) {
    Dalvo::ProjectEventBus bus;
    Log calls;
    {
        PingReactSystem system(&bus, calls, "R", false);
        EXPECT_EQ(bus.ListenerCount<PingEvent>(), 1u);
    }
    EXPECT_EQ(bus.ListenerCount<PingEvent>(), 0u);

    // Released after its bus (a world dropping its objects in any order): nothing to leave.
    auto gone = std::make_unique<Dalvo::ProjectEventBus>();
    auto orphan = std::make_unique<PingReactSystem>(gone.get(), calls, "R", false);
    gone.reset();
    orphan.reset();
}

}  // namespace
}  // namespace SystemsTests
