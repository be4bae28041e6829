/*
 * Checks the path of remote bundles from a content server through the catalogue and the cache
 * folder to a loaded scene or font. The fixture's helpers start an operation and run frames until
 * it ends, since operations progress with the player loop. Tests add bundles to the server, make
 * it stall or fail, and compare sizes, states and cached files. The last test leaves the server
 * aside and compares the shipped catalogue with the files beside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetBundle.h"
#include "platform/engine/DownloadableBundles.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"
#include "support/BundleContentServer.h"
#include "support/LogCapture.h"

namespace {

using Engine::BundleOperationStatus;
using Engine::DownloadableBundles;

using TestSupport::BundleContentServer;
using TestSupport::RunFramesUntil;

class DownloadableBundlesTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::PlayerLoop::Reset(); }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // Takes the expected size from the file the server offers, so no test has to hard-code a byte
    // count.
    std::int64_t BytesOf(const std::string& file) const {
        return static_cast<std::int64_t>(std::filesystem::file_size(content.Folder() / file));
    }

    // Runs a size check to its end and returns its result, which is 0 for a failed check. It also
    // holds the operation to its contract: running at first, then completed exactly once with the
    // expected status.
    std::int64_t SizeOf(const std::string& key, BundleOperationStatus expected = BundleOperationStatus::Succeeded) {
        auto size = DownloadableBundles::GetDownloadSize(key);
        int completions = 0;
        size->Completed().Add([&](Engine::BundleSizeOperation&) { ++completions; });
        EXPECT_EQ(size->Status(), BundleOperationStatus::Running);
        EXPECT_TRUE(RunFramesUntil([&] { return completions > 0; }));
        // Two further frames give a wrongly repeated completion the chance to show up in the
        // count.
        Engine::PlayerLoop::RunFrames(2);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(size->Status(), expected) << size->Error();
        return size->Result();
    }

    // Returns the final status and leaves judging it to the caller, so failing downloads can use
    // it as well. The status is read before the operation is released.
    BundleOperationStatus Download(const std::string& key) {
        auto download = DownloadableBundles::DownloadDependencies(key);
        EXPECT_TRUE(RunFramesUntil([&] { return download->Status() != BundleOperationStatus::Running; }));
        const BundleOperationStatus status = download->Status();
        download->Release();
        return status;
    }

    BundleContentServer content;
    TestSupport::LogCapture log;
};

TEST_F(DownloadableBundlesTest, SizeIsTheBytesNotCachedAndNoneOnceDownloaded) {
    content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText("Lane"));
    const auto bytes = BytesOf("arena3.bundle");
    EXPECT_EQ(SizeOf("Arena3"), bytes);
    EXPECT_EQ(Download("Arena3"), BundleOperationStatus::Succeeded);
    // The cached file keeps the bundle's name from the catalogue.
    EXPECT_TRUE(std::filesystem::exists(DownloadableBundles::CacheFolder() / "arena3.bundle"));
    EXPECT_EQ(SizeOf("Arena3"), 0);
}

TEST_F(DownloadableBundlesTest, ALabelCoversEachOfItsBundlesOnce) {
    content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText("Lane"), {"Arenas"});
    content.AddBundle("Arena4", "arena4.bundle", "Scenes/Arena4", BundleContentServer::SceneText("Other lane"), {"Arenas"});
    const auto bytes = BytesOf("arena3.bundle") + BytesOf("arena4.bundle");
    EXPECT_EQ(SizeOf("Arenas"), bytes);
    EXPECT_EQ(Download("Arena4"), BundleOperationStatus::Succeeded);
    // One of the two labelled bundles is cached now, so the label's size shrinks by exactly that
    // bundle's bytes.
    EXPECT_EQ(SizeOf("Arenas"), bytes - BytesOf("arena4.bundle"));
}

TEST_F(DownloadableBundlesTest, ProgressIsTheFractionFetchedUntilTheTransferEnds) {
    // The 4000-character name makes the file large enough for a part of it to arrive before the
    // rest.
    content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText(std::string(4000, 'x')));
    // The stall holds the transfer midway, so the fraction can be observed between 0 and 1.
    // Without it the download could finish before the checks run.
    content.Stall("arena3.bundle");
    auto download = DownloadableBundles::DownloadDependencies("Arena3");
    ASSERT_TRUE(RunFramesUntil([&] { return download->DownloadedFraction() > 0.0f; }));
    EXPECT_LT(download->DownloadedFraction(), 1.0f);
    EXPECT_EQ(download->Status(), BundleOperationStatus::Running);
    // Half a bundle in the cache is no bundle.
    EXPECT_FALSE(std::filesystem::exists(DownloadableBundles::CacheFolder() / "arena3.bundle"));
    content.Release();
    ASSERT_TRUE(RunFramesUntil([&] { return download->Status() != BundleOperationStatus::Running; }));
    EXPECT_EQ(download->Status(), BundleOperationStatus::Succeeded);
    EXPECT_FLOAT_EQ(download->DownloadedFraction(), 1.0f);
}

// The server fails a single request, so the same key goes through three stages: a failed download,
// a size check that still finds bytes to fetch, and a second download that empties the size.
TEST_F(DownloadableBundlesTest, AFailedDownloadCachesNothingAndTheNextTrySucceeds) {
    content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText("Lane"));
    content.Fail("arena3.bundle", 1);
    auto download = DownloadableBundles::DownloadDependencies("Arena3");
    ASSERT_TRUE(RunFramesUntil([&] { return download->Status() != BundleOperationStatus::Running; }));
    EXPECT_EQ(download->Status(), BundleOperationStatus::Failed);
    EXPECT_NE(download->Error().find("503"), std::string::npos) << download->Error();
    // A size above 0 shows that the failed attempt left nothing that counts as cached.
    EXPECT_GT(SizeOf("Arena3"), 0);
    EXPECT_EQ(Download("Arena3"), BundleOperationStatus::Succeeded);
    EXPECT_EQ(SizeOf("Arena3"), 0);
}

TEST_F(DownloadableBundlesTest, SizeChecksFailWithoutACatalogueOrTheKey) {
    content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText("Lane"));
    EXPECT_EQ(SizeOf("Arena9", BundleOperationStatus::Failed), 0);
    // The check just before already read the catalogue, yet this one fails when the catalogue
    // request does, so each check depends on a fresh fetch. The failure is used up here, and the
    // last download fails because of its unknown key.
    content.Fail("catalog.json", 1);
    EXPECT_EQ(SizeOf("Arena3", BundleOperationStatus::Failed), 0);
    EXPECT_EQ(Download("Arena9"), BundleOperationStatus::Failed);
}

TEST_F(DownloadableBundlesTest, ACatalogueThatNamesAPathIsRefused) {
    // The name would lead out of the cache folder if it were joined to it. The download must
    // therefore fail on the name itself, which the error text confirms.
    content.AddEntry({{"key", "Escape"}, {"bundle", "../outside.bundle"}, {"bytes", 1}, {"asset", "x"}});
    auto download = DownloadableBundles::DownloadDependencies("Escape");
    ASSERT_TRUE(RunFramesUntil([&] { return download->Status() != BundleOperationStatus::Running; }));
    EXPECT_EQ(download->Status(), BundleOperationStatus::Failed);
    EXPECT_NE(download->Error().find("not a plain file name"), std::string::npos);
}

TEST_F(DownloadableBundlesTest, ASceneLoadByKeyFetchesAMissingBundleFirst) {
    content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText("Remote lane"));
    Engine::SceneManager::CreateScene("Main");
    // Nothing was downloaded beforehand, so the load has to fetch the bundle itself, and it leaves
    // the file in the cache as a download would.
    auto load = DownloadableBundles::LoadSceneAsync("Arena3");
    ASSERT_TRUE(RunFramesUntil([&] { return load->IsDone(); }));
    ASSERT_TRUE(load->Succeeded()) << load->Error();
    EXPECT_TRUE(std::filesystem::exists(DownloadableBundles::CacheFolder() / "arena3.bundle"));
    Engine::Scene* scene = Engine::SceneManager::GetSceneByName("Arena3");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(Engine::GameObject::Find("Remote lane"));
}

TEST_F(DownloadableBundlesTest, AFontLoadsByKeyWithItsGlyphs) {
    // The glyph range 12352 to 12543 is U+3040 to U+30FF. It contains U+3042, and the letter A at
    // 65 lies outside it.
    content.AddBundle("Font_JP", "font_jp.bundle", "Fonts/NotoJP", R"({"name": "NotoJP", "glyphs": [[12352, 12543]]})");
    auto load = DownloadableBundles::LoadFontAsync("Font_JP");
    ASSERT_TRUE(RunFramesUntil([&] { return load->IsDone(); }));
    ASSERT_TRUE(load->Succeeded()) << load->Error();
    ASSERT_TRUE(load->LoadedFont());
    EXPECT_TRUE(load->LoadedFont()->HasCharacter(U'\u3042'));
    EXPECT_FALSE(load->LoadedFont()->HasCharacter(U'A'));
}

TEST_F(DownloadableBundlesTest, ALoadOfAnUnknownKeyEndsUnsuccessfulWithAnErrorLine) {
    content.AddBundle("Arena3", "arena3.bundle", "Scenes/Arena3", BundleContentServer::SceneText("Lane"));
    auto load = DownloadableBundles::LoadSceneAsync("Arena9");
    // A failed load still reports that it is done, so waiting for the end is not enough and
    // success has to be asked for separately.
    ASSERT_TRUE(RunFramesUntil([&] { return load->IsDone(); }));
    EXPECT_FALSE(load->Succeeded());
    EXPECT_TRUE(log.Contains("Bundle load of 'Arena9' failed"));
}

// The shipped content: every catalogue entry names a bundle beside it with the listed size and
// the listed asset, so a size check of a fresh install asks exactly the bytes a download fetches.
TEST(ShippedRemoteContent, CatalogueSizesAndAssetsMatchTheBundles) {
    DownloadableBundles::SetContentLocation({});
    const std::filesystem::path location = DownloadableBundles::ContentLocation();
    const auto shipped = nlohmann::json::parse(TestSupport::ReadWholeFile(location / "catalog.json"));
    // An empty catalogue would let the loop below pass without having checked anything.
    ASSERT_FALSE(shipped["entries"].empty());
    for (const auto& entry : shipped["entries"]) {
        const std::filesystem::path file = location / entry["bundle"].get<std::string>();
        EXPECT_EQ(std::filesystem::file_size(file), entry["bytes"].get<std::uint64_t>()) << file;
        const auto bundle = Engine::AssetBundle::LoadFromFile(file.string());
        ASSERT_TRUE(bundle) << file;
        EXPECT_TRUE(bundle->Contains(entry["asset"].get<std::string>())) << file;
        // Unloading here keeps a bundle from staying loaded while the next entries are read.
        bundle->Unload();
    }
}

}  // namespace
