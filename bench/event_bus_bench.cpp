// Firing an event on the project bus to 1, 8 and 64 listeners beside a plain loop over the same
// std::functions, and the heap allocations per fire once both are warm (counted through the
// global operator new of this executable).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "RatioReporter.h"
#include "game/framework/bus/EventBus.h"

namespace {

constexpr int ListenerCounts[] = {1, 8, 64};

struct PingEvent : Dalvo::EventData {
    int value = 1;
};

// What every listener does: enough to keep the call, little enough that the dispatch shows.
struct Sink {
    std::int64_t total = 0;
};

using Listener = std::function<void(const std::shared_ptr<PingEvent>&)>;

Listener Handler(Sink& sink) {
    return [&sink](const std::shared_ptr<PingEvent>& ping) { sink.total += ping->value; };
}

void FireOnBus(benchmark::State& state, int listeners) {
    Sink sink;
    Dalvo::ProjectEventBus bus;
    bus.Initialize();
    std::vector<int> owners(static_cast<std::size_t>(listeners));
    for (auto& owner : owners) bus.Register<PingEvent>(Dalvo::ListenerKey{&owner, "OnPing"}, Handler(sink));
    const auto ping = std::make_shared<PingEvent>();
    BenchSupport::MeasureSteadyState(state, "allocs/fire", [&] { bus.Fire(ping); });
    benchmark::DoNotOptimize(sink.total);
    bus.Deinitialize();
}

void FireInPlainLoop(benchmark::State& state, int listeners) {
    Sink sink;
    std::vector<Listener> plain;
    for (int i = 0; i < listeners; ++i) plain.push_back(Handler(sink));
    const auto ping = std::make_shared<PingEvent>();
    BenchSupport::MeasureSteadyState(state, "allocs/fire", [&] {
        for (const auto& listener : plain) listener(ping);
    });
    benchmark::DoNotOptimize(sink.total);
}

std::string BusName(int listeners) { return "EventBus/Fire/" + std::to_string(listeners); }
std::string PlainName(int listeners) { return "PlainLoop/Fire/" + std::to_string(listeners); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const int listeners : ListenerCounts) {
        benchmark::RegisterBenchmark(PlainName(listeners).c_str(), FireInPlainLoop, listeners);
        benchmark::RegisterBenchmark(BusName(listeners).c_str(), FireOnBus, listeners);
        pairs.emplace_back(BusName(listeners), PlainName(listeners));
    }
    return BenchSupport::RunWithRatios(argc, argv, std::move(pairs));
}
