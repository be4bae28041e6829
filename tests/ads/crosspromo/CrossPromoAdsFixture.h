/*
 * Provides a test fixture that runs the real cross-promotion service and its ad unit controllers
 * against a fake source, fake targets and fake downloads. SetUp wires these together and starts
 * the service; a test then feeds entries to the controllers, lets Settle carry work between the
 * plug-in and the main thread, and reads the journal, the downloaded addresses and the collected
 * errors. Downloads succeed inside the call unless their address is in the held set, in which case
 * Release finishes them. The journal, config node and installed set are shared by pointer, so a
 * test can change them while the service runs.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/crosspromo/AdUnitControllerFactory.h"
#include "ads/crosspromo/BannerController.h"
#include "ads/crosspromo/CrossPromoService.h"
#include "ads/crosspromo/EmbeddedSquareController.h"
#include "ads/crosspromo/InterstitialController.h"
#include "ads/crosspromo/RewardedController.h"
#include "ads/crosspromo/WaterfallEntry.h"
#include "base/async/Task.h"
#include "framework/diagnostics/Exceptions.h"
#include "platform/android/plugins/CrossPromotionWebViewPlugin.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace CrossPromoAdsTests {

using namespace Halvoran::CrossPromo;
using Halvoran::Task;
using Halvoran::TaskCompletionSource;
using WebViewPlugin = Android::Plugins::CrossPromotionWebViewPlugin;

// Ignores the controller lookup it is given, so no waterfall data reaches a controller unless the
// test sets it. Signature requests complete at once with null.
class QuietSource : public IWaterfallsSource {
public:
    void Initialize(AdControllerLookup) override {}
    void Deinitialize() override {}
    Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                     std::uint16_t) override {
        return Task<std::shared_ptr<IAdSignature>>::FromResult(nullptr);
    }
};

// What reached the service's targets: "impression <unit> <app> <placement>" and "click ...".
// Clicks are held for the test to complete while holdClicks is set.
struct TargetJournal {
    std::vector<std::string> lines;
    bool holdClicks = false;
    // One entry per held click, in the order the clicks arrived; the click finishes when the test
    // completes its entry.
    std::vector<TaskCompletionSource<TargetResult>> heldClicks;

    static std::string Line(const char* what, AdUnit adUnit, const DisplayedAdInfo& info) {
        return std::string(what) + " " + std::string(AdUnitName(adUnit)) + " " + info.promotedAppId + " " +
               info.placementIdentifier;
    }
    // Searching backwards from position 0 can match only at the start, which makes this a
    // starts-with test. "click" counts the clicks of all units, "click Banner" those of one; an
    // app prefix such as "click Banner com.a" also counts com.ab.
    int Count(const std::string& prefix) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
    }
};

class JournalImpressionTarget : public IImpressionTarget {
public:
    // The journal is shared with the fixture, so its lines survive when the service drops this
    // target and makes a new one.
    explicit JournalImpressionTarget(std::shared_ptr<TargetJournal> journal) : journal_(std::move(journal)) {}
    std::int32_t Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    Task<TargetResult> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) override {
        journal_->lines.push_back(TargetJournal::Line("impression", adUnit, info));
        return Task<TargetResult>::FromResult(TargetResult::Handled());
    }

private:
    std::shared_ptr<TargetJournal> journal_;
};

class JournalClickTarget : public IClickTarget {
public:
    explicit JournalClickTarget(std::shared_ptr<TargetJournal> journal) : journal_(std::move(journal)) {}
    std::int32_t Priority() const override { return 0; }
    void Initialize() override {}
    void Deinitialize() override {}
    Task<TargetResult> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& info) override {
        // Written before the hold is considered, so a click that is still waiting is already
        // counted.
        journal_->lines.push_back(TargetJournal::Line("click", adUnit, info));
        if (!journal_->holdClicks) return Task<TargetResult>::FromResult(TargetResult::Handled());
        // The task handed back belongs to the newest entry, so setting holdClicks back to false
        // affects later clicks but leaves this one waiting.
        journal_->heldClicks.emplace_back();
        return journal_->heldClicks.back().GetTask();
    }

private:
    std::shared_ptr<TargetJournal> journal_;
};

// A service with the four real controllers, a quiet source, journal targets, a filter that
// refuses the apps in `installed` and downloads that write real files at once (the addresses in
// `held` wait until Release).
class CrossPromoAdsTest : public ::testing::Test {
protected:
    static constexpr const char* SourceName = "Tests.QuietSource";

    // The player loop and the main-thread queue are cleared of what an earlier test left behind
    // before the plug-in and the service exist, so old callbacks cannot run against the new
    // objects.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::MainThreadQueue::SetMainThread();
        Engine::MainThreadQueue::RunPending();
        plugin = WebViewPlugin::Install();
        // Collects the reported exceptions as text, so that a test can assert that the list is
        // empty or holds a given error.
        wouldThrow = Halvoran::Exceptions::WouldThrow().Subscribe(
            [this](const Halvoran::Exception& error) { errors.push_back(error.ToString()); });

        auto factories = std::make_shared<CrossPromoFactories>();
        factories->AddWaterfallsSource(SourceName, [] { return std::make_shared<QuietSource>(); });
        factories->AddImpressionTarget("Tests.JournalImpressionTarget", [journal = journal] {
            return std::make_shared<JournalImpressionTarget>(journal);
        });
        factories->AddClickTarget("Tests.JournalClickTarget",
                                  [journal = journal] { return std::make_shared<JournalClickTarget>(journal); });
        node->waterfallsSource = SourceName;

        // The controllers need a way to reach the service, which does not exist until its
        // environment is built. They get a function reading this holder, which is filled after
        // construction and before Initialize; until then it yields null. The weak pointer keeps
        // the service and its controllers from owning each other and never being freed.
        auto holder = std::make_shared<std::weak_ptr<CrossPromoService>>();
        const CrossPromoServiceAccess access = [holder] { return holder->lock(); };
        // The timer function drops its callback, so work that the service schedules for later
        // through it does not run in these tests.
        service = std::make_shared<CrossPromoService>(CrossPromoService::Environment{
            .readConfigNode = [this] { return node; },
            .factories = factories,
            .createController =
                [this, access](AdUnit adUnit) {
                    auto controller = CreateAdUnitController(adUnit, access);
                    // Keeps a typed pointer to each controller for the tests. A cast to another
                    // controller class gives null and leaves that member alone.
                    if (auto square = std::dynamic_pointer_cast<EmbeddedSquareController>(controller)) squares = square;
                    if (auto banner = std::dynamic_pointer_cast<BannerController>(controller)) banners = banner;
                    if (auto interstitial = std::dynamic_pointer_cast<InterstitialController>(controller))
                        interstitials = interstitial;
                    if (auto rewarded = std::dynamic_pointer_cast<RewardedController>(controller)) rewardeds = rewarded;
                    return controller;
                },
            .createFilter = [this] { return std::make_shared<InstalledAppsFilter>(installed); },
            .download = [this](const std::string& url, AssetsDownloadManager::DownloadSucceeded succeeded,
                               AssetsDownloadManager::DownloadFailed failed) { Download(url, succeeded, failed); },
            .invokeAfterRealtime = [](double, std::function<void()>) {},
        });
        *holder = service;
        service->Initialize();
    }

    // The service stops while the plug-in is still installed. The queue is drained afterwards, so
    // callbacks posted during the shutdown run here and not in the next test.
    void TearDown() override {
        service->Deinitialize();
        WebViewPlugin::Uninstall();
        Engine::MainThreadQueue::RunPending();
        Engine::PlayerLoop::Reset();
    }

    // An ad of the app for the placement, its files named after it; without a host page when asked.
    static WaterfallEntry Entry(const std::string& app, const std::string& placement = "default", bool withHost = true,
                                bool withVideo = true) {
        WaterfallEntry entry;
        entry.internalId = app;
        entry.targetPlacement = placement;
        // Without a host page or video the corresponding field stays at its default, which is how
        // a test gets an ad with missing assets.
        if (withHost) entry.hostAssetUrl = "https://cdn.test/" + app + "/index.html";
        if (withVideo) entry.contentAssetsUrl["video"] = "https://cdn.test/" + app + "/clip.mp4";
        entry.impressionUrl = "https://track.test/impression/" + app;
        entry.clickUrl = "https://track.test/click/" + app;
        entry.displayName = app + " name";
        // Names the clip's address even when the entry has no video asset, so the identifier does
        // not depend on withVideo.
        entry.creationId = "https://cdn.test/" + app + "/clip.mp4";
        entry.mediaType = "game";
        entry.appStoreProductPageId = "page-" + app;
        entry.alternativeClickUrl = "";
        return entry;
    }

    // The plug-in's thread is done and the main thread ran what it was handed.
    void Settle() {
        // Two rounds are needed because a callback run on the main thread may hand the plug-in new
        // work, whose results come back through the queue. A longer chain needs another call. A
        // failed wait ends this method but not the calling test.
        ASSERT_TRUE(plugin->WaitUntilIdle());
        Engine::MainThreadQueue::RunPending();
        ASSERT_TRUE(plugin->WaitUntilIdle());
        Engine::MainThreadQueue::RunPending();
    }

    // Finishes the first waiting download of the address and does nothing if there is none. The
    // address stays in the held set, so a later download of it waits again.
    void Release(const std::string& url) {
        for (auto it = heldDownloads.begin(); it != heldDownloads.end(); ++it) {
            if (it->first != url) continue;
            // The callback is moved out and its entry erased before the call, because the callback
            // may start another held download, which appends to the same vector and would
            // invalidate the iterator.
            auto succeeded = std::move(it->second);
            heldDownloads.erase(it);
            succeeded(WriteFile(url));
            return;
        }
    }

    std::shared_ptr<TargetJournal> journal = std::make_shared<TargetJournal>();
    std::shared_ptr<CrossPromoConfigNode> node = std::make_shared<CrossPromoConfigNode>();
    // The filter holds the same set, so inserting an app here takes effect at its next check.
    std::shared_ptr<std::set<std::string>> installed = std::make_shared<std::set<std::string>>();
    std::set<std::string> held;
    // Lists the requested addresses in order, including the held ones, so it shows what was asked
    // for and not what has finished.
    std::vector<std::string> downloaded;
    std::vector<std::string> errors;
    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
    std::shared_ptr<WebViewPlugin> plugin;
    std::shared_ptr<CrossPromoService> service;
    std::shared_ptr<EmbeddedSquareController> squares;
    std::shared_ptr<BannerController> banners;
    std::shared_ptr<InterstitialController> interstitials;
    std::shared_ptr<RewardedController> rewardeds;

private:
    class InstalledAppsFilter : public IAdFilter {
    public:
        explicit InstalledAppsFilter(std::shared_ptr<std::set<std::string>> installed)
            : installed_(std::move(installed)) {}
        void Initialize() override {}
        void Deinitialize() override {}
        // An app is refused by exact match of its bundle id; with the set empty, as at the start,
        // every ad may be shown.
        bool CanShowAd(const AdFilterArgs& args) override { return !installed_->contains(args.bundleId); }

    private:
        std::shared_ptr<std::set<std::string>> installed_;
    };

    // Success is reported before this returns, so callers see the callback run inside their own
    // call. The failure callback is ignored.
    void Download(const std::string& url, const AssetsDownloadManager::DownloadSucceeded& succeeded,
                  const AssetsDownloadManager::DownloadFailed&) {
        downloaded.push_back(url);
        if (held.contains(url)) {
            heldDownloads.emplace_back(url, succeeded);
            return;
        }
        succeeded(WriteFile(url));
    }

    // The file of an address: a host page titled with the app's name, or a creative.
    std::string WriteFile(const std::string& url) const {
        // Drops the scheme and flattens the slashes so that no subfolder is needed. The host page
        // of com.a becomes cdn.test_com.a_index.html, and its title, cut at the second underscore,
        // is cdn.test_com.a. An app name with an underscore would be cut short.
        std::string name = url.substr(url.find("://") + 3);
        std::replace(name.begin(), name.end(), '/', '_');
        const std::string path = folder.Path() + "/" + name;
        // The stream closes when this method returns, so the file is complete before the success
        // callback receives its path.
        std::ofstream file(path, std::ios::binary);
        if (url.ends_with(".html"))
            file << "<html><head><title>" << name.substr(0, name.find('_', name.find('_') + 1))
                 << "</title></head></html>";
        else
            file << "clip";
        return path;
    }

    std::vector<std::pair<std::string, AssetsDownloadManager::DownloadSucceeded>> heldDownloads;
    // Declared after the errors list and therefore destroyed before it, as the subscribed callback
    // writes to that list.
    Halvoran::ScopedSubscription wouldThrow;
};

}  // namespace CrossPromoAdsTests
