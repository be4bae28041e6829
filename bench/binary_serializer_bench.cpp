// The binary serializer on a container's worth of player data (a map of 10,000 records, each a
// value object behind an interface and a version, as a stored property holds them), against
// nlohmann-json dumping and parsing the JSON form of the same container, in one run. The
// serializer is measured to bytes (Serialize) and to the base64 text a container stores
// (SerializeToString), and read back from bytes; the member-tree path of the asynchronous form
// runs beside it for comparison. After the table, one line per pair gives the
// median time as a multiple of nlohmann's (below 1 means faster; goals: serializing at most 1,
// reading back no slower than today's 0.4).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "PlayerDataContainer.h"
#include "RatioReporter.h"
#include "base/OrderedMap.h"
#include "framework/FrameworkTypes.h"
#include "framework/reflection/FieldList.h"
#include "framework/serialization/binary/BinaryMemberTreeBuilder.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/serialization/binary/BinaryStreamWriter.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"

namespace {

using Halvoran::Serialization::BinarySerializer;
using Halvoran::Serialization::Json::Json;

using BenchData::Container;

const Container& TheContainer() { return BenchData::PlayerDataContainer(); }

const std::string& JsonText() { return BenchData::PlayerDataJson(); }

const BinarySerializer::Bytes& BinaryBytes() {
    static const BinarySerializer::Bytes bytes = BinarySerializer::Serialize(TheContainer());
    return bytes;
}

void BinarySerialize(benchmark::State& state) {
    const Container& container = TheContainer();
    for (auto _ : state) {
        auto bytes = BinarySerializer::Serialize(container);
        benchmark::DoNotOptimize(bytes.data());
    }
}

// The asynchronous form's two steps (member tree, then bytes) in one thread: what the
// synchronous form cost before it wrote straight from the walk.
void BinarySerializeThroughMemberTree(benchmark::State& state) {
    const Container& container = TheContainer();
    const auto& type = Halvoran::Reflection::TypeOf<Container>();
    Halvoran::Serialization::FormerlyKnownAsSupportingTypeNameConverter converter;
    for (auto _ : state) {
        Halvoran::Serialization::Binary::BinaryMemberTreeBuilder builder;
        auto bytes = Halvoran::Serialization::Binary::BinaryStreamWriter(converter).Write(builder.Build(type, &container));
        benchmark::DoNotOptimize(bytes.data());
    }
}

void BinarySerializeToString(benchmark::State& state) {
    const Container& container = TheContainer();
    for (auto _ : state) {
        std::string text = BinarySerializer::SerializeToString(container);
        benchmark::DoNotOptimize(text.data());
    }
}

void BinaryDeserialize(benchmark::State& state) {
    const auto& bytes = BinaryBytes();
    for (auto _ : state) {
        auto container = BinarySerializer::Deserialize<Container>(bytes);
        benchmark::DoNotOptimize(container.get());
    }
}

using BenchData::NlohmannDump;
using BenchData::NlohmannParse;

// Medians of a few repetitions: the pairs run one after the other on a possibly busy machine.
BENCHMARK(BinarySerialize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BinarySerializeThroughMemberTree)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BinarySerializeToString)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NlohmannDump)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BinaryDeserialize)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(NlohmannParse)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("%d records: JSON text %zu bytes, binary %zu bytes\n", BenchData::RecordCount, JsonText().size(),
                BinaryBytes().size());
    std::printf("time goals: BinarySerialize / NlohmannDump at most 1.00, BinaryDeserialize / NlohmannParse at most 0.40\n");
    BenchSupport::RatioReporter reporter({{"BinarySerialize", "NlohmannDump"},
                                          {"BinarySerializeThroughMemberTree", "NlohmannDump"},
                                          {"BinarySerialize", "BinarySerializeThroughMemberTree"},
                                          {"BinarySerializeToString", "NlohmannDump"},
                                          {"BinaryDeserialize", "NlohmannParse"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
