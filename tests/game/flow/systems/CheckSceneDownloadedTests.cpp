/*
 * Checks that the way back to the lobby waits for the venue's arena when that arena is a bundle
 * not yet downloaded. A fake matchmaking service names the venue, a local content server delivers
 * or refuses "arena3.bundle", and the step is followed frame by frame until it is ready. The
 * server's request count shows whether the bundle was fetched, found in the cache or fetched
 * again. The first fixture works without dialogs; the second one brings up the game's windows so
 * that a failed download can be retried by a button press.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/matchmaking/MatchmakingUserData.h"
#include "backend/matchmaking/VenueData.h"
#include "framework/Core.h"
#include "framework/framehost/FrameHostService.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/services/ArenasManagementService.h"
#include "game/flow/WindowsWithDataTest.h"
#include "game/flow/background/TransitionCheckSceneDownloadedLoaderCommand.h"
#include "game/flow/systems/BackgroundTestSupport.h"
#include "game/framework/injection/DIContainer.h"
#include "game/services/content/RemoteContentService.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "support/BundleContentServer.h"
#include "support/FakeMatchmakingServiceBase.h"

namespace FlowTests {
namespace {

using TestSupport::BundleContentServer;
using TestSupport::RunFramesUntil;

// The venue the player's trophies put them in; nothing else of the module is asked.
class VenueOnlyMatchmaking final : public TestSupport::FakeMatchmakingServiceBase {
public:
    // Leaves exactly one venue in the list, so there is no other one the step could pick.
    explicit VenueOnlyMatchmaking(int venueId) {
        venues.resize(1);
        venues.front().venueId = venueId;
    }
    // Reports ready from the start, so a test can register the service without initializing it.
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
};

// "Arena3" served as a bundle, and the downloads service over it and the arenas given.
std::shared_ptr<Game::RemoteContentService> Arena3Downloads(BundleContentServer& content,
                                                            std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost,
                                                            std::function<std::vector<Game::ArenaData>()> arenas) {
    content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText("Lane"));
    // The frame host is captured by value, so the callback shares ownership of it for as long as
    // the service keeps the callback. The arenas come through a callback too, which the service
    // can ask instead of holding a fixed list.
    auto downloads = std::make_shared<Game::RemoteContentService>(Game::RemoteContentService::Environment{
        .config = nullptr, .frameHost = [frameHost] { return frameHost; }, .arenas = std::move(arenas)});
    downloads->Initialize();
    return downloads;
}

// The way back to the lobby for a player whose venue plays the third arena, a bundle ("Arena3")
// served on loopback and not yet in the cache.
class CheckSceneDownloadedTest : public BackgroundTest {
protected:
    // The base runs first because it creates the frame host and the arenas service that the
    // downloads service is built on.
    void SetUp() override {
        BackgroundTest::SetUp();
        downloads = Arena3Downloads(content, frameHost, [this] { return arenas->GetAllArenaData(); });
        container->Register(downloads);
        container->Register(gameModes);
    }
    void TearDown() override {
        // Stopped before the base teardown, because its arenas callback reads the service that the
        // base then deinitializes.
        downloads->Deinitialize();
        BackgroundTest::TearDown();
    }

    void AtVenue(int venueId) {
        // The cast makes the container receive the interface type instead of the fake's own type,
        // since the registration is a template over the pointer passed in.
        container->Register(std::static_pointer_cast<Halvoran::GameBackend::IMatchmakingService>(
            std::make_shared<VenueOnlyMatchmaking>(venueId)));
    }
    // Performs the step without running a frame, so the caller still sees its first state.
    std::unique_ptr<Game::TransitionCheckSceneDownloadedLoaderCommand> Perform() {
        auto step = std::make_unique<Game::TransitionCheckSceneDownloadedLoaderCommand>(bus.Get(), container.Get());
        step->PerformStep();
        return step;
    }
    Game::ArenaData Arena3() const { return *arenas->GetArenaData(std::string("Arena3")); }

    // Declared before the downloads service, so the server is destroyed after this fixture's
    // pointer to the service.
    BundleContentServer content;
    std::shared_ptr<Game::RemoteContentService> downloads;
};

// The venue's arena is the first of its stake in the ranked mode; a venue past the stakes plays
// the last one, the top venue's own.
TEST_F(CheckSceneDownloadedTest, AMissingBundleArenaOfTheVenueIsDownloadedOnceBeforeTheLobby) {
    // Venue 2 leads to "Arena3" by its stake, and venue 7 lies past the stakes and falls back to
    // the last one, the same arena. The first pass downloads the bundle; the second finds it in
    // the cache, so the request count is 1 after both.
    for (const int venue : {2, 7}) {
        SCOPED_TRACE(venue);
        AtVenue(venue);
        const auto step = Perform();
        EXPECT_EQ(step->SceneToDownload(), "Arena3");
        // Just the first pass can expect a wait, because the bundle is already there in the
        // second.
        if (venue == 2) {
            EXPECT_FALSE(step->IsReady()) << "the bundle is not in the cache yet";
            EXPECT_LT(step->GetProgress(), 1.0F);
        }
        ASSERT_TRUE(RunFramesUntil([&] { return step->IsReady(); }));
        EXPECT_FLOAT_EQ(step->GetProgress(), 1.0F);
        EXPECT_TRUE(downloads->IsArenaDownloaded(Arena3()));
        EXPECT_EQ(content.Requests("arena3.bundle"), 1) << "the second way back finds it in the cache";
    }
}

TEST_F(CheckSceneDownloadedTest, ADownloadAlreadyRunningIsFollowedNotStartedAgain) {
    AtVenue(2);
    // Started before the step is performed, so the step meets a download in progress. A step that
    // started its own would raise the request count to 2.
    const auto running = downloads->DownloadAsset("Arena3");
    ASSERT_NE(running, nullptr);
    const auto step = Perform();
    EXPECT_FALSE(step->IsReady());
    ASSERT_TRUE(RunFramesUntil([&] { return step->IsReady(); }));
    EXPECT_TRUE(running->IsFinished());
    EXPECT_EQ(content.Requests("arena3.bundle"), 1);
}

// Without a dialog to offer the download again, a failed one keeps the lobby waiting and says
// why; the arena counts as missing, so the next way back fetches it.
TEST_F(CheckSceneDownloadedTest, AFailedDownloadKeepsTheStepWaitingAndTheNextWayBackFetchesAgain) {
    AtVenue(2);
    // One request is set to fail, so the first step meets the failure and the second step's
    // request succeeds.
    content.Fail("arena3.bundle", 1);
    const auto failed = Perform();
    // Waits for the log line because the step does not become ready after a failure, so readiness
    // cannot mark the end of the attempt.
    ASSERT_TRUE(RunFramesUntil([&] { return log.Contains("failed and no dialog"); }));
    // A few more frames would expose a step that lets the lobby through shortly after reporting
    // the failure.
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_FALSE(failed->IsReady());
    EXPECT_FALSE(downloads->IsArenaDownloaded(Arena3()));
    // A download still marked as running would be followed by the next step instead of being
    // started afresh.
    EXPECT_FALSE(downloads->IsArenaDownloadInProgress(Arena3()));

    const auto again = Perform();
    ASSERT_TRUE(RunFramesUntil([&] { return again->IsReady(); }));
    EXPECT_TRUE(downloads->IsArenaDownloaded(Arena3()));
    EXPECT_EQ(content.Requests("arena3.bundle"), 2);
    // The arena is in the cache by now, yet the earlier step must not pick that up by itself.
    EXPECT_FALSE(failed->IsReady()) << "the failed step only goes on by its own dialog";
}

// The same way back with the game's dialogs: the failed download is offered again, and the
// player's press fetches it.
class CheckSceneDownloadRetryTest : public WindowsWithDataTest<DialogTests::DialogTest> {
protected:
    void SetUp() override {
        WindowsWithDataTest::SetUp();
        StartWithData();
        // A fatal assertion in StartWithData ends just that function, so SetUp has to check for it
        // before using the data service.
        if (HasFatalFailure()) return;
        // The shipped configuration is found from the source folder in the environment, or from
        // the working directory when the variable is unset.
        const char* root = std::getenv("HALVORAN_SOURCE_DIR");
        const auto shipped = GameTests::ConfigFromJson(
            TestSupport::ReadWholeFile(std::string(root ? root : ".") + "/resources/Core/config.json"));
        gameModes = std::make_shared<Game::GameModesConfigProviderService>(
            Game::GameModesConfigProviderService::Environment{.config = shipped});
        gameModes->Initialize();
        arenas = std::make_shared<Services::ArenasManagementService>(Services::ArenasManagementService::Environment{
            .dataService = data, .gameModes = gameModes, .config = shipped});
        arenas->Initialize();
        frameHost->Initialize();
        downloads = Arena3Downloads(content, frameHost, [this] { return arenas->GetAllArenaData(); });
        container.Initialize();
        container.Register(Core::UI());
        container.Register(gameModes);
        container.Register(arenas);
        container.Register(downloads);
        container.Register(std::static_pointer_cast<Halvoran::GameBackend::IMatchmakingService>(
            std::make_shared<VenueOnlyMatchmaking>(2)));
    }
    void TearDown() override {
        // The container is emptied first, then the services stop in reverse order of their
        // creation. The null checks cover a SetUp that returned early.
        container.Deinitialize();
        if (downloads) downloads->Deinitialize();
        if (arenas && arenas->IsInitialized()) arenas->Deinitialize();
        if (gameModes && gameModes->IsInitialized()) gameModes->Deinitialize();
        frameHost.reset();
        WindowsWithDataTest::TearDown();
    }

    std::shared_ptr<Game::CustomMessageDialogWindow> Dialog() const {
        // Looked up anew on each call, and null while there is no such window, so waiting code
        // tests the pointer before its visibility.
        return Core::UI()->GetWindow<Game::CustomMessageDialogWindow>("CustomMessageDialogWindow1");
    }

    BundleContentServer content;
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
    std::shared_ptr<Game::GameModesConfigProviderService> gameModes;
    std::shared_ptr<Services::ArenasManagementService> arenas;
    std::shared_ptr<Game::RemoteContentService> downloads;
    Dalvo::ProjectDIContainer container;
};

TEST_F(CheckSceneDownloadRetryTest, AFailedDownloadAsksAgainAndThePlayersPressFetchesIt) {
    content.Fail("arena3.bundle", 1);
    // The step gets no bus here, so everything it needs must come from the container filled in
    // SetUp.
    Game::TransitionCheckSceneDownloadedLoaderCommand step(nullptr, &container);
    step.PerformStep();
    ASSERT_TRUE(RunFramesUntil([&] { return Dialog() && Dialog()->IsVisible(); }));
    EXPECT_FALSE(step.IsReady());
    const auto& view = Dialog()->view;
    // The localization keys are compared instead of the displayed words, so the test does not
    // depend on the language.
    EXPECT_EQ(view.title->Text().localizedEntry->localizedStringKey, "error");
    EXPECT_EQ(view.message->Text().localizedEntry->localizedStringKey, "downloading");
    EXPECT_EQ(view.buttons[0].text->Text().localizedEntry->localizedStringKey, "download");

    // Presses the button whose label was just checked. Here the same step goes on to ready, unlike
    // the one without dialogs, which needs a new step for the next attempt.
    Click(Dialog()->GetGameObject(), "Button0");
    ASSERT_TRUE(RunFramesUntil([&] { return step.IsReady(); }));
    // One failed request and one made by the button press.
    EXPECT_EQ(content.Requests("arena3.bundle"), 2);
    const auto arena = arenas->GetArenaData(std::string("Arena3"));
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(downloads->IsArenaDownloaded(*arena));
    EXPECT_FLOAT_EQ(step.GetProgress(), 1.0F);
}

}  // namespace
}  // namespace FlowTests
