// One paid impression tracked while 2,000 records wait in the upload queue (the server out of
// reach, the queue at its bound, so every call drops the oldest and writes the whole queue to
// the preference store and saves it), beside the store's own part: the same text written and
// saved.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "RatioReporter.h"
#include "ads/impressions/AdImpressionTracker.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"

namespace {

using Tarvosk::Quillora::AdImpressionTracker;
using Tarvosk::Quillora::ImpressionQueue;
using Tarvosk::Quillora::ImpressionRecord;
using Tarvosk::Quillora::ImpressionValue;

// Only the auctionId depends on the sequence number, so the records are alike in content and
// differ in size by a few digits at most.
ImpressionRecord Impression(int sequence) {
    ImpressionRecord record;
    record.Set("auctionId", ImpressionValue("3f2a6c1e-" + std::to_string(sequence)));
    record.Set("adUnit", ImpressionValue("rewarded_video"));
    record.Set("country", ImpressionValue("DE"));
    record.Set("ab", ImpressionValue("A"));
    record.Set("segmentName", ImpressionValue(""));
    record.Set("placement", ImpressionValue("DefaultRewardedVideo"));
    record.Set("adNetwork", ImpressionValue("ironsource"));
    record.Set("instanceName", ImpressionValue("Bidding"));
    record.Set("instanceId", ImpressionValue(std::int64_t{2281743}));
    record.Set("revenue", ImpressionValue(0.0123456));
    record.Set("precision", ImpressionValue("BID"));
    record.Set("lifetimeRevenue", ImpressionValue(1.234567));
    record.Set("encryptedCPM", ImpressionValue(""));
    return record;
}

// Each benchmark builds its own fixture before its timed loop, so filling the queue is not
// measured.
struct Fixture {
    Fixture() {
        // The process id in the folder name keeps two runs at the same time from sharing a store.
        root = std::filesystem::temp_directory_path() / ("impression_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root);
        Engine::PlayerLoop::Reset();
        // The root folder is moved to the temporary directory before the preferences are first
        // touched on the next line.
        Engine::Runtime::SetRootFolder(root.string());
        Engine::PlayerPrefs::DeleteAll();
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
        object = Engine::GameObject::Create("AdImpressionTracker");
        // The environment replaces the outside services: firebase and remoteConfig return null,
        // the event senders do nothing and the clock stands still. What remains to be timed is the
        // tracker's own work and the store.
        tracker = object->AddComponent<AdImpressionTracker>(AdImpressionTracker::Environment{
            .localParameter = [](std::string_view) { return std::string("app-42"); },
            .firebase = [] { return nullptr; },
            .remoteConfig = [] { return nullptr; },
            .appsFlyerId = [] { return std::string("1700000000000-1234567"); },
            .sendAppsFlyerEvent = [](const std::string&) {},
            .updateConversionValue = [](double) {},
            .logFacebookAppEvent = [](const std::string&) {},
            .logFacebookPurchase = [](double, const std::string&) {},
            .isFacebookInitialized = [] { return false; },
            .unixTimeSeconds = [] { return std::int64_t{1735689600}; },
            // Nothing listens there: the first record stays in its retry pause.
            .baseUrl = "http://127.0.0.1:9",
            .uploadTimeoutSeconds = 1.0});
        tracker->Initialize();
        // Fills the queue exactly to its bound, so the first timed call already has to drop a
        // record. Without this the early passes would write a shorter queue and look cheaper.
        for (int sequence = 0; sequence < static_cast<int>(ImpressionQueue::MaxRecords); ++sequence) {
            const ImpressionRecord record = Impression(sequence);
            // The record lives only for this pass, so the pointer is good for the duration of the
            // call. The revenue passed here equals the record's own revenue field.
            tracker->TrackImpression(&record, "IronSource", 0.0123456);
        }
    }
    // The order matters: the loop is reset first, then the preferences are emptied and closed, and
    // only then is the folder removed, so the store is not open while its directory is deleted.
    ~Fixture() {
        Engine::PlayerLoop::Reset();
        Engine::PlayerPrefs::DeleteAll();
        Engine::PlayerPrefs::Close();
        std::filesystem::remove_all(root);
    }

    std::filesystem::path root;
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<AdImpressionTracker> tracker;
};

void TrackImpression(benchmark::State& state) {
    Fixture fixture;
    // The number lies outside the range used for filling, so this auctionId differs from those the
    // fixture queued. The same record is tracked in every pass.
    const ImpressionRecord record = Impression(99999);
    for (auto _ : state) fixture.tracker->TrackImpression(&record, "IronSource", 0.0123456);
    // Reports the queue length after the run, which shows whether the queue really stayed at its
    // bound while it was timed.
    state.counters["queued"] = static_cast<double>(fixture.tracker->Queue().Size());
}

// The baseline: the store's own part of that, the same queue's text written and saved.
void StoreQueueText(benchmark::State& state) {
    Fixture fixture;
    // Read once before the timing, from the full queue the fixture left in the store. The loop
    // then does no serialization, and the gap between the two benchmarks is what the tracker adds
    // on top of the store.
    const std::string text = Engine::PlayerPrefs::GetString(ImpressionQueue::PreferenceKey);
    for (auto _ : state) {
        Engine::PlayerPrefs::SetString(ImpressionQueue::PreferenceKey, text);
        Engine::PlayerPrefs::Save();
    }
    // The size of the text written in each pass, useful for judging the time beside it.
    state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

// The pair puts the tracked call first and the store's part second, so the ratio tells how many
// times the bare write and save one tracked impression costs.
int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("TrackImpression", TrackImpression)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("StoreQueueText", StoreQueueText)->Unit(benchmark::kMicrosecond);
    return BenchSupport::RunWithRatios(argc, argv, {{"TrackImpression", "StoreQueueText"}});
}
