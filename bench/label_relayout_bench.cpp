// The label layout controller's updates that do have to lay a 300-word wrapped text out again:
// a new box width, and one parameter of the text changed. Each is set beside the plain word
// split of the same text.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "LabelBenchSupport.h"
#include "RatioReporter.h"

namespace {

void NewWidth(benchmark::State& state) {
    BenchSupport::WrappedLabel wrapped;
    wrapped.controller.SetNonLocalizedText(BenchSupport::ThreeHundredWords());
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        wrapped.label.width = wide ? 420.0F : 400.0F;
        wrapped.controller.MarkDirty();
        benchmark::DoNotOptimize(wrapped.label.text.data());
    }
    state.counters["updates"] = static_cast<double>(wrapped.label.updates);
}

void OneParameterChanged(benchmark::State& state) {
    BenchSupport::WrappedLabel wrapped;
    wrapped.controller.SetNonLocalizedText(BenchSupport::ThreeHundredWords() + " {0}", {"12"});
    int value = 0;
    for (auto _ : state) {
        wrapped.controller.SetParameterValue(0, ++value % 2 == 0 ? "12" : "13");
        benchmark::DoNotOptimize(wrapped.label.text.data());
    }
    state.counters["updates"] = static_cast<double>(wrapped.label.updates);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("WordSplit/300Words", BenchSupport::WordSplit);
    benchmark::RegisterBenchmark("LabelLayout/Relayout/300WordsNewWidth", NewWidth);
    benchmark::RegisterBenchmark("LabelLayout/Relayout/300WordsOneParameterChanged", OneParameterChanged);
    std::vector<std::pair<std::string, std::string>> pairs{
        {"LabelLayout/Relayout/300WordsNewWidth", "WordSplit/300Words"},
        {"LabelLayout/Relayout/300WordsOneParameterChanged", "WordSplit/300Words"}};
    return BenchSupport::RunWithRatios(argc, argv, std::move(pairs));
}
