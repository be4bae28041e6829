#pragma once

#include "backend/battlepass/IBattlePassService.h"

namespace TestSupport {

// A season pass that sells, collects and refreshes nothing: the player's pass state and the
// pass's levels and bonuses as the test sets them; its events are raised only by the test. The
// service's own start and stop come from the fake.
class FakeBattlePassServiceBase : public virtual Halvoran::GameBackend::IBattlePassService {
public:
    Halvoran::GameBackend::BattlePassUserData userData;
    Halvoran::GameBackend::BattlePassData data;

    const Halvoran::GameBackend::BattlePassUserData& BattlePassUserData() const override { return userData; }
    const Halvoran::GameBackend::BattlePassData& BattlePassData() const override { return data; }
    const Halvoran::GameBackend::SeasonsData* SeasonsData() const override { return nullptr; }
    int LastSeenBattlePassExperience() const override { return 0; }
    int LastSeenBattlePassLevel() const override { return 0; }
    Halvoran::Event<bool>& BattlePassUserDataUpdated() override { return updated_; }
    Halvoran::Event<>& BattlePassSeasonChanged() override { return seasonChanged_; }
    void BuyLevelForHardCurrency(PurchaseCallback) override {}
    void BuyPremiumForHardCurrency(PurchaseCallback) override {}
    void CollectReward(int, bool, RewardsCallback) override {}
    Halvoran::DateTime GetSeasonEndTime() const override { return Halvoran::DateTime::MinValue; }
    Halvoran::TimeSpan GetSeasonTimeLeft() const override { return {}; }
    Halvoran::TimeSpan GetTokensRegenerationTimeLeft() const override { return {}; }
    void RefreshTokensLocally() override {}
    void UpdateLastSeenValues() override {}
    void MaxLevelDebug(TextCallback) override {}
    void BattlePassAdTokenRefresh(TextCallback) override {}

private:
    Halvoran::Event<bool> updated_;
    Halvoran::Event<> seasonChanged_;
};

}  // namespace TestSupport
