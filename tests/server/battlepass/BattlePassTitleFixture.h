#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/economy/Wallet.h"
#include "server/matchmaking/MatchmakingTitleFixture.h"
#include "server/title/TitleRandom.h"

namespace BattlePassTests {

// The shipped title with its draws seeded, and the pass's and the wallet's state set directly.
class PassTitleTest : public MatchmakingTests::MatchmakingTitleTest {
protected:
    void SetUp() override {
        MatchmakingTitleTest::SetUp();
        ::Server::TitleRandom::Seed(7);
    }
    void TearDown() override {
        ::Server::TitleRandom::Seed(std::nullopt);
        MatchmakingTitleTest::TearDown();
    }

public:
    nlohmann::json Pass(const Player& caller) { return UserData(caller)["battlePassUserData"]; }
    // The player's pass with the members given over it (dated now unless given).
    void SetPass(const Player& caller, const nlohmann::json& members) {
        nlohmann::json pass = Pass(caller);
        pass["lastTokensCalculationTime"] = now.ToString("s");
        pass.update(members);
        PutRecord(caller, "battlePassUserData", pass);
    }
    std::int64_t Gems(const Player& caller) {
        return WithStore([&](auto& store) {
            return ::Server::Economy::Wallet::Balance(store, caller.id, ::Server::Economy::HardCurrency);
        });
    }
    void SetGems(const Player& caller, std::int64_t gems) {
        WithStore([&](auto& store) {
            store.BeginTransaction();
            store.SetBalance(caller.id, std::string(::Server::Economy::HardCurrency), gems);
            store.CommitTransaction();
            return 0;
        });
    }
    // A call that must be refused with the text and keep nothing of the title's state.
    void ExpectRefusedUnchanged(const Player& caller, const std::string& function, const nlohmann::json& own,
                                const std::string& text = "Invalid parameters") {
        const std::string before = Snapshot();
        EXPECT_EQ(Refusal(caller, function, own), text) << function << " " << own.dump();
        EXPECT_EQ(Snapshot(), before) << function << " " << own.dump() << " changed the title";
    }
};

}  // namespace BattlePassTests
