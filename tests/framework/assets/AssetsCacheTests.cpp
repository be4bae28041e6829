/*
 * Checks the asset cache and the small helpers around it: status translation, URL joining, file
 * extensions, start-up cleaning, temporary resources and cache paths. The helper tests call static
 * functions with tables of inputs. The others use the shared fixture, which gives them a service,
 * a server with a hit counter, a log and a folder on disk. Tests of the cleaning write their files
 * before Start, because that is when the service goes through the cache.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetsTestSupport.h"
#include "framework/assets/AssetFileDownloadRequest.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "framework/assets/AssetsUtility.h"
#include "framework/assets/Cache.h"
#include "base/ExceptionTypes.h"
#include "platform/engine/Resources.h"

namespace AssetsTests {
namespace {

using Halvoran::Assets::AssetFileDownloadRequest;
using Halvoran::Assets::AssetsRequestStatusCode;
using Halvoran::Assets::AssetsUtility;
using Halvoran::Assets::Cache;
using Halvoran::Assets::IAssetFileDownloadRequest;
using Halvoran::Assets::ITextureRequest;

// Codes without a translation of their own become the general failure 1, as 2, 3 and 499 do here,
// while 102 is reported as 100.
TEST(AssetsRequestStatusCodeTest, DownloadStatusesTranslate) {
    const std::pair<int, int> cases[] = {{0, 0},     {1, 1},     {2, 1},     {100, 100}, {101, 101}, {102, 100},
                                         {400, 400}, {401, 401}, {500, 500}, {3, 1},     {499, 1}};
    for (const auto& [download, expected] : cases)
        EXPECT_EQ(AssetsRequestStatusCode::AnalyzeFileDownloaderStatusCode(download), expected) << download;
    EXPECT_EQ(AssetsRequestStatusCode::GetMessage(402), "Already downloading the assets resource by another request.");
    // The message is optional: an unknown code has none, rather than an empty text.
    EXPECT_FALSE(AssetsRequestStatusCode::GetMessage(3).has_value());
}

// Slashes at the end of the base and the start of the relative part are dropped and a single one
// is put between them. An empty relative part returns the base as it is, including its final
// slash, and an empty base is an argument error.
TEST(AssetsUtilityTest, CombineUriJoinsWithOneSlash) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"https://cdn.example", "a/b", "https://cdn.example/a/b"},
        {"https://cdn.example///", "//a/b", "https://cdn.example/a/b"},
        {"https://cdn.example/root/", "", "https://cdn.example/root/"},
    };
    for (const auto& [base, relative, expected] : cases) EXPECT_EQ(AssetsUtility::CombineUri(base, relative), expected);
    EXPECT_THROW(AssetsUtility::CombineUri("", "a"), Halvoran::ArgumentException);
}

// The lookup ignores case and whatever follows a semicolon, so "Image/PNG; q=1" gives ".png". Both
// spellings of the JPEG type share ".jpg", and an unknown or empty type gives no extension.
TEST(AssetFileDownloadRequestTest, ResponseTypesGiveExtensions) {
    const std::pair<const char*, const char*> cases[] = {
        {"video/mp4", ".mp4"},
        {"text/html", ".html"},
        {"image/png", ".png"},
        {"image/gif", ".gif"},
        {"image/jpg", ".jpg"},
        {"image/jpeg", ".jpg"},
        {"Image/PNG; q=1", ".png"},
        {"application/octet-stream", ""},
        {"", ""},
    };
    for (const auto& [type, extension] : cases)
        EXPECT_EQ(AssetFileDownloadRequest::ExtensionForMimeType(type), extension);
}

class AssetsCacheTest : public AssetsFixture {};

// Reads the configuration resource itself instead of the one the fixture builds, and does not
// start the service. A resource or a different default added there has to be matched here.
TEST_F(AssetsCacheTest, TheShippedConfigurationHasNoResourcesYet) {
    Engine::Resources::SetRootFolder({});
    const auto text = Engine::Resources::LoadText("Core/config");
    // The text is dereferenced below, so a missing resource must end the test at this point.
    ASSERT_TRUE(text);
    const auto config = std::make_shared<Halvoran::Config::Config>(
        *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(*text));
    const auto node = config->GetDeserializedPropertyTree<Halvoran::Assets::AssetsConfigNode>(
        Halvoran::Assets::AssetsConfigNode::ConfigKey);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->timeout, 60000);
    EXPECT_EQ(node->temporaryResourcesRetention, 7);
    EXPECT_TRUE(node->resources.empty());
}

// Of the four entries, "old/pack/x" and the "xl" variant are not configured. The first goes
// together with both of its folders, while "skins" stays because "hd" is still in it.
TEST_F(AssetsCacheTest, StartUpRemovesUnconfiguredFilesAndTheirEmptyFolders) {
    WriteCacheEntry("AssetBundles/old/pack/x", "stale", 1);
    WriteCacheEntry("AssetBundles/skins/hd", "kept", 1, ".png");
    // The extension belongs to the data file only: the entry consists of "xl.png" and "xl.meta",
    // and both have to go.
    WriteCacheEntry("AssetBundles/skins/xl", "stale", 1, ".png");
    WriteCacheEntry("AssetBundles/arena", "kept", 1);
    Start();
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/old")));
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/skins/xl.png")));
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/skins/xl.meta")));
    EXPECT_TRUE(std::filesystem::exists(Persistent("AssetBundles/skins/hd.png")));
    EXPECT_TRUE(std::filesystem::exists(Persistent("AssetBundles/arena")));
    EXPECT_EQ(log.Count("Removed undefined assets resource from the cache: AssetBundles/old/pack/x"), 1);
    EXPECT_EQ(log.Count("Removed undefined assets resource from the cache: AssetBundles/skins/xl.png"), 1);
    // The shorter text matches both messages above, so a total of 2 shows that side files get no
    // message and nothing else was removed.
    EXPECT_EQ(log.Count("Removed undefined assets resource from the cache"), 2);
}

TEST_F(AssetsCacheTest, StartUpRemovesTemporaryFilesUnusedForTheRetentionPeriod) {
    WriteCacheEntry("Temp/old_1", "old", 1, ".png");
    WriteCacheEntry("Temp/recent_2", "recent", 1);
    // The ages 8 and 6 lie on either side of the retention of 7 passed to Start. Only the data
    // files are aged, so their time decides, and the side file follows its data file.
    AgeFile(Persistent("Temp/old_1.png"), 8);
    AgeFile(Persistent("Temp/recent_2"), 6);
    Start(Resources(), server.Url("/"), "\"temporaryResourcesRetention\": 7");
    EXPECT_FALSE(std::filesystem::exists(Persistent("Temp/old_1.png")));
    EXPECT_FALSE(std::filesystem::exists(Persistent("Temp/old_1.meta")));
    EXPECT_TRUE(std::filesystem::exists(Persistent("Temp/recent_2")));
    EXPECT_TRUE(std::filesystem::exists(Persistent("Temp")));
    EXPECT_EQ(log.Count("Removed unused assets temporary file from the cache: Temp/old_1.png"), 1);
}

// Takes one temporary image through its life: absent, downloaded, served from the cache, replaced
// by a newer version and deleted. The hit counter tells a cached answer from a download.
TEST_F(AssetsCacheTest, ATemporaryImageIsStoredUnderItsTypeAndReusedFromTheCache) {
    Start();
    const std::string url = server.Url("/images/icon.png?size=small");
    const std::string base = Cache::GetTemporaryBasePathForUrl(url);
    // The readable part of the name comes from the URL's file name, without its extension or
    // query.
    EXPECT_EQ(base.rfind("Temp/icon_", 0), 0u);
    EXPECT_FALSE(service->GetCachedTemporaryResourcePath(url));
    EXPECT_FALSE(service->IsTemporaryResourceUpToDate(url, 1));

    auto request = service->LoadTemporaryTexture(url, 1);
    ASSERT_TRUE(WaitFor(request));
    ASSERT_TRUE(request->IsSuccessful());
    // The data file's extension is not part of the base path, while the side file is the base path
    // plus ".meta".
    EXPECT_TRUE(std::filesystem::exists(Persistent(base + ".png")));
    EXPECT_TRUE(std::filesystem::exists(Persistent(base + ".meta")));
    EXPECT_EQ(service->GetCachedTemporaryResourcePath(url), Persistent(base + ".png").string());
    EXPECT_TRUE(service->IsTemporaryResourceUpToDate(url, 1));
    // The stored version is 1, so a caller that requires 2 must be told the copy is outdated.
    EXPECT_FALSE(service->IsTemporaryResourceUpToDate(url, 2));

    auto cached = service->LoadTemporaryTexture(url, 1);
    // A cached texture is finished when the call returns, without a frame in between, and the
    // counter stays at 1.
    ASSERT_TRUE(cached->IsDone());
    EXPECT_TRUE(cached->IsSuccessful());
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(log.Count("Will load resource '" + url + "' from local cache under path '" + base + ".png'."), 1);

    // A newer version replaces the entry under the same names.
    auto newer = service->LoadTemporaryTexture(url, 2);
    ASSERT_TRUE(WaitFor(newer));
    EXPECT_TRUE(newer->IsSuccessful());
    EXPECT_EQ(hits.load(), 2);
    EXPECT_TRUE(service->IsTemporaryResourceUpToDate(url, 2));

    service->DeleteTemporaryResource(url);
    EXPECT_FALSE(std::filesystem::exists(Persistent(base + ".png")));
    EXPECT_FALSE(std::filesystem::exists(Persistent(base + ".meta")));
    // Deleting a resource leaves the folder in place even when it has become empty, unlike the
    // cleaning at start-up.
    EXPECT_TRUE(std::filesystem::exists(Persistent("Temp")));
}

// Covers the two ends of a download without loading: a refused URL, and a stored file that a later
// load picks up.
TEST_F(AssetsCacheTest, DownloadingTemporaryResources) {
    Start();
    std::vector<float> progress;
    std::shared_ptr<IAssetFileDownloadRequest> succeeded;
    bool failedWithNone = false;
    // With an empty URL there is no request to hand over, so the failure callback gets null. It
    // runs within the call, after or before a single progress value of 1; progress 1 therefore
    // means finished, not successful.
    service->DownloadTemporaryResource(
        "", 1, [&](float p) { progress.push_back(p); }, {},
        [&](const std::shared_ptr<IAssetFileDownloadRequest>& r) { failedWithNone = !r; });
    EXPECT_TRUE(failedWithNone);
    EXPECT_EQ(progress, std::vector<float>{1.0f});
    EXPECT_EQ(log.Count(Engine::LogType::Error, "Invalid url ``."), 1);

    const std::string url = server.Url("/bundles/arena");
    service->DownloadTemporaryResource(url, 1, {},
                                       [&](const std::shared_ptr<IAssetFileDownloadRequest>& r) { succeeded = r; }, {});
    // The failure callback was left empty, so a failed download would show up here as a wait that
    // is never satisfied.
    ASSERT_TRUE(WebTests::RunFramesUntil([&] { return succeeded != nullptr; }));
    EXPECT_TRUE(succeeded->IsSuccessful());
    EXPECT_EQ(succeeded->StatusCode(), AssetsRequestStatusCode::Success);
    EXPECT_EQ(ReadText(succeeded->DownloadedFileLocation()), arenaBundle);

    auto bundle = service->LoadTemporaryBundle(url, 1);
    ASSERT_TRUE(WaitFor(bundle));
    EXPECT_TRUE(bundle->IsSuccessful());
    // The bundle was asked for with the same URL and version, so it is read from the downloaded
    // file and the server sees no second request.
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(AssetsCacheTest, AnUnreadableSideFileCountsAsOutdated) {
    // The data file is a proper image, which leaves the broken side file as the one reason for the
    // answer. Both files are written directly, since the test needs a side file that does not
    // parse.
    WriteBytes(Persistent("AssetBundles/icon"), AsText(PngBytes()));
    WriteBytes(Persistent("AssetBundles/icon.meta"), "{broken");
    Start();
    EXPECT_FALSE(service->IsResourceUpToDate("icon"));
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Checking version of file AssetBundles/icon, but it does not exist!"),
              1);

    // Without a side file the data file counts as absent.
    WriteBytes(Persistent("AssetBundles/arena"), arenaBundle);
    EXPECT_FALSE(service->IsResourceUpToDate("arena"));
}

// Paths are built from configured identifiers and from URLs, and neither kind may lead out of the
// cache folder.
TEST_F(AssetsCacheTest, CachePathsStayInsideTheCache) {
    Halvoran::Assets::AssetsResource resource;
    resource.identifier = "skins";
    Halvoran::Assets::AssetsResourceVariant variant;
    variant.identifier = "hd";
    EXPECT_EQ(Cache::GetVariantCachePath(resource, variant), "AssetBundles/skins/hd");
    // Leading slashes are dropped, so the path is taken as relative to the cache and not as an
    // absolute one.
    EXPECT_EQ(Cache::GetFilePathInCache("//bundles/a"), "AssetBundles/bundles/a");
    // The second path enters "a" but then climbs two levels, which ends above the cache; the third
    // names a drive.
    for (const char* path : {"../a", "a/../../b", "C:/x"})
        EXPECT_THROW(Cache::GetFilePathInCache(path), Halvoran::ArgumentException);
    // Identifiers are checked too: "skins/../../escape" would climb out of both "skins" and
    // "AssetBundles".
    variant.identifier = "../../escape";
    EXPECT_THROW(Cache::GetVariantCachePath(resource, variant), Halvoran::ArgumentException);
    // With both identifiers empty there is no name left for a file, which is refused as well.
    resource.identifier = "";
    variant.identifier = "";
    EXPECT_THROW(Cache::GetVariantCachePath(resource, variant), Halvoran::ArgumentException);
    // Names taken from URLs are sanitized, and equal URLs give equal names.
    EXPECT_EQ(Cache::GetTemporaryBasePathForUrl("https://x/..%2F..%2Fa.png"),
              Cache::GetTemporaryBasePathForUrl("https://x/..%2F..%2Fa.png"));
    // "Temp/" fills positions 0 to 4, so a search from 5 covers the file name alone. Finding no
    // slash there means the file lies directly in "Temp".
    EXPECT_EQ(Cache::GetTemporaryBasePathForUrl("https://x/..%2F..%2Fa.png").find('/', 5), std::string::npos);
}

}  // namespace
}  // namespace AssetsTests
