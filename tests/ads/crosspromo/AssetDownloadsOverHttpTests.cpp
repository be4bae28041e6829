/*
 * Fetches catalogue files over real HTTP from a loopback server, through the download manager and
 * the assets service, into a temporary folder. Placement queues ask the manager for their files,
 * the manager passes each address to the assets service, and the local paths end up in the ads.
 * Answers arrive while PumpUntil runs, so each test waits there for a state before checking it.
 * The tests steer the server by holding or failing files, and move the queues on with Advance,
 * which asks again for what is missing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/crosspromo/AdQueue.h"
#include "ads/crosspromo/AssetsDownloadManager.h"
#include "ads/crosspromo/CrossPromoEnvironment.h"
#include "framework/FrameworkTypes.h"
#include "framework/InitializationTypes.h"
#include "framework/assets/AssetsService.h"
#include "framework/assets/AssetsTypes.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/Application.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/web/WebTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Runtime.h"
#include "support/LogCapture.h"
#include "tests/ads/crosspromo/CrossPromoTestSupport.h"
#include "tests/framework/web/LoopbackServer.h"
#include "tools/crosspromo_server/CrossPromoCatalogueServer.h"

namespace CrossPromoTests {

namespace fs = std::filesystem;
using CrossPromoLocal::Catalogue;
using CrossPromoLocal::CatalogueServer;

// Reads in binary mode so that videos are compared byte for byte, without line end translation. A
// file that cannot be opened gives an empty string.
std::string ReadWhole(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The download manager over the real assets service, fetching the local catalogue's files from
// its loopback server.
class AssetDownloadsOverHttpTest : public ::testing::Test {
protected:
    // The registry is shared by the whole process, so the types are registered once for the suite,
    // before SetUp first builds a config from JSON.
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Config::RegisterConfigTypes(registry);
        Halvoran::Initialization::RegisterInitializationTypes(registry);
        Halvoran::Web::RegisterWebTypes(registry);
        Halvoran::Assets::RegisterAssetsTypes(registry);
    }

    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.1);
        Engine::Runtime::SetRootFolder(folder.Path());
        Halvoran::Application::CacheRuntimeValues();
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        host = std::make_shared<Halvoran::Engine::FrameHostService>();
        host->Initialize();
        // The server has to run before the configuration is put together, because its base address
        // goes into the JSON. If it does not start, the assertion ends SetUp and the test body is
        // skipped.
        ASSERT_TRUE(server.Start());

        const std::string json = "{\"CoreAssets\": {\"timeout\": 30000, \"serverConfig\": {\"url\": \"" +
                                 server.BaseUrl() + "\"}, \"resources\": []}}";
        auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
        assets = std::make_shared<Halvoran::Assets::AssetsService>(Halvoran::Assets::AssetsService::Environment{
            std::make_shared<Halvoran::Config::Config>(*tree), host, [] { return false; }});
        assets->Initialize();

        // The manager gets two functions instead of the services themselves. The first looks up
        // the assets service when it is needed; the second passes timeouts to the frame host,
        // which takes the callback first and the seconds as a float.
        manager = std::make_shared<AssetsDownloadManager>(AssetsDownloadManager::Environment{
            Halvoran::CrossPromo::AssetsServiceDownload([this] { return assets; }),
            [this](double seconds, std::function<void()> callback) {
                host->InvokeAfterRealtime(std::move(callback), static_cast<float>(seconds));
            }});
    }

    void TearDown() override {
        // The server stops first so that no new answers come in. Callbacks already waiting are
        // then run while the assets service and the host still exist, and only after that are the
        // two released.
        server.Stop();
        Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        assets.reset();
        host.reset();
        Engine::PlayerLoop::Reset();
    }

    // A placement's queue over the given apps (by folder), each with its video and host page.
    std::shared_ptr<AdQueue> MakeQueue(const std::string& placement, const std::vector<std::string>& apps) {
        // Every ad may be shown here, so readiness alone decides what a queue offers. All queues
        // use the same manager, which is how a file wanted by several placements is fetched once.
        auto queue = std::make_shared<AdQueue>(
            placement, AdQueue::Environment{.canShowAd = [](const auto&) { return true; }, .downloadManager = manager});
        for (const auto& app : apps)
            queue->Add(MakeAd(app, server.AssetUrl(app + "/clip.mp4"), server.AssetUrl(app + "/host.html")));
        return queue;
    }

    static bool AllReady(const std::vector<std::shared_ptr<AdQueue>>& queues) {
        for (const auto& queue : queues)
            for (const auto& ad : queue->Queue())
                if (!ad->IsReady()) return false;
        return true;
    }

    // Also true before anything has started, so the tests combine it with a condition on the ads
    // wherever they wait for a result.
    bool Settled() const { return manager->ActiveDownloads() == 0; }

    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    CatalogueServer server{Catalogue::Load(Catalogue::DefaultFolder())};
    std::shared_ptr<Halvoran::Engine::FrameHostService> host;
    std::shared_ptr<Halvoran::Assets::AssetsService> assets;
    std::shared_ptr<AssetsDownloadManager> manager;
};

TEST_F(AssetDownloadsOverHttpTest, EveryFileIsFetchedOnceForAllPlacementsAndNeverMoreThanThreeAtOnce) {
    // Held answers keep the slots occupied, which makes the limit visible. The queues name three
    // apps with two files each, so 6 addresses are known to the manager while only 3 are in
    // flight.
    server.HoldAssets(true);
    const std::vector<std::shared_ptr<AdQueue>> queues = {
        MakeQueue("default", {"harborpuzzle", "skyrunner", "gardenmerge"}),
        MakeQueue("menu", {"skyrunner", "gardenmerge", "harborpuzzle"}),
        MakeQueue("level_end", {"gardenmerge", "harborpuzzle", "skyrunner"}),
    };
    for (const auto& queue : queues) queue->StartDownloadingAssets(1);
    ASSERT_TRUE(WebTests::PumpUntil([&] { return server.AssetsInFlight() == 3; }));
    EXPECT_EQ(manager->ActiveDownloads(), 3);
    EXPECT_EQ(manager->RequestCount(), 6u);

    // Holding is switched off before the held requests are let go, so the requests that follow are
    // answered directly.
    server.HoldAssets(false);
    server.ReleaseHeld();
    // Each impression moves a queue on; the files every placement shares are not fetched again.
    ASSERT_TRUE(WebTests::PumpUntil([&] {
        // The condition also does work: whenever no download is active it moves every queue on,
        // and so asks for the files of the next ads, until all ads are ready.
        if (Settled())
            for (const auto& queue : queues) queue->Advance();
        return Settled() && AllReady(queues);
    }));
    EXPECT_LE(server.MaxAssetsInFlight(), 3);
    const auto counts = server.AssetRequestCounts();
    EXPECT_EQ(counts.size(), 6u);
    for (const auto& [path, count] : counts) EXPECT_EQ(count, 1) << path;

    // Each file lies whole at its own path, although the three videos share one file name.
    std::set<std::string> paths;
    // One queue is enough, since the others hold the same apps. If two videos were stored under
    // one path, the set would end with fewer than 3 entries and the contents would not match.
    for (const auto& ad : queues.front()->Queue()) {
        paths.insert(ad->localContentAssetUrl);
        const std::string app = ad->internalIdentifier;
        EXPECT_EQ(ReadWhole(ad->localContentAssetUrl),
                  ReadWhole(fs::path(Catalogue::DefaultFolder()) / app / "clip.mp4"));
        EXPECT_EQ(ReadWhole(ad->localHostAssetUrl), ReadWhole(fs::path(Catalogue::DefaultFolder()) / app / "host.html"));
    }
    EXPECT_EQ(paths.size(), 3u);
}

TEST_F(AssetDownloadsOverHttpTest, AFailedFileIsFetchedAgainAtTheNextImpressionAndLeavesNoFileBehind) {
    // Only the first request for the video fails. The host page of the same ad is not affected, so
    // its path shows that the ad was worked on while the content path is still empty.
    server.FailAsset("skyrunner/clip.mp4", 1);
    const auto queue = MakeQueue("default", {"skyrunner"});
    const auto& ad = queue->Queue().front();
    queue->StartDownloadingAssets(1);
    ASSERT_TRUE(WebTests::PumpUntil([&] { return Settled() && !ad->localHostAssetUrl.empty(); }));
    EXPECT_TRUE(ad->localContentAssetUrl.empty());
    EXPECT_EQ(log.Count("[CP] Could not download asset " + server.AssetUrl("skyrunner/clip.mp4")), 1);
    EXPECT_FALSE(assets->GetCachedTemporaryResourcePath(server.AssetUrl("skyrunner/clip.mp4")).has_value());
    // Searching names for "clip" throughout the root folder also finds a partly written file kept
    // under a longer name.
    for (const auto& entry : fs::recursive_directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("clip"), std::string::npos)
            << "a failed download leaves nothing: " << entry.path();

    // With a single ad in the queue, the advance comes back to it and asks for the missing video
    // again. That makes 2 requests in all, one failed and one answered.
    queue->Advance();
    ASSERT_TRUE(WebTests::PumpUntil([&] { return Settled() && ad->IsReady(); }));
    EXPECT_EQ(server.AssetRequestCounts().at("skyrunner/clip.mp4"), 2);
    EXPECT_EQ(queue->GetNextReadyQueueElement(true, true), ad);
}

TEST_F(AssetDownloadsOverHttpTest, AFileThatKeepsFailingIsTriedThreeTimesAndTheNextAdsStillArrive) {
    // Ten failures are more than the manager will try, so the count of 3 below comes from its own
    // limit and not from the server recovering.
    server.FailAsset("harborpuzzle/clip.mp4", 10);
    const auto queue = MakeQueue("default", {"harborpuzzle", "skyrunner"});
    queue->StartDownloadingAssets(1);
    for (int impression = 0; impression < 5; ++impression) {
        // Each round waits for the running attempt to end. A request made during a download would
        // join it and would not count as a further attempt.
        ASSERT_TRUE(WebTests::PumpUntil([&] { return Settled(); }));
        queue->Advance();
    }
    ASSERT_TRUE(WebTests::PumpUntil([&] { return Settled() && queue->Queue().back()->IsReady(); }));
    EXPECT_EQ(server.AssetRequestCounts().at("harborpuzzle/clip.mp4"), AssetsDownloadManager::MaximumDownloadAttempts);
    EXPECT_FALSE(queue->Queue().front()->IsReady());
    // The queue passes over the ad that stays incomplete and offers the one behind it.
    EXPECT_EQ(queue->GetNextReadyQueueElement(true, true), queue->Queue().back());
}

}  // namespace CrossPromoTests
