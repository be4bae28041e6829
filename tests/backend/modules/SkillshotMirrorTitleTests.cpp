/*
 * Plays the skillshot event against the embedded title and checks the module's answers together
 * with the state they leave behind. The call helpers start one asynchronous request, let Settle
 * bring its answer and return it as a short text, or an empty optional when none came. Mirror
 * writes the wallet, the event and the items into one string, so comparing it before and after
 * LogIn compares the client's copies with what the title has stored. The first test follows a week
 * of runs across its rollover; the second makes calls that must be refused and must leave that
 * string unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "backend/modules/MirrorTitleFixture.h"
#include "backend/skillshot/PlayFabSkillshotService.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;

// Kept as an optional so that it compares directly with what the helpers return. A call that got
// no answer gives an empty optional, which differs from this value and fails the expectation.
const std::optional<std::string> RefusedRun("refused Invalid parameters");

// The skillshot module with the wallet and the inventory over the real backend service and the
// embedded title, all reading the shipped content: "Skillshot_1" free (60, 120, 180; at most 300
// points) and premium (120, 240, 360; at most 600), weeks from Monday 2024-01-01, 2 ad charges
// and 3 advertisements a week. Both clocks start on Monday 2026-03-02 at noon.
class SkillshotMirrorTitleTest : public MirrorTitleTest {
protected:
    static inline const Halvoran::DateTime Start{2026, 3, 2, 12, 0, 0, Halvoran::DateTimeKind::Utc};
    // The midnight that ends the week Start lies in. From Start it is 6 days and 12 hours away, so
    // advancing by the difference moves the clocks 561600 seconds, exactly onto the boundary.
    static inline const Halvoran::DateTime NextMonday{2026, 3, 9, 0, 0, 0, Halvoran::DateTimeKind::Utc};

    SkillshotMirrorTitleTest() : MirrorTitleTest("skillshot-player", Start, 7) {}

    // The wallet is built first because the inventory takes it in its environment. The skillshot
    // module gets the fixture's clock, so Advance can carry it into another week.
    void CreateModules() override {
        currency = std::make_shared<PlayFabCurrencyService>(
            PlayFabCurrencyService::Environment{.module = {.backendService = service, .dataService = nullptr}});
        PlayFabInventoryService::Environment inventoryEnvironment;
        inventoryEnvironment.module.backendService = service;
        inventoryEnvironment.config = shipped;
        inventoryEnvironment.currencyService = currency;
        inventory = std::make_shared<PlayFabInventoryService>(std::move(inventoryEnvironment));
        PlayFabSkillshotService::Environment environment;
        environment.module = {.backendService = service, .dataService = data};
        environment.config = shipped;
        environment.serverDateTime = clock;
        skillshot = std::make_shared<PlayFabSkillshotService>(std::move(environment));
    }
    std::vector<Halvoran::CoreService*> Modules() const override {
        return {currency.get(), inventory.get(), skillshot.get()};
    }
    // Reverse order of creation: the inventory was given a shared pointer to the wallet, so it
    // goes before the wallet does.
    void ReleaseModules() override {
        skillshot.reset();
        inventory.reset();
        currency.reset();
    }

    // The callback fills a local of this frame, so Settle has to run before the return. Without it
    // the result would be empty and a late answer would write to a variable that is gone.
    std::optional<std::string> TryStart(const std::string& mode, bool premium) {
        std::optional<std::string> outcome;
        skillshot->SkillshotTryStart(mode, premium, PaidOrRefused(outcome));
        Settle();
        return outcome;
    }
    // "reward N" for a reached threshold, "no reward", or the refusal.
    std::optional<std::string> Report(int points, const std::string& mode, bool premium) {
        std::optional<std::string> outcome;
        skillshot->SkillshotReportResult(points, mode, premium, [&](bool success, const auto* answer, const std::string& text) {
            // A success without an answer object counts as a refusal too, which also keeps the
            // branch below from reading through null.
            if (!success || !answer)
                outcome = "refused " + text;
            else
                outcome = answer->reward ? "reward " + std::to_string(answer->rewardIndex) : std::string("no reward");
        });
        Settle();
        return outcome;
    }
    std::optional<std::string> Claim() {
        std::optional<std::string> outcome;
        skillshot->SkillshotClaimPendingReward(Outcome(outcome));
        Settle();
        return outcome;
    }
    std::optional<std::string> WatchAd() {
        std::optional<std::string> outcome;
        skillshot->SkillshotOnAdWatched("video", PaidOrRefused(outcome));
        Settle();
        return outcome;
    }

    // What a player sees of the copies: the wallet, the event state and the items.
    std::string Mirror() const {
        const SkillshotUserData& state = skillshot->SkillshotUserData();
        std::string text = "SC " + std::to_string(currency->SoftCurrency()) + ", HC " +
                           std::to_string(currency->HardCurrency()) + "\nad charges " +
                           std::to_string(state.adChargesLeft) + ", premium charges " +
                           std::to_string(state.premiumChargesLeft) + ", ads left " + std::to_string(state.adsLeftToWatch) +
                           ", next reset " + std::to_string(state.nextSkillshotTicks) + "\n";
        // Claims are written in their stored order, so a login that returned the same claims in
        // another order would also show up as a difference.
        for (const auto& claimed : state.claimedRewards) {
            text += "claimed " + claimed.modeName + (claimed.premium ? " premium:" : " free:");
            for (const int index : claimed.rewardsIndexes) text += " " + std::to_string(index);
            text += "\n";
        }
        text += state.pendingReward ? "pending " + std::to_string(state.pendingReward->rewardIndex) + "\n"
                                    : std::string("nothing pending\n");
        if (const auto& owned = inventory->InventoryUserData()) text += OwnedItemsText(*owned);
        return text;
    }

    std::shared_ptr<PlayFabCurrencyService> currency;
    std::shared_ptr<PlayFabInventoryService> inventory;
    std::shared_ptr<PlayFabSkillshotService> skillshot;
};

TEST_F(SkillshotMirrorTitleTest, RunsPayTheLowestThresholdNotClaimedAndTheWeekRollsOverOnRead) {
    // Held by reference, so the expectations further down read the present values without fetching
    // them again. This relies on the module keeping the same object through LogIn and Refresh.
    const SkillshotUserData& state = skillshot->SkillshotUserData();
    EXPECT_EQ(state.adChargesLeft, 2);
    EXPECT_EQ(state.adsLeftToWatch, 3);
    EXPECT_EQ(state.premiumChargesLeft, 0);
    EXPECT_EQ(state.nextSkillshotTicks, NextMonday.Ticks());
    EXPECT_EQ(Refresh(), 0) << "the week has days left";
    ASSERT_NE(skillshot->GetMode("Skillshot_1", true), nullptr);
    EXPECT_EQ(skillshot->SkillshotConfig().normalPinPoints, 10);

    // Each started free run uses up an ad charge: this run and the next take the 2 charges to 0,
    // and the advertisement watched afterwards makes the third run possible.
    EXPECT_EQ(TryStart("Skillshot_1", false), "paid");
    EXPECT_EQ(Report(150, "Skillshot_1", false), "reward 0") << "SC 150 at 60 points";
    EXPECT_EQ(Claim(), "paid 1");
    EXPECT_EQ(currency->SoftCurrency(), 500 + 150);
    EXPECT_EQ(TryStart("Skillshot_1", false), "paid");
    // The same 150 points reach the thresholds at 60 and 120 both times. Index 0 is taken by the
    // first run, so the lowest one left is index 1.
    EXPECT_EQ(Report(150, "Skillshot_1", false), "reward 1") << "the chest at 120, the first one claimed";
    // What the chest pays is left open here; the list of claimed indexes below shows that
    // threshold 1 was taken.
    EXPECT_EQ(Claim().has_value(), true);
    EXPECT_EQ(state.GetClaimedRewards("Skillshot_1", false), (std::vector<int>{0, 1}));
    EXPECT_EQ(state.adChargesLeft, 0);
    EXPECT_EQ(WatchAd(), "paid");
    EXPECT_EQ(TryStart("Skillshot_1", false), "paid");
    EXPECT_EQ(Report(100, "Skillshot_1", false), "no reward") << "60 and 120 are claimed, 180 not reached";
    // Has to be taken before LogIn, which brings the title's state into the modules; afterwards
    // there would be nothing of the client's own to compare.
    const std::string client = Mirror();
    LogIn();
    EXPECT_EQ(Mirror(), client) << "the title's state at the next login (expected: the client's copy)";

    // At Monday midnight the client asks for its user data, and the new week arrives: ad charges
    // and advertisements anew, the claims gone.
    Advance((NextMonday - Start).TotalSeconds());
    EXPECT_EQ(Refresh(), 1);
    EXPECT_EQ(service->intervalDataRefreshFlags(), std::vector<std::string>{"UserData"});
    EXPECT_EQ(state.adChargesLeft, 2);
    EXPECT_EQ(state.adsLeftToWatch, 3);
    EXPECT_TRUE(state.claimedRewards.empty());
    // The reset moves on by one whole week, from 9 to 16 March, again at midnight.
    EXPECT_EQ(state.nextSkillshotTicks, NextMonday.AddDays(7).Ticks());
    EXPECT_EQ(Refresh(), 0) << "the new week asks for nothing";
    EXPECT_EQ(TryStart("Skillshot_1", false), "paid");
    EXPECT_EQ(Report(70, "Skillshot_1", false), "reward 0") << "claimable again";
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
}

// Calls the screens would not offer: the title refuses each, and neither the client's copies nor
// the title's state (seen at the next login) change.
TEST_F(SkillshotMirrorTitleTest, ACheatingClientIsRefusedAndTheTitleKeepsItsState) {
    // The three advertisements use up the week's allowance for the last case. One run is reported
    // and claimed, so nothing is pending, and another is left open, so the report cases meet a run
    // that is really waiting for its result.
    for (int ad = 0; ad < 3; ++ad) ASSERT_EQ(WatchAd(), "paid");
    ASSERT_EQ(TryStart("Skillshot_1", false), "paid");
    ASSERT_EQ(Report(60, "Skillshot_1", false), "reward 0");
    ASSERT_EQ(Claim(), "paid 1");
    ASSERT_EQ(TryStart("Skillshot_1", false), "paid");

    // Wrapping the calls lets different helpers share one loop. They run inside the loop, after
    // the state before them has been written down, and not while the list is built.
    struct Case {
        const char* name;
        std::function<std::optional<std::string>()> call;
    };
    // The report values sit just outside the accepted range of the free mode: 301 is one over its
    // maximum of 300, and -1 is one below zero.
    const std::vector<Case> cases{
        {"a premium run without a premium charge", [this] { return TryStart("Skillshot_1", true); }},
        {"an unknown mode", [this] { return TryStart("Skillshot_9", false); }},
        {"a report of the other variant", [this] { return Report(100, "Skillshot_1", true); }},
        {"a report over the mode's maximum", [this] { return Report(301, "Skillshot_1", false); }},
        {"a report of negative points", [this] { return Report(-1, "Skillshot_1", false); }},
        {"a claim with none pending", [this] { return Claim(); }},
        {"an advertisement over the week's limit", [this] { return WatchAd(); }},
    };
    // The cases share one player, so each starts from what the previous one left. That works
    // because a refusal changes nothing; if one did change the state, later cases would start from
    // the changed one.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::string before = Mirror();
        // An expectation and not an assertion, so the remaining cases still run when one fails;
        // the trace names the case.
        EXPECT_EQ(each.call(), RefusedRun);
        EXPECT_EQ(Mirror(), before) << "the client's copies";
        LogIn();
        EXPECT_EQ(Mirror(), before) << "the title's state";
    }

    // The run is still the title's to report, once.
    ASSERT_EQ(Report(300, "Skillshot_1", false), "reward 1");
    const std::string before = Mirror();
    EXPECT_EQ(Report(300, "Skillshot_1", false), RefusedRun) << "a second report of the run";
    EXPECT_EQ(Mirror(), before);
    LogIn();
    EXPECT_EQ(Mirror(), before);

    // The developer option with the debug switch off: the title answers its refusal, which the
    // module does not read, and nothing changes.
    std::optional<bool> reset;
    skillshot->DebugSkillshotReset([&](bool success) { reset = success; });
    Settle();
    EXPECT_EQ(reset, true);
    LogIn();
    // The state compared here has reward 1 pending and index 0 claimed, so a reset that took
    // effect would be visible.
    EXPECT_EQ(Mirror(), before) << "the title's state";
}

}  // namespace
}  // namespace ModuleTests
