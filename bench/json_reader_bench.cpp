// Throughput of the framework's JSON reader and writer against nlohmann-json on the same
// document of about 1 MB, in one run. After the table, one line per pair gives the framework's
// median time as a multiple of nlohmann's (below 1 means faster). Both readers build and free a
// whole document per iteration, so the allocator's returning of memory to the system is part
// of what is measured.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "RatioReporter.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"

namespace {

using Halvoran::Serialization::Json::Json;

// A document shaped like stored player data and configuration: an array of records with
// strings (some escaped, some beyond ASCII), numbers, flags, nulls and nested lists.
const std::string& Document() {
    static const std::string document = [] {
        std::string json = "{\"version\":3,\"records\":[";
        unsigned seed = 12345;
        const auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) & 0x7FFF;
        };
        for (int i = 0; json.size() < 1'000'000; ++i) {
            if (i > 0) json += ',';
            json += "{\"id\":" + std::to_string(i) + ",\"name\":\"player_" + std::to_string(next()) + "\"";
            json += ",\"score\":" + std::to_string(next() * 37) + "." + std::to_string(next() % 100);
            json += ",\"ratio\":-0." + std::to_string(next()) + "e-3";
            json += std::string(",\"active\":") + (next() % 2 ? "true" : "false");
            json += ",\"clan\":null";
            json += ",\"motto\":\"say \\\"gg\\\"\\n\\tand r\xC3\xA9match \\u00e9\"";
            json += ",\"items\":[" + std::to_string(next()) + "," + std::to_string(next()) + ",\"bowl\"]";
            json += ",\"stats\":{\"strikes\":" + std::to_string(next() % 12) +
                    ",\"spares\":" + std::to_string(next() % 10) + ",\"lane\":\"L" + std::to_string(next() % 40) + "\"}";
            json += '}';
        }
        json += "]}";
        return json;
    }();
    return document;
}

void FrameworkRead(benchmark::State& state) {
    const std::string& json = Document();
    for (auto _ : state) {
        auto tree = Json::GetPropertyTreeFromJson(json);
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}

void NlohmannRead(benchmark::State& state) {
    const std::string& json = Document();
    for (auto _ : state) {
        auto parsed = nlohmann::json::parse(json);
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * json.size()));
}

void FrameworkWrite(benchmark::State& state) {
    const auto tree = Json::GetPropertyTreeFromJson(Document());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = Json::GetJsonFromPropertyTree(tree);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void NlohmannWrite(benchmark::State& state) {
    const auto parsed = nlohmann::json::parse(Document());
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = parsed.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

// Medians of a few repetitions: the pairs run one after the other on a possibly busy machine.
BENCHMARK(FrameworkRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NlohmannRead)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FrameworkWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NlohmannWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("document: %zu bytes\n", Document().size());
    BenchSupport::RatioReporter reporter({{"FrameworkRead", "NlohmannRead"}, {"FrameworkWrite", "NlohmannWrite"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
