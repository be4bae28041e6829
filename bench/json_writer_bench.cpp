// Throughput of the framework's JSON writer (compact text from a parsed property tree) against
// nlohmann-json's dump of the same document, on the reader benchmark's three documents, in one
// run. The framework writes each document twice over: as the reader returned it (levels not
// reached yet, written straight from the parsed document) and after every level was reached
// (the trees code has walked or changed). After the table, one line per framework row gives its
// median time as a multiple of nlohmann's (below 1 means faster; the goal is at most 0.7).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonBenchDocuments.h"
#include "RatioReporter.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"

namespace {

using Halvoran::PropertyTree;
using Halvoran::Serialization::Json::Json;

// Reads every level of the tree from its document, as code that walks it does.
void ReachEveryLevel(const PropertyTree& tree) {
    benchmark::DoNotOptimize(tree.Properties().Count());
    for (const auto& entry : tree.PropertyTrees())
        if (entry.second) ReachEveryLevel(*entry.second);
}

void RegisterFramework(const std::string& name, const std::string& (*text)(), bool reached) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [text, reached](benchmark::State& state) {
                                     const auto tree = Json::GetPropertyTreeFromJson(text());
                                     if (reached) ReachEveryLevel(*tree);
                                     std::size_t bytes = 0;
                                     for (auto _ : state) {
                                         std::string json = Json::GetJsonFromPropertyTree(tree);
                                         bytes = json.size();
                                         benchmark::DoNotOptimize(json.data());
                                     }
                                     state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

void RegisterDocument(const BenchSupport::NamedDocument& document) {
    const std::string prefix = std::string("Write/") + document.name + "/";
    auto* const text = document.text;
    RegisterFramework(prefix + "Framework", text, false);
    RegisterFramework(prefix + "FrameworkReached", text, true);
    benchmark::RegisterBenchmark((prefix + "Nlohmann").c_str(),
                                 [text](benchmark::State& state) {
                                     const auto parsed = nlohmann::json::parse(text());
                                     std::size_t bytes = 0;
                                     for (auto _ : state) {
                                         std::string json = parsed.dump();
                                         bytes = json.size();
                                         benchmark::DoNotOptimize(json.data());
                                     }
                                     state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
                                 })
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& document : BenchSupport::BenchDocuments) {
        RegisterDocument(document);
        const std::string prefix = std::string("Write/") + document.name + "/";
        pairs.emplace_back(prefix + "Framework", prefix + "Nlohmann");
        pairs.emplace_back(prefix + "FrameworkReached", prefix + "Nlohmann");
    }
    std::printf("time goal: framework / nlohmann at most 0.70\n");
    BenchSupport::RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
