// Throughput of the framework's JSON writer (compact text from a parsed property tree) against
// nlohmann-json's dump of the same document, on the reader benchmark's three documents, in one
// run. After the table, one line per pair gives the framework's median time as a multiple of
// nlohmann's (below 1 means faster; the goal is at most 0.7).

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

using Halvoran::Serialization::Json::Json;

void RegisterDocument(const BenchSupport::NamedDocument& document) {
    const std::string prefix = std::string("Write/") + document.name + "/";
    auto* const text = document.text;
    benchmark::RegisterBenchmark((prefix + "Framework").c_str(),
                                 [text](benchmark::State& state) {
                                     const auto tree = Json::GetPropertyTreeFromJson(text());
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
    }
    std::printf("time goal: framework / nlohmann at most 0.70\n");
    BenchSupport::RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
