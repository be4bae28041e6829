#pragma once

#include <functional>
#include <string>
#include <vector>

#include "backend/battlepass/BattlePassRecords.h"
#include "base/Event.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The battle pass module: the definition of node "PlayFabBattlePassConfig", the player's pass
// state, the running season, and the experience and level last shown. It buys levels and the
// premium pass for gems, claims rewards, regenerates tokens locally, asks the title to restore
// tokens after an advertisement and tells of season changes. Reached with
// Core::GetService<IBattlePassService>(). Main thread only; all times are the server clock's.
class IBattlePassService : public virtual ICoreService {
public:
    // (success, the wallet change; null on failure, failure text).
    using PurchaseCallback = std::function<void(bool success, const ModifyUserVirtualCurrencyResult* change,
                                                const std::string& failureText)>;
    // (success, the granted rewards; null on failure, failure text).
    using RewardsCallback =
        std::function<void(bool success, const std::vector<RewardData>* rewards, const std::string& failureText)>;
    // (success, the answer text on success or the failure text).
    using TextCallback = std::function<void(bool success, const std::string& text)>;

    static constexpr const char* PremiumNotForHardCurrencyMessage = "BATTLE_PASS_PREMIUM_NOT_FOR_HARD_CURRENCY";

    ~IBattlePassService() override = default;

    virtual const ::Halvoran::GameBackend::BattlePassUserData& BattlePassUserData() const = 0;
    virtual const ::Halvoran::GameBackend::BattlePassData& BattlePassData() const = 0;
    // Null until a season arrived.
    virtual const ::Halvoran::GameBackend::SeasonsData* SeasonsData() const = 0;
    virtual int LastSeenBattlePassExperience() const = 0;
    virtual int LastSeenBattlePassLevel() const = 0;
    // (fromServer): true after a user part arrived, false after a local change.
    virtual Event<bool>& BattlePassUserDataUpdated() = 0;
    // A season with another id than the one held arrived.
    virtual Event<>& BattlePassSeasonChanged() = 0;

    virtual void BuyLevelForHardCurrency(PurchaseCallback callback) = 0;
    virtual void BuyPremiumForHardCurrency(PurchaseCallback callback) = 0;
    virtual void CollectReward(int level, bool premium, RewardsCallback callback) = 0;
    // UTC; the smallest date-time without a season.
    virtual DateTime GetSeasonEndTime() const = 0;
    virtual TimeSpan GetSeasonTimeLeft() const = 0;
    virtual TimeSpan GetTokensRegenerationTimeLeft() const = 0;
    virtual void RefreshTokensLocally() = 0;
    // Stores the current experience and level as last seen.
    virtual void UpdateLastSeenValues() = 0;
    // Developer option; the title answers it only while its debug switch is on.
    virtual void MaxLevelDebug(TextCallback callback) = 0;
    virtual void BattlePassAdTokenRefresh(TextCallback callback) = 0;
};

}  // namespace Halvoran::GameBackend
