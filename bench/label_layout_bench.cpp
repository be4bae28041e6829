// One update of the label layout controller for a 300-word text that has to wrap to fit its
// box, with nothing changed since the last (the label's refresh after any change of state),
// beside the plain word split of the same text (the least any layout has to do).

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "LabelBenchSupport.h"
#include "RatioReporter.h"

namespace {

void UpdateWithWrapping(benchmark::State& state) {
    BenchSupport::WrappedLabel wrapped;
    wrapped.controller.SetNonLocalizedText(BenchSupport::ThreeHundredWords());
    for (auto _ : state) {
        wrapped.controller.MarkDirty();
        benchmark::DoNotOptimize(wrapped.label.text.data());
    }
    state.counters["scale"] = wrapped.label.scale;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("WordSplit/300Words", BenchSupport::WordSplit);
    benchmark::RegisterBenchmark("LabelLayout/Update/300WordsWrapped", UpdateWithWrapping);
    std::vector<std::pair<std::string, std::string>> pairs{{"LabelLayout/Update/300WordsWrapped", "WordSplit/300Words"}};
    return BenchSupport::RunWithRatios(argc, argv, std::move(pairs));
}
