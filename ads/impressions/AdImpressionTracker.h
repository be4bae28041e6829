#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/impressions/ImpressionQueue.h"
#include "ads/impressions/ImpressionRecord.h"
#include "framework/routines/RoutineBehaviour.h"

namespace Halvoran::Firebase {
class IFirebaseAnalytics;
class IFirebaseRemoteConfigAccess;
}  // namespace Halvoran::Firebase

namespace Tarvosk::Quillora {

// Receives every paid ad impression the mediation provider reports: adds its revenue to the
// player's lifetime ad revenue, reports the revenue milestones to Firebase, the attribution
// service and Facebook, and queues the record for the impression server, to which one routine
// uploads the queue one record at a time, oldest first, pausing longer after each failure.
// The queue and the lifetime revenue are kept in the preference store across runs, and so is
// where the milestones stand: each milestone is reported once per device.
//
// A component on the child "AdImpressionTracker" of the mediation provider, which calls
// Initialize right after adding it. Main thread only.
class AdImpressionTracker final : public Halvoran::RoutineBehaviour {
public:
    static constexpr std::string_view ObjectName = "AdImpressionTracker";
    static constexpr std::string_view ServerVersion = "v1";
    static constexpr std::string_view MoPubServerApi = "/send-data/";
    static constexpr std::string_view IronSourceServerApi = "/send-data/ironsource/";
    static constexpr std::string_view LifetimeRevenueKey = "QL_LIFETIME_REVENUE";
    // The pause after the n-th failed upload in a row is n³ seconds of real time, up to this.
    static constexpr double MaxRetryPauseSeconds = 300.0;

    // Where the tracker finds its collaborators. Every member is set; the ones that look a
    // service up answer none while it is absent.
    struct Environment {
        // The SDK's property-list value ("appId").
        std::function<std::string(std::string_view key)> localParameter;
        std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseAnalytics>()> firebase;
        std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseRemoteConfigAccess>()> remoteConfig;
        // The attribution client: the device's id and an in-app event without values.
        std::function<std::string()> appsFlyerId;
        std::function<void(const std::string& eventName)> sendAppsFlyerEvent;
        // Hands the new lifetime revenue to the conversion reporter, when there is one.
        std::function<void(double lifetimeRevenue)> updateConversionValue;
        // The Facebook client: an app event without value or parameters, a purchase, and
        // whether the client is initialized.
        std::function<void(const std::string& eventName)> logFacebookAppEvent;
        std::function<void(double amount, const std::string& currency)> logFacebookPurchase;
        std::function<bool()> isFacebookInitialized;
        // Now, in whole seconds since 1970-01-01 UTC.
        std::function<std::int64_t()> unixTimeSeconds;
        // The impression server's base address, and how long an upload may go unanswered
        // (0: no limit).
        std::string baseUrl;
        double uploadTimeoutSeconds = 30.0;
    };

    explicit AdImpressionTracker(Environment environment);
    ~AdImpressionTracker() override;

    // Reads the lifetime revenue, restores the milestone positions from it, loads the queue and
    // starts the upload unless it runs.
    void Initialize();
    // A missing record is ignored.
    void TrackImpression(const ImpressionRecord* record, const std::string& mediation,
                         std::optional<double> revenue = std::nullopt);

    // The address a record is uploaded to.
    std::string UploadUrl(const ImpressionRecord& record) const;

    double LifetimeRevenue() const { return lifetimeRevenue_; }
    float FailCount() const { return failCount_; }
    bool ImpressionSending() const { return impressionSending_; }
    // Uploads begun since the tracker was made, counted on the main thread as each one starts.
    std::size_t UploadsBegun() const { return uploadsBegun_; }
    const ImpressionQueue& Queue() const { return impressionList_; }
    int ActualFloor() const { return actualFloor_; }
    int ActualAppsFlyerFloor() const { return actualAppsFlyerFloor_; }
    int ActualFbFloor() const { return actualFbFloor_; }

private:
    class Upload;

    static double GetLifetimeRevenue();
    void IncreaseLifetimeRevenue(std::optional<double> revenue);
    void TrackImpressionInFacebook();
    void SentImpressionToFacebook();
    bool RemoteFlag(std::string_view key) const;
    void StartSending();
    Halvoran::Routine SendingImpressionData();
    void HandleAnswer(const Upload& upload);

    Environment environment_;
    float failCount_ = 0;
    bool impressionSending_ = false;
    std::size_t uploadsBegun_ = 0;
    ImpressionQueue impressionList_;
    int actualFloor_ = 0;
    int actualAppsFlyerFloor_ = 0;
    int actualFbFloor_ = 0;
    double lifetimeRevenue_ = 0;
};

}  // namespace Tarvosk::Quillora
