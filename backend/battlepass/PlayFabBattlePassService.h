/*
 * Declares the battle pass service. The module base gives it start-up hooks, and the interface
 * gives callers state to read and operations that answer through callbacks. Its inline getters
 * answer straight from the members (user data, a season and two last-seen properties) without
 * calling the server, while two events handed out by reference announce changes. Each collaborator
 * comes in through the environment and may be missing, so code that uses one has to cope with a
 * null pointer or an empty function.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/battlepass/BattlePassTokenRules.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/battlepass/PlayFabBattlePassConfigNode.h"
#include "backend/cloud/CloudFunctions.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/frame/BackendFeatureModule.h"
#include "base/LifetimeGuard.h"
#include "framework/config/Config.h"
#include "framework/datetime/ServerDateTime.h"
#include "framework/properties/SmartProperty.h"

namespace Halvoran::GameBackend {

// The battle pass module over the title's "BattlePass…" functions. A user-data tree without the
// pass empties it (no event); the season comes from every tree that carries it.
class PlayFabBattlePassService : public BackendFeatureModule, public IBattlePassService {
public:
    static constexpr const char* LastSeenLevelPropertyKey = "PlayFabBattlePassService-LastSeenBattlePassLevel";
    static constexpr const char* LastSeenExperiencePropertyKey =
        "PlayFabBattlePassService-LastSeenBattlePassExperience";
    static constexpr const char* RewardSource = "battle_pass";
    static constexpr const char* LevelSource = "battle_pass_level";
    static constexpr const char* PremiumSource = "battle_pass_premium";
    static constexpr const char* PremiumPassRewardName = "premiumPass";

    // The send function takes its type from CloudFunctionOptions::send, so a function given here
    // can be assigned to the options of a call without conversion, and a changed signature there
    // carries over by itself.
    struct Environment {
        BackendFeatureModule::Environment module;
        // None: an empty definition.
        std::shared_ptr<Config::Config> config;
        // None: no season ends and no tokens regenerate.
        std::shared_ptr<ServerDateTime> serverDateTime;
        // None: the gem purchases leave the local wallet as it is.
        std::shared_ptr<ICurrencyService> currencyService{};
        // Empty: PlayFab's function execution.
        decltype(CloudFunctionOptions::send) sendFunction{};
    };

    explicit PlayFabBattlePassService(Environment environment);
    // Copying is ruled out because subscribers and pending callbacks are bound to one instance; a
    // copy would have its own events and lifetime guard that none of them know.
    PlayFabBattlePassService(const PlayFabBattlePassService&) = delete;
    PlayFabBattlePassService& operator=(const PlayFabBattlePassService&) = delete;

    // The full qualification is needed: inside this class the plain name BattlePassUserData finds
    // the method, which hides the record of the same name. The two getters below follow the same
    // rule.
    const ::Halvoran::GameBackend::BattlePassUserData& BattlePassUserData() const override { return userData_; }
    const ::Halvoran::GameBackend::BattlePassData& BattlePassData() const override;
    // A borrowed pointer, null while no season is held. The service owns the record through
    // season_, so fetch it again after a season change instead of keeping it.
    const ::Halvoran::GameBackend::SeasonsData* SeasonsData() const override { return season_.get(); }
    // Reads 0 until the property exists, so 0 can mean either a stored zero or that no property
    // has been set up yet. The level getter below behaves the same way.
    int LastSeenBattlePassExperience() const override { return lastSeenExperience_ ? lastSeenExperience_->Value() : 0; }
    int LastSeenBattlePassLevel() const override { return lastSeenLevel_ ? lastSeenLevel_->Value() : 0; }
    Event<bool>& BattlePassUserDataUpdated() override { return updated_; }
    Event<>& BattlePassSeasonChanged() override { return seasonChanged_; }

    void BuyLevelForHardCurrency(PurchaseCallback callback) override;
    void BuyPremiumForHardCurrency(PurchaseCallback callback) override;
    void CollectReward(int level, bool premium, RewardsCallback callback) override;
    DateTime GetSeasonEndTime() const override;
    TimeSpan GetSeasonTimeLeft() const override;
    TimeSpan GetTokensRegenerationTimeLeft() const override;
    void RefreshTokensLocally() override;
    void UpdateLastSeenValues() override;
    void MaxLevelDebug(TextCallback callback) override;
    void BattlePassAdTokenRefresh(TextCallback callback) override;

    // The definition's token fields, as the rules read them.
    static BattlePassTokenRules::Definition TokenDefinition(const ::Halvoran::GameBackend::BattlePassData& pass);

protected:
    void OnInitializeModule() override;
    void OnLocalDataReady() override;

private:
    void UpdateSeasonsData(const TreePtr& tree);
    const std::vector<std::string>* GetIntervalDataRefreshFlags();
    DateTime Now() const;
    CloudFunctionOptions Options(std::string operationName) const;
    // A gem purchase's round: the wallet change applied locally under source, then apply.
    void Purchase(const std::string& functionName, std::string operationName, const char* source,
                  PurchaseCallback callback, std::function<void()> apply);

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<ServerDateTime> serverDateTime_;
    std::shared_ptr<ICurrencyService> currency_;
    // May stay empty: CloudFunctions::ExecuteFunction checks the function and falls back to
    // PlayFab's own execution.
    decltype(CloudFunctionOptions::send) sendFunction_;
    std::shared_ptr<PlayFabBattlePassConfigNode> configNode_;
    ::Halvoran::GameBackend::BattlePassUserData userData_;
    std::shared_ptr<::Halvoran::GameBackend::SeasonsData> season_;
    std::shared_ptr<SmartProperty<int>> lastSeenExperience_;
    std::shared_ptr<SmartProperty<int>> lastSeenLevel_;
    Event<bool> updated_;
    Event<> seasonChanged_;
    int lastSeasonId_ = 0;
    std::vector<std::string> intervalDataFlags_;
    // Declared last and therefore destroyed first, while the events, user data and properties
    // above still exist. Keep new members above it.
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::GameBackend
