// Serializing a container's worth of player data: a map of 10,000 property records (a value
// object behind an interface, as a stored property holds its value, and a version), written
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

constexpr const char* BenchAssembly = "Halvoran.Bench";
constexpr int PropertyCount = 10'000;

struct StoredValue {
    virtual ~StoredValue() = default;
};
struct IntValue : StoredValue {
    std::int32_t value = 0;
    HALVORAN_FIELDS(IntValue) { HALVORAN_FIELD(value); }
};
struct TextValue : StoredValue {
    std::string value;
    HALVORAN_FIELDS(TextValue) { HALVORAN_FIELD(value); }
};
struct FlagValue : StoredValue {
    bool value = false;
    HALVORAN_FIELDS(FlagValue) { HALVORAN_FIELD(value); }
};
struct RealValue : StoredValue {
    float value = 0;
    HALVORAN_FIELDS(RealValue) { HALVORAN_FIELD(value); }
};

struct Record {
    std::shared_ptr<StoredValue> property;
    std::uint32_t version = 0;
    HALVORAN_FIELDS(Record) {
        HALVORAN_FIELD(property);
        HALVORAN_FIELD(version);
    }
};

using Container = Halvoran::OrderedMap<std::string, std::shared_ptr<Record>>;

const Container& TheContainer() {
    static const Container container = [] {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        registry.Class<StoredValue>("Bench.StoredValue", BenchAssembly);
        registry.Class<IntValue>("Bench.IntValue", BenchAssembly).Base<StoredValue>();
        registry.Class<TextValue>("Bench.TextValue", BenchAssembly).Base<StoredValue>();
        registry.Class<FlagValue>("Bench.FlagValue", BenchAssembly).Base<StoredValue>();
        registry.Class<RealValue>("Bench.RealValue", BenchAssembly).Base<StoredValue>();
        registry.Class<Record>("Bench.Record", BenchAssembly);

        Container made;
        for (int i = 0; i < PropertyCount; ++i) {
            auto record = std::make_shared<Record>();
            record->version = static_cast<std::uint32_t>(i % 3);
            switch (i % 4) {
                case 0: {
                    auto v = std::make_shared<IntValue>();
                    v->value = i * 37;
                    record->property = v;
                    break;
                }
                case 1: {
                    auto v = std::make_shared<TextValue>();
                    v->value = "player progress text " + std::to_string(i) + " r\xC3\xA9match";
                    record->property = v;
                    break;
                }
                case 2: {
                    auto v = std::make_shared<FlagValue>();
                    v->value = i % 8 == 2;
                    record->property = v;
                    break;
                }
                default: {
                    auto v = std::make_shared<RealValue>();
                    v->value = static_cast<float>(i) / 7.0f;
                    record->property = v;
                    break;
                }
            }
            made.Set("Game-property" + std::to_string(i), std::move(record));
        }
        return made;
    }();
    return container;
}

const std::string& JsonText() {
    static const std::string text = Json::SerializeToString(TheContainer());
    return text;
}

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

void NlohmannDump(benchmark::State& state) {
    const auto parsed = nlohmann::json::parse(JsonText());
    for (auto _ : state) {
        std::string text = parsed.dump();
        benchmark::DoNotOptimize(text.data());
    }
}

void NlohmannParse(benchmark::State& state) {
    const std::string& text = JsonText();
    for (auto _ : state) {
        auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed.size());
    }
}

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
    std::printf("%d properties: JSON text %zu bytes, binary text %zu bytes\n", PropertyCount, JsonText().size(),
                BinaryText().size());
    BenchSupport::RatioReporter reporter({{"FrameworkJsonSerialize", "NlohmannDump"},
                                          {"BinarySerialize", "NlohmannDump"},
                                          {"FrameworkJsonDeserialize", "NlohmannParse"},
                                          {"BinaryDeserialize", "NlohmannParse"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
