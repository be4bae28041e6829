/*
 * Follows one starter offer from the matches that trigger it to its end on the title's clock. The
 * test writes the match count straight into the title's database, logs in to fetch the run this
 * starts, and reads it through the offers module. Marking it as seen, a refused debug reset and
 * finally the passing of 48 hours then act on that same run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/matchmaking/PlayFabMatchmakingService.h"
#include "backend/modules/MirrorTitleFixture.h"
#include "backend/specialoffers/PlayFabSpecialOffersService.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleStorage.h"

namespace ModuleTests {
namespace {

using namespace Halvoran::GameBackend;

// The special offers module with the matchmaking module over the real backend service and the
// embedded title, both clocks at 2026-03-02 12:00 UTC. The title's record of the player's matches
// is written directly: the matches themselves are the matchmaking tests' business.
class SpecialOffersMirrorTitleTest : public MirrorTitleTest {
protected:
    static inline const Halvoran::DateTime Start{2026, 3, 2, 12, 0, 0, Halvoran::DateTimeKind::Utc};

    SpecialOffersMirrorTitleTest() : MirrorTitleTest("offers-player", Start) {}

    // Matchmaking comes first because the offers module takes it in its environment;
    // ReleaseModules goes the other way round.
    void CreateModules() override {
        matchmaking = std::make_shared<PlayFabMatchmakingService>(PlayFabMatchmakingService::Environment{
            .module = {.backendService = service, .dataService = nullptr}, .frameHost = frameHost});
        offers = std::make_shared<PlayFabSpecialOffersService>(PlayFabSpecialOffersService::Environment{
            .module = {.backendService = service, .dataService = nullptr},
            .config = shipped,
            .matchmakingService = matchmaking,
            .serverDateTime = clock});
    }
    std::vector<Halvoran::CoreService*> Modules() const override { return {matchmaking.get(), offers.get()}; }
    void ReleaseModules() override {
        offers.reset();
        matchmaking.reset();
    }

    void SetReportedMatches(int matches) {
        auto& state = ::Server::TitleStorage::State();
        // The title's state is shared, so its mutex is held for the whole write. The lock is
        // declared before the store and therefore outlives it.
        std::lock_guard lock(state.mutex);
        ::Server::SqliteTitleStore store(state.Database());
        store.BeginTransaction();
        // The count is stored as losses alone: 3 matches become {"matchesLost":3}.
        store.PutRecord(service->PlayerId(), "PlayerProfileServerData", nlohmann::json{{"matchesLost", matches}}.dump());
        store.CommitTransaction();
    }
    // Returns the ids in the module's order. Comparing the whole list also catches an offer too
    // many, not just a missing one.
    std::vector<std::string> Running() const {
        std::vector<std::string> ids;
        for (const auto& offer : offers->GetCurrentOffers()) ids.push_back(offer.OfferId);
        return ids;
    }

    std::shared_ptr<PlayFabMatchmakingService> matchmaking;
    std::shared_ptr<PlayFabSpecialOffersService> offers;
};

TEST_F(SpecialOffersMirrorTitleTest, TheStarterOfferStartsAndEndsByTheTitlesClockAndIsSeenOnce) {
    EXPECT_TRUE(Running().empty());
    // With no run there is nothing to expire, and the largest date stands for that.
    EXPECT_EQ(offers->NextOfferExpirationDateTime(), Halvoran::DateTime::MaxValue);
    SetReportedMatches(3);
    EXPECT_EQ(Refresh(), 0) << "nothing on the client has ended: the refresh asks for nothing";
    // The next start-up brings the run (in play the report's own answer does).
    LogIn();
    // An assertion, because the next line reads the first element and must not be reached with an
    // empty list.
    ASSERT_EQ(Running(), std::vector<std::string>{"offer_starter"});
    const auto& run = offers->GetCurrentOffers()[0];
    EXPECT_EQ(run.StartDateTime, Start);
    // The clock has not moved since the fixture began, so the run lasts from 2 March 12:00 to 4
    // March 12:00.
    EXPECT_EQ(run.EndDateTime, Start.AddHours(48));
    ASSERT_TRUE(run.OfferData);
    EXPECT_EQ(run.OfferData->StoreId, "bowling_offer_starter");

    std::optional<bool> seen;
    offers->SetAsSeen([&](bool success, const auto* response, const std::string&) { seen = success && response; });
    Settle();
    EXPECT_EQ(seen, true);
    EXPECT_FALSE(offers->IsOfferNew("offer_starter"));
    // Cleared so that the value left by the first call cannot satisfy the next check. The second
    // call must succeed without a response object, and its result is read before any Settle, which
    // shows that the module answered inside the call itself.
    seen.reset();
    offers->SetAsSeen([&](bool success, const auto* response, const std::string&) { seen = success && !response; });
    EXPECT_EQ(seen, true) << "nothing left to send, answered at once";

    std::optional<std::string> reset;
    // On failure the title's own text is kept, so the expectation proves why the reset was
    // refused; the offer is still running afterwards.
    offers->ResetUserData([&](bool success, const auto*, const std::string& text) { reset = success ? "done" : text; });
    Settle();
    EXPECT_EQ(reset, "Debug functions are disabled");
    EXPECT_EQ(Running(), std::vector<std::string>{"offer_starter"});

    // 48 hours are 172800 seconds, which puts the clock exactly on the run's end. Refresh now
    // counts one request, where it counted none while nothing had ended.
    Advance(48 * 3600);
    EXPECT_EQ(Refresh(), 1) << "the run's end asks for the user data";
    EXPECT_TRUE(Running().empty()) << "the title ended it";
}

}  // namespace
}  // namespace ModuleTests
