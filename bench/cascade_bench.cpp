// One idle pass of a 50-system cascade (reactive systems with no event waiting, and plain execute
// systems) beside 50 virtual calls of plain systems in a loop, and beside a bare loop over the
// same mix of systems: the second ratio is what the controller's pass adds to the calls
// themselves.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/systems/ReactiveSystem.h"
#include "game/framework/systems/SystemsCascadeController.h"

namespace {

// Times three ways of running the same number of systems and prints the idle pass as a ratio to
// each of the other two. The benchmarks share the counting systems, which add to a Counter local
// to each benchmark, so the calls have a visible effect. MixedCascade builds the system mix for
// both the controller pass and the bare loop, which keeps those two comparable. No code here
// publishes a TickEvent, so the reactive half has nothing to handle.
constexpr int SystemCount = 50;

struct TickEvent : Dalvo::EventData {};

struct Counter {
    std::int64_t calls = 0;
};

class CountingSystem final : public Dalvo::IExecuteSystem {
public:
    explicit CountingSystem(Counter& counter) : counter_(counter) {}
    void Execute() override { ++counter_.calls; }

private:
    Counter& counter_;
};

class WaitingReactSystem final : public Dalvo::ReactiveSystem<TickEvent> {
public:
    WaitingReactSystem(Dalvo::IEventBus* bus, Counter& counter) : ReactiveSystem(bus), counter_(counter) {}
    using ReactiveSystem<TickEvent>::Execute;

protected:
    // Adds the batch size, so an empty batch leaves the count unchanged. Declaring this overload
    // would hide the inherited ones by name, hence the using-declaration above.
    void Execute(Events& events) override { counter_.calls += static_cast<std::int64_t>(events.size()); }

private:
    Counter& counter_;
};

// Half reactive systems, half plain ones, interleaved as a real cascade mixes them.
std::unique_ptr<Dalvo::SystemsCascadeData> MixedCascade(Dalvo::IEventBus* eventBus, Counter& counter) {
    // Even indices become reactive and odd ones plain: with 50 systems that is 25 of each, so an
    // idle pass raises the counter by 25, against 50 in VirtualCalls.
    auto cascade = std::make_unique<Dalvo::SystemsCascadeData>();
    for (int i = 0; i < SystemCount; ++i) {
        if (i % 2 == 0)
            cascade->Emplace<WaitingReactSystem>(eventBus, counter);
        else
            cascade->Emplace<CountingSystem>(counter);
    }
    return cascade;
}

class BenchController final : public Dalvo::SystemsCascadeController {
public:
    BenchController(Dalvo::IEventBus* bus, Counter& counter) : bus_(bus), counter_(counter) {}
    using SystemsCascadeController::RunPass;

protected:
    std::unique_ptr<Dalvo::SystemsCascadeData> CreateSystems(Dalvo::IEventBus* eventBus,
                                                             Dalvo::IDIContainer*) override {
        return MixedCascade(eventBus, counter_);
    }
    Dalvo::IEventBus* GetEventBus() override { return bus_; }
    // CreateSystems ignores its container argument, so null is enough here.
    Dalvo::IDIContainer* GetDiContainer() override { return nullptr; }

private:
    Dalvo::IEventBus* bus_;
    Counter& counter_;
};

void IdlePass(benchmark::State& state) {
    Counter counter;
    Dalvo::ProjectEventBus bus;
    bus.Initialize();
    {
        // The inner scope destroys the controller before the bus is deinitialized, and the
        // counter, declared first, outlives the systems that hold a reference to it.
        BenchController controller(&bus, counter);
        controller.Initialize();
        for (auto _ : state) controller.RunPass();
        benchmark::DoNotOptimize(counter.calls);
        controller.Deinitialize();
    }
    bus.Deinitialize();
}

void VirtualCalls(benchmark::State& state) {
    Counter counter;
    std::vector<std::unique_ptr<Dalvo::IExecuteSystem>> systems;
    for (int i = 0; i < SystemCount; ++i) systems.push_back(std::make_unique<CountingSystem>(counter));
    for (auto _ : state) {
        for (const auto& system : systems) system->Execute();
    }
    benchmark::DoNotOptimize(counter.calls);
}

void SameSystemsLoop(benchmark::State& state) {
    Counter counter;
    Dalvo::ProjectEventBus bus;
    bus.Initialize();
    {
        auto cascade = MixedCascade(&bus, counter);
        for (auto _ : state) {
            // Walks the cascade's own list directly, without a controller, so the difference from
            // IdlePass is the controller's work.
            for (const auto& system : cascade->ExecuteSystems) system->Execute();
        }
        benchmark::DoNotOptimize(counter.calls);
    }
    bus.Deinitialize();
}

// These strings serve both as registered names and as ratio keys, so the two uses cannot drift
// apart; here the name becomes "Cascade/IdlePass/50".
const std::string PassName = "Cascade/IdlePass/" + std::to_string(SystemCount);
const std::string CallsName = "VirtualCalls/" + std::to_string(SystemCount);
const std::string LoopName = "SameSystemsLoop/" + std::to_string(SystemCount);

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark(CallsName.c_str(), VirtualCalls);
    benchmark::RegisterBenchmark(LoopName.c_str(), SameSystemsLoop);
    benchmark::RegisterBenchmark(PassName.c_str(), IdlePass);
    return BenchSupport::RunWithRatios(argc, argv, {{PassName, CallsName}, {PassName, LoopName}});
}
