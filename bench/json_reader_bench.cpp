// Throughput and memory of the framework's JSON reader against nlohmann-json and RapidJSON on
// three generated documents (mixed records, many small objects, many doubles), in one run.
// Every reader builds and frees a whole document per iteration: freeing is part of what a
// caller pays, and so is the allocator's returning of memory to the system. After the table,
// one line per pair gives the framework's median time as a multiple of the other reader's
// (below 1 means faster). Before it, the heap that each reader's parsed document holds is
// printed per byte of input, counted through the program's operator new.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include "AllocationCounter.h"
#include "JsonBenchDocuments.h"
#include "RatioReporter.h"
#include "framework/properties/PropertyTree.h"
#include "framework/serialization/json/Json.h"

namespace {

using Halvoran::Serialization::Json::Json;

// RapidJSON's pools take their blocks through operator new, so that the counter sees them as
// it sees everybody else's.
struct CountedAllocator {
    static const bool kNeedFree = true;
    void* Malloc(std::size_t size) { return size == 0 ? nullptr : ::operator new(size); }
    void* Realloc(void* original, std::size_t originalSize, std::size_t newSize) {
        if (newSize == 0) {
            Free(original);
            return nullptr;
        }
        void* moved = ::operator new(newSize);
        if (original) std::memcpy(moved, original, originalSize < newSize ? originalSize : newSize);
        Free(original);
        return moved;
    }
    static void Free(void* memory) { ::operator delete(memory); }
};

using RapidDocument =
    rapidjson::GenericDocument<rapidjson::UTF8<>, rapidjson::MemoryPoolAllocator<CountedAllocator>, CountedAllocator>;

void FrameworkRead(const std::string& json) {
    auto tree = Json::GetPropertyTreeFromJson(json);
    benchmark::DoNotOptimize(tree.get());
}

void NlohmannRead(const std::string& json) {
    auto parsed = nlohmann::json::parse(json);
    benchmark::DoNotOptimize(parsed.size());
}

void RapidJsonRead(const std::string& json) {
    RapidDocument document;
    document.Parse(json.data(), json.size());
    if (document.HasParseError()) std::abort();
    benchmark::DoNotOptimize(document.IsObject());
}

// Heap bytes held by what parse() returns while it is alive, per byte of input.
template <typename Parse>
double HeldPerInputByte(const std::string& json, Parse parse) {
    const auto before = BenchSupport::liveBytes.load();
    auto parsed = parse(json);
    const auto held = BenchSupport::liveBytes.load() - before;
    benchmark::DoNotOptimize(&parsed);
    return static_cast<double>(held) / static_cast<double>(json.size());
}

void PrintMemory() {
    std::printf("heap held by the parsed document per input byte (goal for the framework: at most 4):\n");
    for (const auto& document : BenchSupport::BenchDocuments) {
        const std::string& json = document.text();
        const double framework = HeldPerInputByte(json, [](const std::string& text) {
            return Json::GetPropertyTreeFromJson(text);
        });
        const double nlohmann = HeldPerInputByte(json, [](const std::string& text) {
            return nlohmann::json::parse(text);
        });
        const double rapid = HeldPerInputByte(json, [](const std::string& text) {
            auto parsed = std::make_unique<RapidDocument>();
            parsed->Parse(text.data(), text.size());
            return parsed;
        });
        std::printf("  %-12s %9zu bytes: framework %.2f, nlohmann %.2f, rapidjson %.2f\n", document.name, json.size(),
                    framework, nlohmann, rapid);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    std::vector<std::pair<std::string, std::string>> pairs;
    const std::pair<const char*, void (*)(const std::string&)> readers[] = {
        {"Framework", &FrameworkRead}, {"Nlohmann", &NlohmannRead}, {"RapidJson", &RapidJsonRead}};
    for (const auto& document : BenchSupport::BenchDocuments) {
        for (const auto& [reader, read] : readers) {
            const std::string name = std::string("ParseAndFree/") + document.name + "/" + reader;
            auto* const text = document.text;
            const auto run = read;
            benchmark::RegisterBenchmark(name.c_str(),
                                         [text, run](benchmark::State& state) {
                                             const std::string& json = text();
                                             for (auto _ : state) run(json);
                                             state.SetBytesProcessed(
                                                 static_cast<std::int64_t>(state.iterations() * json.size()));
                                         })
                ->Unit(benchmark::kMillisecond)
                // Medians of a few repetitions: the pairs run one after the other on a possibly
                // busy machine.
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
        const std::string prefix = std::string("ParseAndFree/") + document.name + "/";
        // Goals: at most 0.5 against nlohmann, at most 3 against RapidJSON.
        pairs.emplace_back(prefix + "Framework", prefix + "Nlohmann");
        pairs.emplace_back(prefix + "Framework", prefix + "RapidJson");
    }

    PrintMemory();
    std::printf("time goals: framework / nlohmann at most 0.50, framework / rapidjson at most 3.00\n");
    BenchSupport::RatioReporter reporter(std::move(pairs));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
