/*
 * Gives asset service tests a complete environment: a temporary folder as the runtime's root, a
 * frame host, and a loopback HTTP server whose handlers count the requests they receive in hits.
 * SetUp gets all of this running but leaves service empty. A test calls Start, which wraps a
 * resource list in JSON configuration and hands it to a new AssetsService. Cache entries and aged
 * files can be put on disk before that call, and WaitFor then runs frames until a request is done.
 * TearDown lets go of the service before it stops the server and resets the player loop.
 */
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/assets/AssetsService.h"
#include "framework/assets/AssetsTypes.h"
#include "framework/config/Config.h"
#include "framework/config/ConfigTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/InitializationTypes.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/Application.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/web/LoopbackServer.h"
#include "framework/web/WebTypes.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/AssetBundle.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace AssetsTests {

using Bytes = std::vector<std::uint8_t>;

// Encoded 3x2 images (ImageBytes.cpp).
Bytes PngBytes();
Bytes JpegBytes();

// Binary mode keeps bundle bytes unchanged. A file that can't be opened gives an empty string, not
// an error, so a wrong path shows up only in a later comparison.
inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The parent folders are created first because ofstream doesn't create them. The stream is a
// temporary, so it is flushed and closed before the function returns and the content can be read
// back at once.
inline void WriteBytes(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// Built from the iterator range, so zero bytes inside an image are kept.
inline std::string AsText(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// Sets the file's last access to that many days ago.
inline void AgeFile(const std::filesystem::path& path, int days) {
    // utimensat takes the access time first and the modification time second. UTIME_OMIT leaves
    // the modification time as it is, and its tv_sec is then ignored. With days = 3 the access
    // time moves back 3 * 24 * 3600 = 259200 seconds.
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= static_cast<time_t>(days) * 24 * 3600;
    times[1].tv_nsec = UTIME_OMIT;
    // A failed ASSERT leaves only this function; the calling test is marked as failed but runs on.
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// A fresh application folder, a frame host and a loopback asset server with:
//   /images/icon.png (image/png), /images/photo (image/jpeg), /bundles/arena (a bundle named
//   "arena_01"), /slow/arena2 (a bundle named "arena_02", sent once released), /stall (never
//   answers until released), /status/404.
class AssetsFixture : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The types go into one registry that the tests
    // share, so there is no need to repeat this in SetUp.
    static void SetUpTestSuite() {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Config::RegisterConfigTypes(registry);
        Halvoran::Initialization::RegisterInitializationTypes(registry);
        Halvoran::Web::RegisterWebTypes(registry);
        Halvoran::Assets::RegisterAssetsTypes(registry);
    }

    void SetUp() override {
        // The loop's state is static and outlives a test, so it is reset here as well as in
        // TearDown.
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.1);
        // Keep this ahead of CacheRuntimeValues, so that nothing is cached from the root folder of
        // an earlier test.
        Engine::Runtime::SetRootFolder(folder.Path());
        Halvoran::Application::CacheRuntimeValues();
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        host = std::make_shared<Halvoran::Engine::FrameHostService>();
        host->Initialize();

        // Both bundles go through the same file, so the first must be read into arenaBundle before
        // the second write replaces it. The server then answers from the two strings and not from
        // the disk.
        const std::string bundleFile = folder.Path() + "/arena.bundle";
        Engine::AssetBundle::WriteFile(bundleFile, "arena_01", {{"assets/info.txt", "arena one"}});
        arenaBundle = ReadText(bundleFile);
        Engine::AssetBundle::WriteFile(bundleFile, "arena_02", {});
        slowBundle = ReadText(bundleFile);

        // The handlers run on the server's threads, which is why hits is atomic. The bundle
        // strings need no lock because they are filled before Start and only read afterwards.
        auto& http = server.Http();
        http.Get("/images/icon.png", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content(AsText(PngBytes()), "image/png");
        });
        http.Get("/images/photo", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content(AsText(JpegBytes()), "image/jpeg");
        });
        http.Get("/bundles/arena", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.set_content(arenaBundle, "application/octet-stream");
        });
        // The hit is counted before the stall, so a test can see that the request has arrived
        // while its answer is still held back.
        http.Get("/slow/arena2", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            server.Stall();
            response.set_content(slowBundle, "application/octet-stream");
        });
        http.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            // Announces 1000 bytes but delivers 10. The first call has offset 0 and writes them,
            // the next has offset 10 and blocks in Stall. Returning false then ends the transfer
            // early, so the client never gets the full body.
            response.set_content_provider(1000, "application/octet-stream",
                                          [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              if (offset == 0) return sink.write("0123456789", 10);
                                              server.Stall();
                                              return false;
                                          });
        });
        http.Get("/status/404", [this](const httplib::Request&, httplib::Response& response) {
            ++hits;
            response.status = 404;
            response.set_content("no", "text/plain");
        });
        server.Start();
    }

    void TearDown() override {
        // Drops only the fixture's reference; a test that keeps its own copy keeps the service
        // alive. It does nothing when the test never called Start.
        service.reset();
        server.Stop();
        // Callbacks still waiting for the main thread are run here, after the server has stopped
        // and while the host still exists, so they don't spill into the next test.
        Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        Engine::AssetBundle::UnloadAllAssetBundles();
        host.reset();
        Engine::PlayerLoop::Reset();
    }

    // The resources every test can use; more can be given as JSON array items.
    std::string Resources(const std::string& more = {}) const {
        // The text in more has neither brackets nor a leading comma: {"identifier": "x"} is added
        // as , {"identifier": "x"} before the closing bracket. Empty text adds nothing, which
        // avoids a trailing comma. The fixture doesn't create textures/icon.png for "streamed"; a
        // test that needs it has to write it.
        return R"([
            {"identifier": "icon", "defaultVariant": {"serverRelativePath": "images/icon.png"}},
            {"identifier": "photo", "defaultVariant": {"serverRelativePath": "images/photo", "requiredVersion": 2}},
            {"identifier": "arena", "defaultVariant": {"resourceName": "arena_01", "serverRelativePath": "bundles/arena"}},
            {"identifier": "slow", "defaultVariant": {"resourceName": "arena_02", "serverRelativePath": "slow/arena2"}},
            {"identifier": "stalled", "defaultVariant": {"serverRelativePath": "stall"}},
            {"identifier": "missing", "defaultVariant": {"serverRelativePath": "status/404"}},
            {"identifier": "streamed", "defaultVariant": {"streamingAssetsPath": "textures/icon.png",
                "versionInStreamingAssets": 2, "serverRelativePath": "images/icon.png"}},
            {"identifier": "skins", "variants": [
                {"identifier": "hd", "serverRelativePath": "images/icon.png"},
                {"identifier": "sd", "serverRelativePath": "images/photo"}]})" +
               (more.empty() ? std::string() : ", " + more) + "]";
    }

    // A started service over node "CoreAssets" with the server, the resources and the members.
    void Start(const std::string& resources, const std::string& serverUrl, const std::string& members = {}) {
        // The arguments are pasted in unescaped, so they must already be valid JSON. The members
        // land inside "CoreAssets" after the resources: "a": 1 becomes , "a": 1 before the closing
        // braces.
        const std::string json = "{\"CoreAssets\": {\"timeout\": 5000, \"serverConfig\": {\"url\": \"" + serverUrl +
                                 "\"}, \"resources\": " + resources + (members.empty() ? "" : ", " + members) + "}}";
        auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
        // The callback reads deinitializing each time it is asked, so a test can set the flag
        // after the service has started.
        service = std::make_shared<Halvoran::Assets::AssetsService>(Halvoran::Assets::AssetsService::Environment{
            std::make_shared<Halvoran::Config::Config>(*tree), host, [this] { return deinitializing; }});
        service->Initialize();
    }
    void Start() { Start(Resources(), server.Url("/")); }

    // Without an argument the result ends in a separator, because joining an empty path adds one.
    std::filesystem::path Persistent(const std::string& relative = {}) const {
        return std::filesystem::path(Engine::Runtime::PersistentDataPath()) / relative;
    }

    // Writes a cache entry by hand: the data file at base + extension and its side file.
    void WriteCacheEntry(const std::string& base, const std::string& content, std::uint32_t version,
                         const std::string& extension = {}) {
        // The extension brings its own dot. Base "c/x", version 2 and ".png" give the data file
        // c/x.png and the side file c/x.meta, which holds fileVersion 2 and fileExtension ".png".
        WriteBytes(Persistent(base + extension), content);
        WriteBytes(Persistent(base + ".meta"), "{\"fileVersion\":" + std::to_string(version) +
                                                   ",\"mimeType\":\"\",\"fileExtension\":\"" + extension + "\"}");
    }

    // Waits for the end of the request, not for its success; the test has to check the outcome
    // itself.
    template <typename Request>
    bool WaitFor(const std::shared_ptr<Request>& request) {
        return WebTests::RunFramesUntil([&] { return request->IsDone(); });
    }

    // Members are destroyed in reverse order, so the folder outlasts everything that may still use
    // its files.
    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    WebTests::LoopbackServer server;
    std::shared_ptr<Halvoran::Engine::FrameHostService> host;
    std::shared_ptr<Halvoran::Assets::AssetsService> service;
    std::string arenaBundle;
    std::string slowBundle;
    std::atomic<int> hits{0};
    bool deinitializing = false;
};

}  // namespace AssetsTests
