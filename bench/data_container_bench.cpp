// Serializing a container's worth of player data: a map of 10,000 property records (a value
// object behind an interface, as a stored property holds its value, a version and an owner), written
// and read back by the framework's JSON mapping and by the binary serializer (as the base64
// text a container stores). The baseline is nlohmann-json parsing and dumping the same JSON
// text in the same run; after the table, one line per pair gives the median time as a multiple
// of the baseline's.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayerDataContainer.h"
#include "RatioReporter.h"
#include "base/OrderedMap.h"
#include "framework/reflection/FieldList.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonMapperAttributes.h"

namespace {

using Halvoran::Serialization::BinarySerializer;
using Halvoran::Serialization::Json::Json;

using BenchData::Container;

const Container& TheContainer() { return BenchData::PlayerDataContainer(); }

const std::string& JsonText() { return BenchData::PlayerDataJson(); }

const std::string& BinaryText() {
    static const std::string text = BinarySerializer::SerializeToString(TheContainer());
    return text;
}

void FrameworkJsonSerialize(benchmark::State& state) {
    const Container& container = TheContainer();
    for (auto _ : state) {
        std::string text = Json::SerializeToString(container);
        benchmark::DoNotOptimize(text.data());
    }
}

void FrameworkJsonDeserialize(benchmark::State& state) {
    const std::string& text = JsonText();
    for (auto _ : state) {
        auto container = Json::DeserializeFromString<Container>(text);
        benchmark::DoNotOptimize(container.get());
    }
}

void BinarySerialize(benchmark::State& state) {
    const Container& container = TheContainer();
    for (auto _ : state) {
        std::string text = BinarySerializer::SerializeToString(container);
        benchmark::DoNotOptimize(text.data());
    }
}

void BinaryDeserialize(benchmark::State& state) {
    const std::string& text = BinaryText();
    for (auto _ : state) {
        auto container = BinarySerializer::Deserialize<Container>(text);
        benchmark::DoNotOptimize(container.get());
    }
}

using BenchData::NlohmannDump;
using BenchData::NlohmannParse;

// Medians of a few repetitions: the pairs run one after the other on a possibly busy machine.
BENCHMARK(FrameworkJsonSerialize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BinarySerialize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NlohmannDump)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(FrameworkJsonDeserialize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BinaryDeserialize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NlohmannParse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("%d properties: JSON text %zu bytes, binary text %zu bytes\n", BenchData::RecordCount, JsonText().size(),
                BinaryText().size());
    BenchSupport::RatioReporter reporter({{"FrameworkJsonSerialize", "NlohmannDump"},
                                          {"BinarySerialize", "NlohmannDump"},
                                          {"FrameworkJsonDeserialize", "NlohmannParse"},
                                          {"BinaryDeserialize", "NlohmannParse"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
