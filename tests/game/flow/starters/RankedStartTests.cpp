/*
 * Follows a ranked matchmaking request from the event on the bus to either a match start or a
 * return to the lobby. Search fires the request and runs one pass, after which the session's
 * terms, the backend request and the players' record can be read. The match start comes later,
 * inside the call that answers the search or, against a human opponent, the profile request. Tests
 * that follow a window through opening and closing call Settle between the steps. Prize and
 * failure variants run as parameter tables over the same fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/starters/MatchmakingStartHandlerSystem.h"
#include "game/flow/starters/StartersTestSupport.h"
#include "support/CaseNames.h"

namespace StartersTests {
namespace {

using Game::GameModeNames;

using RankedStartTest = StartersTest;

// The message that the server cannot be reached: its title and button by key, its text in the
// active language (here, with no translations, the key's own text).
void ExpectCantConnect(const Game::CustomMessageDialogWindow& dialog) {
    const auto& view = dialog.view;
    EXPECT_EQ(view.title->Text().localizedEntry->localizedStringKey, "cantConnect");
    EXPECT_FALSE(view.message->Text().localizedEntry->isValueLocalizedStringKey) << "the text comes translated";
    EXPECT_EQ(view.message->Text().localizedEntry->rawString, "noInternetPopup");
    // Guards the index into the buttons below. A failed ASSERT leaves this helper but not the test
    // that called it.
    ASSERT_GE(view.ButtonsCount(), 1);
    EXPECT_EQ(view.buttons[0].text->Text().localizedEntry->localizedStringKey, "okText");
    // Spare buttons must be inactive: with three buttons in the view, indexes 1 and 2 are checked.
    for (int i = 1; i < view.ButtonsCount(); ++i) EXPECT_FALSE(view.buttons[static_cast<std::size_t>(i)].buttonObject->ActiveSelf());
}

TEST_F(RankedStartTest, AVenuePastTheStakesSearchesTheLastStakeEverywhere) {
    // A losing streak of five always brings the streak's throw plan.
    userSaveData->DrawOrLoseStreak->SetValue(5);
    // Venue 7 lies past the stakes 0 to 4 and is cut to 4, the fixture's venue with fee 10 * 4 =
    // 40 and prize 50 + 10 * 4 = 90. The cut number, not 7, must reach the backend, the session
    // and the record.
    Search(7);
    ASSERT_EQ(matchmaking->botRequests.size(), 1U);
    EXPECT_EQ(matchmaking->botRequests[0].venueId, 4);
    EXPECT_EQ(matchmaking->botRequests[0].queueType, "Standard");
    EXPECT_EQ(session->VenueId, 4);
    EXPECT_EQ(session->EntryFee, 40) << "venue 4's fee";
    EXPECT_EQ(session->CoinsReward, 90) << "venue 4's prize";
    const auto record = Registered();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ArenaId, 4);
    ASSERT_TRUE(record->aiForcedThrows);
    EXPECT_TRUE(record->forcePlayerStart) << "forced throws force the player's start, whatever the mode says";
    EXPECT_TRUE(Showing("OpponentDrawWindow"));
    EXPECT_TRUE(starts->empty()) << "nothing starts before the answer";
}

// Both causes of a forced start are off here: the fixture begins with a streak of 0, and its
// Standard mode is configured with ForcePlayerStart false. The test depends on both defaults.
TEST_F(RankedStartTest, WithoutForcedThrowsTheModeDecidesWhoStarts) {
    Search(2);
    ASSERT_TRUE(Registered());
    EXPECT_FALSE(Registered()->aiForcedThrows);
    EXPECT_FALSE(Registered()->forcePlayerStart);
}

// One row of the prize table: the venue's prize, the pass and the way of paying go in, the last
// two fields are what the session must hold. The order of the bonuses matters, since one row lists
// two with the same name.
struct PrizeCase {
    std::string name;
    std::vector<std::int64_t> prize;
    bool premium;
    std::vector<Halvoran::GameBackend::BattlePassBonusData> bonuses;
    bool playByAds;
    int coinsReward;
    int entryFee;
};

class PrizeTest : public StartersTest, public ::testing::WithParamInterface<PrizeCase> {};

TEST_P(PrizeTest, TheSessionHoldsTheVenuesFeeAndPrize) {
    const auto& c = GetParam();
    // Replaces the fixture's venue 1, which has fee 10 and prize 60, before the search reads it.
    // An expected fee of 50 therefore cannot come from the defaults.
    matchmaking->venues[1] = Venue(1, 50, c.prize);
    battlePass->userData.isPremiumActive = c.premium;
    battlePass->data.bonusMultipliers = c.bonuses;
    Search(1, c.playByAds);
    // No answer is given first: the terms are in the session by the end of the search's own pass.
    EXPECT_EQ(session->CoinsReward, c.coinsReward);
    EXPECT_EQ(session->EntryFee, c.entryFee);
    EXPECT_EQ(session->VenueId, 1);
}

// The first row tells cutting from rounding: 99 * 1.25 = 123.75 must give 123, where rounding
// would give 124. The row with two currency bonuses expects 200 * 1.5 = 300; taking the last would
// give 600, and applying both 900. In the ad row the fee of 50 becomes 0 while the prize of 99
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrizeTest,
    ::testing::Values(PrizeCase{"PremiumBonusCutToAWholeNumber", {99, 0}, true, {{"currencyBonus", 1.25F}}, false, 123, 50},
                      PrizeCase{"BonusWithoutPremium", {99, 0}, false, {{"currencyBonus", 1.25F}}, false, 99, 50},
                      PrizeCase{"PremiumWithoutACurrencyBonus", {99}, true, {{"tokensBonus", 2.0F}}, false, 99, 50},
                      PrizeCase{"TheFirstCurrencyBonusCounts", {200}, true,
                                {{"currencyBonus", 1.5F}, {"currencyBonus", 3.0F}}, false, 300, 50},
                      PrizeCase{"NoPrize", {}, true, {{"currencyBonus", 1.25F}}, false, 0, 50},
                      PrizeCase{"PlayedByAnAdIsFree", {99}, false, {}, true, 99, 0}),
    TestSupport::NameField());

TEST_F(RankedStartTest, AnAnswerListingTheOpponentFirstStartsTheMatchWithBothSidesFilled) {
    Search(1);
    // Taken before the answer, so that the comparison below shows the answer filling this same
    // object instead of registering a new one.
    const auto record = Registered();
    // The answer names venue 2 for a search of venue 1 and lists the opponent before the player,
    // so neither the requested venue nor the position in the list leads to the expected result.
    matchmaking->Answer(true, Found(2, 2, {Participant("bot7", true, true), Participant("me", false)}));
    ASSERT_EQ(starts->size(), 1U);
    const auto& request = *starts->front();
    EXPECT_EQ(request.ArenaId, "Stake2Arena") << "the stake the backend chose";
    EXPECT_EQ(request.gameModeName, GameModeNames::Standard);
    EXPECT_EQ(request.startingNo, 0);
    EXPECT_FALSE(request.forcePlayerStart);
    EXPECT_EQ(session->VenueId, 2) << "the backend's venue replaces the one asked for";
    ASSERT_EQ(Registered(), record);
    ASSERT_TRUE(record->matchData);
    EXPECT_EQ(record->matchData->trophies, (std::vector<int>{30, -5}));
    ASSERT_TRUE(record->playerData->userData);
    EXPECT_EQ(record->playerData->userData->name, "Ada");
    EXPECT_EQ(record->playerData->inventoryData, inventory->InventoryUserData()) << "the player's own equipment";
    ASSERT_TRUE(record->opponentData->userData);
    EXPECT_EQ(record->opponentData->userData->name, "Rival bot7");
    EXPECT_TRUE(record->opponentData->isAI);
    // Participant gives both sides avatar 99, so a different id here means that a new one was
    // drawn.
    EXPECT_NE(record->opponentData->userData->avatarId, "99") << "a computer opponent gets an avatar of its gender";
    ASSERT_TRUE(record->opponentData->inventoryData);
    EXPECT_TRUE(record->opponentData->inventoryData->equippedSets) << "equipment randomized for the venue";
    EXPECT_EQ(communication->GameplayPlayersStartData(), record) << "the matchmaking screen is told of the opponent";
}

TEST_F(RankedStartTest, AStakePastTheStakesPlaysTheLastOneWithAnErrorLine) {
    Search(0);
    // An answer carries venue and stake separately: venue 0 exists, while stake 9 is beyond the
    // last index, 4.
    matchmaking->Answer(true, Found(0, 9));
    ASSERT_EQ(starts->size(), 1U);
    EXPECT_EQ(starts->front()->ArenaId, "Stake4Arena");
    EXPECT_TRUE(log.Contains("stake 9 is outside the 5 stakes of the Standard mode; stake 4 is played"));
}

TEST_F(RankedStartTest, ARealOpponentPlaysInTheEquipmentOfItsProfile) {
    Search(1);
    matchmaking->Answer(true, Found(1, 1, {Participant("me", false), Participant("real", false)}));
    // One id in the list also means that the player's own profile was not requested.
    ASSERT_EQ(profiles->asked, std::vector<std::string>{"real"});
    EXPECT_TRUE(starts->empty()) << "the match waits for the profile";
    // The fake hands on a pointer to this local object, so it has to live until Answer returns.
    // The inventory inside is shared and can outlive it.
    Halvoran::GameBackend::PlayerProfileFullData profile;
    profile.InventoryUserData = std::make_shared<Halvoran::GameBackend::InventoryUserData>();
    profile.InventoryUserData->ownedItems.push_back({.itemId = "hat_2", .amount = 1, .level = 3});
    profiles->Answer(&profile);
    ASSERT_EQ(starts->size(), 1U);
    // Compares pointers: the record shares the profile's inventory object.
    EXPECT_EQ(Registered()->opponentData->inventoryData, profile.InventoryUserData);
    EXPECT_FALSE(Registered()->opponentData->isAI);
    EXPECT_EQ(Registered()->opponentData->userData->avatarId, "99") << "a real player keeps the avatar it chose";
}

// A profile that cannot be fetched must not leave the search without a match.
TEST_F(RankedStartTest, ARealOpponentWithoutAProfilePlaysInTheVenuesEquipment) {
    Search(1);
    matchmaking->Answer(true, Found(1, 1, {Participant("me", false), Participant("real", false)}));
    // The null profile reaches the handler as a failed fetch, and the match still has to start
    // within this call.
    profiles->Answer(nullptr);
    EXPECT_TRUE(log.Contains(Game::MatchmakingStartHandlerSystem::ProfileFetchFailedError));
    ASSERT_EQ(starts->size(), 1U);
    // The reference points into the record, which outlives the temporary pointer because the
    // container holds it too.
    const auto& equipment = Registered()->opponentData->inventoryData;
    ASSERT_TRUE(equipment);
    ASSERT_TRUE(equipment->equippedSets);
    EXPECT_FALSE(equipment->ownedItems.empty());
}

// The error is what the backend reports, the reason is what analytics must carry for it.
struct FailureCase {
    std::string name;
    std::string error;
    std::string reason;
};

class FailedSearchTest : public StartersTest, public ::testing::WithParamInterface<FailureCase> {};

// A failed search must not leave the matchmaking screen up with nothing left to press.
TEST_P(FailedSearchTest, AFailedSearchSaysSoAndGoesBackToTheLobby) {
    Search(1);
    Settle();
    // Without this check, the later one that the screen is gone would also pass if it had never
    // opened.
    ASSERT_TRUE(Showing("OpponentDrawWindow"));
    matchmaking->Answer(false, MatchData::Failure(GetParam().error));
    Settle();
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"matchmaking_failed"});
    EXPECT_EQ(std::get<std::string>(*analytics->SentEvents().front().parameters.Find("reason")), GetParam().reason);
    EXPECT_TRUE(starts->empty());
    const auto dialogs = OpenDialogs();
    ASSERT_EQ(dialogs.size(), 1U);
    // Both rows expect the same dialog: the backend's text goes to analytics, not to the player.
    ExpectCantConnect(*dialogs.front());
    EXPECT_FALSE(Showing("OpponentDrawWindow"));
    EXPECT_EQ(pages->CurrentWindowKey(), "MainWindow");
    EXPECT_TRUE(Showing("MainWindow"));
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSearchTest,
                         ::testing::Values(FailureCase{"WithItsText", "Network unreachable", "Failed: Network unreachable"},
                                           FailureCase{"WithoutText", "", "Failed: No error data"}),
                         TestSupport::NameField());

// A venue without data has no fee, prize or wait to search with: it ends as a failed search.
TEST_F(RankedStartTest, AVenueWithoutDataSearchesNothingAndGoesBackToTheLobby) {
    // Leaves venues 0 and 1. Venue 3 is still within the five stakes, so it is not cut as venue 7
    // is in the first test; it is looked up and not found.
    matchmaking->venues.resize(2);
    Search(3);
    Settle();
    EXPECT_TRUE(matchmaking->botRequests.empty());
    EXPECT_TRUE(log.Contains("there is no venue data for venue 3; no search starts"));
    EXPECT_EQ(OpenDialogs().size(), 1U);
    EXPECT_FALSE(Showing("OpponentDrawWindow"));
    EXPECT_EQ(pages->CurrentWindowKey(), "MainWindow");
    // With its data in the table, venue 3 would have brought a fee of 30.
    EXPECT_EQ(session->EntryFee, 0) << "no terms of a match that does not come";
}

TEST_F(RankedStartTest, AFirstMatchRequestIsLeftToItsOwnStarter) {
    // Built by hand because Search does not set IsFirstMatch; the pointer is kept to read
    // IsDestroyed after the pass.
    auto first = std::make_shared<Game::MatchmakingStartEvent>();
    first->IsFirstMatch = true;
    bus.bus.Fire(first);
    Pass();
    EXPECT_TRUE(first->IsDestroyed);
    ASSERT_EQ(matchmaking->botRequests.size(), 1U) << "one request, the first match's";
    EXPECT_FALSE(Showing("OpponentDrawWindow")) << "the first match shows no search";
}

// The cancel during a request for a computer opponent is confirmed when the request answers;
// the search then fails as cancelled, which only goes to analytics.
TEST_F(RankedStartTest, ACancelDuringTheRequestGoesBackToTheLobbyOnceConfirmed) {
    Search(1);
    Settle();
    bus.bus.Fire<Game::MatchmakingCancelEvent>();
    Pass();
    EXPECT_EQ(matchmaking->cancelRequests, 1);
    Settle();
    EXPECT_TRUE(Showing("OpponentDrawWindow")) << "the screen stays until the backend confirms";
    // The opponent found here is dropped: the scripted service confirms the waiting cancel and
    // then reports the search as failed.
    matchmaking->Answer(true, Found(1, 1));
    Settle();
    EXPECT_FALSE(Showing("OpponentDrawWindow"));
    EXPECT_EQ(pages->CurrentWindowKey(), "MainWindow");
    EXPECT_TRUE(starts->empty());
    EXPECT_EQ(AnalyticsNames(), std::vector<std::string>{"matchmaking_failed"});
    EXPECT_TRUE(OpenDialogs().empty()) << "a cancel is no failure to tell of";
}

TEST_F(RankedStartTest, ARefusedCancelLeavesTheSearchToStartTheMatch) {
    // The refusal comes back inside the cancel request and leaves no cancel waiting, so the answer
    // below is delivered as given.
    matchmaking->refuseCancels = true;
    Search(1);
    Settle();
    bus.bus.Fire<Game::MatchmakingCancelEvent>();
    Pass();
    Settle();
    EXPECT_TRUE(Showing("OpponentDrawWindow"));
    matchmaking->Answer(true, Found(1, 1));
    EXPECT_EQ(starts->size(), 1U);
}

TEST_F(RankedStartTest, ACancelAskingForTheErrorPopupShowsTheMessage) {
    // No search is running in this test, so the dialog comes from the cancel event alone.
    auto cancel = std::make_shared<Game::MatchmakingCancelEvent>();
    cancel->ShowErrorPopup = true;
    bus.bus.Fire(cancel);
    Pass();
    Settle();
    EXPECT_TRUE(cancel->IsDestroyed);
    const auto dialogs = OpenDialogs();
    ASSERT_EQ(dialogs.size(), 1U);
    ExpectCantConnect(*dialogs.front());
}

TEST_F(RankedStartTest, TheBottomBarComesBackWithTheLobbyOnlyAtTheMatchesItWaitsFor) {
    const int required = tutorial->Config()->MatchesRequiredForMenuHuds;
    // One value on each side of the threshold: the bar must stay away at one match short and
    // return at the exact number.
    for (const int played : {required - 1, required}) {
        SCOPED_TRACE(played);
        Played(played);
        // The bar may not exist yet, or may be left from the round before. Hiding it makes the
        // last check see what this round's return to the lobby does.
        if (const auto bar = Window("MenuBottomHud")) bar->Hide();
        Settle();
        Search(1);
        bus.bus.Fire<Game::MatchmakingCancelEvent>();
        Pass();
        // Confirms the cancel and ends the search, so nothing is pending when the next round
        // begins.
        matchmaking->Answer(true, Found(1, 1));
        Settle();
        EXPECT_EQ(Showing("MenuBottomHud"), played >= required);
    }
}

}  // namespace
}  // namespace StartersTests
