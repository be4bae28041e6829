/*
 * Runs the remote content service against bundles served on loopback and checks its size checks,
 * downloads, download proxy and font configuration. Requests finish while frames run, so helpers
 * pump the player loop until an answer arrives. The content server can stall, release or fail a
 * file, which lets a test hold a download in progress or break it at a chosen point. The service
 * keeps its own record of which keys are downloaded, apart from the bundle cache, and many checks
 * compare the two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/utility/ThreadUtility.h"
#include "game/services/content/RemoteContentConfig.h"
#include "game/services/content/RemoteContentDownloadProxy.h"
#include "game/services/content/RemoteContentService.h"
#include "platform/engine/PlayerLoop.h"
#include "support/BundleContentServer.h"
#include "support/LogCapture.h"

namespace {

using Game::ArenaData;
using Game::RemoteContentService;
using TestSupport::BundleContentServer;
using TestSupport::RunFramesUntil;

// Sets just the fields these tests use; the id and the scene name can differ, as they do for the
// built-in arena.
ArenaData Arena(const std::string& id, const std::string& scene, bool fromBundle) {
    ArenaData arena;
    arena.ArenaId = id;
    arena.SceneName = scene;
    arena.IsArenaFromBundle = fromBundle;
    return arena;
}

// The service over bundles served on loopback, with the frame host that runs its downloads.
class RemoteContentServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // Registers the test's thread as the main thread before the frame host and the service
        // start.
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        frameHost->Initialize();
        for (const char* key : {"a", "b", "c"})
            content.AddBundle(key, std::string(key) + ".bundle", "Scenes/" + std::string(key),
                              BundleContentServer::SceneText(std::string(300, 'x')));
        content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText("Lane"));
        // The bundles are added first, so they are all on offer by the time the service starts.
        service->Initialize();
    }
    void TearDown() override {
        // The service ends before the frame host that runs its downloads is released.
        service->Deinitialize();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
    }

    // The answer of a size check, after it came.
    bool Check(const std::string& key) {
        int answers = 0;
        bool downloaded = false;
        service->CheckAssetDownloaded(key, [&](bool answer) {
            ++answers;
            downloaded = answer;
        });
        EXPECT_TRUE(RunFramesUntil([&] { return answers > 0; }));
        // The wait ends with the first answer; this catches a callback that came twice within the
        // same run of frames.
        EXPECT_EQ(answers, 1);
        return downloaded;
    }

    // A finished handler does not mean success, since a failed download finishes too. The result
    // is therefore read from the service's record.
    bool Download(const std::string& key) {
        auto handler = service->DownloadAsset(key);
        EXPECT_TRUE(RunFramesUntil([&] { return handler->IsFinished(); }));
        return service->IsAssetDownloaded(key);
    }

    // Declared before the core scope, which takes its address.
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    TestSupport::LogCapture log;
    BundleContentServer content;
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
    // Index 0 is built into the game under a scene name that differs from its id, index 1 comes
    // from a bundle. The tests rely on this order.
    std::vector<ArenaData> arenas{Arena("Arena1", "Arena_0", false), Arena("Arena3", "Arena3", true)};
    // The environment reads the frame host and the arenas through callbacks, so it sees their
    // value at the time of each call.
    std::shared_ptr<RemoteContentService> service = std::make_shared<RemoteContentService>(
        RemoteContentService::Environment{
            .config = nullptr, .frameHost = [this] { return frameHost; }, .arenas = [this] { return arenas; }});
};

TEST_F(RemoteContentServiceTest, SizeChecksCacheWhetherAKeyIsDownloaded) {
    // Nothing is known before an answer, even for a bundle that is in the local cache.
    EXPECT_TRUE(Download("a"));
    // A restart empties the service's record, while the bundle itself stays cached, which the size
    // check for "a" shows below.
    service->Deinitialize();
    service->Initialize();
    EXPECT_FALSE(service->IsAssetDownloaded("a"));

    struct Case {
        std::string key;
        bool downloaded;
    };
    // "a" is cached (size 0), "b" is not (size > 0), "missing" has no entry: a failed check.
    for (const Case& check : {Case{"a", true}, Case{"b", false}, Case{"missing", false}}) {
        EXPECT_EQ(Check(check.key), check.downloaded) << check.key;
        EXPECT_EQ(service->IsAssetDownloaded(check.key), check.downloaded) << check.key;
    }
}

TEST_F(RemoteContentServiceTest, AFailedSizeCheckCountsAsNotDownloaded) {
    EXPECT_TRUE(Download("b"));
    // Just one catalogue request fails. The bundle is still there, but the failed check replaces
    // the earlier positive record.
    content.Fail("catalog.json", 1);
    EXPECT_FALSE(Check("b"));
    EXPECT_FALSE(service->IsAssetDownloaded("b"));
}

TEST_F(RemoteContentServiceTest, ABuiltInArenaIsDownloadedAtOnceWithoutAnEntry) {
    int answers = 0;
    service->CheckArenaDownloaded(arenas[0], [&](bool downloaded) {
        ++answers;
        EXPECT_TRUE(downloaded);
    });
    // No frame has run, so the callback was called inside CheckArenaDownloaded.
    EXPECT_EQ(answers, 1);
    // The positive answer comes from the arena's flag; nothing is recorded under the scene name.
    EXPECT_FALSE(service->IsAssetDownloaded("Arena_0"));
    EXPECT_TRUE(service->IsArenaDownloaded(arenas[0]));
    EXPECT_FALSE(service->IsArenaDownloaded(arenas[1]));
    ASSERT_EQ(service->GetDownloadedArenas().size(), 1u);

    EXPECT_TRUE(Download("Arena3"));
    EXPECT_TRUE(service->IsArenaDownloaded(arenas[1]));
    EXPECT_EQ(service->GetDownloadedArenas().size(), 2u);
}

TEST_F(RemoteContentServiceTest, ADownloadInProgressIsSharedByEveryCaller) {
    // Holding the bundle back keeps the download open long enough to ask for it a second time.
    content.Stall("arena3.bundle");
    auto first = service->DownloadAsset("Arena3");
    EXPECT_TRUE(service->IsArenaDownloadInProgress(arenas[1]));
    EXPECT_EQ(service->DownloadAsset("Arena3"), first);
    EXPECT_EQ(service->GetArenaDownloadHandler(arenas[1]), first);
    int completions = 0;
    auto counting = first->DownloadCompleted().Subscribe([&](Game::RemoteContentDownloadHandler&) { ++completions; });
    content.Release();
    ASSERT_TRUE(RunFramesUntil([&] { return first->IsFinished(); }));
    EXPECT_EQ(completions, 1);
    // Two calls to DownloadAsset led to a single request to the server.
    EXPECT_EQ(content.Requests("arena3.bundle"), 1);
    EXPECT_FALSE(service->IsArenaDownloadInProgress(arenas[1]));
    // The service lets go of a handler once its download is over; the test's own pointer keeps it
    // alive.
    EXPECT_EQ(service->GetArenaDownloadHandler("Arena3"), nullptr);
    EXPECT_TRUE(service->IsArenaDownloaded(arenas[1]));
}

TEST_F(RemoteContentServiceTest, AFailedDownloadMarksTheKeyNotDownloaded) {
    content.Fail("b.bundle", 1);
    EXPECT_FALSE(Download("b"));
    EXPECT_FALSE(service->IsAssetDownloadInProgress("b"));
    // The failure was set for one request, and the failed handler is no longer in progress, so
    // this call starts a new download that succeeds.
    EXPECT_TRUE(Download("b"));
}

TEST_F(RemoteContentServiceTest, TheProxyReportsTheMeanOfItsDownloadsAndFinishesOnce) {
    content.Stall("b.bundle");
    content.Fail("c.bundle", 1);
    Game::RemoteContentDownloadProxy proxy(service);
    proxy.Initialize({"a", "b", "c"});
    EXPECT_TRUE(proxy.IsDownloadingAssetsRequired());
    std::vector<float> reported;
    int finished = 0;
    proxy.StartDownloading([&](float progress) { reported.push_back(progress); }, [&] { ++finished; });
    EXPECT_TRUE(proxy.IsAssetsDownloadingInProgress());
    // The handlers are fetched while the downloads run, because the service no longer returns them
    // afterwards.
    auto a = service->GetArenaDownloadHandler("a");
    auto b = service->GetArenaDownloadHandler("b");
    ASSERT_TRUE(a && b);
    // a done and c failed (both at 1), b halfway: the mean follows b.
    ASSERT_TRUE(RunFramesUntil([&] { return a->IsFinished() && !service->IsAssetDownloadInProgress("c"); }));
    // Earlier reports may date from before a and c ended, so the test waits for a new one.
    reported.clear();
    ASSERT_TRUE(RunFramesUntil([&] { return !reported.empty(); }));
    // With b at 0.5, for example, the mean would be (1 + 1 + 0.5) / 3, about 0.83. A failed
    // download counts as complete here, otherwise the total could not reach 1.
    EXPECT_FLOAT_EQ(reported.back(), (2.0f + b->PercentageComplete()) / 3.0f);
    EXPECT_EQ(finished, 0);
    content.Release();
    ASSERT_TRUE(RunFramesUntil([&] { return b->IsFinished(); }));
    // Gives the proxy two more frames to notice the end, and to show that it does not report it
    // twice.
    Engine::PlayerLoop::RunFrames(2);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(proxy.IsAssetsDownloadingInProgress());
    // The proxy finishes despite the failure of c, so its completion callback does not prove that
    // all assets are present. This query still asks for a download.
    EXPECT_TRUE(proxy.IsDownloadingAssetsRequired());
}

TEST_F(RemoteContentServiceTest, DeinitializationStopsPendingDownloads) {
    content.Stall("arena3.bundle");
    auto handler = service->DownloadAsset("Arena3");
    int endings = 0;
    auto completed = handler->DownloadCompleted().Subscribe([&](Game::RemoteContentDownloadHandler&) { ++endings; });
    auto failed = handler->DownloadFailed().Subscribe([&](Game::RemoteContentDownloadHandler&) { ++endings; });
    // The server may send again, but no frame runs before Deinitialize, so the handler is stopped
    // rather than completed.
    content.Release();
    service->Deinitialize();
    EXPECT_TRUE(handler->IsFinished());
    Engine::PlayerLoop::RunFrames(3);
    // A stopped download raises neither event: listeners that wait for an ending have to look at
    // IsFinished.
    EXPECT_EQ(endings, 0);
    // TearDown deinitializes the service, so it is started again here.
    service->Initialize();
}

TEST(RemoteContentConfigTest, TheFontKeyIsTheFirstEntryListingTheLanguage) {
    Game::RemoteContentConfig config;
    config.fontsToPreloadData = {{.name = {"Korean"}, .key = "Font_KR"},
                                 {.name = {"Japanese", "Korean"}, .key = "Font_CJK"},
                                 {.name = {"Japanese"}, .key = "Font_JP"}};
    // Both of the first two entries list Korean, and the earlier one wins. In the same way
    // Japanese takes the second entry, not the third.
    EXPECT_EQ(config.GetFontKey("Korean"), "Font_KR");
    EXPECT_EQ(config.GetFontKey("Japanese"), "Font_CJK");
    // Names are compared with their case, so the lower-case spelling matches no entry.
    EXPECT_EQ(config.GetFontKey("japanese"), "");
    EXPECT_EQ(config.GetFontKey("English"), "");
}

TEST(RemoteContentConfigTest, ProblemsNameANegativeFontCountAndAnEmptyFontKey) {
    Game::RemoteContentConfig config;
    config.fallbackFontsToStay = -1;
    config.fontsToPreloadData = {{.name = {"Japanese"}, .key = ""}};
    std::vector<std::string> problems;
    config.CollectProblems(problems);
    // Checking continues after the first problem, so both are reported, the count before the font
    // entries.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("fallbackFontsToStay"), std::string::npos);
    // The message gives the index of the entry, so a bad one can be found in a long list.
    EXPECT_NE(problems[1].find("fontsToPreloadData[0].key"), std::string::npos);
}

}  // namespace
