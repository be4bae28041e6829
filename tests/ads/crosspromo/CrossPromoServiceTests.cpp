/*
 * Checks the cross-promotion service on its own: how it starts and stops its parts, picks
 * controllers and ads, and passes impressions and clicks to targets. Make builds a service whose
 * controllers, filter, source and targets write their calls into one shared journal, so a test can
 * compare the exact order across parts. Targets and sources are created by factories during
 * Initialize, and the fixture keeps pointers to the latest ones so that a test can steer them.
 * Factories must therefore be registered before the service is initialized.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/crosspromo/CrossPromoService.h"
#include "support/LogCapture.h"
#include "tests/ads/crosspromo/CrossPromoTestSupport.h"

namespace CrossPromoTests {

using namespace Halvoran::CrossPromo;
using Halvoran::Task;
using Halvoran::TaskCompletionSource;

// Records what happens to the service's parts, in order, as "part.call".
using Journal = std::vector<std::string>;

// Its availability answers are fixed to true, so a false from the service must come from the
// service itself. Waterfall data is ignored and leaves no journal line.
class RecordingController : public IAdUnitController {
public:
    RecordingController(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}
    bool IsAvailable() const override { return true; }
    void Initialize() override { journal_.push_back(name_ + ".Initialize"); }
    void Deinitialize() override { journal_.push_back(name_ + ".Deinitialize"); }
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override {
        journal_.push_back(name_ + ".GetAdForPlacement " + placement);
        // Null until the test assigns an ad, and the same ad for whatever placement is asked; the
        // journal line tells which placement it was.
        return ad;
    }
    void SetWaterfallsData(const std::vector<WaterfallEntry>&) override {}
    bool IsAdAvailableForPlacement(const std::string& placement) override {
        journal_.push_back(name_ + ".IsAdAvailableForPlacement " + placement);
        return true;
    }
    void AdvanceQueue(const std::string& placement) override {
        journal_.push_back(name_ + ".AdvanceQueue " + placement);
    }

    std::shared_ptr<IAd> ad;

private:
    std::string name_;
    // A reference, so the journal must outlive the controller. The fixture declares the journal
    // before its other members, which makes it the last of them to be destroyed.
    Journal& journal_;
};

class RecordingFilter : public IAdFilter {
public:
    explicit RecordingFilter(Journal& journal) : journal_(journal) {}
    void Initialize() override { journal_.push_back("filter.Initialize"); }
    void Deinitialize() override { journal_.push_back("filter.Deinitialize"); }
    // Refuses exactly one bundle id, "installed", and leaves no journal line, so checks do not
    // disturb the recorded order.
    bool CanShowAd(const AdFilterArgs& args) override { return args.bundleId != "installed"; }

private:
    Journal& journal_;
};

class RecordingSource : public IWaterfallsSource {
public:
    explicit RecordingSource(Journal& journal) : journal_(journal) {}
    void Initialize(AdControllerLookup getAdController) override {
        journal_.push_back("source.Initialize");
        // Kept so that a test can call it and see which controller the service hands out for a
        // unit.
        lookup = std::move(getAdController);
    }
    void Deinitialize() override { journal_.push_back("source.Deinitialize"); }
    Task<std::shared_ptr<IAdSignature>> GetSkAdNetworkSignatureAsync(const std::string&, AdUnit,
                                                                     std::uint16_t) override {
        return Task<std::shared_ptr<IAdSignature>>::FromResult(nullptr);
    }
    AdControllerLookup lookup;

private:
    Journal& journal_;
};

// How a scripted target answers: at once, later (the test completes it), or by throwing.
enum class Answer { Handled, Declined, Failed, Throws, Later };

// Holds the scripted behaviour once for both target interfaces. The two classes below only forward
// their differently named call to Execute.
template <typename Contract>
class ScriptedTarget : public Contract {
public:
    ScriptedTarget(std::string name, std::int32_t priority, Answer answer, Journal& journal)
        : name_(std::move(name)), priority_(priority), answer_(answer), journal_(journal) {}
    std::int32_t Priority() const override { return priority_; }
    void Initialize() override { journal_.push_back(name_ + ".Initialize"); }
    void Deinitialize() override { journal_.push_back(name_ + ".Deinitialize"); }

    Task<TargetResult> Execute(AdUnit adUnit, const DisplayedAdInfo& info) {
        // Written before the answer is chosen, so a target that throws still shows up as having
        // been asked.
        journal_.push_back(name_ + " " + AdUnitName(adUnit) + " " + info.promotedAppId);
        switch (answer_) {
            case Answer::Handled: return Task<TargetResult>::FromResult(TargetResult::Handled());
            case Answer::Declined: return Task<TargetResult>::FromResult(TargetResult::Declined());
            case Answer::Failed: return Task<TargetResult>::FromResult(TargetResult::Failed("HTTP 500"));
            // Leaves the call itself, not through a failed task, so the service has to catch it
            // around the invocation.
            case Answer::Throws: throw std::runtime_error("socket closed");
            case Answer::Later: break;
        }
        // A new source for every call lets the same target be asked again after its first answer.
        // It replaces the previous one, so a test must complete the earlier answer before the next
        // call reaches this target.
        later = TaskCompletionSource<TargetResult>();
        return later.GetTask();
    }
    // The answer of the last call, for the test to give.
    TaskCompletionSource<TargetResult> later;

private:
    std::string name_;
    std::int32_t priority_;
    Answer answer_;
    Journal& journal_;
};

class ScriptedImpressionTarget : public ScriptedTarget<IImpressionTarget> {
public:
    using ScriptedTarget::ScriptedTarget;
    Task<TargetResult> ExecuteImpression(AdUnit adUnit, const DisplayedAdInfo& info) override {
        return Execute(adUnit, info);
    }
};

class ScriptedClickTarget : public ScriptedTarget<IClickTarget> {
public:
    using ScriptedTarget::ScriptedTarget;
    Task<TargetResult> ExecuteClick(AdUnit adUnit, const DisplayedAdInfo& info) override {
        return Execute(adUnit, info);
    }
};

// The four events share one object because no test here raises or tells them apart; only the
// identity and the class of the ad matter.
class NamedAd : public IAd {
public:
    Halvoran::Event<>& Shown() override { return event_; }
    Halvoran::Event<>& Hidden() override { return event_; }
    Halvoran::Event<>& ShowFailed() override { return event_; }
    Halvoran::Event<>& Clicked() override { return event_; }
    void Show() override {}
    void Click() override {}
    void Hide() override {}
    void Destroy() override {}
    void Impress() override {}

private:
    Halvoran::Event<> event_;
};

// The constant tells the templated GetAd and IsAdAvailable which unit this class belongs to.
class TestBanner : public NamedAd {
public:
    static constexpr AdUnit CrossPromoAdUnit = AdUnit::Banner;
};
// Has no unit of its own. It serves as a type the service must reject, and as an ad of the wrong
// class in the banner's place.
class UnsupportedAd : public NamedAd {};

class CrossPromoServiceTest : public ::testing::Test {
protected:
    static constexpr const char* SourceName = "Tests.RecordingSource";

    CrossPromoServiceTest() {
        // Runs on each successful start, so the source member points at the newest one, and
        // comparing it before and after a restart shows whether a new source was made.
        factories->AddWaterfallsSource(SourceName, [this] {
            source = std::make_shared<RecordingSource>(journal);
            return source;
        });
        node->waterfallsSource = SourceName;
    }

    // Impression targets in registration order: each entry a name, priority and answer.
    void AddImpressionTarget(const std::string& name, std::int32_t priority, Answer answer) {
        // Name, priority and answer are copied because the lambda runs later, when the service
        // starts. Registering alone creates no target, so the map has no entry until Initialize.
        factories->AddImpressionTarget(name, [=, this] {
            auto target = std::make_shared<ScriptedImpressionTarget>(name, priority, answer, journal);
            impressionTargets[name] = target;
            return target;
        });
    }
    void AddClickTarget(const std::string& name, std::int32_t priority, Answer answer) {
        factories->AddClickTarget(name, [=, this] {
            auto target = std::make_shared<ScriptedClickTarget>(name, priority, answer, journal);
            // A restart overwrites the entry, so a test completing an answer through this map
            // reaches the target that is currently in use.
            clickTargets[name] = target;
            return target;
        });
    }

    std::shared_ptr<CrossPromoService> Make() {
        // The factories pointer is copied now, while the node is read through a function. A test
        // may still replace the node after this call, but new factories must be set before it.
        return std::make_shared<CrossPromoService>(CrossPromoService::Environment{
            .readConfigNode = [this] { return node; },
            .factories = factories,
            .createController =
                [this](AdUnit adUnit) {
                    auto controller = std::make_shared<RecordingController>(AdUnitName(adUnit), journal);
                    controllers[adUnit] = controller;
                    return controller;
                },
            .createFilter = [this] { return std::make_shared<RecordingFilter>(journal); },
            .download = downloads.Function(),
            .invokeAfterRealtime = downloads.Timer(),
        });
    }

    // Leaves the other fields at their defaults, as the targets record just the app and the
    // controller just the placement.
    static DisplayedAdInfo Info(const std::string& placement, const std::string& app = "com.example.promoted") {
        DisplayedAdInfo info;
        info.placementIdentifier = placement;
        info.promotedAppId = app;
        return info;
    }

    Journal journal;
    ScriptedDownloads downloads;
    std::shared_ptr<CrossPromoConfigNode> node = std::make_shared<CrossPromoConfigNode>();
    std::shared_ptr<CrossPromoFactories> factories = std::make_shared<CrossPromoFactories>();
    std::shared_ptr<RecordingSource> source;
    std::map<AdUnit, std::shared_ptr<RecordingController>> controllers;
    std::map<std::string, std::shared_ptr<ScriptedImpressionTarget>> impressionTargets;
    std::map<std::string, std::shared_ptr<ScriptedClickTarget>> clickTargets;
    TestSupport::LogCapture log;
};

TEST_F(CrossPromoServiceTest, WithoutOrWithAnUnknownSourceItStaysUpButNotInitialized) {
    struct Case {
        std::string source;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"", "Could not initialize Cross-Promotion service. The waterfall source is not set!"},
        {"Tests.NoSuchSource",
         "Could not initialize Cross-Promotion service. The waterfall source instance type is not assignable to "
         "IWaterfallsSource!"},
    };
    // With one target registered, the empty target list below shows that the start stopped before
    // creating targets, not that there were none to create.
    AddImpressionTarget("impression", 0, Answer::Handled);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        journal.clear();
        log.Clear();
        node->waterfallsSource = c.source;
        node->maximumConcurrentDownloads = 5;
        auto service = Make();
        service->Initialize();
        EXPECT_FALSE(service->IsInitialized());
        EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{c.error});
        EXPECT_TRUE(service->ImpressionTargets().empty());
        // The download limit is applied even though the start fails, so the manager is configured
        // independently of the source.
        EXPECT_EQ(service->GetAssetsDownloadManager()->MaximumActiveDownloads(), 5);
        // Stopping a service that did not start must not touch its parts. The journal has to be
        // empty after both calls, so no part was initialized either.
        service->Deinitialize();
        EXPECT_TRUE(journal.empty()) << journal.front();
    }
}

TEST_F(CrossPromoServiceTest, StartAndStopRunThePartsInTheirOrderWithTargetsByPriority) {
    // Registered from low to high priority on purpose, so that registration order and priority
    // order differ and the checks below can tell them apart.
    AddImpressionTarget("zomp", -10, Answer::Handled);
    AddImpressionTarget("default", 0, Answer::Handled);
    AddClickTarget("fallback", -1000, Answer::Handled);
    AddClickTarget("store", 80, Answer::Handled);
    auto service = Make();
    service->Initialize();
    ASSERT_TRUE(service->IsInitialized());
    // Targets are initialized as registered: zomp with -10 before default with 0. The lists read
    // afterwards are sorted by descending priority, so default comes first there, and store with
    // 80 precedes fallback. The source starts last, when the controllers it can look up are ready.
    EXPECT_EQ(journal, (Journal{"zomp.Initialize", "default.Initialize", "fallback.Initialize", "store.Initialize",
                                "filter.Initialize", "EmbeddedSquare.Initialize", "Banner.Initialize",
                                "Interstitial.Initialize", "Rewarded.Initialize", "source.Initialize"}));
    ASSERT_EQ(service->ImpressionTargets().size(), 2u);
    EXPECT_EQ(service->ImpressionTargets()[0]->Priority(), 0);
    EXPECT_EQ(service->ClickTargets()[0]->Priority(), 80);
    EXPECT_EQ(source->lookup(AdUnit::Rewarded), controllers[AdUnit::Rewarded]);

    journal.clear();
    // A limit of 0 keeps the clip waiting in the queue, so that there is something for
    // Deinitialize to discard.
    service->GetAssetsDownloadManager()->SetMaximumActiveDownloads(0);
    service->GetAssetsDownloadManager()->QueueAssetDownload("clip", true, MakeAd("a", "clip"), 2);
    service->Deinitialize();
    EXPECT_FALSE(service->IsInitialized());
    // The groups stop with the source first, so it cannot feed controllers that are shutting down,
    // and the filter last. Targets now follow priority order, while the controllers keep the order
    // they were started in.
    EXPECT_EQ(journal, (Journal{"source.Deinitialize", "default.Deinitialize", "zomp.Deinitialize",
                                "store.Deinitialize", "fallback.Deinitialize", "EmbeddedSquare.Deinitialize",
                                "Banner.Deinitialize", "Interstitial.Deinitialize", "Rewarded.Deinitialize",
                                "filter.Deinitialize"}));
    EXPECT_FALSE(service->GetAssetsDownloadManager()->IsQueued("clip"));
    EXPECT_EQ(service->ConfigNode(), nullptr);

    // The next start makes a new source and new targets, over the same controllers.
    const auto firstSource = source;
    const auto bannerController = controllers[AdUnit::Banner];
    service->Initialize();
    EXPECT_NE(source, firstSource);
    EXPECT_EQ(service->GetAdUnitController(AdUnit::Banner), bannerController);
}

TEST_F(CrossPromoServiceTest, AdsComeFromTheControllerOfTheUnitAndItsDefaultPlacement) {
    // Differs from the usual "default", so the journal can prove that the configured placement was
    // passed on.
    node->bannerConfiguration.defaultPlacementIdentifier = "bottom";
    auto service = Make();
    service->Initialize();
    auto banner = std::make_shared<TestBanner>();
    controllers[AdUnit::Banner]->ad = banner;

    EXPECT_EQ(service->GetAd<TestBanner>(), banner);
    // A placement given explicitly is used instead of the configured one; the recorder returns its
    // one ad for it as well.
    EXPECT_EQ(service->GetAd(AdUnit::Banner, "menu"), banner);
    EXPECT_TRUE(service->IsAdAvailable<TestBanner>());
    // Looks at the last line only, which works because the availability check was the most recent
    // call.
    EXPECT_EQ(journal.back(), "Banner.IsAdAvailableForPlacement bottom");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "Banner.GetAdForPlacement bottom"), journal.end());

    journal.clear();
    // The controller would have answered true, so false together with an empty journal means the
    // service decided without asking it.
    EXPECT_FALSE(service->IsAdAvailable(AdUnit::Interstitial, ""));
    EXPECT_TRUE(journal.empty()) << "an empty placement is not asked for";

    controllers[AdUnit::Banner]->ad = std::make_shared<UnsupportedAd>();
    EXPECT_EQ(service->GetAd<TestBanner>(), nullptr) << "an ad of another class is none";
}

TEST_F(CrossPromoServiceTest, UnknownUnitsAndAdClassesAreArgumentErrors) {
    auto service = Make();
    // Lies outside the four units that the service creates controllers for.
    const auto outside = static_cast<AdUnit>(7);
    EXPECT_THROW(service->GetAdUnitController(outside), Halvoran::ArgumentOutOfRangeException);
    EXPECT_THROW(service->GetAdUnitConfiguration(outside), Halvoran::ArgumentOutOfRangeException);
    // Written out instead of using EXPECT_THROW because the message matters: it must name the
    // class that was asked for.
    try {
        service->GetAd<UnsupportedAd>();
        FAIL() << "no error";
    } catch (const Halvoran::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("Unsupported ad type: UnsupportedAd"), std::string::npos)
            << error.what();
    }
    // The service was not initialized in this test, and the unit configurations are available all
    // the same.
    EXPECT_EQ(service->GetAdUnitConfiguration(AdUnit::EmbeddedSquare).adsDownloadedInAdvance, 2);
    EXPECT_EQ(service->GetAdUnitConfiguration(AdUnit::Rewarded).adsDownloadedInAdvance, 1);
}

TEST_F(CrossPromoServiceTest, AnImpressionGoesToTheTargetsInTurnUntilOneHandlesIt) {
    struct Case {
        std::string name;
        // The position in the list sets the name and the priority: the first answer belongs to t0
        // with priority 10, the second to t1 with 9.
        std::vector<Answer> answers;  // by descending priority
        Journal asked;
        int targetWarnings;
        bool noTargetWarning;
    };
    const std::vector<Case> cases = {
        {"FirstThrowsSecondHandles", {Answer::Throws, Answer::Handled}, {"t0", "t1"}, 1, false},
        {"FirstFailsSecondHandles", {Answer::Failed, Answer::Handled}, {"t0", "t1"}, 1, false},
        {"FirstHandles", {Answer::Handled, Answer::Throws}, {"t0"}, 0, false},
        {"NoneHandles", {Answer::Declined, Answer::Failed}, {"t0", "t1"}, 1, true},
        {"NoTargets", {}, {}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registrations add up, so each case needs fresh factories; otherwise targets of earlier
        // cases would be asked too. Make copies the pointer, hence the replacement comes first.
        factories = std::make_shared<CrossPromoFactories>();
        factories->AddWaterfallsSource(SourceName, [this] { return std::make_shared<RecordingSource>(journal); });
        for (std::size_t i = 0; i < c.answers.size(); ++i)
            AddImpressionTarget("t" + std::to_string(i), 10 - static_cast<int>(i), c.answers[i]);
        auto service = Make();
        service->Initialize();
        // Drops the lines and messages of the start, leaving just what the impression causes.
        journal.clear();
        log.Clear();

        service->ExecuteImpression(AdUnit::Interstitial, Info("level_end"));
        // The queue moves on before the first target is asked, and does so even when no target
        // handles the impression or none exists.
        Journal expected{"Interstitial.AdvanceQueue level_end"};
        for (const auto& name : c.asked) expected.push_back(name + " Interstitial com.example.promoted");
        EXPECT_EQ(journal, expected);
        // A thrown or failed answer costs one warning each, a declined one costs none. In
        // NoneHandles, Declined and Failed therefore give one target warning, followed by the
        // single message that no target was found.
        EXPECT_EQ(log.Count(Engine::LogType::Warning, "[cp] Error when processing impression.\n"), c.targetWarnings);
        EXPECT_EQ(log.Count("[cp] Could not find suitable target for impression!"), c.noTargetWarning ? 1 : 0);
        EXPECT_EQ(log.Messages(Engine::LogType::Error), std::vector<std::string>{});
    }
}

TEST_F(CrossPromoServiceTest, AThrowingTargetIsLoggedWithItsError) {
    AddImpressionTarget("thrower", 1, Answer::Throws);
    auto service = Make();
    service->Initialize();
    service->ExecuteImpression(AdUnit::Banner, Info("default"));
    // The target's warning ends with the text of the exception. As the only target threw, the
    // message about finding none follows it, and the comparison fixes that order.
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
              (std::vector<std::string>{"[cp] Error when processing impression.\nsocket closed",
                                        "[cp] Could not find suitable target for impression!"}));
}

TEST_F(CrossPromoServiceTest, AClickWaitsForEachTargetAndCompletesWithWhetherOneHandledIt) {
    AddClickTarget("store", 80, Answer::Later);
    AddClickTarget("fallback", -1000, Answer::Later);
    auto service = Make();
    service->Initialize();
    journal.clear();

    const auto click = service->ExecuteClickAsync(AdUnit::Rewarded, Info("free_gems"));
    // The first target has not answered, so the click stays open and the second target has not
    // been asked; the journal holds a single line.
    EXPECT_FALSE(click.IsCompleted());
    EXPECT_EQ(journal, Journal{"store Rewarded com.example.promoted"}) << "no queue step for clicks";
    // Completing the answer continues the dispatch within this call: the failure is logged and
    // fallback is asked before the next line runs. The click remains open until fallback answers
    // as well.
    clickTargets["store"]->later.TrySetResult(TargetResult::Failed("timeout"));
    EXPECT_FALSE(click.IsCompleted());
    clickTargets["fallback"]->later.TrySetResult(TargetResult::Handled());
    ASSERT_TRUE(click.IsCompleted());
    EXPECT_TRUE(click.Result());
    EXPECT_EQ(log.Count("[cp] Error when processing click.\ntimeout"), 1);

    // Asks the same two targets again, each with a new pending answer. After store declines,
    // fallback is being waited for when the service stops.
    const auto unhandled = service->ExecuteClickAsync(AdUnit::Rewarded, Info("free_gems"));
    clickTargets["store"]->later.TrySetResult(TargetResult::Declined());
    // A dispatch in flight ends cleanly even when the service stops meanwhile.
    service->Deinitialize();
    // The map still owns the target after the stop, so its answer can be given. The click then
    // completes with false instead of staying open, and the missing target is logged once.
    clickTargets["fallback"]->later.TrySetResult(TargetResult::Declined());
    ASSERT_TRUE(unhandled.IsCompleted());
    EXPECT_FALSE(unhandled.Result());
    EXPECT_EQ(log.Count("[cp] Could not find suitable target for invoking click!"), 1);
}

TEST_F(CrossPromoServiceTest, QueuesAskTheServicesFilterAndShareItsDownloadManager) {
    auto service = Make();
    // The queue takes its filter and download manager from the service, which has not been
    // initialized; both work already.
    AdQueue queue("default", service->QueueEnvironment());
    // Both ads use the same clip, so the number of ads attached to its download tells which of
    // them passed the filter.
    auto installed = MakeAd("installed", "clip");
    auto promoted = MakeAd("promoted", "clip");
    queue.Add(installed);
    queue.Add(promoted);
    queue.StartDownloadingAssets(1);
    EXPECT_EQ(downloads.started, std::vector<std::string>{"clip"});
    // One element and not two: the installed app was refused, although it was added first and
    // needs the same file.
    EXPECT_EQ(service->GetAssetsDownloadManager()->FindRequest("clip")->elements.size(), 1u);
    // Asks the service directly with the same two ids, to show that it gives the answers the queue
    // acted on.
    AdFilterArgs args;
    args.bundleId = "installed";
    EXPECT_FALSE(service->CanShowAd(args));
    args.bundleId = "promoted";
    EXPECT_TRUE(service->CanShowAd(args));
}

}  // namespace CrossPromoTests
