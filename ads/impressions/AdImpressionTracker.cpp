/*
 * Adds up ad revenue, reports the milestones it passes and uploads each impression record to a
 * server. TrackImpression updates the total and the milestone positions first, then queues a
 * completed copy of the record and wakes the upload routine. impressionSending_ keeps it to one
 * routine, which sends the front entry until the server answers and waits longer after each
 * failure. Initialize has to run before tracking, because it restores the total, the positions
 * derived from it and the queue. Each HTTP exchange runs on its own thread and meets the routine
 * only through a shared state block.
 */
#include "ads/impressions/AdImpressionTracker.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "ads/impressions/RevenueMilestones.h"
#include "ads/utilities/StringExtensions.h"
#include "base/text/Format.h"
#include "base/text/NumberParser.h"
#include "framework/firebase/IFirebase.h"
#include "framework/firebase/IFirebaseRemoteConfig.h"
#include "framework/logging/Log.h"
#include "framework/routines/WaitObjects.h"
#include "framework/serialization/json/Json.h"
#include "platform/engine/Debug.h"
#include "platform/engine/HttpTransfer.h"
#include "platform/engine/PlayerPrefs.h"

namespace Tarvosk::Quillora {

// One upload: a JSON POST carried out on a thread of its own and polled once per frame by the
// upload routine. Dropping it aborts an exchange that still runs.
class AdImpressionTracker::Upload {
public:
    Upload(std::string url, const std::string& json, double timeoutSeconds) : state_(std::make_shared<State>()) {
        Engine::HttpRequestOptions options;
        options.url = std::move(url);
        options.method = "POST";
        options.headerLines = {"Content-Type: application/json"};
        options.body = std::vector<std::uint8_t>(json.begin(), json.end());
        // Seconds become whole milliseconds, so 2.5 gives 2500; zero or a negative timeout is
        // passed as 0.
        options.totalTimeoutMs = timeoutSeconds > 0 ? static_cast<long>(timeoutSeconds * 1000.0) : 0L;
        // The thread owns a reference to the state and its own options, so both stay valid if the
        // Upload is destroyed first. Being detached, it never makes the game wait for the network.
        std::thread([state = state_, options = std::move(options)] {
            const auto sink = [&state](std::span<const char> data) {
                state->body.append(data.data(), data.size());
                return true;
            };
            state->outcome = Engine::HttpTransfer::Perform(options, state->abort, sink);
            // This must be the thread's last write. The release store pairs with the acquire load
            // in IsDone, so whoever sees true also sees the finished outcome and body.
            state->done.store(true, std::memory_order_release);
        }).detach();
    }
    // Only raises the flag and does not wait; the thread winds down by itself and the last owner
    // frees the state.
    ~Upload() { state_->abort.store(true, std::memory_order_release); }
    Upload(const Upload&) = delete;
    Upload& operator=(const Upload&) = delete;

    bool IsDone() const { return state_->done.load(std::memory_order_acquire); }
    // Read once done.
    const Engine::HttpOutcome& Outcome() const { return state_->outcome; }
    const std::string& Text() const { return state_->body; }
    // Only status 200 counts. Another success code such as 204 is treated as a failure, and the
    // record is sent again.
    bool IsAnswered() const {
        return Outcome().failure == Engine::HttpOutcome::Failure::None && Outcome().statusCode == 200;
    }

private:
    // Written by the exchange's thread until `done` is published.
    struct State {
        // The one field that is set from the other side: the Upload's destructor raises it while
        // the exchange may still be running.
        std::atomic<bool> abort{false};
        std::atomic<bool> done{false};
        Engine::HttpOutcome outcome;
        std::string body;
    };
    std::shared_ptr<State> state_;
};

namespace {

std::string UnixTimeText(const AdImpressionTracker::Environment& environment) {
    return std::to_string(environment.unixTimeSeconds());
}

}  // namespace

AdImpressionTracker::AdImpressionTracker(Environment environment) : environment_(std::move(environment)) {}

AdImpressionTracker::~AdImpressionTracker() = default;

void AdImpressionTracker::Initialize() {
    lifetimeRevenue_ = GetLifetimeRevenue();
    // Every position follows the stored total, so a milestone is reported once per device and
    // not again at the first impression of each run.
    actualFloor_ = RevenueMilestones::NextFloorAbove(RevenueMilestones::FirebaseFloors(), lifetimeRevenue_);
    actualAppsFlyerFloor_ = RevenueMilestones::NextFloorAbove(RevenueMilestones::AppsFlyerFloors(), lifetimeRevenue_);
    // Unlike the two positions above, which come from the next floor to reach, this one is the
    // index of the last floor already passed.
    actualFbFloor_ = RevenueMilestones::LastFloorAtOrBelow(RevenueMilestones::FacebookFloors(), lifetimeRevenue_);
    impressionList_.Load();
    // Records left from an earlier run are sent now, without waiting for a new impression.
    StartSending();
}

void AdImpressionTracker::TrackImpression(const ImpressionRecord* record, const std::string& mediation,
                                          std::optional<double> revenue) {
    // Without a record nothing happens, and the revenue is not added either. A record without
    // revenue is still queued.
    if (!record) return;
    IncreaseLifetimeRevenue(revenue);
    TrackImpressionInFacebook();

    // The additions go into a copy, so the caller's record stays as it was.
    ImpressionRecord queued = *record;
    queued.Set("ad_mediation", ImpressionValue(mediation));
    queued.Set("app_id", ImpressionValue(environment_.localParameter("appId")));
    queued.Set("appsflyer_id", ImpressionValue(environment_.appsFlyerId()));
    queued.Set("server_version", ImpressionValue(std::string(ServerVersion)));
    // Fixed when the impression happens and kept through retries, while the upload routine renews
    // "request_timestamp" for each attempt.
    queued.Set("event_timestamp", ImpressionValue(UnixTimeText(environment_)));
    impressionList_.Append(std::move(queued), true);
    StartSending();
}

// The address is chosen from the record itself, so records loaded from the queue find their server
// too. Only the exact text "MoPub" selects the first address; a missing, non-text or different
// value takes the other.
std::string AdImpressionTracker::UploadUrl(const ImpressionRecord& record) const {
    const ImpressionValue* mediation = record.Find("ad_mediation");
    const bool moPub = mediation && mediation->IsText() && mediation->Text() == "MoPub";
    return environment_.baseUrl + std::string(moPub ? MoPubServerApi : IronSourceServerApi) +
           std::string(ServerVersion);
}

double AdImpressionTracker::GetLifetimeRevenue() {
    double revenue = 0;
    const std::string stored = Engine::PlayerPrefs::GetString(LifetimeRevenueKey);
    // A missing or unreadable total counts as 0 rather than as an error.
    if (!Halvoran::Text::TryParseDouble(stored, revenue, Halvoran::Text::NumberStyles::Any)) return 0;
    return revenue;
}

void AdImpressionTracker::IncreaseLifetimeRevenue(std::optional<double> revenue) {
    if (revenue) lifetimeRevenue_ += *revenue;
    // Runs for every tracked impression, even when no revenue came with it and the total is
    // unchanged.
    environment_.updateConversionValue(lifetimeRevenue_);

    const auto firebase = environment_.firebase();
    for (const double floor :
         RevenueMilestones::PassFloorsBelow(RevenueMilestones::FirebaseFloors(), actualFloor_, lifetimeRevenue_))
        if (firebase) firebase->LogEventOnce(RevenueMilestones::OverFloorEventName(floor));

    const auto appsFlyerFloors = RevenueMilestones::PassFloorsBelow(RevenueMilestones::AppsFlyerFloors(),
                                                                    actualAppsFlyerFloor_, lifetimeRevenue_);
    // The remote flag is looked up only when a floor was passed, which is rare compared with
    // impressions.
    if (!appsFlyerFloors.empty() && RemoteFlag("AF_TRACKING_IMPRESSION"))
        for (const double floor : appsFlyerFloors)
            environment_.sendAppsFlyerEvent(RevenueMilestones::OverFloorEventName(floor));

    // Written in invariant form so that the device's number format can't change how it is read
    // back. A run that ends before this line keeps the old total, and the next one takes its
    // positions from that.
    Engine::PlayerPrefs::SetString(LifetimeRevenueKey, Halvoran::Text::ToInvariantString(lifetimeRevenue_));
}

void AdImpressionTracker::TrackImpressionInFacebook() {
    const auto remoteConfig = environment_.remoteConfig();
    // The position does not move while the remote configuration is not loaded, so floors passed
    // meanwhile are reported by a later impression of the same run.
    if (!remoteConfig || !remoteConfig->IsRemoteConfigLoaded()) return;
    const auto& floors = RevenueMilestones::FacebookFloors();
    // One large step reports each floor it crosses. With floors 1, 2 and 5, position 0 and a total
    // of 5, the loop sends index 1 and then index 2. A position of -1 would wrap to 0 in the
    // unsigned addition and start at the first floor.
    for (auto index = static_cast<std::size_t>(actualFbFloor_) + 1;
         index < floors.size() && lifetimeRevenue_ >= floors[index]; ++index) {
        // Has to be set before the call, which reads the floor from actualFbFloor_.
        actualFbFloor_ = static_cast<int>(index);
        SentImpressionToFacebook();
    }
}

void AdImpressionTracker::SentImpressionToFacebook() {
    environment_.logFacebookAppEvent(
        RevenueMilestones::FacebookEventName(RevenueMilestones::FacebookFloors()[static_cast<std::size_t>(actualFbFloor_)]));
    // The event above is logged for every floor, the purchase only under these conditions.
    // MaxFbEventFloor is compared with the floor's index, not with its revenue.
    if (actualFbFloor_ <= RevenueMilestones::MaxFbEventFloor && RemoteFlag("FB_TRACKING_IMPRESSION") &&
        environment_.isFacebookInitialized()) {
        environment_.logFacebookPurchase(0.1, "USD");
        Halvoran::Log::Info("AdImpressionTracker :: SentImpressionToFacebook :: Log :: Purchase 0.1$");
    }
}

// Ignores case, so "true" and "True" both count as set. No configuration, no key or another text
// such as "1" counts as off.
bool AdImpressionTracker::RemoteFlag(std::string_view key) const {
    const auto remoteConfig = environment_.remoteConfig();
    if (!remoteConfig) return false;
    const std::string* value = remoteConfig->RemoteConfig().Find(key);
    return value && StringExtensions::ToUpperInvariant(*value) == "TRUE";
}

void AdImpressionTracker::StartSending() {
    // A running routine checks the queue again after each record, so it picks up new entries
    // without a second routine.
    if (impressionSending_ || impressionList_.Empty()) return;
    StartRoutine(SendingImpressionData());
}

Halvoran::Routine AdImpressionTracker::SendingImpressionData() {
    impressionSending_ = true;
    while (!impressionList_.Empty()) {
        // The entry is held across the waits below and later removed by identity, because the
        // front of the queue may be another record by then.
        const ImpressionQueue::EntryPtr entry = impressionList_.Front();
        // Stamped before Json() takes the text, so each attempt carries its own time.
        entry->Set("request_timestamp", ImpressionValue(UnixTimeText(environment_)));
        auto upload = std::make_unique<Upload>(UploadUrl(entry->Record()), entry->Json(),
                                               environment_.uploadTimeoutSeconds);
        ++uploadsBegun_;
        // The upload lives in the coroutine's frame, so the captured reference stays valid while
        // waiting, and destroying a suspended routine also aborts the exchange.
        co_await Halvoran::WaitUntil([&upload] { return upload->IsDone(); });
        if (!upload->IsAnswered()) {
            // The pause is the cube of the failures in a row: 1, 8, 27, 64, 125 and 216 seconds,
            // then 343, which the five-minute limit cuts to 300. The product is computed in
            // double, so a long run of failures can't overflow an int.
            ++failCount_;
            upload.reset();
            // Real time, so a paused game or a slowed clock does not hold the uploads back, and
            // never longer than five minutes, however long the server has been away.
            const double pause = std::min(static_cast<double>(failCount_) * failCount_ * failCount_, MaxRetryPauseSeconds);
            co_await Halvoran::WaitForSecondsRealtime(pause);
            continue;
        }
        failCount_ = 0;
        // The answer is only logged. Once status 200 has arrived the record leaves the queue, even
        // if the body reports a server error.
        HandleAnswer(*upload);
        upload.reset();
        // The record may have been dropped meanwhile to keep the queue within its bound.
        impressionList_.Remove(entry);
    }
    // There is no wait between the last check of the queue and this line, so no impression can
    // slip in between and be left without a routine.
    impressionSending_ = false;
}

// Exceptions must not get out of here: they would end the routine with impressionSending_ still
// true, and StartSending would then refuse to start another.
void AdImpressionTracker::HandleAnswer(const Upload& upload) {
    try {
        const auto answer = Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(upload.Text());
        const auto status = answer ? answer->GetProperty("status") : nullptr;
        if (status && status->Value() == "ok") {
            Engine::Debug::Log("AdImpressionTracker :: SendingImpressionData :: OK");
            return;
        }
        const auto message = answer ? answer->GetProperty("message") : nullptr;
        Engine::Debug::LogError("AdImpressionTracker :: SendingImpressionData :: Server Error :: " +
                                (message ? message->Value() : std::string()));
    } catch (const std::exception& error) {
        Engine::Debug::LogError(
            std::string("AdImpressionTracker :: SendingImpressionData :: Can't Deserialize server response :: ") +
            error.what());
    }
}

}  // namespace Tarvosk::Quillora
