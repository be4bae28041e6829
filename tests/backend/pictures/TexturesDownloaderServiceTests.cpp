/*
 * Runs TexturesDownloaderService against a fake far side and a real folder on disk, and checks
 * when a picture comes from the network, from memory or from the disk copy. Transfers are answered
 * on their own thread, while results are taken up as frames run, so a test starts a load and then
 * runs frames until nothing is pending. The loaded and failed events fill two lists, and the far
 * side lists the addresses asked. Restarting the service over the same folder stands for a new run
 * of the application, which is how memory and disk are told apart.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "backend/pictures/TexturesDownloaderService.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/HttpTransfer.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace PicturesTests {
namespace {

using Halvoran::GameBackend::TexturesDownloaderService;
using FileType = TexturesDownloaderService::TextureFileType;

// Reads the picture from the source tree named by HALVORAN_SOURCE_DIR, or from the working
// directory when that is not set. A file that cannot be opened gives an empty string, which SetUp
// catches by its size check.
std::string ShippedPicture() {
    const char* source = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(source ? source : ".") + "/resources/Title/Pictures/offer_starter.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The far side: answers every GET with the picture (or a status), counting the addresses asked.
struct FarSide {
    // Transfers add to the request list from their own thread while the test reads it, so both go
    // through this lock.
    std::mutex mutex;
    std::vector<std::string> requests;
    long status = 200;
    std::string body;

    // Returns a copy, so the caller can compare it without holding the lock.
    std::vector<std::string> Requests() {
        std::lock_guard lock(mutex);
        return requests;
    }
    Engine::HttpOutcome Answer(const Engine::HttpRequestOptions& options, const Engine::HttpTransfer::BodySink& sink) {
        std::string answer;
        Engine::HttpOutcome outcome;
        {
            // The lock covers the bookkeeping and the copy of the body; the sink runs after it is
            // released, so a slow receiver does not block Requests().
            std::lock_guard lock(mutex);
            requests.push_back(options.url);
            outcome.statusCode = status;
            answer = body;
        }
        outcome.effectiveUrl = options.url;
        // An error status is sent without a body: with 404 the sink is not called at all and the
        // outcome carries just the code.
        if (outcome.IsSuccessStatus()) sink(std::span(answer.data(), answer.size()));
        return outcome;
    }
};

class TexturesDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(1.0);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        frameHost->Initialize();
        // The process id keeps test runs that go on at the same time out of each other's folder.
        folder = std::filesystem::path(::testing::TempDir()) / ("pictures-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        far.body = ShippedPicture();
        // Half of this picture serves as a damaged file in one test and its size in pixels is
        // expected in others, so SetUp stops here if it was not read.
        ASSERT_GT(far.body.size(), 100u) << "the shipped picture is missing";
        Engine::HttpTransfer::SetExchange([this](const Engine::HttpRequestOptions& options, const std::atomic<bool>&,
                                                 const Engine::HttpTransfer::BodySink& sink,
                                                 const Engine::HttpTransfer::Progress&) { return far.Answer(options, sink); });
        // Addresses with this scheme have an exchange of their own; both lead to the same far
        // side, so requests of either kind land in one list.
        Engine::HttpTransfer::SetSchemeExchange("playfab-local://", [this](const Engine::HttpRequestOptions& options,
                                                                          const std::atomic<bool>&,
                                                                          const Engine::HttpTransfer::BodySink& sink,
                                                                          const Engine::HttpTransfer::Progress&) {
            return far.Answer(options, sink);
        });
        Restart();
    }
    void TearDown() override {
        // The service stops before the exchanges are taken away and the frame host is released,
        // because a running download still uses both.
        if (service) service->Deinitialize();
        service.reset();
        Engine::HttpTransfer::SetExchange({});
        Engine::HttpTransfer::SetSchemeExchange("playfab-local://", {});
        frameHost.reset();
        Engine::PlayerLoop::Reset();
        std::filesystem::remove_all(folder);
    }

    // A new run of the application: a new service over the same folder.
    void Restart() {
        if (service) service->Deinitialize();
        // The new service starts with nothing in memory, while the folder stays as it was. Only
        // addresses that begin with one of the two listed schemes are meant to be asked.
        service = std::make_unique<TexturesDownloaderService>(TexturesDownloaderService::Environment{
            frameHost, folder.string(), {"https://", "playfab-local://"}});
        service->Initialize();
        // The event subscriptions belong to one service object, so they are made anew for the new
        // one. The lists of names are kept and go on growing across restarts.
        loadedToken = service->TextureLoaded().Subscribe([this](const std::string& name, const auto& picture) {
            loaded.push_back(name + " " + std::to_string(picture->Width()) + "x" + std::to_string(picture->Height()));
        });
        failedToken = service->TextureLoadFailed().Subscribe([this](const std::string& name) { failed.push_back(name); });
    }
    // Frames until no download runs, each giving the transfer's thread a moment.
    void Settle() {
        // With a pause of one millisecond a frame this waits at least two seconds before the test
        // fails, and it ends at once if nothing is pending.
        for (int frame = 0; frame < 2000 && AnyPending(); ++frame) {
            Engine::PlayerLoop::RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_FALSE(AnyPending()) << "a download did not end";
    }
    // Knows just the names listed here. A test that downloads under another name must add it, or
    // Settle returns while that download is still running.
    bool AnyPending() const {
        for (const char* name : {"offer_starter", "banner", "x"})
            if (service->IsDownloading(name)) return true;
        return false;
    }
    // An empty name leaves it to the service to take one from the path. The call returns after the
    // load has ended, so the lists can be checked right away.
    void Load(const std::string& path, const std::string& name = {}, FileType type = FileType::PNG) {
        service->LoadTexture(path, name, type);
        Settle();
    }

    TestSupport::LogCapture log;
    FarSide far;
    std::filesystem::path folder;
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
    std::unique_ptr<TexturesDownloaderService> service;
    Halvoran::ScopedSubscription loadedToken;
    Halvoran::ScopedSubscription failedToken;
    std::vector<std::string> loaded;
    std::vector<std::string> failed;
};

TEST_F(TexturesDownloaderTest, APictureIsFetchedOnceThenFromMemoryAndInALaterRunFromDisk) {
    Load("http://cdn.test/pictures/offer_starter");
    EXPECT_EQ(far.Requests(), std::vector<std::string>{"https://cdn.test/pictures/offer_starter.png"})
        << "named by the path's last part, asked over https, with the type's extension";
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "offer_starter.png")) << "a copy on disk";
    Load("https://cdn.test/pictures/offer_starter");
    EXPECT_EQ(far.Requests().size(), 1u) << "the second from memory";
    // Takes the disk copy away while the picture is still in memory. A load from memory does not
    // write the file back, so the run after the first restart finds nothing on disk.
    std::filesystem::remove(folder / "offer_starter.png");
    Load("https://cdn.test/pictures/offer_starter");
    EXPECT_EQ(far.Requests().size(), 1u) << "memory needs no file";

    Load("https://cdn.test/pictures/offer_starter");
    Restart();
    Load("https://cdn.test/pictures/offer_starter");
    EXPECT_EQ(far.Requests().size(), 2u) << "the copy was gone: fetched again";
    Restart();
    Load("https://cdn.test/pictures/offer_starter");
    EXPECT_EQ(far.Requests().size(), 2u) << "a later run reads the disk copy";
    // Six loads give six events but two requests: one fetch, three answers from memory, one fetch
    // after the restart and one read from disk.
    EXPECT_EQ(loaded, std::vector<std::string>(6, "offer_starter 512x256"));
    EXPECT_TRUE(failed.empty());
}

TEST_F(TexturesDownloaderTest, TwoLoadsDuringADownloadMakeOneRequestAndOneEvent) {
    // Calls the service directly, because Load would settle the first download before the second
    // request is made.
    service->LoadTexture("https://cdn.test/offer_starter", "", FileType::PNG);
    service->LoadTexture("https://cdn.test/offer_starter", "", FileType::PNG);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "[TexturesDownloaderService] LoadTexture - pending downloading"), 1);
    Settle();
    EXPECT_EQ(far.Requests().size(), 1u);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(TexturesDownloaderTest, ACopyThatIsNoPictureIsDeletedAndFetchedAgain) {
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the half picture is complete on
    // disk before the load looks for it.
    std::ofstream(folder / "offer_starter.png", std::ios::binary) << far.body.substr(0, far.body.size() / 2);
    Load("https://cdn.test/offer_starter");
    EXPECT_EQ(far.Requests().size(), 1u) << "the cut copy was not handed out";
    EXPECT_EQ(loaded, std::vector<std::string>{"offer_starter 512x256"});
    // The unreadable copy is logged as an error, yet the load as a whole succeeds and no failed
    // event is expected for it.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[TexturesDownloaderService] TryLoadFromDisk error="), 1);
    std::ifstream copy(folder / "offer_starter.png", std::ios::binary);
    // Compares the bytes: the file on disk is the downloaded body as it came, not a picture
    // encoded again.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), far.body) << "replaced by the good copy";
}

TEST_F(TexturesDownloaderTest, AFailedDownloadCachesNothingAndTheNextLoadTriesAgain) {
    // Two ways to fail: a refusing status, and a good status whose body cannot be read as a
    // picture. The second shows that the body is checked before it is kept in memory or on disk.
    for (const auto& [status, body] : {std::pair<long, std::string>{404, ""}, {200, "not a picture"}}) {
        far.status = status;
        far.body = body;
        Load("https://cdn.test/banner");
        EXPECT_EQ(failed, std::vector<std::string>{"banner"}) << status;
        EXPECT_FALSE(service->IsCached("banner"));
        EXPECT_FALSE(std::filesystem::exists(folder / "banner.png"));
        // Emptied so that the next round sees its own failure alone.
        failed.clear();
    }
    far.status = 200;
    far.body = ShippedPicture();
    // The body is still the shipped PNG, asked for as JPG. The type sets the extension of the
    // address and of the file, and the picture loads all the same.
    Load("https://cdn.test/banner", "", FileType::JPG);
    EXPECT_EQ(far.Requests().back(), "https://cdn.test/banner.jpg");
    EXPECT_EQ(loaded, std::vector<std::string>{"banner 512x256"});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "banner.jpg"));
}

// The name becomes the last part of the test's name, so it has to be unique and made of letters,
// digits or underscores. An empty fileName means the name comes from the path.
struct RefusedCase {
    std::string name;
    std::string path;
    std::string fileName;
};

// Joins the downloader fixture with the parameter, so the cases run with the same SetUp, far side
// and folder as the tests above.
class RefusedNameTest : public TexturesDownloaderTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedNameTest, IsRefusedWithoutARequestOrAFile) {
    const RefusedCase& c = GetParam();
    Load(c.path, c.fileName);
    EXPECT_TRUE(far.Requests().empty());
    // A refusal is still reported through the failed event, so a caller waiting for the picture
    // gets an answer.
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error, "[TexturesDownloaderService] LoadTexture - refused"), 1);
    // This is where "../escaped" would end up if it were joined to the folder unchecked.
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escaped.png"));
}

// The first case has no last part to take a name from. The next five use a good address, so the
// file name alone is the reason for the refusal; the last three use a scheme that is not on the
// service's list, or none.
INSTANTIATE_TEST_SUITE_P(
    HostileNamesAndAddresses, RefusedNameTest,
    ::testing::Values(RefusedCase{"PathEndingInSlash", "https://cdn.test/pictures/", ""},
                      RefusedCase{"Climbing", "https://cdn.test/x", "../escaped"},
                      RefusedCase{"DotDotInside", "https://cdn.test/x", "a..b"},
                      RefusedCase{"Slash", "https://cdn.test/x", "sub/escaped"},
                      RefusedCase{"Backslash", "https://cdn.test/x", "..\\escaped"},
                      RefusedCase{"Absolute", "https://cdn.test/x", "/tmp/escaped"},
                      RefusedCase{"FileScheme", "file:///etc/passwd", ""},
                      RefusedCase{"FtpScheme", "ftp://cdn.test/x", ""},
                      RefusedCase{"NoScheme", "cdn.test/x", ""}),
    [](const ::testing::TestParamInfo<RefusedCase>& testCase) { return testCase.param.name; });

TEST_F(TexturesDownloaderTest, TheTitlesOwnAddressIsFetched) {
    Load("playfab-local://LOCAL/pictures/offer_starter");
    // The address keeps its own scheme and gets the extension like the others; it is not rewritten
    // to https.
    EXPECT_EQ(far.Requests(), std::vector<std::string>{"playfab-local://LOCAL/pictures/offer_starter.png"});
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(TexturesDownloaderTest, ADownloadStoppedByDeinitializeDoesNotKeepItsNamePending) {
    service->LoadTexture("https://cdn.test/offer_starter", "", FileType::PNG);
    // No frame has run since the load began, so the download is still open when the service is
    // stopped.
    ASSERT_TRUE(service->IsDownloading("offer_starter"));
    service->Deinitialize();
    EXPECT_FALSE(service->IsDownloading("offer_starter"));
    // The same object is started again and the subscription made in Restart still holds, so the
    // event of the second load arrives in the list.
    service->Initialize();
    Load("https://cdn.test/offer_starter");
    // One entry means that the stopped download raised no event of its own later on.
    EXPECT_EQ(loaded, std::vector<std::string>{"offer_starter 512x256"}) << "the name loads again";
}

}  // namespace
}  // namespace PicturesTests
