/*
 * Tests how the asset service finds a resource and reports on it: from streaming assets, the
 * cache, memory or the server. Most tests put files in place, call Start and then issue a load,
 * running frames until the request is done when the answer cannot come at once. The server's hit
 * counter and the log show which source was used. Further tests cover cancelling, refused second
 * downloads, deinitialization, variants and configuration errors.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AssetsTestSupport.h"
#include "base/ExceptionTypes.h"
#include "framework/assets/AssetsRequestStatusCode.h"
#include "support/FakeHttpTransfer.h"
#include "support/ManualClock.h"

namespace AssetsTests {
namespace {

using Halvoran::Assets::AssetsRequestStatusCode;
using Halvoran::Assets::IAssetFileDownloadRequest;
using Halvoran::Assets::IBundleRequest;
using Halvoran::Assets::ITextureRequest;

class AssetsServiceTest : public AssetsFixture {};

// The copy in streaming assets is enough by itself: the resource counts as up to date with nothing
// in the cache, and the server is never asked.
TEST_F(AssetsServiceTest, ANewerStreamingCopyLoadsWithoutDownloading) {
    WriteBytes(std::filesystem::path(Engine::Runtime::StreamingAssetsPath()) / "textures/icon.png",
               AsText(PngBytes()));
    Start();
    int finished = 0;
    // The ended callback runs within LoadTexture, before the request has been returned, so it
    // should not rely on the variable that receives the result.
    auto request = service->LoadTexture("streamed", {.ended = [&](ITextureRequest&) { ++finished; }});
    ASSERT_TRUE(request->IsDone());
    EXPECT_TRUE(request->IsSuccessful());
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(request->LoadedTexture());
    EXPECT_EQ(request->LoadedTexture()->Width(), 3);
    // Counted before IsResourceUpToDate is called below, because a version check can log a warning
    // of its own.
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "Resource \"streamed\" version in streaming assets is higher than required."),
              1);
    EXPECT_EQ(log.Count("Loading resource \"streamed\" from streaming assets..."), 1);
    EXPECT_TRUE(service->IsResourceUpToDate("streamed"));
    EXPECT_EQ(hits.load(), 0);
}

// The required version is 2. A cached 1 is too old and is downloaded again, 2 is used as it is,
// and 3 is used with a warning.
TEST_F(AssetsServiceTest, TheCachedVersionDecidesBetweenCacheAndDownload) {
    struct Case {
        std::uint32_t cachedVersion;
        bool downloads;
        bool higherWarning;
    };
    for (const auto c : {Case{1, true, false}, Case{2, false, false}, Case{3, false, true}}) {
        // The rounds share one fixture, so the counter and the log are cleared to keep the
        // expected numbers per round.
        hits = 0;
        log.Clear();
        // The entry has to be on disk before Start, as in a run that finds the cache of an earlier
        // one.
        WriteCacheEntry("AssetBundles/photo", AsText(JpegBytes()), c.cachedVersion);
        Start();
        EXPECT_EQ(service->IsResourceUpToDate("photo"), !c.downloads) << c.cachedVersion;
        auto request = service->LoadTexture("photo");
        ASSERT_TRUE(WaitFor(request));
        EXPECT_TRUE(request->IsSuccessful()) << c.cachedVersion;
        EXPECT_EQ(hits.load(), c.downloads ? 1 : 0) << c.cachedVersion;
        EXPECT_EQ(log.Count("Loading resource \"photo\" from local cache..."), c.downloads ? 0 : 1);
        // Two warnings for version 3: IsResourceUpToDate and LoadTexture each compare the
        // versions.
        EXPECT_EQ(log.Count(Engine::LogType::Warning,
                            "Cached resource 'AssetBundles/photo' version is higher than required."),
                  c.higherWarning ? 2 : 0)
            << c.cachedVersion;
        // Removes what this round cached or downloaded, so the next round sees only the entry it
        // writes itself.
        service->DeleteCachedResource("photo");
        service.reset();
    }
}

// Follows a texture from the first download to its deletion, with a restart in between. The file
// is stored with an extension that is not in the configured name, so later look-ups must still
// connect "icon" with "icon.png".
TEST_F(AssetsServiceTest, ADownloadedTextureIsCachedUnderItsTypeAndStaysCached) {
    Start();
    std::vector<float> progress;
    auto request = service->LoadTexture(
        "icon", {.progressUpdated = [&](ITextureRequest& r) { progress.push_back(r.Progress()); }});
    // No frame has run since the call, so the request is bound to be still downloading here.
    EXPECT_EQ(request->State(), Halvoran::Assets::AssetRequestState::Downloading);
    EXPECT_TRUE(service->IsDownloadingResource("icon"));
    ASSERT_TRUE(WaitFor(request));
    EXPECT_TRUE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::Success);
    EXPECT_EQ(request->State(), Halvoran::Assets::AssetRequestState::Idle);
    EXPECT_FALSE(service->IsDownloadingResource("icon"));
    // back() on an empty vector is undefined, so this check has to stop the test first.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(request->LoadedTexture()->Height(), 2);

    // The file carries its type's extension; the side file keeps the entry's own name.
    EXPECT_TRUE(std::filesystem::exists(Persistent("AssetBundles/icon.png")));
    // Compares the whole text, so a change to the names, order or formatting of the stored fields
    // fails here. The extension recorded in it matches the one on the data file.
    EXPECT_EQ(ReadText(Persistent("AssetBundles/icon.meta")),
              R"({"fileVersion":1,"mimeType":"image/png","fileExtension":".png"})");
    EXPECT_EQ(service->GetCachedResourcePath("icon"), Persistent("AssetBundles/icon.png").string());
    EXPECT_TRUE(service->IsResourceUpToDate("icon"));

    // A new run neither removes it nor downloads it again.
    service.reset();
    Start();
    EXPECT_TRUE(std::filesystem::exists(Persistent("AssetBundles/icon.png")));
    auto again = service->LoadTexture("icon");
    // Finished without a frame, and the counter below is still 1 from the first download.
    ASSERT_TRUE(again->IsDone());
    EXPECT_TRUE(again->IsSuccessful());
    EXPECT_EQ(hits.load(), 1);

    service->DeleteCachedResource("icon");
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/icon.png")));
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/icon.meta")));
    EXPECT_TRUE(std::filesystem::exists(Persistent("AssetBundles")));
}

// Loads one bundle three times, each time from a different source: the server, memory, and the
// cached file after unloading. The counter ends at 1 because only the first load downloads.
TEST_F(AssetsServiceTest, BundlesLoadFromTheServerTheCacheAndMemory) {
    Start();
    int ended = 0;
    std::vector<float> progress;
    auto first = service->LoadBundle(
        "arena", {.ended = [&](IBundleRequest&) { ++ended; },
                  .progressUpdated = [&](IBundleRequest& r) { progress.push_back(r.Progress()); }});
    ASSERT_TRUE(WaitFor(first));
    ASSERT_TRUE(first->IsSuccessful());
    EXPECT_EQ(ended, 1);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0f);
    ASSERT_TRUE(first->Bundle());
    // The bundle's own name differs from the resource identifier "arena", and the message about
    // loading from memory uses the bundle's name.
    EXPECT_EQ(first->Bundle()->Name(), "arena_01");
    EXPECT_EQ(first->Bundle()->LoadAsset("assets/info.txt")->Text(), "arena one");

    // Loaded already: taken from memory at once.
    auto second = service->LoadBundle("arena");
    ASSERT_TRUE(second->IsDone());
    // The same object is shared, not a second copy, so unloading it through one request affects
    // the other.
    EXPECT_EQ(second->Bundle(), first->Bundle());
    EXPECT_EQ(log.Count("Loading asset bundle \"arena_01\" from memory..."), 1);

    // Unloaded: read again from the cache over a frame.
    first->Bundle()->Unload();
    auto third = service->LoadBundle("arena");
    // Unlike a cached texture, a cached bundle is not ready when the call returns, so callers have
    // to wait for it.
    EXPECT_FALSE(third->IsDone());
    EXPECT_EQ(third->State(), Halvoran::Assets::AssetRequestState::Loading);
    ASSERT_TRUE(WaitFor(third));
    EXPECT_TRUE(third->IsSuccessful());
    EXPECT_EQ(hits.load(), 1);
}

TEST_F(AssetsServiceTest, AFileThatIsNoBundleOrNoImageFailsToLoad) {
    // Both entries carry the required version, so the service trusts them enough to read them
    // instead of downloading, and the failure comes from their contents.
    WriteCacheEntry("AssetBundles/arena", "not a bundle", 1);
    WriteCacheEntry("AssetBundles/icon", "not an image", 1);
    Start();
    auto bundle = service->LoadBundle("arena");
    ASSERT_TRUE(WaitFor(bundle));
    EXPECT_FALSE(bundle->IsSuccessful());
    EXPECT_EQ(bundle->StatusCode(), AssetsRequestStatusCode::ResourceLoadFailed);
    EXPECT_EQ(bundle->Error(), "Requested asset bundle cannot be loaded. Make sure it has not been loaded already.");

    auto texture = service->LoadTexture("icon");
    // A texture is decoded during the call, so its failure is known at once, whereas the bundle
    // above needed frames.
    ASSERT_TRUE(texture->IsDone());
    EXPECT_FALSE(texture->IsSuccessful());
    EXPECT_EQ(texture->StatusCode(), AssetsRequestStatusCode::ResourceLoadFailed);
    EXPECT_EQ(texture->Error(), "Requested texture cannot be loaded. Make sure it is encoded as jpg or png.");
    // The text stops before the end of the message, so it matches as a part of the logged line.
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "Asset request finished with an error: \"Requested texture cannot be loaded."),
              1);
}

// A second load does not join the running download but ends at once as a failure. A caller that
// needs the resource has to wait for the first request and then load again.
TEST_F(AssetsServiceTest, ASecondLoadWhileDownloadingFinishesAtOnceWith402) {
    Start();
    auto first = service->LoadBundle("slow");
    auto second = service->LoadBundle("slow");
    ASSERT_TRUE(second->IsDone());
    EXPECT_FALSE(second->IsSuccessful());
    EXPECT_EQ(second->StatusCode(), AssetsRequestStatusCode::AlreadyDownloading);
    EXPECT_EQ(second->Error(),
              "Another request is already downloading the resource variant. Check if any request is downloading the "
              "variant before starting the download. ");
    // The refused request must not take the first one's place as the current download, nor end it.
    EXPECT_EQ(service->GetCurrentDownloadRequest("slow"), first);
    EXPECT_FALSE(first->IsDone());

    // The server holds back its answer for "slow" until this call, which keeps the first download
    // running during the checks above.
    server.Release();
    ASSERT_TRUE(WaitFor(first));
    EXPECT_TRUE(first->IsSuccessful());
    EXPECT_EQ(first->Bundle()->Name(), "arena_02");
}

// Cancelling finishes the request within the call, although the transfer underneath ends only some
// frames later. That late failure must neither run the ended callback again nor change the status.
TEST_F(AssetsServiceTest, CancellingADownloadEndsTheRequestOnce) {
    // A fake transfer takes the server's place here, so the test itself decides which part of the
    // answer arrives.
    TestSupport::FakeHttpTransfer transfer(std::make_shared<TestSupport::ManualClock>());
    Start();
    int finished = 0;
    auto request = service->LoadTexture("stalled", {.ended = [&](ITextureRequest&) { ++finished; }});
    const auto exchange = transfer.Started();
    ASSERT_TRUE(exchange);
    EXPECT_TRUE(exchange->Options().url.ends_with("/stall"));
    ASSERT_TRUE(exchange->Respond(200, 1000));
    ASSERT_TRUE(exchange->Write("0123456789"));
    // Ten bytes have been written and the exchange is not finished, so the progress is above zero
    // and the request is cancelled in the middle of its download.
    ASSERT_TRUE(WebTests::RunFramesUntil([&] { return request->Progress() > 0.0f; }));
    service->CancelDownload("stalled");
    EXPECT_TRUE(request->IsDone());
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::ClientClosedRequest);
    EXPECT_EQ(request->Error(), "Client closed the request.");
    EXPECT_EQ(finished, 1);

    // The download's own failure arrives later and changes nothing.
    ASSERT_TRUE(WebTests::RunFramesUntil([&] { return !service->IsDownloadingResource("stalled"); }));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::ClientClosedRequest);
    // The bytes received before the cancellation must not remain as a cache entry.
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/stalled")));

    // With the download gone, cancelling through the service and through the request each give
    // just a warning, with different texts.
    service->CancelDownload("stalled");
    EXPECT_EQ(log.Count(Engine::LogType::Warning,
                        "There is no asset download request being active for the resource: stalled."),
              1);
    request->CancelDownload();
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "Cannot cancel request which is currently not downloading file."), 1);
}

// The server's 404 is translated to the general status for a bad request; the original number is
// still found in the error text.
TEST_F(AssetsServiceTest, AFailedDownloadReportsTheTranslatedStatus) {
    Start();
    auto request = service->LoadTexture("missing");
    ASSERT_TRUE(WaitFor(request));
    EXPECT_FALSE(request->IsSuccessful());
    EXPECT_EQ(request->StatusCode(), AssetsRequestStatusCode::BadWebRequest);
    EXPECT_EQ(request->Error(), "The remote server returned an error: (404) Not Found.");
    EXPECT_FALSE(service->IsDownloadingResource("missing"));
    // Neither file may be left behind, otherwise a later look-up could take the failed download
    // for a cached resource.
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/missing")));
    EXPECT_FALSE(std::filesystem::exists(Persistent("AssetBundles/missing.meta")));
}

// A bundle load that is still waiting must be answered when the framework shuts down. This is
// tried in two ways: with the deinitializing flag noticed during a frame, and with Deinitialize
// called directly.
TEST_F(AssetsServiceTest, DeinitializationEndsBundleLoadsAsFailures) {
    WriteCacheEntry("AssetBundles/arena", arenaBundle, 1);
    Start();
    auto waiting = service->LoadBundle("arena");
    // Relies on a cached bundle needing at least one frame; if it were ready at once, there would
    // be nothing to interrupt.
    ASSERT_FALSE(waiting->IsDone());
    deinitializing = true;
    Engine::PlayerLoop::RunFrame();
    ASSERT_TRUE(waiting->IsDone());
    EXPECT_FALSE(waiting->IsSuccessful());
    EXPECT_FALSE(waiting->Bundle());
    EXPECT_EQ(waiting->StatusCode(), AssetsRequestStatusCode::ResourceLoadFailed);

    // Deinitialized within one call, with no frame in between.
    deinitializing = false;
    auto cut = service->LoadBundle("arena");
    service->Deinitialize();
    ASSERT_TRUE(cut->IsDone());
    EXPECT_FALSE(cut->IsSuccessful());
    // The frames give a load that was already under way time to finish. Its bundle must not reach
    // the request or stay loaded in the engine, where no one would unload it.
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_FALSE(cut->Bundle());
    EXPECT_TRUE(Engine::AssetBundle::GetAllLoadedAssetBundles().empty());
}

// Downloads a resource without loading it, in three situations: not cached, already downloading,
// and up to date. In each one either the success or the failure callback receives the request.
TEST_F(AssetsServiceTest, DownloadingWithoutLoading) {
    Start();
    struct Outcome {
        std::vector<float> progress;
        std::shared_ptr<IAssetFileDownloadRequest> succeeded;
        std::shared_ptr<IAssetFileDownloadRequest> failed;
    };
    // The callbacks refer to the caller's Outcome, not to something local to this lambda, so they
    // stay valid after it returns. Each Outcome has to live until its download has ended.
    auto download = [this](const char* resource, Outcome& outcome) {
        service->DownloadResource(
            resource, [&outcome](float p) { outcome.progress.push_back(p); },
            [&outcome](const std::shared_ptr<IAssetFileDownloadRequest>& r) { outcome.succeeded = r; },
            [&outcome](const std::shared_ptr<IAssetFileDownloadRequest>& r) { outcome.failed = r; });
    };

    Outcome first;
    download("arena", first);
    ASSERT_TRUE(service->IsDownloadingResource("arena"));
    Outcome refused;
    download("arena", refused);
    ASSERT_TRUE(refused.failed);
    EXPECT_EQ(refused.failed->StatusCode(), AssetsRequestStatusCode::AlreadyDownloading);
    // A refused download reports progress 1 as well, so success has to be read from the callbacks.
    EXPECT_EQ(refused.progress, std::vector<float>{1.0f});

    ASSERT_TRUE(WebTests::RunFramesUntil([&] { return first.succeeded != nullptr; }));
    EXPECT_FALSE(service->IsDownloadingResource("arena"));
    // No extension is added to this file, unlike the image files in the other tests.
    EXPECT_EQ(first.succeeded->DownloadedFileLocation(), Persistent("AssetBundles/arena").string());
    EXPECT_EQ(ReadText(Persistent("AssetBundles/arena")), arenaBundle);
    EXPECT_TRUE(service->IsBundleUpToDate("arena"));

    // Up to date: no download, at once.
    Outcome cached;
    download("arena", cached);
    // Already set when the call returns; no frame runs between the call and this check.
    ASSERT_TRUE(cached.succeeded);
    EXPECT_TRUE(cached.succeeded->IsSuccessful());
    EXPECT_EQ(cached.progress, std::vector<float>{1.0f});
    // Three calls led to one request at the server: the refused and the cached one sent none.
    EXPECT_EQ(hits.load(), 1);
}

// A resource with named variants needs a choice: a name in the call, or a match among the default
// variants. Without either, loading is an argument error.
TEST_F(AssetsServiceTest, VariantsAreChosenByTheDefaultVariants) {
    Start();
    EXPECT_THROW(service->LoadTexture("skins"), Halvoran::ArgumentException);
    service->AddDefaultVariant("sd");
    EXPECT_EQ(service->GetDefaultVariants(), std::vector<std::string>{"sd"});
    auto byDefault = service->LoadTexture("skins");
    ITextureRequest* endedWith = nullptr;
    // A name given in the call takes precedence over the default "sd". It can download beside the
    // other one because a running download blocks its own variant and not the whole resource.
    auto named = service->LoadTexture(
        "skins", {.variantIdentifier = "hd", .ended = [&](ITextureRequest& r) { endedWith = &r; }});
    ASSERT_TRUE(WaitFor(byDefault));
    ASSERT_TRUE(WaitFor(named));
    // The callback is handed the very request that LoadTexture returned.
    EXPECT_EQ(endedWith, named.get());
    // Each variant has its own file in the resource's folder, with the extension of its own type.
    EXPECT_TRUE(std::filesystem::exists(Persistent("AssetBundles/skins/sd.jpg")));
    EXPECT_TRUE(std::filesystem::exists(Persistent("AssetBundles/skins/hd.png")));
    EXPECT_EQ(log.Count("Downloading resource \"skins\" variant \"hd\" from remote server..."), 1);
    // Default variants belong to one initialized period and have to be added again after the next
    // initialization.
    service->Deinitialize();
    EXPECT_TRUE(service->GetDefaultVariants().empty());
}

TEST_F(AssetsServiceTest, ConfigurationErrorsAreArgumentErrors) {
    // Adds two resources to the usual ones and leaves the server address empty, which "orphan"
    // cannot do without.
    Start(Resources(R"({"identifier": "../escape", "defaultVariant": {"serverRelativePath": "x"}},
                       {"identifier": "orphan", "defaultVariant": {"serverRelativePath": "x"}})"),
          "");
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // The calls are wrapped in functions so that they run inside the try block of the loop. The
    // third one fails because no default variant has been added to this service.
    const Case cases[] = {
        {[&] { service->LoadTexture("nothing"); }, "Could not find resource named \"nothing\" in Assets config."},
        {[&] { service->LoadTexture("skins", {.variantIdentifier = "xl"}); },
         "Variant with identifier \"xl\" does not exist in \"skins\" resource."},
        {[&] { service->LoadTexture("skins"); },
         "Resource with identifier \"skins\" contains at least one variant. None from default variants were found. Use "
         "GetVariant with variantName instead."},
        {[&] { service->LoadTexture("orphan"); }, "Server url cannot be empty."},
        {[&] { service->IsResourceUpToDate("../escape"); },
         "The path \"../escape\" does not stay inside the asset cache."},
    };
    // ADD_FAILURE marks the test as failed without ending it, so the remaining cases are still
    // tried. An exception of another type is not caught here and ends the test.
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const Halvoran::ArgumentException& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
    }
    // The load failed before a download began, so the resource must not be left marked as
    // downloading.
    EXPECT_FALSE(service->IsDownloadingResource("orphan"));
}

}  // namespace
}  // namespace AssetsTests
