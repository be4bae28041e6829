// The cross-promotion queue's availability check, asked on every ad request: 200 ads of one
// placement, every second one still without its video, after a rotation has passed over all of
// them (so 100 skipped ads are tested again on each call), beside a plain scan of the same 200
// ads through the same filter.
//
// A rewarded unit's waterfall of 500 entries over 10 placements set on its controller (queues
// rebuilt, the first ad of each placement asked for, its files already downloaded), beside the
// bare copy of the same entries into ads grouped by placement.

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "ads/crosspromo/AdQueue.h"
#include "ads/crosspromo/AdUnitControllerFactory.h"
#include "ads/crosspromo/AssetsDownloadManager.h"
#include "ads/crosspromo/CrossPromoService.h"
#include "ads/crosspromo/IAdFilter.h"
#include "ads/crosspromo/WaterfallEntry.h"
#include "platform/engine/Debug.h"

namespace {

using Halvoran::CrossPromo::AdData;
using Halvoran::CrossPromo::AdFilterArgs;
using Halvoran::CrossPromo::AdQueue;
using Halvoran::CrossPromo::AdUnit;
using Halvoran::CrossPromo::AssetsDownloadManager;
using Halvoran::CrossPromo::CrossPromoService;
using Halvoran::CrossPromo::WaterfallEntry;

constexpr int AdCount = 200;

bool Filter(const AdFilterArgs& args) { return args.bundleId != "com.example.installed"; }

std::vector<std::shared_ptr<AdData>> Ads() {
    std::vector<std::shared_ptr<AdData>> ads;
    for (int index = 0; index < AdCount; ++index) {
        auto ad = std::make_shared<AdData>();
        ad->internalIdentifier = "com.example.app" + std::to_string(index);
        ad->name = "App " + std::to_string(index);
        ad->remoteContentAssetUrl = "https://cdn.example.com/videos/" + std::to_string(index) + "/clip.mp4";
        ad->remoteHostAssetUrl = "https://cdn.example.com/pages/" + std::to_string(index) + "/host.html";
        ad->localHostAssetUrl = "/cache/host_" + std::to_string(index) + ".html";
        if (index % 2 == 0) ad->localContentAssetUrl = "/cache/clip_" + std::to_string(index) + ".mp4";
        ads.push_back(std::move(ad));
    }
    return ads;
}

struct Fixture {
    Fixture()
        // Downloads never answer here: the skipped ads stay without their files.
        : manager(std::make_shared<AssetsDownloadManager>(AssetsDownloadManager::Environment{
              [](const std::string&, AssetsDownloadManager::DownloadSucceeded, AssetsDownloadManager::DownloadFailed) {
              },
              [](double, std::function<void()>) {}})),
          queue("default", AdQueue::Environment{.canShowAd = Filter, .downloadManager = manager}) {
        for (auto& ad : Ads()) queue.Add(std::move(ad));
        for (int turn = 0; turn < AdCount; ++turn) {
            queue.GetNextReadyQueueElement(false, true);
            queue.Advance();
        }
        queue.GetNextReadyQueueElement(false, true);
    }
    std::shared_ptr<AssetsDownloadManager> manager;
    AdQueue queue;
};

void GetNextReadyQueueElement(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) benchmark::DoNotOptimize(fixture.queue.GetNextReadyQueueElement(false, true));
    state.counters["skipped"] = static_cast<double>(fixture.queue.NotReadyElements().size());
}

// The baseline: every ad's filter arguments built, the filter asked and the readiness tested.
void ScanEveryAd(benchmark::State& state) {
    const auto ads = Ads();
    const std::function<bool(const AdFilterArgs&)> filter = Filter;
    for (auto _ : state) {
        int ready = 0;
        for (const auto& ad : ads) {
            AdFilterArgs args;
            args.bundleId = ad->internalIdentifier;
            args.numericId = ad->internalIdentifier;
            args.name = ad->name;
            ready += filter(args) && ad->IsReady();
        }
        benchmark::DoNotOptimize(ready);
    }
}

constexpr int EntryCount = 500;
constexpr int PlacementCount = 10;

std::vector<WaterfallEntry> Waterfall() {
    std::vector<WaterfallEntry> entries;
    for (int index = 0; index < EntryCount; ++index) {
        const std::string app = std::to_string(index % 50);
        WaterfallEntry entry;
        entry.internalId = "com.example.app" + app;
        entry.targetPlacement = "placement_" + std::to_string(index % PlacementCount);
        entry.hostAssetUrl = "https://cdn.example.com/pages/" + app + "/host.html";
        entry.contentAssetsUrl = {{"video", "https://cdn.example.com/videos/" + app + "/clip.mp4"}};
        entry.impressionUrl = "https://track.example.com/impression/" + app;
        entry.clickUrl = "https://track.example.com/click/" + app;
        entry.displayName = "App " + app;
        entry.creationId = entry.contentAssetsUrl["video"];
        entry.mediaType = "game";
        entries.push_back(std::move(entry));
    }
    return entries;
}

class PassEveryAd : public Halvoran::CrossPromo::IAdFilter {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    bool CanShowAd(const AdFilterArgs&) override { return true; }
};

// A service of its own whose files are all in the cache already: each asked-for file arrives
// within the call, as the assets service answers for a cached file.
struct ServiceFixture {
    ServiceFixture() {
        auto holder = std::make_shared<std::shared_ptr<CrossPromoService>>();
        Halvoran::CrossPromo::CrossPromoServiceAccess access = [holder] { return *holder; };
        service = std::make_shared<CrossPromoService>(CrossPromoService::Environment{
            .readConfigNode = [] { return std::make_shared<Halvoran::CrossPromo::CrossPromoConfigNode>(); },
            .factories = std::make_shared<Halvoran::CrossPromo::CrossPromoFactories>(),
            .createController = [access](AdUnit adUnit) { return Halvoran::CrossPromo::CreateAdUnitController(adUnit, access); },
            .createFilter = [] { return std::make_shared<PassEveryAd>(); },
            .download = [](const std::string& url, AssetsDownloadManager::DownloadSucceeded succeeded,
                           AssetsDownloadManager::DownloadFailed) { succeeded("/cache/" + url); },
            .invokeAfterRealtime = [](double, std::function<void()>) {},
        });
        *holder = service;
    }
    ~ServiceFixture() { service.reset(); }
    std::shared_ptr<CrossPromoService> service;
};

void SetWaterfallsData(benchmark::State& state) {
    ServiceFixture fixture;
    const auto entries = Waterfall();
    const auto controller = fixture.service->GetAdUnitController(AdUnit::Rewarded);
    for (auto _ : state) controller->SetWaterfallsData(entries);
    state.counters["requests"] = static_cast<double>(fixture.service->GetAssetsDownloadManager()->RequestCount());
}

// The baseline: the entries copied into ads, grouped by placement.
void CopyEntriesByPlacement(benchmark::State& state) {
    const auto entries = Waterfall();
    for (auto _ : state) {
        std::map<std::string, std::vector<std::shared_ptr<AdData>>> byPlacement;
        for (const auto& entry : entries) {
            auto ad = std::make_shared<AdData>();
            ad->internalIdentifier = entry.internalId;
            ad->name = entry.displayName;
            ad->remoteHostAssetUrl = entry.hostAssetUrl;
            ad->remoteContentAssetUrl = entry.contentAssetsUrl.at("video");
            ad->impressionUrl = entry.impressionUrl;
            ad->clickUrl = entry.clickUrl;
            ad->creationId = entry.creationId;
            ad->mediaType = entry.mediaType;
            ad->appStoreProductPageId = entry.appStoreProductPageId;
            ad->alternativeClickUrl = entry.alternativeClickUrl;
            byPlacement[entry.targetPlacement].push_back(std::move(ad));
        }
        benchmark::DoNotOptimize(byPlacement);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The controllers log each waterfall; the lines would only measure the terminal.
    Engine::Debug::SetEcho(false);
    benchmark::RegisterBenchmark("GetNextReadyQueueElement", GetNextReadyQueueElement)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ScanEveryAd", ScanEveryAd)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("SetWaterfallsData", SetWaterfallsData)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CopyEntriesByPlacement", CopyEntriesByPlacement)->Unit(benchmark::kMicrosecond);
    return BenchSupport::RunWithRatios(argc, argv,
                                       {{"GetNextReadyQueueElement", "ScanEveryAd"},
                                        {"SetWaterfallsData", "CopyEntriesByPlacement"}});
}
