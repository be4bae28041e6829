/*
 * Starts the local catalogue server and talks to it over HTTP, checking the status codes, bodies
 * and counters it reports. Tests get a running server from Started and a client from ClientOf,
 * then script replies on the server object and read back what it recorded. Scripted replies are
 * used up in order, one per request, so the sequence of requests inside a test matters. The server
 * object must outlive its clients and fetching threads, since they reach it by reference.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "framework/web/LoopbackServer.h"
#include "tools/crosspromo_server/CrossPromoCatalogueServer.h"

namespace CatalogueServerTests {
namespace {

using namespace CrossPromoLocal;

std::unique_ptr<CatalogueServer> Started() {
    auto server = std::make_unique<CatalogueServer>(Catalogue::Load(Catalogue::DefaultFolder()));
    EXPECT_TRUE(server->Start());
    return server;
}

// Cuts the last character off the base address, because the client takes scheme, host and port,
// and the paths given to it bring their own leading slash.
httplib::Client ClientOf(const CatalogueServer& server) {
    const std::string base = server.BaseUrl();
    return httplib::Client(base.substr(0, base.size() - 1));
}

TEST(CatalogueServerTest, CatalogueHoldsThreeAppsOneInstalledWithAllTheirFiles) {
    const Catalogue catalogue = Catalogue::Load(Catalogue::DefaultFolder());
    ASSERT_EQ(catalogue.apps.size(), 3u);
    EXPECT_EQ(catalogue.InstalledApps(), std::vector<std::string>{"com.tarvosk.gardenmerge"});
    // The server loads the catalogue again for itself, so the loop compares what is listed on disk
    // with what is actually served.
    auto server = Started();
    auto client = ClientOf(*server);
    for (const auto& app : catalogue.apps) {
        for (const std::string file : {"host.html", "clip.mp4", "banner_320x50.png", "banner_728x90.png"}) {
            const auto reply = client.Get("/assets/" + app.folder + "/" + file);
            ASSERT_TRUE(reply) << file;
            EXPECT_EQ(reply->status, 200) << app.folder << "/" << file;
            EXPECT_FALSE(reply->body.empty());
        }
    }
    EXPECT_EQ(client.Get("/banner.html")->status, 200);
    // The loop fetched this clip exactly once, so the count is 1; another request for it above
    // this line would change the number. The key is the path below the assets prefix.
    EXPECT_EQ(server->AssetRequestCounts().at("skyrunner/clip.mp4"), 1);
}

TEST(CatalogueServerTest, QueueAnswersTheAskedUnitsForTheAskingApp) {
    auto server = Started();
    auto client = ClientOf(*server);
    const auto reply = client.Post(
        "/api/queue", R"({"app_id":"com.halvoran.bowling","ad_units":["banner","rewarded"]})", "application/json");
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->status, 200);
    const auto body = nlohmann::json::parse(reply->body);
    EXPECT_EQ(body["app"], "com.halvoran.bowling");
    EXPECT_EQ(body["ad_units"].size(), 2u);
    // The indexes rely on the order of the ads in the answer: harborpuzzle is first and
    // gardenmerge third.
    EXPECT_EQ(body["ad_units"]["rewarded"][0]["assets"]["html"], server->AssetUrl("harborpuzzle/host.html"));
    EXPECT_EQ(body["ad_units"]["banner"][2]["assets"]["ipad"], server->AssetUrl("gardenmerge/banner_728x90.png"));
    EXPECT_EQ(body["ad_units"]["banner"][1]["impression_url"], "");

    // The two scripted replies serve the next two requests, 204 and then 500. The third request
    // finds the script used up, so its malformed body is judged on its own and gives 400.
    server->ScriptQueue({QueueReply::NoContent, QueueReply::ServerError});
    EXPECT_EQ(client.Post("/api/queue", "{}", "application/json")->status, 204);
    EXPECT_EQ(client.Post("/api/queue", "{}", "application/json")->status, 500);
    EXPECT_EQ(client.Post("/api/queue", "not json", "application/json")->status, 400);
    // One valid request, two scripted ones and the malformed one make four: a body is recorded
    // even when the answer is an error.
    EXPECT_EQ(server->QueueBodies().size(), 4u);
}

TEST(CatalogueServerTest, NoRequestReachesAFileOutsideTheCatalogue) {
    auto server = Started();
    auto client = ClientOf(*server);
    // The spellings cover plain dots, percent-encoded dots and slashes, an empty segment before an
    // absolute path, and a single dot. The expected answer is a plain 404, and the check on the
    // reply itself tells that apart from a dropped connection.
    for (const std::string path :
         {"/assets/../catalogue.json", "/assets/harborpuzzle/../../catalogue.json", "/assets/%2e%2e/catalogue.json",
          "/assets//etc/passwd", "/assets/./banner.html", "/assets/harborpuzzle/..%2f..%2fcatalogue.json"}) {
        const auto reply = client.Get(path);
        ASSERT_TRUE(reply) << path;
        EXPECT_EQ(reply->status, 404) << path;
    }
}

TEST(CatalogueServerTest, AssetsFailAsScriptedAndHeldOnesAreCounted) {
    auto server = Started();
    // With a count of 2, the first two requests give 500 and the third gives 200.
    server->FailAsset("harborpuzzle/clip.mp4", 2);
    auto client = ClientOf(*server);
    EXPECT_EQ(client.Get("/assets/harborpuzzle/clip.mp4")->status, 500);
    EXPECT_EQ(client.Get("/assets/harborpuzzle/clip.mp4")->status, 500);
    EXPECT_EQ(client.Get("/assets/harborpuzzle/clip.mp4")->status, 200);

    server->HoldAssets(true);
    std::atomic<int> answered{0};
    std::vector<std::thread> fetches;
    for (const std::string file : {"host.html", "banner_320x50.png"})
        fetches.emplace_back([&, file] {
            // Each thread has its own client so that both requests can be open at once. The file
            // name is captured by value because the loop variable is gone before the thread may
            // read it; server and counter are captured by reference and outlive the joins below.
            auto own = ClientOf(*server);
            if (own.Get("/assets/skyrunner/" + file)) ++answered;
        });
    // Waits until both requests are at the server. Without this, the zero below would also hold
    // simply because nothing had been sent yet.
    EXPECT_TRUE(WebTests::PumpUntil([&] { return server->AssetsInFlight() == 2; }));
    EXPECT_EQ(answered.load(), 0);
    // Must come before the joins, which would otherwise wait for replies that are still held.
    server->HoldAssets(false);
    for (auto& fetch : fetches) fetch.join();
    EXPECT_EQ(answered.load(), 2);
    // The peak stays at 2 after the release; the three requests at the top ran one after another
    // and do not raise it.
    EXPECT_EQ(server->MaxAssetsInFlight(), 2);
}

TEST(CatalogueServerTest, TrackingAddressesAnswerAsScripted) {
    auto server = Started();
    auto client = ClientOf(*server);
    // The client does not follow redirects by default, so the 302 with its Location header and
    // then the 301 are visible here.
    server->ScriptClicks({TrackingReply::RedirectToStore, TrackingReply::MovedPermanently});
    const auto found = client.Get("/click/com.tarvosk.harborpuzzle");
    EXPECT_EQ(found->status, 302);
    EXPECT_EQ(found->get_header_value("Location"), CatalogueServer::StorePageUrl("com.tarvosk.harborpuzzle"));
    EXPECT_EQ(client.Get("/click/com.tarvosk.harborpuzzle")->status, 301);
    // One scripted error, then the default 200 for a known app and 404 for an unknown one. Failed
    // requests are recorded too, hence the count of 3 below.
    server->ScriptImpressions({TrackingReply::ServerError});
    EXPECT_EQ(client.Get("/impression/com.tarvosk.harborpuzzle")->status, 500);
    EXPECT_EQ(client.Get("/impression/com.tarvosk.harborpuzzle")->status, 200);
    EXPECT_EQ(client.Get("/impression/com.example.unknown")->status, 404);
    EXPECT_EQ(server->Requests("/impression/").size(), 3u);
}

}  // namespace
}  // namespace CatalogueServerTests
