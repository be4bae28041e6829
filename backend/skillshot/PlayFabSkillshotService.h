#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/frame/BackendFeatureModule.h"
#include "backend/skillshot/ISkillshotService.h"
#include "backend/skillshot/PlayFabSkillshotConfigNode.h"
#include "backend/store/IBackendStoreService.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/datetime/ServerDateTime.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran::GameBackend {

// The skillshot module over the title's "Skillshot…" functions. It mirrors what the title did to
// the state (a charge taken, a reward marked claimed, an advertisement counted) until the next
// "SS_UD" record replaces it; a user-data tree without the record empties it.
class PlayFabSkillshotService : public BackendFeatureModule, public ISkillshotService {
public:
    static constexpr const char* SeenUnlockedPropertyKey = "PlayFabSSService-isSkillshotSeenUnlocked";
    static constexpr const char* InfoSeenPropertyKey = "PlayFabSSService-skillshotInfoSeen";
    static constexpr const char* LastModePropertyKey = "PlayFabSSService-lastSkillshotMode";
    static constexpr const char* LastPremiumPropertyKey = "PlayFabSSService-lastSkillshotPremium";
    static constexpr const char* RewardSource = "skillshot";
    // The charges of a pack the catalogue does not describe.
    static constexpr int DefaultPackCount = 3;

    static constexpr const char* TryStartFunction = "SkillshotTryStart";
    static constexpr const char* ReportResultFunction = "SkillshotReportResult";
    static constexpr const char* ClaimPendingRewardFunction = "SkillshotClaimPendingReward";
    static constexpr const char* OnAdWatchedFunction = "SkillshotOnAdWatched";
    static constexpr const char* RefreshFunction = "SkillshotRefresh";
    static constexpr const char* DebugResetFunction = "DebugSkillshotReset";

    struct Environment {
        BackendFeatureModule::Environment module;
        // None: an event without modes.
        std::shared_ptr<Config::Config> config;
        // None: the reset time never passes.
        std::shared_ptr<ServerDateTime> serverDateTime;
        // None: no charges are sold and every pack counts DefaultPackCount.
        std::shared_ptr<IBackendStoreService> storeService{};
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabSkillshotService(Environment environment);
    PlayFabSkillshotService(const PlayFabSkillshotService&) = delete;
    PlayFabSkillshotService& operator=(const PlayFabSkillshotService&) = delete;

    bool IsSkillshotSeenUnlocked() const override { return Read(isSkillshotSeenUnlocked_); }
    void SetIsSkillshotSeenUnlocked(bool seen) override;
    bool SkillshotInfoSeen() const override { return Read(skillshotInfoSeen_); }
    void SetSkillshotInfoSeen(bool seen) override;
    bool LastSkillshotPremium() const override { return Read(lastSkillshotPremium_); }
    const std::string& LastSkillshotMode() const override;
    const ::Halvoran::GameBackend::SkillshotConfig& SkillshotConfig() const override { return config_; }
    const ::Halvoran::GameBackend::SkillshotUserData& SkillshotUserData() const override { return userData_; }
    Event<>& SkillshotUserDataRefreshed() override { return refreshed_; }

    void SkillshotBuyIap(const std::string& iapName, DoneCallback callback) override;
    void SkillshotOnAdWatched(const std::string& adName, UserDataCallback callback) override;
    void SkillshotRefresh(UserDataCallback callback) override;
    void SkillshotTryStart(const std::string& mode, bool isPremium, StartCallback callback) override;
    void SkillshotReportResult(int points, const std::string& skillshotType, bool isPremium,
                               ReportCallback callback) override;
    void SkillshotClaimPendingReward(ClaimCallback callback) override;
    const SkillshotModeData* GetMode(const std::string& modeName, bool premium) const override;
    int GetPackSkillshotCount(const std::string& productId) override;
    void DebugSkillshotReset(DoneCallback callback) override;

    // Every function the module calls, for the check that the title serves them all.
    static std::vector<std::string> FunctionNames();

protected:
    void OnInitializeModule() override;
    void OnLocalDataReady() override;

private:
    template <typename T>
    static T Read(const std::shared_ptr<SmartProperty<T>>& property) {
        return property ? property->Value() : T{};
    }
    const std::vector<std::string>* GetIntervalDataRefreshFlags();
    CloudFunctionOptions Options(std::string operationName = {}) const;
    template <typename T, typename Callback>
    static FailCallback FailureOf(const Callback& callback) {
        return [callback](bool success, const std::string& text) {
            if (callback) callback(success, static_cast<const T*>(nullptr), text);
        };
    }

    std::shared_ptr<Config::Config> configSource_;
    std::shared_ptr<ServerDateTime> serverDateTime_;
    std::shared_ptr<IBackendStoreService> storeService_;
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::shared_ptr<SmartProperty<bool>> isSkillshotSeenUnlocked_;
    std::shared_ptr<SmartProperty<bool>> skillshotInfoSeen_;
    std::shared_ptr<SmartProperty<bool>> lastSkillshotPremium_;
    std::shared_ptr<SmartProperty<std::string>> lastSkillshotMode_;
    bool isDataLoaded_ = false;
    ::Halvoran::GameBackend::SkillshotConfig config_;
    ::Halvoran::GameBackend::SkillshotUserData userData_;
    Event<> refreshed_;
    std::vector<std::string> intervalDataFlags_;
    // The charges of a pack, by product: each product is looked up once it is found.
    std::map<std::string, int> cachedPackSkillshotCount_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
