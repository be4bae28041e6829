/*
 * Fires the start events of the different match kinds on a test bus and checks what the starters
 * make of them. A test sets up the fake modules, fires an event, lets Pass() run the waiting work,
 * then reads the start requests collected in starts and the players' record that Registered()
 * gives back. The first match is special in that its record is filled further when the matchmaking
 * answer arrives, after the match has been requested. The play button stands one step earlier: its
 * tests check the search event it fires, not a started match.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/starters/LobbyPlayButton.h"
#include "game/flow/starters/StartersTestSupport.h"
#include "support/CaseNames.h"

namespace StartersTests {
namespace {

using Game::GameModeNames;
using Halvoran::GameBackend::InventoryUserData;

// The item ids of a side's current set.
std::vector<std::string> CurrentSet(const InventoryUserData& inventory) {
    // Returns a copy, so callers can sort it without changing the inventory. at() throws when the
    // current set's name is not among the sets, so a broken inventory fails the test and does not
    // pass as an empty set.
    return inventory.equippedSets->at(inventory.equippedSet.value_or(""));
}

// Fires a default-built event and keeps a reference to it, so that the test can check IsDestroyed
// after the pass. Returning the base type lets different events share one function signature in
// the case table below.
template <typename T>
std::shared_ptr<Dalvo::EventData> Fired(Dalvo::IEventBus& bus) {
    auto event = std::make_shared<T>();
    bus.Fire(event);
    return event;
}

// The stand-by opponent is recognised by all four identity fields together; whether the computer
// plays it is a separate flag, isAI, which the tests check on their own.
bool IsTrainingBot(const MatchUserData& user) {
    return user.id == "bot" && user.name == "training_bot" && user.avatarId == "0" && !user.isPremium;
}

class FirstMatchTest : public StartersTest {
protected:
    // Leaves the opponent request open: the pass handles the start, and the record keeps waiting
    // until a test calls matchmaking->Answer. Tests can therefore look at the state before and
    // after the answer.
    void FirstMatch(int venueId = 0) {
        auto first = std::make_shared<Game::MatchmakingStartEvent>();
        first->gameMode = GameModeNames::Standard;
        first->VenueId = venueId;
        first->IsFirstMatch = true;
        bus.bus.Fire(first);
        Pass();
    }
};

TEST_F(FirstMatchTest, TheMatchLoadsAtOnceWhileTheOpponentIsAskedFor) {
    // The start request goes out before the opponent is asked for: it is there when the request is.
    std::size_t startsWhenAsked = 99;
    // Notes how many opponent requests exist at the moment the start request is fired. The counter
    // begins at 99 so that a listener that is not called fails the check for 0 as well.
    bus.bus.Register<Game::StartGameRequestEvent>(Dalvo::ListenerKey{this, "FirstMatchTest"}, [&](const auto&) {
        startsWhenAsked = matchmaking->botRequests.size();
    });
    // The 99 comes back below as the session's CoinsReward, while EntryFee is 0 for this match.
    matchmaking->venues[1] = Venue(1, 50, {99});
    FirstMatch(1);
    EXPECT_EQ(startsWhenAsked, 0U);
    ASSERT_EQ(starts->size(), 1U);
    EXPECT_EQ(starts->front()->ArenaId, "Stake1Arena");
    EXPECT_EQ(starts->front()->gameModeName, GameModeNames::Standard);
    ASSERT_EQ(matchmaking->botRequests.size(), 1U);
    EXPECT_EQ(matchmaking->botRequests[0].venueId, 1);
    EXPECT_EQ(session->EntryFee, 0) << "the first match is free";
    EXPECT_EQ(session->CoinsReward, 99);
    const auto record = Registered();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->shouldWaitForConnection) << "the loading waits for the answer";
    EXPECT_TRUE(record->opponentData->isAI);
    // The equipment has to be there before any answer, because the match is already loading with
    // this record.
    ASSERT_TRUE(record->opponentData->inventoryData);
    EXPECT_EQ(record->playerData->inventoryData, inventory->InventoryUserData());
    EXPECT_FALSE(Showing("OpponentDrawWindow")) << "no search screen for the first match";
}

// The answer completes the record in place: the pointer taken before it is still the registered
// one afterwards. The real participant supplies the opponent's user data, but isAI stays true and
// no second start request follows.
TEST_F(FirstMatchTest, ARealOpponentInTheAnswerIsStillPlayedByTheComputer) {
    FirstMatch();
    const auto record = Registered();
    const auto equipment = record->opponentData->inventoryData;
    matchmaking->Answer(true, Found(0, 0, {Participant("real", false), Participant("me", false)}));
    EXPECT_FALSE(record->shouldWaitForConnection);
    EXPECT_TRUE(record->opponentData->isAI);
    EXPECT_EQ(record->opponentData->userData->name, "Rival real");
    EXPECT_EQ(record->opponentData->inventoryData, equipment) << "the equipment chosen at the start stays";
    EXPECT_EQ(record->playerData->userData->name, "Ada");
    // The opponent's name is available without a profile request.
    EXPECT_TRUE(profiles->asked.empty());
    EXPECT_EQ(communication->GameplayPlayersStartData(), record);
    EXPECT_EQ(starts->size(), 1U) << "the match had started already";
}

// A failure must still release the waiting record, or the loading would not go on. The starter
// therefore fills in match data and the training identity itself, and does so without a dialog, an
// analytics event or a new start request.
TEST_F(FirstMatchTest, AFailedAnswerPlaysTheFirstMatchAgainstAStandByOpponentOnce) {
    FirstMatch();
    const auto record = Registered();
    matchmaking->Answer(false, MatchData::Failure("Network unreachable"));
    EXPECT_FALSE(record->shouldWaitForConnection) << "the loading goes on";
    ASSERT_TRUE(record->matchData);
    // The match data is present even though the answer failed, with two zeros in each list; a
    // local match, further down, has a single zero in its trophies.
    EXPECT_EQ(record->matchData->trophies, (std::vector<int>{0, 0}));
    EXPECT_EQ(record->matchData->softCurrency, (std::vector<std::int64_t>{0, 0}));
    EXPECT_EQ(record->matchData->tokens, (std::vector<int>{0, 0}));
    ASSERT_TRUE(record->opponentData->userData);
    EXPECT_EQ(record->opponentData->userData->id, "bot");
    EXPECT_EQ(record->opponentData->userData->name, "training_bot");
    EXPECT_TRUE(record->opponentData->isAI);
    EXPECT_EQ(record->playerData->userData->id, "me");
    EXPECT_EQ(log.Count("it is played against a training opponent"), 1);
    // Gives a late failure dialog the chance to open before its absence is checked.
    Settle();
    EXPECT_TRUE(OpenDialogs().empty()) << "the first match never stops at a failure";
    EXPECT_TRUE(analytics->SentEvents().empty());
    EXPECT_EQ(starts->size(), 1U);
}

// Both sides carry the id "me" and neither is played by the computer, so localCoOp is what marks
// the match as one between two people on one device.
TEST_F(StartersTest, ALocalMatchIsTheOwnPlayerOnBothSides) {
    auto local = std::make_shared<Game::LocalCoopStartEvent>();
    local->arenaId = "Arena2";
    bus.bus.Fire(local);
    Pass();
    EXPECT_TRUE(local->IsDestroyed);
    ASSERT_EQ(starts->size(), 1U);
    EXPECT_EQ(starts->front()->ArenaId, "Arena2");
    EXPECT_EQ(starts->front()->gameModeName, GameModeNames::LocalPVP);
    EXPECT_TRUE(starts->front()->forcePlayerStart);
    EXPECT_FALSE(starts->front()->forcedAiThrows);
    const auto record = Registered();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->localCoOp);
    EXPECT_FALSE(record->opponentData->isAI);
    EXPECT_FALSE(record->playerData->isAI);
    EXPECT_EQ(record->opponentData->userData->id, "me");
    // The user data must be two separate objects, so that a change to one side's data does not
    // reach the other's.
    EXPECT_NE(record->opponentData->userData, record->playerData->userData) << "two records of one identity";
    EXPECT_EQ(record->opponentData->inventoryData, inventory->InventoryUserData());
    EXPECT_EQ(record->playerData->inventoryData, inventory->InventoryUserData());
    ASSERT_TRUE(record->matchData);
    EXPECT_EQ(record->matchData->trophies, std::vector<int>{0});
}

TEST_F(StartersTest, TheAccuracyTutorialPlaysTheTutorialsSecondArenaWhateverItIsAsked) {
    auto tutorialMatch = std::make_shared<Game::AccuracyTutorialMatchStartEvent>();
    // A different arena is asked for so that the check for "TutorialSecond" shows the request's
    // value being ignored.
    tutorialMatch->arenaId = "Stake3Arena";
    bus.bus.Fire(tutorialMatch);
    Pass();
    EXPECT_TRUE(tutorialMatch->IsDestroyed);
    ASSERT_EQ(starts->size(), 1U);
    EXPECT_EQ(starts->front()->ArenaId, "TutorialSecond");
    EXPECT_EQ(starts->front()->gameModeName, GameModeNames::Tutorial);
    EXPECT_TRUE(starts->front()->forcePlayerStart);
    const auto record = Registered();
    ASSERT_TRUE(record);
    EXPECT_TRUE(IsTrainingBot(*record->opponentData->userData));
    EXPECT_TRUE(record->opponentData->isAI);
    ASSERT_TRUE(record->opponentData->inventoryData);
    EXPECT_EQ(record->playerData->userData->name, "Ada");
    EXPECT_EQ(record->playerData->inventoryData, inventory->InventoryUserData());
    EXPECT_FALSE(record->localCoOp);
}

// Both tutorial matches: the player as the user-data module and the inventory module have them,
// against the training opponent in the equipment of the tutorial's venue, on their arena of the
// tutorial's stake; the start record of the match before is replaced.
TEST_F(StartersTest, TheTutorialMatchesStartOnTheirArenaAgainstTheTrainingOpponent) {
    // One row for each tutorial: the event to fire, the arena expected and the level expected on
    // every item of the opponent.
    struct Case {
        const char* name;
        // Fires the start's event; gives it back.
        std::function<std::shared_ptr<Dalvo::EventData>(Dalvo::IEventBus&)> request;
        const char* arena;
        int opponentLevel;
    };
    const Case cases[] = {
        {"first tutorial", [](Dalvo::IEventBus& b) { return Fired<Game::TutorialMatchStartEvent>(b); }, "TutorialFirst", 1},
        {"accuracy tutorial", [](Dalvo::IEventBus& b) { return Fired<Game::AccuracyTutorialMatchStartEvent>(b); },
         "TutorialSecond", 2},
    };
    // Set before the events are fired and different from the "Ada" of other tests, so the checks
    // show that the identity is read from the user-data module when the match starts.
    userData->identity = {.id = "p7", .name = "Bo", .avatarId = "12", .isPremium = true};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto previous = std::make_shared<Game::GameplayPlayersStartData>();
        // The old record is taken out before a fresh one goes in, so each round begins with a
        // known record and EXPECT_NE below proves that the starter replaced it.
        container.Unregister<Game::GameplayPlayersStartData>();
        container.Register(previous);
        // starts collects over both rounds, so the count is compared with the one before: 0 to 1
        // in the first round, 1 to 2 in the second.
        const auto startsBefore = starts->size();
        const auto request = c.request(bus.bus);
        Pass();
        EXPECT_TRUE(request->IsDestroyed);
        ASSERT_EQ(starts->size(), startsBefore + 1);
        const auto& start = *starts->back();
        EXPECT_EQ(start.ArenaId, c.arena);
        EXPECT_EQ(start.gameModeName, GameModeNames::Tutorial);
        EXPECT_EQ(start.startingNo, 0);
        EXPECT_TRUE(start.forcePlayerStart);
        const auto record = Registered();
        ASSERT_TRUE(record);
        EXPECT_NE(record, previous);
        const auto& player = *record->playerData->userData;
        EXPECT_EQ(player.id, "p7");
        EXPECT_EQ(player.name, "Bo");
        EXPECT_EQ(player.avatarId, "12");
        EXPECT_TRUE(player.isPremium);
        EXPECT_FALSE(record->playerData->isAI);
        EXPECT_EQ(record->playerData->inventoryData, inventory->InventoryUserData());
        EXPECT_TRUE(IsTrainingBot(*record->opponentData->userData));
        EXPECT_TRUE(record->opponentData->isAI);
        ASSERT_TRUE(record->opponentData->inventoryData);
        // Without this check an empty list would let the level loop below pass without comparing
        // anything.
        EXPECT_FALSE(record->opponentData->inventoryData->ownedItems.empty());
        for (const auto& item : record->opponentData->inventoryData->ownedItems)
            EXPECT_EQ(item.level, c.opponentLevel) << item.itemId;
        EXPECT_FALSE(record->localCoOp);
    }
}

// Both requests are fired before the single pass. Each yields its own start request, in the order
// fired, while the one registered record belongs to the last. Skillshot requests behave
// differently: there just the last of a pass starts.
TEST_F(StartersTest, EveryPracticeRequestStartsAndTheLastRecordStays) {
    for (const auto& [arena, number] : {std::pair<std::string, int>{"Arena1", 0}, {"Arena3", 2}}) {
        auto practice = std::make_shared<Game::PracticeStartEvent>();
        practice->arenaId = arena;
        practice->arenaNo = number;
        bus.bus.Fire(practice);
    }
    Pass();
    ASSERT_EQ(starts->size(), 2U);
    EXPECT_EQ(starts->at(0)->ArenaId, "Arena1");
    EXPECT_EQ(starts->at(1)->ArenaId, "Arena3");
    for (const auto& request : *starts) {
        EXPECT_EQ(request->gameModeName, GameModeNames::Practice);
        EXPECT_TRUE(request->forcePlayerStart);
    }
    const auto record = Registered();
    ASSERT_TRUE(record);
    EXPECT_TRUE(IsTrainingBot(*record->opponentData->userData));
    EXPECT_TRUE(record->opponentData->isAI);
    EXPECT_FALSE(record->IsSolo);
    EXPECT_FALSE(record->aiForcedThrows);
    // The opponent of venue 2 wears its equipment at level 3.
    ASSERT_TRUE(record->opponentData->inventoryData);
    // The second request has arenaNo 2, and level 3 on the items shows that the record left behind
    // is the one made for it.
    for (const auto& item : record->opponentData->inventoryData->ownedItems) EXPECT_EQ(item.level, 3) << item.itemId;
    EXPECT_EQ(record->playerData->inventoryData, inventory->InventoryUserData());
}

class SkillshotTest : public StartersTest {
protected:
    // Fires the event without running a pass, so a test can queue several runs and decide itself
    // when they are handled. The premium flag also picks the arena, Arena2 against Arena1, which
    // tells two queued runs apart. eq is the mode's equipment as JSON text.
    std::shared_ptr<Game::SkillshotStartEvent> StartRun(const std::string& eq, const std::string& mode = "Skillshot_1",
                                                   bool premium = false) {
        auto run = std::make_shared<Game::SkillshotStartEvent>();
        run->arenaId = premium ? "Arena2" : "Arena1";
        run->modeName = mode;
        run->premium = premium;
        run->eq = eq;
        bus.bus.Fire(run);
        return run;
    }
};

// Two runs wait in the same pass. Both events are destroyed, but only the second leads to a match,
// which its arena and its mode name confirm.
TEST_F(SkillshotTest, TheLastRequestOfAPassRunsWithTheModesItemsAndTheOwnInTheRest) {
    const auto first = StartRun("{}", "Skillshot_1", false);
    const auto last = StartRun(R"({"equippedSet": "s", "equippedSets": {"s": ["heavy_ball_1", "fast_ball_1"]},
        "ownedItems": [{"itemId": "heavy_ball_1", "amount": 1, "level": 0}, {"itemId": "fast_ball_1", "amount": 1, "level": 0}]})",
                          "Skillshot_2", true);
    Pass();
    EXPECT_TRUE(first->IsDestroyed);
    EXPECT_TRUE(last->IsDestroyed);
    ASSERT_EQ(starts->size(), 1U);
    EXPECT_EQ(starts->front()->ArenaId, "Arena2");
    EXPECT_EQ(starts->front()->gameModeName, GameModeNames::Skillshot);
    EXPECT_TRUE(starts->front()->forcePlayerStart);
    const auto record = Registered();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->IsSolo);
    // opponentData itself exists in a solo run; it is the user data inside it that is null, so
    // code reading the opponent must check that first.
    EXPECT_FALSE(record->opponentData->userData) << "nobody on the other side";
    const auto set = CurrentSet(*record->playerData->inventoryData);
    // The merged set holds seven items: the two prescribed balls and five of the player's own.
    // heavy_ball_1 takes the place of heavy_ball_3, while character_3, hat_3 and accurate_ball_3
    // stay because the mode prescribes nothing for them.
    EXPECT_EQ(set.size(), 7U);
    for (const char* item : {"heavy_ball_1", "fast_ball_1", "character_3", "hat_3", "accurate_ball_3"})
        EXPECT_NE(std::find(set.begin(), set.end(), item), set.end()) << item;
    EXPECT_EQ(std::find(set.begin(), set.end(), "heavy_ball_3"), set.end()) << "the mode's ball replaces the own";
    // Comparing the whole list shows that the dropped first run sends no event of its own.
    ASSERT_EQ(AnalyticsNames(), std::vector<std::string>{"skillshot_start"});
    const auto& parameters = analytics->SentEvents().front().parameters;
    EXPECT_EQ(std::get<std::string>(*parameters.Find("mode")), "Skillshot_2");
}

// The name becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
struct PrescriptionCase {
    std::string name;
    std::string eq;
    // True when the error line is expected; the test compares it with the log in both directions,
    // so an unexpected line fails as well.
    bool unreadable;
};

// Takes StartRun from the skillshot fixture and GetParam from the parameter interface.
class OwnEquipmentTest : public SkillshotTest, public ::testing::WithParamInterface<PrescriptionCase> {};

// A prescription that cannot be read must not leave the run without equipment: the own is played,
// with an error line. One that prescribes nothing plays the own equipment as well, without a word.
TEST_P(OwnEquipmentTest, TheRunIsPlayedInTheOwnEquipment) {
    StartRun(GetParam().eq);
    Pass();
    ASSERT_EQ(starts->size(), 1U);
    EXPECT_EQ(log.Contains("the mode's equipment can't be read"), GetParam().unreadable);
    const auto set = CurrentSet(*Registered()->playerData->inventoryData);
    auto own = CurrentSet(*inventory->InventoryUserData());
    // Both sets are sorted before they are compared, so the order of the items is left free while
    // a missing, extra or doubled item still fails.
    auto sorted = set;
    std::sort(sorted.begin(), sorted.end());
    std::sort(own.begin(), own.end());
    EXPECT_EQ(sorted, own);
}

// "NotJson" is plain text and "Cut" breaks off after a key, so both expect the error line. "{}"
// can be read but prescribes nothing, so it expects none.
INSTANTIATE_TEST_SUITE_P(Cases, OwnEquipmentTest,
                         ::testing::Values(PrescriptionCase{"NotJson", "heavy_ball_1", true},
                                           PrescriptionCase{"Cut", R"({"equippedSet": )", true},
                                           PrescriptionCase{"Empty", "", false},
                                           PrescriptionCase{"NothingPrescribed", "{}", false}),
                         TestSupport::NameField());

struct TokensCase {
    std::string name;
    int tokens;
    int playedMatches;
    // The underscore is needed because short is a C++ keyword. True when the press is expected to
    // log the missing tokens.
    bool short_;
    bool firstMatch;
};

class PlayButtonTest : public StartersTest, public ::testing::WithParamInterface<TokensCase> {};

// The offer to restore missing tokens comes with the progression screens; until then a press
// short of them starts the match all the same, and says so.
TEST_P(PlayButtonTest, APressStartsTheSearchOfTheCurrentVenue) {
    const auto& c = GetParam();
    // Recording has to begin before the press, since the search event is fired during it.
    auto searches = bus.Record<Game::MatchmakingStartEvent>();
    matchmaking->currentVenue = 2;
    battlePass->userData.tokens = c.tokens;
    // The number of matches played decides IsFirstMatch: 0 gives true, 4 gives false.
    Played(c.playedMatches);
    // The result is checked straight after the call, without a pass: the button fires its event
    // directly.
    Game::LobbyPlayButton(&container, &bus.bus).OnArenaSelectButton();
    ASSERT_EQ(searches->size(), 1U);
    EXPECT_EQ(searches->front()->VenueId, 2);
    EXPECT_EQ(searches->front()->gameMode, GameModeNames::Standard);
    EXPECT_FALSE(searches->front()->PlayByAds);
    EXPECT_EQ(searches->front()->IsFirstMatch, c.firstMatch);
    EXPECT_EQ(log.Contains("no offer to restore them"), c.short_);
}

// With four matches played, 3 tokens are enough and 2 are short, which pins the limit between
// them. The last case has plenty of tokens and no match played, so just the first-match flag
// changes.
INSTANTIATE_TEST_SUITE_P(Cases, PlayButtonTest,
                         ::testing::Values(TokensCase{"EnoughTokens", 3, 4, false, false},
                                           TokensCase{"ShortOfTokens", 2, 4, true, false},
                                           TokensCase{"TheVeryFirstMatch", 10, 0, false, true}),
                         TestSupport::NameField());

}  // namespace
}  // namespace StartersTests
