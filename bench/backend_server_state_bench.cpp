// One whole server-state answer as the start-up call receives it, about 300 KB of JSON with
// every key of the title's "applicationData" and "userData" trees, gzip then Base64 as the title
// sends it when compression is on. The client's path: inflate the payload, parse it into the
// framework's tree (reading the type hints under the serializer's key as it goes) and hand the
// trees to 20 modules; beside it, nlohmann-json parsing the same plain text, which is the least
// any reader of the answer pays. After the table, the client's median time as a multiple of
// nlohmann-json's (below 1 means faster). The stage row shows how much of it is inflation.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonBenchDocuments.h"
#include "RatioReporter.h"
#include "backend/BackendTypes.h"
#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "backend/cloud/PayloadCompression.h"
#include "backend/service/PlayFabBackendService.h"
#include "backend/service/BackendTestEnvironment.h"
#include "framework/properties/PropertyTree.h"
#include "framework/utility/ReflectionUtility.h"
#include "server/state/ServerStateFunctions.h"

namespace {

using Halvoran::GameBackend::PayloadCompression;
using Halvoran::GameBackend::PlayFabBackendService;
namespace ServerState = Server::ServerState;

constexpr std::size_t AnswerSize = 300'000;
constexpr int ModuleCount = 20;

// One entry of a module's record: the mix of texts (escaped and beyond ASCII), numbers, flags,
// dates, nulls and nested lists that the records hold. Every tenth entry's reward carries a
// type hint, so that the rename has keys to rewrite; a display name that quotes a hint keeps
// its text.
nlohmann::json RecordEntry(std::string_view key, int index, BenchSupport::BenchRandom& random) {
    nlohmann::json reward = {{"currencyKey", random.Next() % 2 ? "SC" : "HC"}, {"amount", random.Next() % 500}};
    if (index % 10 == 0) reward["$type"] = "Halvoran.GameBackend.RewardData";
    return {
        {"id", std::string(key) + "_" + std::to_string(index)},
        {"name", index % 25 == 0 ? "says \"$type\": \"no\"" : "Lane \"Pro\" r\xC3\xA9match " + std::to_string(random.Next())},
        {"level", random.Next() % 10},
        {"amount", random.Next() * 13},
        {"progress", random.Next() / 32768.0},
        {"unlocked", random.Next() % 2 == 0},
        {"endDate", "2026-12-" + std::to_string(10 + random.Next() % 18) + "T18:00:00.0000000Z"},
        {"rewards", nlohmann::json::array({reward})},
        {"counters", {random.Next() % 100, random.Next() % 100, random.Next() % 100}},
        {"clan", nullptr},
    };
}

// The answer's plain text: every key of both trees, entries dealt to the records in turn
// until the text is about AnswerSize bytes, and the publisher data.
std::string ServerStateText(std::size_t& entryCount) {
    nlohmann::json applicationData = nlohmann::json::object();
    nlohmann::json userData = nlohmann::json::object();
    std::vector<std::pair<std::string_view, nlohmann::json*>> records;
    for (const auto key : ServerState::ApplicationDataKeys) {
        applicationData[std::string(key)] = {{"version", 3}, {"entries", nlohmann::json::array()}};
        records.emplace_back(key, &applicationData[std::string(key)]);
    }
    for (const auto key : ServerState::UserDataKeys) {
        userData[std::string(key)] = {{"version", 3}, {"entries", nlohmann::json::array()}};
        records.emplace_back(key, &userData[std::string(key)]);
    }
    BenchSupport::BenchRandom random;
    std::size_t size = 0;
    entryCount = 0;
    for (int index = 0; size < AnswerSize; ++index, ++entryCount) {
        auto& [key, record] = records[static_cast<std::size_t>(index) % records.size()];
        auto entry = RecordEntry(key, index, random);
        size += entry.dump().size() + 1;
        (*record)["entries"].push_back(std::move(entry));
    }
    nlohmann::json tree = {
        {std::string(ServerState::ApplicationDataKey), std::move(applicationData)},
        {std::string(ServerState::UserDataKey), std::move(userData)},
        {std::string(ServerState::TitlePublisherDataKey),
         {{"AccountTitles", {{"halvoran", "Halvoran Bowling"}}}, {"TitlePublishData", ""}}},
    };
    return tree.dump();
}

// Stands for a backend module: takes its records by key from the tree of its event, as the
// modules do before they read them.
struct Module {
    std::vector<std::string> applicationKeys;
    std::vector<std::string> userKeys;
    std::size_t entriesSeen = 0;

    void Read(const std::shared_ptr<Halvoran::PropertyTree>& tree, const std::vector<std::string>& keys) {
        for (const auto& key : keys)
            if (const auto record = tree->GetPropertyTree(key))
                if (const auto entries = record->GetPropertyTree("entries")) entriesSeen += entries->PropertyTrees().Count();
    }
};

struct Fixture {
    Fixture() {
        Halvoran::GameBackend::RegisterBackendTypes(Halvoran::Utility::ReflectionUtility::Registry());
        // The device inflates and the settings allow it, as the shipped configuration says.
        PayloadCompression::SetCompressionSources({[] { return true; }, [] { return true; }});
        plain = ServerStateText(entryCount);
        compressed = Halvoran::Codec::Base64::Encode(Halvoran::Codec::GZip::Compress(plain));

        // The 21 keys dealt to the 20 modules in turn, so one module reads two.
        std::vector<std::pair<bool, std::string>> keys;
        for (const auto key : ServerState::ApplicationDataKeys) keys.emplace_back(true, std::string(key));
        for (const auto key : ServerState::UserDataKeys) keys.emplace_back(false, std::string(key));
        modules.resize(ModuleCount);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto& module = modules[i % modules.size()];
            (keys[i].first ? module.applicationKeys : module.userKeys).push_back(keys[i].second);
        }
        for (auto& module : modules) {
            if (!module.applicationKeys.empty())
                subscriptions.push_back(service->ApplicationDataReceived().Subscribe(
                    [&module](const auto& tree) { module.Read(tree, module.applicationKeys); }));
            if (!module.userKeys.empty())
                subscriptions.push_back(service->UserDataEntryReceived().Subscribe(
                    [&module](const auto& tree) { module.Read(tree, module.userKeys); }));
        }
    }
    ~Fixture() { PayloadCompression::SetCompressionSources({}); }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    // The client's whole path once; false when the answer did not reach every module.
    bool Decode() {
        const std::string text = PayloadCompression::DecompressBase64GzipToString(compressed);
        return service->ProcessReceivedData(text);
    }

    std::size_t EntriesSeen() const {
        std::size_t seen = 0;
        for (const auto& module : modules) seen += module.entriesSeen;
        return seen;
    }

    std::string plain;
    std::size_t entryCount = 0;
    std::string compressed;
    // Only the answer's decoding is measured: no login, services or server behind it.
    std::shared_ptr<PlayFabBackendService> service =
        std::make_shared<PlayFabBackendService>(BackendServiceTests::MakeBackendEnvironment());
    std::vector<Module> modules;
    std::vector<Halvoran::ScopedSubscription> subscriptions;
};

Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void ClientDecode(benchmark::State& state) {
    auto& fixture = TheFixture();
    // Once untimed: the inflated text must be the sent one, and every entry must reach a module.
    const std::size_t before = fixture.EntriesSeen();
    const bool processed = fixture.Decode();
    if (PayloadCompression::DecompressBase64GzipToString(fixture.compressed) != fixture.plain || !processed ||
        fixture.EntriesSeen() - before != fixture.entryCount) {
        state.SkipWithError("the answer did not decode into the modules");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(fixture.Decode());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.plain.size()));
    state.SetLabel(std::to_string(fixture.plain.size() / 1000) + " KB answer, " +
                   std::to_string(fixture.compressed.size() / 1000) + " KB sent");
}

void InflateOnly(benchmark::State& state) {
    auto& fixture = TheFixture();
    for (auto _ : state) {
        auto text = PayloadCompression::DecompressBase64GzipToString(fixture.compressed);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.plain.size()));
}

void NlohmannParse(benchmark::State& state) {
    auto& fixture = TheFixture();
    for (auto _ : state) {
        auto parsed = nlohmann::json::parse(fixture.plain);
        benchmark::DoNotOptimize(parsed.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fixture.plain.size()));
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("ServerState/ClientDecode", ClientDecode);
    benchmark::RegisterBenchmark("ServerState/InflateOnly", InflateOnly);
    benchmark::RegisterBenchmark("ServerState/NlohmannParse", NlohmannParse);
    return BenchSupport::RunWithRatios(argc, argv, {{"ServerState/ClientDecode", "ServerState/NlohmannParse"}});
}
