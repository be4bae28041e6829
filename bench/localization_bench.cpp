// GetString in the active language beside an unordered-map lookup of the same keys and texts,
// over the same sequence of keys (a hundredth of them missing, as a screen's stray key would be).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "RatioReporter.h"
#include "framework/FrameworkTypes.h"
#include "framework/config/Config.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "localization/LocalizationTypes.h"
#include "localization/config/LocalizationConfigNodeController.h"
#include "platform/engine/Debug.h"

namespace {

constexpr int KeyCount = 300;

std::string Key(int i) { return "screenLabel" + std::to_string(i); }
std::string TextOf(int i) { return "The text of label number " + std::to_string(i); }

struct Fixture {
    Fixture() {
        std::string translations;
        for (int i = 0; i < KeyCount; ++i) {
            translations += (i ? ", \"" : "\"") + Key(i) + "\": \"" + TextOf(i) + "\"";
            plain.emplace(Key(i), TextOf(i));
        }
        const std::string json = R"({"localization": {"languages": [{"name": "English", "translatedName": "English"}],
            "languageTranslationsCollection": {"english": {)" + translations + "}}}}";
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFrameworkTypes(registry);
        Halvoran::Localization::RegisterLocalizationTypes(registry);
        config = std::make_shared<Halvoran::Config::Config>(*Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json));
        controller.Load(config, false);
        language = controller.GetLanguage("English");
        // Every hundredth lookup asks for a key no text has; the lookups stay the same for both.
        for (int i = 0; i < KeyCount; ++i) keys.push_back(i % 100 == 99 ? "missing" + std::to_string(i) : Key(i));
    }

    std::shared_ptr<Halvoran::Config::Config> config;
    Halvoran::Localization::LocalizationConfigNodeController controller;
    Halvoran::Localization::LanguagePtr language;
    std::unordered_map<std::string, std::string> plain;
    std::vector<std::string> keys;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void GetString(benchmark::State& state) {
    auto& fixture = Shared();
    std::size_t total = 0;
    for (auto _ : state) {
        for (const auto& key : fixture.keys) total += fixture.controller.GetString(key, fixture.language).size();
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.keys.size()));
}

// The same answers, a missing key answering with itself, without the warning.
void UnorderedMap(benchmark::State& state) {
    auto& fixture = Shared();
    std::size_t total = 0;
    for (auto _ : state) {
        for (const auto& key : fixture.keys) {
            const auto found = fixture.plain.find(key);
            const std::string text = found != fixture.plain.end() ? found->second : key;
            total += text.size();
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(fixture.keys.size()));
}

}  // namespace

int main(int argc, char** argv) {
    // The missing keys' warnings would swamp the console; the lookup still composes them.
    Engine::Debug::SetEcho(false);
    benchmark::RegisterBenchmark("Localization/GetString", GetString);
    benchmark::RegisterBenchmark("UnorderedMap/Find", UnorderedMap);
    return BenchSupport::RunWithRatios(argc, argv, {{"Localization/GetString", "UnorderedMap/Find"}});
}
