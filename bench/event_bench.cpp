// Invoking an Event with 1, 8 and 64 handlers beside a plain loop over the same std::functions,
// and the heap allocations per invocation once both are warm (counted through the global
// operator new of this executable).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "RatioReporter.h"
#include "base/Event.h"

namespace {

constexpr int HandlerCounts[] = {1, 8, 64};

// What every handler does: enough to keep the call, little enough that the dispatch shows.
struct Sink {
    std::int64_t total = 0;
};

std::function<void(int)> Handler(Sink& sink) {
    return [&sink](int value) { sink.total += value; };
}

void InvokeEvent(benchmark::State& state, int handlers) {
    Sink sink;
    Halvoran::Event<int> event;
    for (int i = 0; i < handlers; ++i) event.Add(Handler(sink));
    BenchSupport::MeasureSteadyState(state, "allocs/invoke", [&] { event.Invoke(1); });
    benchmark::DoNotOptimize(sink.total);
}

void InvokePlainLoop(benchmark::State& state, int handlers) {
    Sink sink;
    std::vector<std::function<void(int)>> plain;
    for (int i = 0; i < handlers; ++i) plain.push_back(Handler(sink));
    BenchSupport::MeasureSteadyState(state, "allocs/invoke", [&] {
        for (const auto& handler : plain) handler(1);
    });
    benchmark::DoNotOptimize(sink.total);
}

std::string EventName(int handlers) { return "Event/Invoke/" + std::to_string(handlers); }
std::string PlainName(int handlers) { return "PlainLoop/Invoke/" + std::to_string(handlers); }

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const int handlers : HandlerCounts) {
        benchmark::RegisterBenchmark(PlainName(handlers).c_str(), InvokePlainLoop, handlers);
        benchmark::RegisterBenchmark(EventName(handlers).c_str(), InvokeEvent, handlers);
        pairs.emplace_back(EventName(handlers), PlainName(handlers));
    }
    return BenchSupport::RunWithRatios(argc, argv, std::move(pairs));
}
