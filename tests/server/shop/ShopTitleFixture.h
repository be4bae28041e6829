#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "server/economy/Wallet.h"
#include "server/matchmaking/MatchmakingTitleFixture.h"
#include "server/title/TitleRandom.h"

namespace ShopTests {

// The shipped title with its draws seeded, the wallet and the records set directly.
class ShopTitleTest : public MatchmakingTests::MatchmakingTitleTest {
protected:
    void SetUp() override {
        MatchmakingTitleTest::SetUp();
        ::Server::TitleRandom::Seed(11);
    }
    void TearDown() override {
        ::Server::TitleRandom::Seed(std::nullopt);
        MatchmakingTitleTest::TearDown();
    }

public:
    nlohmann::json Shop(const Player& caller) { return UserData(caller)["shopUserData"]; }
    int VideosTowardTheChest(const Player& caller) { return UserData(caller)["freeRewardsUserData"].value("videosWatched", 0); }
    std::int64_t Balance(const Player& caller, const std::string& code) {
        return WithStore([&](auto& store) { return ::Server::Economy::Wallet::Balance(store, caller.id, code); });
    }
    void SetBalance(const Player& caller, const std::string& code, std::int64_t amount) {
        WithStore([&](auto& store) {
            store.BeginTransaction();
            store.SetBalance(caller.id, code, amount);
            store.CommitTransaction();
            return 0;
        });
    }
    // The title day's video calls of the player used up to the cap.
    void UseTheDaysVideos(const Player& caller) {
        const auto day = static_cast<int>(now.Ticks() / Halvoran::TimeSpan::TicksPerDay);
        PutRecord(caller, "videoCallsTitleData", {{"day", day}, {"calls", 30}});
    }
    // A call that must be refused with the text and keep nothing of the title's state.
    void ExpectRefusedUnchanged(const Player& caller, const std::string& function, const nlohmann::json& own,
                                const std::string& text = "Invalid parameters") {
        Shop(caller);  // the periods rolled and kept before the snapshot
        const std::string before = Snapshot();
        EXPECT_EQ(Refusal(caller, function, own), text) << function << " " << own.dump();
        EXPECT_EQ(Snapshot(), before) << function << " " << own.dump() << " changed the title";
    }
};

}  // namespace ShopTests
