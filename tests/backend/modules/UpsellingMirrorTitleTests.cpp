/*
 * Climbs the gem ladder level by level and checks that the client's record and the title's stay
 * the same. Debug switches the title's developer options on for a single call, which is how the
 * tests activate the offer and count gems; claims run with the switch off. The second test raises
 * the count on the client alone and expects the title to refuse the claim.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/modules/MirrorTitleFixture.h"
#include "backend/upselling/PlayFabUpsellingService.h"
#include "server/title/TitleSwitches.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;

// The upselling module over the real backend service and the embedded title with the shipped
// ladder (0, 500 and 1000 gems). The offer is activated and gems counted through the developer
// options: the real-money grant that does both in play has tests of its own.
class UpsellingMirrorTitleTest : public MirrorTitleTest {
protected:
    static inline const Halvoran::DateTime Start{2026, 3, 2, 12, 0, 0, Halvoran::DateTimeKind::Utc};

    UpsellingMirrorTitleTest() : MirrorTitleTest("upselling-player", Start) {}

    void CreateModules() override {
        upselling = std::make_shared<PlayFabUpsellingService>(PlayFabUpsellingService::Environment{
            .module = {.backendService = service, .dataService = data}, .config = shipped});
    }
    std::vector<Halvoran::CoreService*> Modules() const override { return {upselling.get()}; }
    void ReleaseModules() override { upselling.reset(); }

    std::optional<std::string> Claim() {
        std::optional<std::string> outcome;
        upselling->ClaimNextRewards(Outcome(outcome));
        Settle();
        return outcome;
    }
    // Settle has to come before the switch goes back, so that the title still finds it on when it
    // handles the call. Turning it off again keeps the claims that follow under normal rules.
    void Debug(const std::function<void()>& call) {
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
        call();
        Settle();
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
    }

    std::shared_ptr<PlayFabUpsellingService> upselling;
};

TEST_F(UpsellingMirrorTitleTest, TheLadderIsClaimedLevelByLevelAndTheClientsRecordFollowsTheTitles) {
    EXPECT_FALSE(upselling->IsOfferActive()) << "a new player's record came with the login";
    EXPECT_EQ(upselling->GetOfferKeyStore(), "bowling_recharge_offer");
    EXPECT_EQ(upselling->GetMatchesCountForPopup(), 5);
    // The text after the prefix is empty: no reason from the title is attached to this refusal.
    EXPECT_EQ(Claim(), "refused ") << "refused locally while inactive";

    std::optional<std::string> activated;
    Debug([&] { upselling->ActivateOffer(Outcome(activated)); });
    EXPECT_EQ(activated, "paid 0");
    EXPECT_TRUE(upselling->IsRewardReady());
    // The first level asks for 0 gems, so it can be claimed right after activation. The next one
    // asks for 500.
    EXPECT_EQ(Claim(), "paid 2");
    EXPECT_EQ(upselling->UpsellingUserData().RechargeLevel, 1);
    EXPECT_EQ(upselling->GetGemsLeftToRecharge(), 500);

    std::optional<bool> added;
    Debug([&] { upselling->AddGemsToRecharge(300, [&](bool ok, const auto*, const std::string&) { added = ok; }); });
    EXPECT_EQ(added, true);
    // 500 asked less 300 counted leaves 200. Another 300 gives -100: the remainder is not cut off
    // at zero, so a negative value means gems beyond the goal.
    EXPECT_EQ(upselling->GetGemsLeftToRecharge(), 200);
    Debug([&] { upselling->AddGemsToRecharge(300, {}); });
    EXPECT_EQ(upselling->GetGemsLeftToRecharge(), -100);
    EXPECT_TRUE(Claim()->starts_with("paid")) << "HC 200 and the rare chest's contents";
    EXPECT_EQ(upselling->UpsellingUserData().RechargeLevel, 2);
    // The 100 gems above the goal are not carried over, so the last level needs its full 1000.
    EXPECT_EQ(upselling->UpsellingUserData().CurrentGems, 0) << "the count starts afresh";
    Debug([&] { upselling->AddGemsToRecharge(1000, {}); });
    int finished = 0;
    // Subscribed just before the last claim, so the single event counted belongs to the end of the
    // ladder.
    auto subscription = upselling->UpsellingFinished().Subscribe([&] { ++finished; });
    EXPECT_TRUE(Claim()->starts_with("paid"));
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(upselling->AllRewardsClaimed());
    EXPECT_EQ(upselling->GetCurrentRewards(), nullptr);

    // The next login brings the same record.
    const auto before = upselling->UpsellingUserData();
    LogIn();
    EXPECT_EQ(upselling->UpsellingUserData(), before);
}

// A client that counts gems it never bought: the title keeps its own count and refuses.
TEST_F(UpsellingMirrorTitleTest, GemsCountedOnlyOnTheClientDoNotPayALevel) {
    Debug([&] { upselling->ActivateOffer({}); });
    Claim();
    // The client now holds the 500 gems that level 1 asks for and considers the reward ready,
    // while the title has counted none.
    upselling->AddGemsToRechargeLocal(500);
    ASSERT_TRUE(upselling->IsRewardReady());
    const auto claimed = Claim();
    ASSERT_TRUE(claimed);
    EXPECT_TRUE(claimed->starts_with("refused")) << *claimed;
    LogIn();
    // The login replaces the client's 500 with the title's 0, and the level stays at 1 because the
    // refused claim did not advance it.
    EXPECT_EQ(upselling->UpsellingUserData().CurrentGems, 0);
    EXPECT_EQ(upselling->UpsellingUserData().RechargeLevel, 1);
}

}  // namespace
}  // namespace ModuleTests
