#pragma once

#include <functional>
#include <string>

#include "backend/skillshot/SkillshotRecords.h"
#include "base/Event.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The skillshot module: the event's modes (node "PlayFabSkillshotConfig"), the player's event state
// ("SS_UD"), the run the player started last, the flags the screens have shown, and the calls that
// start a run, report its points, claim the reward it reached, count a watched advertisement, buy
// charges and refresh the state. The title decides every call. Reached with
// Core::GetService<ISkillshotService>(). Main thread only; the callbacks come on the main thread.
class ISkillshotService : public virtual ICoreService {
public:
    // (success, the answer; null on failure, the failure text).
    using StartCallback =
        std::function<void(bool success, const SkillshotStartResponse* answer, const std::string& failureText)>;
    using ReportCallback =
        std::function<void(bool success, const SkillshotReportScoreResponse* answer, const std::string& failureText)>;
    using ClaimCallback =
        std::function<void(bool success, const SkillshotRewardResponse* answer, const std::string& failureText)>;
    using UserDataCallback = std::function<void(bool success, const ::Halvoran::GameBackend::SkillshotUserData* record,
                                                const std::string& failureText)>;
    // (success): purchases and the developer option tell nothing more.
    using DoneCallback = std::function<void(bool success)>;

    ~ISkillshotService() override = default;

    // The event's unlock has been shown.
    virtual bool IsSkillshotSeenUnlocked() const = 0;
    virtual void SetIsSkillshotSeenUnlocked(bool seen) = 0;
    // The pin points have been shown before the first throw of a run.
    virtual bool SkillshotInfoSeen() const = 0;
    virtual void SetSkillshotInfoSeen(bool seen) = 0;
    // The mode and variant of the run started last.
    virtual bool LastSkillshotPremium() const = 0;
    virtual const std::string& LastSkillshotMode() const = 0;
    virtual const ::Halvoran::GameBackend::SkillshotConfig& SkillshotConfig() const = 0;
    virtual const ::Halvoran::GameBackend::SkillshotUserData& SkillshotUserData() const = 0;
    // A new "SS_UD" record replaced the state.
    virtual Event<>& SkillshotUserDataRefreshed() = 0;

    // Buys charges with real money through the store; the charges come with the title's state.
    virtual void SkillshotBuyIap(const std::string& iapName, DoneCallback callback) = 0;
    // Counts a watched advertisement: one ad charge more, one advertisement less to watch.
    virtual void SkillshotOnAdWatched(const std::string& adName, UserDataCallback callback) = 0;
    virtual void SkillshotRefresh(UserDataCallback callback) = 0;
    // Takes a charge for a run of the mode and remembers it as the last started run.
    virtual void SkillshotTryStart(const std::string& mode, bool isPremium, StartCallback callback) = 0;
    // Reports the points of the run of that mode and variant; a reached reward becomes pending.
    virtual void SkillshotReportResult(int points, const std::string& skillshotType, bool isPremium,
                                       ReportCallback callback) = 0;
    // Claims the pending reward; its rewards are handed to the backend's broadcast.
    virtual void SkillshotClaimPendingReward(ClaimCallback callback) = 0;
    // The first mode with that name in that variant; null when there is none.
    virtual const SkillshotModeData* GetMode(const std::string& modeName, bool premium) const = 0;
    // The charges one purchase of the product grants (3 when the catalogue does not say).
    virtual int GetPackSkillshotCount(const std::string& productId) = 0;
    // Developer option; the title answers it only while its debug switch is on.
    virtual void DebugSkillshotReset(DoneCallback callback) = 0;
};

}  // namespace Halvoran::GameBackend
