// What a sub-tree of a parsed document holds once the document's root is gone. A reader of a
// large payload often keeps one small part (a module's record, one configuration node) that
// nobody has reached yet and drops the rest; the part must then hold its own few members, not
// the whole document it was read from. "heldBytes" is the heap still in use after the root was
// dropped, with only the kept sub-tree alive; "documentBytes" is the input's size beside it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "JsonBenchDocuments.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"

namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;

// About 8 MB of records, with one small object among them that is kept.
const std::string& LargeDocument() {
    static const std::string document = [] {
        std::string json = "{\"records\":[";
        BenchSupport::BenchRandom random;
        for (int i = 0; json.size() < 8'000'000; ++i) {
            if (i > 0) json += ',';
            json += "{\"id\":" + std::to_string(i) + ",\"name\":\"player_" + std::to_string(random.Next()) +
                    "\",\"score\":" + std::to_string(random.Next() * 37) + ",\"tags\":[\"a\",\"b\"]}";
        }
        json += "],\"kept\":{\"id\":\"module\",\"values\":[1,2,3],\"nested\":{\"on\":true}}}";
        return json;
    }();
    return document;
}

void BM_PendingSubTreeAfterRootDropped(benchmark::State& state) {
    const std::string& json = LargeDocument();
    std::int64_t held = 0;
    for (auto _ : state) {
        const std::int64_t before = BenchSupport::liveBytes.load();
        std::shared_ptr<PropertyTree> kept;
        {
            auto root = Json::GetPropertyTreeFromJson(json);
            kept = root->GetPropertyTree("kept");
        }
        held = BenchSupport::liveBytes.load() - before;
        benchmark::DoNotOptimize(kept->Properties().Count());
    }
    state.counters["heldBytes"] = benchmark::Counter(static_cast<double>(held));
    state.counters["documentBytes"] = benchmark::Counter(static_cast<double>(json.size()));
}
BENCHMARK(BM_PendingSubTreeAfterRootDropped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
