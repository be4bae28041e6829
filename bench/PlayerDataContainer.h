/*
 * Builds the benchmarks' input once and lends it out by reference, as an object graph and as JSON
 * text. The text is made from the container, and the container registers its types before it
 * creates a record, so a caller may start with either. Contents depend on the loop index alone,
 * which keeps them equal from run to run.
 */
#pragma once

// A container's worth of player data, as the serializer benches read and write it: a map of
// 10,000 property records, each a value object behind an interface (a number, a text, a flag or
// a real, in turn), a version and an owner, as a stored property holds them.

#include <cstdint>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "base/OrderedMap.h"
#include "framework/FrameworkTypes.h"
#include "framework/reflection/FieldList.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"

namespace BenchData {

inline constexpr const char* BenchAssembly = "Halvoran.Bench";
inline constexpr int RecordCount = 10'000;

// The virtual destructor makes the type polymorphic, so the concrete kind can be told at run time
// through a base pointer.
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
    double value = 0;
    HALVORAN_FIELDS(RealValue) { HALVORAN_FIELD(value); }
};

struct Record {
    std::shared_ptr<StoredValue> property;
    std::uint32_t version = 0;
    std::string owner;
    HALVORAN_FIELDS(Record) {
        HALVORAN_FIELD(property);
        HALVORAN_FIELD(version);
        HALVORAN_FIELD(owner);
    }
};

using Container = Halvoran::OrderedMap<std::string, std::shared_ptr<Record>>;

// Made once, with its types registered in the program's registry.
inline const Container& PlayerDataContainer() {
    // Registration sits inside the static's initialiser, so it runs once, together with the
    // building of the records.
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
        for (int i = 0; i < RecordCount; ++i) {
            auto record = std::make_shared<Record>();
            record->version = static_cast<std::uint32_t>(i % 3);
            // Owners repeat after 97 records: record 97 belongs to "player-0" again.
            record->owner = "player-" + std::to_string(i % 97);
            // The four kinds get 2,500 records each.
            switch (i % 4) {
                case 0: {
                    auto v = std::make_shared<IntValue>();
                    v->value = i * 37;
                    record->property = v;
                    break;
                }
                case 1: {
                    auto v = std::make_shared<TextValue>();
                    // The accented letter is two bytes in UTF-8, so each text holds something
                    // beyond ASCII.
                    v->value = "player progress text " + std::to_string(i) + " r\xC3\xA9match";
                    record->property = v;
                    break;
                }
                case 2: {
                    auto v = std::make_shared<FlagValue>();
                    // In this case i % 8 is either 2 or 6, so the flags alternate between true and
                    // false.
                    v->value = i % 8 == 2;
                    record->property = v;
                    break;
                }
                default: {
                    auto v = std::make_shared<RealValue>();
                    // Sevenths mostly have no short decimal form, so most of these need many
                    // digits: record 3 holds 0.428571...
                    v->value = static_cast<double>(i) / 7.0;
                    record->property = v;
                    break;
                }
            }
            // The index makes each key unique, so no record replaces another.
            made.Set("Game-property" + std::to_string(i), std::move(record));
        }
        return made;
    }();
    return container;
}

// The container's JSON text, the baselines' input.
inline const std::string& PlayerDataJson() {
    static const std::string text = Halvoran::Serialization::Json::Json::SerializeToString(PlayerDataContainer());
    return text;
}

// The baselines: nlohmann-json dumping and parsing the same JSON text.
inline void NlohmannDump(benchmark::State& state) {
    // Parsed ahead of the loop, so that only dumping is timed.
    const auto parsed = nlohmann::json::parse(PlayerDataJson());
    for (auto _ : state) {
        std::string text = parsed.dump();
        benchmark::DoNotOptimize(text.data());
    }
}

inline void NlohmannParse(benchmark::State& state) {
    // Fetched before the loop, which keeps building the container and its text out of the timing.
    const std::string& text = PlayerDataJson();
    for (auto _ : state) {
        // The parsed document is destroyed in each pass, so the time includes freeing it.
        auto parsed = nlohmann::json::parse(text);
        benchmark::DoNotOptimize(parsed.size());
    }
}

}  // namespace BenchData
