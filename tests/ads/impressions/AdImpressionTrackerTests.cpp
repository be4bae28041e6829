/*
 * Runs the ad impression tracker inside a headless player loop and checks the milestones it
 * reports, the preferences it stores and the uploads it makes. Calls into analytics, attribution
 * and Facebook land in plain vectors of the fixture, while uploads go either to an HTTP server on
 * the loopback interface or to a fake transfer that the test answers by hand. Uploads run on
 * threads of their own and the tracker moves on with the frames, so a test has to keep running
 * frames until the outcome it waits for shows. The tracker, the queue and the tests share the
 * preference store, which lies below a temporary root folder; values a tracker is to pick up must
 * be stored before it is started.
 */
#include "ads/impressions/AdImpressionTracker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/firebase/IFirebase.h"
#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/serialization/json/Json.h"
#include "framework/web/LoopbackServer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "support/FakeHttpTransfer.h"
#include "support/LogCapture.h"
#include "support/ManualClock.h"

namespace AdImpressionTrackerTests {
namespace {

using Tarvosk::Quillora::AdImpressionTracker;
using Tarvosk::Quillora::ImpressionQueue;
using Tarvosk::Quillora::ImpressionRecord;
using Tarvosk::Quillora::ImpressionValue;

// Keeps the events logged through LogEventOnce apart from the plain ones, because the milestone
// checks compare onceEvents alone. Event parameters are dropped, and both LogEvent overloads
// record just the name.
class RecordingFirebase : public Halvoran::Firebase::IFirebaseAnalytics {
public:
    void LogEvent(const std::string& eventName) override { events.push_back(eventName); }
    void LogEvent(const std::string& eventName, const Halvoran::Firebase::FirebaseEventParameters&) override {
        events.push_back(eventName);
    }
    // Records every call without filtering repeats, so a milestone that the tracker reports twice
    // appears twice in the list and fails the comparison.
    void LogEventOnce(const std::string& eventName) override { onceEvents.push_back(eventName); }
    void SetConsent(bool) override {}
    void SetUserId(const std::string&) override {}
    void SetUserPropertyString(const std::string&, const std::string&) override {}
    std::string AppInstanceId() const override { return {}; }
    void SetAppInstanceId(std::string) override {}

    std::vector<std::string> events;
    std::vector<std::string> onceEvents;
};

// A test sets loaded and entries directly, and the tracker sees the change the next time it asks.
// None of the three events is raised here; they exist so that the accessors have an object to
// return a reference to.
class ScriptedRemoteConfig : public Halvoran::Firebase::IFirebaseRemoteConfigAccess {
public:
    Halvoran::Event<>& FirebaseRemoteConfigInitializedSuccessful() override { return initialized_; }
    Halvoran::Event<const Halvoran::Firebase::RemoteConfigEntries&>& RemoteConfigLoadingSucceeded() override {
        return succeeded_;
    }
    Halvoran::Event<>& RemoteConfigLoadingFailed() override { return failed_; }
    bool IsRemoteConfigInitialized() const override { return true; }
    bool IsRemoteConfigLoaded() const override { return loaded; }
    const Halvoran::Firebase::RemoteConfigEntries& RemoteConfig() const override { return entries; }
    void FetchRemoteConfig() override {}

    bool loaded = true;
    Halvoran::Firebase::RemoteConfigEntries entries;

private:
    Halvoran::Event<> initialized_;
    Halvoran::Event<const Halvoran::Firebase::RemoteConfigEntries&> succeeded_;
    Halvoran::Event<> failed_;
};

// What the impression server received, in arrival order.
struct Received {
    std::string path;
    std::string contentType;
    std::string body;
};

// The impression server on the loopback interface, answering each upload as the test says.
class ImpressionServer {
public:
    enum class Mode { Ok, Rejected, ServerError, Unreadable, Slow, Silent };

    ImpressionServer() {
        // Called on the server's threads while the test thread reads the results, which is why the
        // shared lists are touched under the mutex. The mode is copied out and the lock released
        // before answering; otherwise a Slow or Silent answer would block ReceivedUploads for its
        // whole duration.
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Mode mode;
            {
                std::lock_guard lock(mutex_);
                // Stored before the answer is formed, so an upload that the tracker gives up on
                // still counts as received.
                received_.push_back({request.path, request.get_header_value("Content-Type"), request.body});
                // The script is used up from the front, one entry per upload. After
                // Answer({Silent}, Ok) the first upload gets Silent and is erased, and the second
                // finds the list empty and gets Ok.
                mode = modes_.empty() ? fallback_ : modes_.front();
                if (!modes_.empty()) modes_.erase(modes_.begin());
            }
            switch (mode) {
                case Mode::Ok:
                    response.set_content(R"({"status":"ok"})", "application/json");
                    break;
                case Mode::Rejected:
                    // The status stays 200 here and the refusal is in the body alone, which
                    // separates a refused record from a failed exchange.
                    response.set_content(R"({"status":"error","message":"unknown app"})", "application/json");
                    break;
                case Mode::ServerError:
                    response.status = 500;
                    response.set_content("oops", "text/plain");
                    break;
                case Mode::Unreadable:
                    response.set_content("<html>proxy</html>", "text/html");
                    break;
                case Mode::Slow:
                    // Well below the fixture's default upload timeout of 5 seconds, so the answer
                    // is late but still arrives in time.
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                    response.set_content(R"({"status":"ok"})", "application/json");
                    break;
                case Mode::Silent:
                    server_.Stall(std::chrono::seconds(3));
                    response.set_content(R"({"status":"ok"})", "application/json");
                    break;
            }
        };
        // Both paths share one handler, and the recorded path tells them apart. The routes are in
        // place before Start, so the first request already finds them.
        server_.Http().Post("/send-data/v1", handler);
        server_.Http().Post("/send-data/ironsource/v1", handler);
        server_.Start();
    }

    std::string BaseUrl() const { return server_.Url(""); }
    // The answers of the next uploads, then the fallback for every later one.
    void Answer(std::vector<Mode> modes, Mode fallback = Mode::Ok) {
        std::lock_guard lock(mutex_);
        modes_ = std::move(modes);
        fallback_ = fallback;
    }
    // Returns a copy made under the lock, so the caller can walk through it while further uploads
    // are being appended.
    std::vector<Received> ReceivedUploads() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    std::size_t Count() const { return ReceivedUploads().size(); }

private:
    WebTests::LoopbackServer server_;
    mutable std::mutex mutex_;
    std::vector<Received> received_;
    std::vector<Mode> modes_;
    Mode fallback_ = Mode::Ok;
};

// The revenue in the record is only data to upload. What counts towards the lifetime total is the
// separate revenue argument of TrackImpression, so tests that care about both pass the number
// twice.
ImpressionRecord Impression(int sequence, double revenue = 0.01) {
    ImpressionRecord record;
    record.Set("auctionId", ImpressionValue("auction-" + std::to_string(sequence)));
    record.Set("sequence", ImpressionValue(sequence));
    record.Set("revenue", ImpressionValue(revenue));
    return record;
}

// The value of a key in an uploaded body.
std::string Field(const std::string& body, const std::string& key) {
    // A body that does not parse and a key that is absent both give "<missing>", so a comparison
    // fails with readable text instead of dereferencing null. Numbers come back as text, for
    // example "0.12".
    const auto tree = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(body);
    const auto leaf = tree ? tree->GetProperty(key) : nullptr;
    return leaf ? leaf->Value() : std::string("<missing>");
}

// Gives each test an empty preference store in its own temporary folder, plus a tracker
// environment whose calls are recorded in the members below.
class AdImpressionTrackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        // The preference store lies below the root folder, so the folder has to be set before the
        // first access to PlayerPrefs on the next line.
        Engine::Runtime::SetRootFolder(root.Path());
        Engine::PlayerPrefs::DeleteAll();
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
    }
    void TearDown() override {
        // The reference is released before the loop is reset, so the fixture does not hold on to a
        // component of a loop that has ended.
        tracker = {};
        Engine::PlayerLoop::Reset();
        Engine::PlayerPrefs::DeleteAll();
        // Closes the store while its folder still exists; the temporary folder is a member and
        // goes only after TearDown has returned.
        Engine::PlayerPrefs::Close();
    }

    AdImpressionTracker::Environment MakeEnvironment(const std::string& baseUrl) {
        // Most entries are callbacks that read the fixture when they are called, so a test may
        // flip facebookInitialized or swap remoteConfig at any time. The upload timeout is copied
        // here, so uploadTimeout must be changed before StartTracker. The fixed Unix time lets a
        // test compare both uploaded timestamps exactly.
        return {.localParameter = [](std::string_view key) { return key == "appId" ? std::string("app-42") : std::string(); },
                .firebase = [this] { return firebase; },
                .remoteConfig = [this] { return remoteConfig; },
                .appsFlyerId = [] { return std::string("af-device-1"); },
                .sendAppsFlyerEvent = [this](const std::string& name) { appsFlyerEvents.push_back(name); },
                .updateConversionValue = [this](double total) { conversionValues.push_back(total); },
                .logFacebookAppEvent = [this](const std::string& name) { facebookEvents.push_back(name); },
                .logFacebookPurchase =
                    [this](double amount, const std::string& currency) {
                        facebookPurchases.push_back(std::to_string(amount) + " " + currency);
                    },
                .isFacebookInitialized = [this] { return facebookInitialized; },
                .unixTimeSeconds = [] { return std::int64_t{1735689600}; },
                .baseUrl = baseUrl,
                .uploadTimeoutSeconds = uploadTimeout};
    }

    // A tracker as the mediation provider makes it: a child object, then Initialize.
    Engine::Ref<AdImpressionTracker> StartTracker(const std::string& baseUrl) {
        // Stored revenue and a stored queue are taken over during these calls, so a test that
        // prepares preferences writes them first. The object is kept as well, because some tests
        // destroy it to end the tracker.
        object = Engine::GameObject::Create(std::string(AdImpressionTracker::ObjectName));
        tracker = object->AddComponent<AdImpressionTracker>(MakeEnvironment(baseUrl));
        tracker->Initialize();
        return tracker;
    }

    // Runs frames until the condition holds; the uploads travel on threads of their own.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::milliseconds cap = std::chrono::seconds(10)) {
        // The limit is measured in real time, as the upload threads do not follow the engine's
        // clock. The condition is checked before the first frame, so one that already holds runs
        // no frame, and the short sleep leaves those threads time to work.
        const auto deadline = std::chrono::steady_clock::now() + cap;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Engine::PlayerLoop::RunFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }
    // Waits for both conditions, so on return nothing is queued and no upload is under way that
    // could add to the server's count later.
    bool QueueDrained() { return RunUntil([this] { return tracker->Queue().Empty() && !tracker->ImpressionSending(); }); }

    TestSupport::TempFolder root;
    TestSupport::LogCapture log;
    std::shared_ptr<RecordingFirebase> firebase = std::make_shared<RecordingFirebase>();
    std::shared_ptr<ScriptedRemoteConfig> remoteConfig = std::make_shared<ScriptedRemoteConfig>();
    std::vector<std::string> appsFlyerEvents;
    std::vector<double> conversionValues;
    std::vector<std::string> facebookEvents;
    std::vector<std::string> facebookPurchases;
    bool facebookInitialized = true;
    double uploadTimeout = 5.0;
    Engine::Ref<Engine::GameObject> object;
    Engine::Ref<AdImpressionTracker> tracker;
};

using Strings = std::vector<std::string>;

TEST_F(AdImpressionTrackerTest, FirstImpressionReportsItsMilestonesAndIsUploadedWithTheTrackersFields) {
    ImpressionServer server;
    remoteConfig->entries.Set("FB_TRACKING_IMPRESSION", "true");
    StartTracker(server.BaseUrl());
    const ImpressionRecord record = Impression(1, 0.12);
    // 0.12 lies above 0.1 and below 0.2, so one Firebase and one Facebook milestone are due. The
    // lowest AppsFlyer milestone is 0.3 and stays out of reach.
    tracker->TrackImpression(&record, "IronSource", 0.12);

    EXPECT_DOUBLE_EQ(tracker->LifetimeRevenue(), 0.12);
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdImpressionTracker::LifetimeRevenueKey), "0.12");
    EXPECT_EQ(firebase->onceEvents, Strings{"ad_revenue_over_0_1"});
    EXPECT_TRUE(appsFlyerEvents.empty());
    EXPECT_EQ(facebookEvents, Strings{"ad_revenue_0_10_usd"});
    // The purchase carries the amount of the milestone, 0.1, and not the 0.12 that was earned. The
    // six decimals come from std::to_string in the fixture.
    EXPECT_EQ(facebookPurchases, Strings{"0.100000 USD"});
    EXPECT_EQ(log.Count("AdImpressionTracker :: SentImpressionToFacebook :: Log :: Purchase 0.1$"), 1);
    EXPECT_EQ(conversionValues, std::vector<double>{0.12});
    // Queued and on disk before the upload even starts.
    EXPECT_TRUE(Engine::PlayerPrefs::HasKey(ImpressionQueue::PreferenceKey));

    ASSERT_TRUE(QueueDrained());
    const auto uploads = server.ReceivedUploads();
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].path, "/send-data/ironsource/v1");
    EXPECT_EQ(uploads[0].contentType, "application/json");
    EXPECT_EQ(Field(uploads[0].body, "auctionId"), "auction-1");
    EXPECT_EQ(Field(uploads[0].body, "revenue"), "0.12");
    EXPECT_EQ(Field(uploads[0].body, "ad_mediation"), "IronSource");
    EXPECT_EQ(Field(uploads[0].body, "app_id"), "app-42");
    EXPECT_EQ(Field(uploads[0].body, "appsflyer_id"), "af-device-1");
    EXPECT_EQ(Field(uploads[0].body, "server_version"), "v1");
    EXPECT_EQ(Field(uploads[0].body, "event_timestamp"), "1735689600");
    EXPECT_EQ(Field(uploads[0].body, "request_timestamp"), "1735689600");
    EXPECT_EQ(log.Count("AdImpressionTracker :: SendingImpressionData :: OK"), 1);
    // Once the last record is gone the key itself is removed, rather than an empty list being
    // stored.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(ImpressionQueue::PreferenceKey));
}

TEST_F(AdImpressionTrackerTest, MilestonesFollowTheirComparisons) {
    struct Case {
        std::string name;
        // The impressions of one case are tracked in turn, and the three lists hold what has been
        // reported after the last one. With 0.05 and then 0.30, the first passes nothing and the
        // second brings the total to 0.35, which passes several milestones at once.
        std::vector<double> revenues;
        Strings firebase;
        Strings appsFlyer;
        Strings facebook;
    };
    const std::vector<Case> cases{
        // 0.3 passes Facebook's 0.3 (at least) but neither Firebase's nor AppsFlyer's (more than).
        {"exactly 0.3", {0.3}, {"ad_revenue_over_0_1", "ad_revenue_over_0_2"}, {}, {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"}},
        {"two steps to 0.35",
         {0.05, 0.30},
         {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3"},
         {"ad_revenue_over_0_3"},
         {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd"}},
        {"a big one to 12",
         {12.0},
         {"ad_revenue_over_0_1", "ad_revenue_over_0_2", "ad_revenue_over_0_3", "ad_revenue_over_0_4",
          "ad_revenue_over_0_5", "ad_revenue_over_1", "ad_revenue_over_2"},
         {"ad_revenue_over_0_3", "ad_revenue_over_0_4", "ad_revenue_over_0_5", "ad_revenue_over_0_7",
          "ad_revenue_over_1", "ad_revenue_over_2"},
         {"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd", "ad_revenue_0_40_usd",
          "ad_revenue_0_50_usd", "ad_revenue_0_60_usd", "ad_revenue_0_70_usd", "ad_revenue_0_80_usd",
          "ad_revenue_0_90_usd", "ad_revenue_1_00_usd", "ad_revenue_1_50_usd", "ad_revenue_2_00_usd",
          "ad_revenue_2_50_usd", "ad_revenue_3_00_usd", "ad_revenue_3_50_usd", "ad_revenue_4_00_usd",
          "ad_revenue_4_50_usd", "ad_revenue_5_00_usd", "ad_revenue_10_00_usd"}},
    };
    ImpressionServer server;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // Wipes the lifetime revenue and the milestone progress of the previous case; the tracker
        // started below would otherwise carry on from them and leave out milestones already
        // reported.
        Engine::PlayerPrefs::DeleteAll();
        firebase->onceEvents.clear();
        appsFlyerEvents.clear();
        facebookEvents.clear();
        facebookPurchases.clear();
        // Written in capitals here, while the first test sets the Facebook switch to "true" in
        // lower case: both spellings turn it on.
        remoteConfig->entries.Set("AF_TRACKING_IMPRESSION", "TRUE");
        remoteConfig->entries.Set("FB_TRACKING_IMPRESSION", "TRUE");
        StartTracker(server.BaseUrl());
        int sequence = 0;
        for (const double revenue : test.revenues) {
            const ImpressionRecord record = Impression(++sequence, revenue);
            tracker->TrackImpression(&record, "IronSource", revenue);
        }
        // Whole lists are compared, so order matters too: milestones passed by a single impression
        // are reported from the lowest up. For 12.0 Facebook gets 19 events but 10 purchases, for
        // 0.10 to 1.00.
        EXPECT_EQ(firebase->onceEvents, test.firebase);
        EXPECT_EQ(appsFlyerEvents, test.appsFlyer);
        EXPECT_EQ(facebookEvents, test.facebook);
        // One purchase per Facebook milestone up to 1.0.
        EXPECT_EQ(facebookPurchases.size(), std::min<std::size_t>(test.facebook.size(), 10));
        ASSERT_TRUE(QueueDrained());
        // The queue has been drained by now, so no upload of this case can reach the server during
        // the next one. The frame after Destroy gives the engine a turn to remove the object
        // before the preferences are wiped again.
        Engine::Object::Destroy(object);
        Engine::PlayerLoop::RunFrame();
    }
}

TEST_F(AdImpressionTrackerTest, SwitchesAndAMissingRemoteConfigurationHoldMilestonesBack) {
    ImpressionServer server;
    // Two separate brakes are set: the configuration that has not loaded holds back Facebook's
    // events, and the switch set to "false" holds back AppsFlyer's.
    remoteConfig->loaded = false;
    remoteConfig->entries.Set("AF_TRACKING_IMPRESSION", "false");
    facebookInitialized = false;
    StartTracker(server.BaseUrl());
    const ImpressionRecord first = Impression(1, 0.45);
    tracker->TrackImpression(&first, "IronSource", 0.45);
    EXPECT_TRUE(appsFlyerEvents.empty());
    EXPECT_TRUE(facebookEvents.empty());
    // 0.45 is above the AppsFlyer milestones 0.3 and 0.4 and below 0.5, so the floor stands at 2
    // although no event was sent.
    EXPECT_EQ(tracker->ActualAppsFlyerFloor(), 2);

    // Facebook's milestones are caught up once the configuration has loaded; without the
    // client's initialization and the switch no purchase goes out.
    remoteConfig->loaded = true;
    const ImpressionRecord second = Impression(2, 0.0);
    // Adds no revenue, so the total stays at 0.45. The four events that follow, 0.10 to 0.40, come
    // from that total and not from this impression.
    tracker->TrackImpression(&second, "IronSource", std::nullopt);
    EXPECT_EQ(facebookEvents, (Strings{"ad_revenue_0_10_usd", "ad_revenue_0_20_usd", "ad_revenue_0_30_usd",
                                       "ad_revenue_0_40_usd"}));
    EXPECT_TRUE(facebookPurchases.empty());
    ASSERT_TRUE(QueueDrained());
}

TEST_F(AdImpressionTrackerTest, AnImpressionWithoutRevenueStillCountsAndIsUploaded) {
    ImpressionServer server;
    // Has to be stored before the tracker starts, which then takes 0.25 as its lifetime revenue.
    Engine::PlayerPrefs::SetString(AdImpressionTracker::LifetimeRevenueKey, "0.25");
    StartTracker(server.BaseUrl());
    const ImpressionRecord record = Impression(1);
    // Without a revenue argument the total does not move, even though the record itself holds
    // 0.01. The conversion value is still sent, with the unchanged 0.25.
    tracker->TrackImpression(&record, "IronSource");
    // A null record is ignored as a whole: its 5.0 is not added, no conversion value is sent and
    // nothing is queued, hence the single upload below.
    tracker->TrackImpression(nullptr, "IronSource", 5.0);

    EXPECT_EQ(conversionValues, std::vector<double>{0.25});
    EXPECT_EQ(Engine::PlayerPrefs::GetString(AdImpressionTracker::LifetimeRevenueKey), "0.25");
    ASSERT_TRUE(QueueDrained());
    EXPECT_EQ(server.Count(), 1u);
}

// A status of 200 settles the record even when the body reports an error or cannot be read.
// Sending it again would most likely meet the same answer and hold up the records behind it.
TEST_F(AdImpressionTrackerTest, AnswersWithStatus200DropTheRecordWhateverTheySay) {
    struct Case {
        ImpressionServer::Mode mode;
        std::string line;
        Engine::LogType type;
    };
    const std::vector<Case> cases{
        {ImpressionServer::Mode::Ok, "AdImpressionTracker :: SendingImpressionData :: OK", Engine::LogType::Log},
        {ImpressionServer::Mode::Rejected, "AdImpressionTracker :: SendingImpressionData :: Server Error :: unknown app",
         Engine::LogType::Error},
        {ImpressionServer::Mode::Unreadable,
         "AdImpressionTracker :: SendingImpressionData :: Can't Deserialize server response :: ", Engine::LogType::Error},
        // A slow answer is waited for, and the record goes once.
        {ImpressionServer::Mode::Slow, "AdImpressionTracker :: SendingImpressionData :: OK", Engine::LogType::Log},
    };
    ImpressionServer server;
    StartTracker(server.BaseUrl());
    int sequence = 0;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        // The Ok and Slow cases expect the same line, so the log is emptied to count each case by
        // itself.
        log.Clear();
        const std::size_t before = server.Count();
        server.Answer({test.mode});
        const ImpressionRecord record = Impression(++sequence);
        tracker->TrackImpression(&record, "IronSource", 0.01);
        ASSERT_TRUE(QueueDrained());
        // Running on after the queue is empty gives a second upload of the same record a chance to
        // show up in the count.
        Engine::PlayerLoop::RunFrames(120);
        EXPECT_EQ(server.Count(), before + 1);
        EXPECT_EQ(log.Count(test.type, test.line), 1);
        EXPECT_EQ(tracker->FailCount(), 0.0f);
    }
}

TEST_F(AdImpressionTrackerTest, MoPubRecordsGoToTheirOwnPath) {
    ImpressionServer server;
    StartTracker(server.BaseUrl());
    ImpressionRecord record = Impression(1);
    // The same record is tracked twice under two names, and the path follows the name given with
    // each call. The comparison is case-sensitive: "mopub" is not "MoPub" and goes to the
    // ironsource path.
    tracker->TrackImpression(&record, "MoPub", 0.01);
    tracker->TrackImpression(&record, "mopub", 0.01);
    ASSERT_TRUE(QueueDrained());
    const auto uploads = server.ReceivedUploads();
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(uploads[0].path, "/send-data/v1");
    EXPECT_EQ(uploads[1].path, "/send-data/ironsource/v1");
    // A record that names no mediation at all takes the ironsource path as well.
    record.Remove("ad_mediation");
    EXPECT_EQ(tracker->UploadUrl(record), server.BaseUrl() + "/send-data/ironsource/v1");
}

TEST_F(AdImpressionTrackerTest, AnUnansweredUploadTimesOutAndIsTriedAgain) {
    ImpressionServer server;
    // Shorter than the 3 seconds for which a Silent answer stalls, so the tracker gives up first.
    // It must be set before StartTracker, which copies it.
    uploadTimeout = 0.5;
    server.Answer({ImpressionServer::Mode::Silent}, ImpressionServer::Mode::Ok);
    StartTracker(server.BaseUrl());
    const ImpressionRecord record = Impression(1);
    tracker->TrackImpression(&record, "IronSource", 0.01);
    // The count returns to 0 once the retry succeeds, so this moment has to be caught in between.
    // The pause of about a second before the second attempt leaves many frames in which to see it.
    ASSERT_TRUE(RunUntil([this] { return tracker->FailCount() == 1.0f; }));
    ASSERT_TRUE(QueueDrained());
    const auto uploads = server.ReceivedUploads();
    // The abandoned upload had reached the server before it stalled, so it is counted along with
    // the successful one, and both carry the same record.
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(Field(uploads[0].body, "auctionId"), Field(uploads[1].body, "auctionId"));
}

// The pauses between attempts, on the engine's clock: exchanges that the test answers itself.
class UploadPauseTest : public AdImpressionTrackerTest {
protected:
    static constexpr const char* ServerUrl = "http://impressions.test";

    // This tracker's exchanges so far: an upload an earlier test's tracker began just before it
    // went may still reach the stand-in, and is no attempt of this one.
    std::vector<std::shared_ptr<TestSupport::FakeHttpTransfer::Exchange>> Attempts() {
        // Built anew on each call, as exchanges are added from the upload threads. Positions in
        // the result count this tracker's attempts alone and can differ from the indexes in the
        // fake transfer.
        std::vector<std::shared_ptr<TestSupport::FakeHttpTransfer::Exchange>> ours;
        for (std::size_t index = 0; index < http.StartedCount(); ++index)
            if (auto exchange = http.Started(index); exchange && exchange->Options().url.starts_with(ServerUrl))
                ours.push_back(std::move(exchange));
        return ours;
    }
    // The attempt's exchange, once its thread has reached the stand-in. Only called for an
    // attempt the tracker has begun, so the wait bounds a failing test only.
    std::shared_ptr<TestSupport::FakeHttpTransfer::Exchange> Attempt(std::size_t index) {
        // The wait uses real time and runs no frame, so the tracker does not move on while its
        // thread is on the way.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (;;) {
            if (auto ours = Attempts(); ours.size() > index) return ours[index];
            if (std::chrono::steady_clock::now() > deadline) return nullptr;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // Answers the attempt and returns the seconds of the engine's real-time clock from the frame
    // on which the tracker counted the failure to the frame on which it began its next upload;
    // -1 when it did not begin one within the expected pause and a few frames. Both moments are
    // read from the tracker on the main thread: how soon the exchange's thread runs moves the
    // pause as a whole, never its length.
    double PauseAfter(std::size_t index, long status, double expected) {
        auto exchange = Attempt(index);
        if (!exchange) return -1;
        // Read before the answer is given, so the upload being answered is already included and
        // any higher value means the next one has begun.
        const std::size_t begun = tracker->UploadsBegun();
        exchange->Respond(status);
        exchange->Finish();
        // Attempts are numbered from 0 and failures from 1, so attempt 0 must bring the count to
        // 1. This holds only while all earlier attempts failed too, since a success sets the count
        // back to 0.
        if (!RunUntil([&] { return tracker->FailCount() == static_cast<float>(index + 1); })) return -1;
        const double start = Engine::Time::RealtimeSinceStartupAsDouble();
        // The six extra frames leave room for rounding and for the frame on which the upload
        // starts. With a frame time of 0.02 seconds, a pause of 1 second would allow 50 + 6 = 56
        // frames. They run back to back without sleeping, so a pause of minutes passes quickly.
        const int frames = static_cast<int>(expected / Engine::PlayerLoop::FrameTime()) + 6;
        for (int frame = 0; frame < frames; ++frame) {
            Engine::PlayerLoop::RunFrame();
            if (tracker->UploadsBegun() > begun) return Engine::Time::RealtimeSinceStartupAsDouble() - start;
        }
        return -1;
    }

    // Must stay declared before http, whose initializer uses it; members are initialized in the
    // order of their declaration.
    std::shared_ptr<TestSupport::ManualClock> clock = std::make_shared<TestSupport::ManualClock>();
    TestSupport::FakeHttpTransfer http{clock};
};

TEST_F(UploadPauseTest, FailuresPauseOnCubedSecondsUpToFiveMinutesThenTheRecordGoes) {
    StartTracker(ServerUrl);
    const ImpressionRecord record = Impression(1);
    tracker->TrackImpression(&record, "IronSource", 0.01);
    // The game's clock standing still does not hold the uploads back.
    Engine::Time::SetTimeScale(0.0f);
    const double frame = Engine::PlayerLoop::FrameTime();
    // Any answer but 200 is a failure: server errors, redirects, a refused exchange alike.
    const std::vector<std::pair<long, double>> attempts{{500, 1},   {500, 8},   {500, 27}, {503, 64},
                                                        {302, 125}, {404, 216}, {500, 300}};
    // The pause after the n-th failure in a row is n cubed seconds: 1, 8, 27, 64, 125 and 216. The
    // seventh would be 343 and is cut to 300.
    for (std::size_t attempt = 0; attempt < attempts.size(); ++attempt) {
        const auto [status, pause] = attempts[attempt];
        // The tracker acts on frames, so a pause can only be met to within a few of them.
        EXPECT_NEAR(PauseAfter(attempt, status, pause), pause, 3 * frame) << attempt;
        EXPECT_EQ(tracker->FailCount(), static_cast<float>(attempt + 1));
    }
    // The eighth attempt, at index 7, is the first to be answered with 200. It lets the record go
    // and clears the failure count.
    auto last = Attempt(attempts.size());
    ASSERT_TRUE(last);
    last->Respond(200);
    last->Write(R"({"status":"ok"})");
    last->Finish();
    ASSERT_TRUE(QueueDrained());
    EXPECT_EQ(tracker->FailCount(), 0.0f);
    // Seven failures and one success make eight exchanges, so nothing was sent beyond the attempts
    // answered here.
    EXPECT_EQ(Attempts().size(), attempts.size() + 1);
}

// The queue as a killed process leaves it on disk: the preference store's files copied while
// the process still runs, with nothing shut down, then opened as the next run's store.
void CopyStoreAsKilled(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(Engine::PlayerPrefs::FilePath());
    // Keeps the store's path relative to the root, so the next run finds the file in the same
    // place below its own root folder.
    const fs::path target = fs::path(to) / fs::relative(source, from);
    fs::create_directories(target.parent_path());
    // The suffixes are those of SQLite's write-ahead log and its shared-memory index. Recent
    // writes may still be in the log alone, so copying just the main file could lose the newest
    // records.
    for (const std::string suffix : {"", "-wal", "-shm"}) {
        const fs::path file = source.string() + suffix;
        if (fs::exists(file)) fs::copy_file(file, target.string() + suffix, fs::copy_options::overwrite_existing);
    }
}

TEST_F(AdImpressionTrackerTest, AKilledRunsQueueIsUploadedOldestFirstAndItsMilestonesAreNotRepeated) {
    ImpressionServer server;
    remoteConfig->entries.Set("AF_TRACKING_IMPRESSION", "TRUE");
    remoteConfig->entries.Set("FB_TRACKING_IMPRESSION", "TRUE");
    // The server is out of reach for the first run: nothing leaves the queue.
    StartTracker("http://127.0.0.1:9");
    for (int sequence = 1; sequence <= 3; ++sequence) {
        // Three times 0.2 brings the total to 0.6, which is above AppsFlyer's 0.3, 0.4 and 0.5 and
        // reaches Facebook's 0.10 to 0.60, six events.
        const ImpressionRecord record = Impression(sequence, 0.2);
        tracker->TrackImpression(&record, "IronSource", 0.2);
    }
    ASSERT_TRUE(RunUntil([this] { return tracker->FailCount() >= 1.0f; }));
    EXPECT_EQ(appsFlyerEvents, (Strings{"ad_revenue_over_0_3", "ad_revenue_over_0_4", "ad_revenue_over_0_5"}));
    // Copied because the list is cleared for the next run; its size is checked at the end.
    const auto firstFacebook = facebookEvents;

    TestSupport::TempFolder nextRun;
    // Has to come before the tracker is released and the loop reset, so that nothing written
    // during an orderly shutdown gets into the copy.
    CopyStoreAsKilled(root.Path(), nextRun.Path());
    tracker = {};
    Engine::PlayerLoop::Reset();
    Engine::Runtime::SetRootFolder(nextRun.Path());
    if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
    appsFlyerEvents.clear();
    facebookEvents.clear();
    firebase->onceEvents.clear();

    StartTracker(server.BaseUrl());
    // The total comes from the copied store. Adding 0.2 three times is not exact in binary, hence
    // the tolerance.
    EXPECT_NEAR(tracker->LifetimeRevenue(), 0.6, 1e-9);
    ASSERT_TRUE(QueueDrained());
    const auto uploads = server.ReceivedUploads();
    ASSERT_EQ(uploads.size(), 3u);
    for (int index = 0; index < 3; ++index) EXPECT_EQ(Field(uploads[index].body, "sequence"), std::to_string(index + 1));

    // A small impression in the new run passes no milestone the first run passed.
    const ImpressionRecord next = Impression(4, 0.05);
    // The total becomes 0.65, between Facebook's 0.60 and 0.70, AppsFlyer's 0.5 and 0.7 and
    // Firebase's 0.5 and 1. No new milestone is due, so any event here would be a repeat.
    tracker->TrackImpression(&next, "IronSource", 0.05);
    EXPECT_TRUE(appsFlyerEvents.empty());
    EXPECT_TRUE(firebase->onceEvents.empty());
    EXPECT_TRUE(facebookEvents.empty());
    EXPECT_EQ(firstFacebook.size(), 6u);
    ASSERT_TRUE(QueueDrained());
    // The second folder is local to this test and is removed when it ends, so its store is closed
    // first. The root then points back to the fixture's folder, where TearDown goes on to work.
    tracker = {};
    Engine::PlayerLoop::Reset();
    Engine::PlayerPrefs::DeleteAll();
    Engine::PlayerPrefs::Close();
    Engine::Runtime::SetRootFolder(root.Path());
}

TEST_F(AdImpressionTrackerTest, ADamagedStoredQueueIsLoggedAndReplaced) {
    ImpressionServer server;
    // A list cut off after its first record. It is not valid JSON, so the complete record at its
    // start is not recovered either.
    Engine::PlayerPrefs::SetString(ImpressionQueue::PreferenceKey, "[{\"a\":1},");
    StartTracker(server.BaseUrl());
    EXPECT_TRUE(tracker->Queue().Empty());
    EXPECT_EQ(log.Count(Engine::LogType::Error,
                        "AdImpressionTracker :: DeserializeImpressions :: Can't Deserialize impression list :: "),
              1);
    // Anything but a list is an empty queue; a list's non-records are skipped.
    Engine::PlayerPrefs::SetString(ImpressionQueue::PreferenceKey, R"({"a":1})");
    // A queue without a tracker reads the same preference key, which allows Load to be tested by
    // itself.
    ImpressionQueue queue;
    queue.Load();
    EXPECT_TRUE(queue.Empty());
    Engine::PlayerPrefs::SetString(ImpressionQueue::PreferenceKey, R"([{"a":1,"b":"x","c":{"d":[1,2]}},7,"text"])");
    queue.Load();
    ASSERT_EQ(queue.Size(), 1u);
    // Nested objects and arrays come through loading unchanged, with their keys in the stored
    // order.
    EXPECT_EQ(queue.Front()->Json(), R"({"a":1,"b":"x","c":{"d":[1,2]}})");
}

TEST_F(AdImpressionTrackerTest, TheQueueKeepsTheNewest2000Records) {
    // The server does not answer: the first record stays in flight while the queue fills.
    ImpressionServer server;
    // Long enough that the first upload does not time out while the loop below fills the queue.
    uploadTimeout = 30.0;
    server.Answer({}, ImpressionServer::Mode::Silent);
    StartTracker(server.BaseUrl());
    for (int sequence = 1; sequence <= 2003; ++sequence) {
        const ImpressionRecord record = Impression(sequence);
        // A revenue of 0.0 passes no milestone, which leaves the queue as the only thing at work.
        tracker->TrackImpression(&record, "IronSource", 0.0);
    }
    EXPECT_EQ(tracker->Queue().Size(), ImpressionQueue::MaxRecords);
    // 2003 records are three too many, so sequences 1 to 3 are dropped and 4 is now the oldest.
    // Each drop happens as one record is added, giving three warnings for one record each instead
    // of one warning for three.
    EXPECT_EQ(tracker->Queue().Front()->Record().At("sequence").Text(), "4");
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "AdImpressionTracker :: Queue :: 1 oldest impression records dropped"), 3);
    // Loads a second queue from the preferences to show that the limit holds for the stored list
    // as well as for the one in memory.
    ImpressionQueue stored;
    stored.Load();
    EXPECT_EQ(stored.Size(), ImpressionQueue::MaxRecords);
    // The tracker is ended without draining the queue: 2000 answers stalled for 3 seconds each
    // would take 6000 seconds.
    Engine::Object::Destroy(object);
    Engine::PlayerLoop::RunFrame();
}

}  // namespace
}  // namespace AdImpressionTrackerTests
