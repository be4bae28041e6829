/*
 * Checks what follows a bowling turn at three levels: the pure decision function, the command that
 * acts on its answer, and the shipped configuration both rely on. The table cases build a
 * GameplayStateData through SetSide, hand it to DecideNextPossession with the rules of the current
 * and the next round, and compare the answer field by field. The command tests put the same kind
 * of state into a container under one match context, perform the command once, and read the
 * outcome from recorded bus events and from the round index in the shared state. The last tests
 * look up rounds and stakes in the shipped configuration, so a changed setting shows up there
 * under its own name.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/commands/GameDecideNextPossessionCommand.h"
#include "game/match/commands/GameRequestEndGameCommand.h"
#include "game/match/commands/GameRequestNextPossessionCommand.h"
#include "game/match/commands/GameShowCustomTextOnScoreViewCommand.h"
#include "game/match/commands/GameShowTieBreakerWindowCommand.h"
#include "game/match/commands/NextPossessionRules.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace MatchRulesTests {
namespace {

using Game::GameModeNames;
using Game::GameplayStateData;
using Game::PlayerType;
using Game::ThrowResult;
using Next = Game::NextPossessionDecision::Next;

// Whatever is not Player maps to Player, so applying this twice gives back the start value just
// for the two real sides.
PlayerType Other(PlayerType side) { return side == PlayerType::Player ? PlayerType::Opponent : PlayerType::Player; }

// One side's part of a match: its round number, its turn in that round, the results of that
// round so far and its points over the match.
struct Side {
    // Not explicit and defaulted throughout, so the tables can write a side as a braced list: {1}
    // is a side in round 1 with no turn taken, and {} is one that has not started.
    Side(int roundNumber = 0, int turnNumber = 0, std::vector<ThrowResult> roundResults = {}, int matchPoints = 0)
        : round(roundNumber), turn(turnNumber), results(std::move(roundResults)), points(matchPoints) {}

    // Counted from 1, with 0 for a side that has not started. The state's CurrentRoundIndex counts
    // from 0 instead, so round 3 goes with index 2.
    int round;
    // The number of the turn just played, not of the one to come: two results go with turn 2 in
    // the tables.
    int turn;
    std::vector<ThrowResult> results;
    // Put into the state as one lump sum by SetSide, so a case can set a score without results
    // that add up to it.
    int points;
};

// The state as the rules see it after a scored turn of the thrower.
void SetSide(GameplayStateData& state, PlayerType side, const Side& facts, bool isTieBreaker) {
    (side == PlayerType::Player ? state.CurrentPlayerRoundIndex : state.CurrentOpponentRoundIndex) = facts.round;
    (side == PlayerType::Player ? state.CurrentTurnIndex : state.CurrentOpponentTurnIndex) = facts.turn;
    // Must stay a reference, because the lines below write through it into the state.
    auto& rounds = state.Rounds(side);
    // assign drops whatever an earlier call left, so one state can be set up again for the next
    // case. At least one round is made even for round number 0, since back() and front() on an
    // empty list would be undefined.
    rounds.assign(static_cast<std::size_t>(std::max(facts.round, 1)), Game::GameRoundData{});
    // The flag goes to the side's current round alone; the rounds before it stay regular.
    rounds.back().isTieBreaker = isTieBreaker;
    for (const ThrowResult result : facts.results) rounds.back().resultData.push_back({0, result, 1.0F});
    // The whole score goes into the first round. For {3, 2, {HIT, HIT}, 25} the list has three
    // rounds: the first carries the 25 points and the third the two hits. In round 1 the first and
    // the last entry are the same object, which then holds both.
    rounds.front().additionalPoints = facts.points;
}

// One row of the decision table. The fields up to the two sides are the input that Decide turns
// into state and rules; those from next on are the expected answer. The setters return the object
// itself, so a row names just what differs from the defaults.
struct DecisionCase {
    std::string name;
    GameModeNames mode = GameModeNames::Standard;
    bool solo = false;
    // Three regular rounds and a tie-break round, two turns a round, extra throws in the last
    // regular round.
    int numberOfRounds = 4;
    int turnsCount = 2;
    // Describes the round after the current one, or the current one itself once the thrower is in
    // the last round; Decide tells the two apart by the round number.
    bool nextIsTieBreaker = false;
    bool extrasAllowed = true;
    bool throwTimeRule = false;
    PlayerType thrower = PlayerType::Player;
    // The side that has just thrown, whichever player that is; the field below is its opposite
    // number. Decide maps both onto Player and Opponent by way of thrower.
    Side t;
    Side o;

    // These defaults are the answer to an ordinary handover from Player to Opponent. The flags are
    // compared in each row, so a row that leaves one out expects it to be false.
    Next next = Next::NextPossession;
    bool resetPins = false;
    PlayerType possessionFor = PlayerType::Opponent;
    bool drawText = false;
    bool notice = false;
    bool roundEnded = false;

    DecisionCase& Thrower(PlayerType side) { thrower = side; return *this; }
    DecisionCase& Mode(GameModeNames gameMode, bool isSolo = false) { mode = gameMode; solo = isSolo; return *this; }
    DecisionCase& Rounds(int count) { numberOfRounds = count; return *this; }
    DecisionCase& Turns(int count) { turnsCount = count; return *this; }
    // Keeps extra throws allowed and leaves the round number to the row: with four rounds, round 3
    // is the last regular one.
    DecisionCase& BeforeTieBreak() { nextIsTieBreaker = true; return *this; }
    DecisionCase& NoExtraThrows() { extrasAllowed = false; return *this; }
    // The shipped tie-break round: one throw, no extra ones, a level end left to the throw times.
    DecisionCase& InTieBreak() {
        // The round number is not set here, so a row has to give the thrower the last round
        // itself, as in {4, 1, ...} with four rounds. With a lower number the round would count as
        // a regular one.
        turnsCount = 1;
        nextIsTieBreaker = true;
        extrasAllowed = false;
        throwTimeRule = true;
        return *this;
    }
    // The default receiver fits a row where Player throws. A row with Opponent throwing that goes
    // on to a possession has to name Player, or the comparison fails.
    DecisionCase& Expect(Next what, PlayerType to = PlayerType::Opponent) { next = what; possessionFor = to; return *this; }
    DecisionCase& ResettingPins() { resetPins = true; return *this; }
    DecisionCase& WithDrawText() { drawText = true; return *this; }
    DecisionCase& WithNotice() { notice = true; return *this; }
    DecisionCase& EndingTheRound() { roundEnded = true; return *this; }
};

// Starts a row with its name and the two sides. The setters are chained onto this temporary, which
// lives until the full expression ends; by then the row has been copied or used.
DecisionCase Case(std::string name, Side t, Side o = {}) {
    DecisionCase param;
    param.name = std::move(name);
    param.t = std::move(t);
    param.o = std::move(o);
    return param;
}

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in failure
// messages, in place of a dump of the object's bytes.
void PrintTo(const DecisionCase& param, std::ostream* out) { *out << param.name; }

// Turns a row into the arguments of DecideNextPossession and calls it directly, with no bus,
// container or configuration, so a failing row points at the rules themselves.
Game::NextPossessionDecision Decide(const DecisionCase& param) {
    GameplayStateData state;
    state.gameMode = param.mode;
    state.NumberOfRounds = param.numberOfRounds;
    state.WhoThrowsNow = param.thrower;
    // Both conditions are needed. Round 3 of 4 before a tie-break gives false, round 4 of 4 gives
    // true, and round 3 of 3 without a tie-break gives false although it is the last round.
    const bool inTieBreak = param.t.round == param.numberOfRounds && param.nextIsTieBreaker;
    SetSide(state, param.thrower, param.t, inTieBreak);
    SetSide(state, Other(param.thrower), param.o, false);
    // back() on an empty list is undefined, so a side without results reports None.
    state.lastThrowResult = param.t.results.empty() ? ThrowResult::None : param.t.results.back();
    Game::NextPossessionRounds rounds;
    rounds.current.TurnsCount = param.turnsCount;
    rounds.current.AdditionalThrowsInLastRound = param.extrasAllowed;
    rounds.current.IsTieBreaker = inTieBreak;
    // In the tie-break itself the current and the next rules both carry the flag, as there is no
    // later round to describe.
    rounds.next.IsTieBreaker = param.nextIsTieBreaker;
    rounds.whoThrewFirstRuleWhenDraw = param.throwTimeRule;
    return Game::DecideNextPossession(state, param.solo, rounds);
}

class DecisionTest : public ::testing::TestWithParam<DecisionCase> {};

// Compares each part of the answer with EXPECT, so one run shows all the parts in which a row
// differs.
TEST_P(DecisionTest, TheRulesNameWhatFollowsTheTurn) {
    const auto& param = GetParam();
    const auto decision = Decide(param);
    EXPECT_EQ(decision.next, param.next);
    EXPECT_EQ(decision.resetPins, param.resetPins);
    // With another turn or the end of the match nobody is handed the lane, and the row's
    // possessionFor is then just its default, so it is not compared.
    if (param.next == Next::NextPossession) {
        EXPECT_EQ(decision.possessionFor, param.possessionFor);
    }
    EXPECT_EQ(decision.showDrawText, param.drawText);
    EXPECT_EQ(decision.showTieBreakerNotice, param.notice);
    EXPECT_EQ(decision.roundEnded, param.roundEnded);
}

constexpr auto STRIKE = ThrowResult::STRIKE;
constexpr auto SPARE = ThrowResult::SPARE;
constexpr auto HIT = ThrowResult::JUST_HIT;
constexpr auto SPLIT = ThrowResult::SPLIT;
constexpr auto MISS = ThrowResult::MISS;

// The rows come in order of play: regular rounds, the last regular round with its extra throws,
// the tie-break, then solo and practice. A round ends when the second side finishes it: {1, 2}
// against {1} ends round 1, while {3, 3} against {2} leaves round 3 open. A 25 to 25 draw after
// round 3 of 4 opens the tie-break with text and notice; after round 3 of 3 the same draw ends the
// match with the text alone. A level tie-break shows neither, because the throw times settle it.
INSTANTIATE_TEST_SUITE_P(
    Turns, DecisionTest,
    ::testing::Values(
        Case("a first throw that is no strike gives a second", {1, 1, {HIT}}).Expect(Next::AnotherTurn),
        Case("the second throw hands the lane over", {1, 2, {HIT, HIT}}).Expect(Next::NextPossession),
        Case("a strike ends the round at once", {1, 1, {STRIKE}}).Expect(Next::NextPossession),
        Case("the second side's round moves the round rules on", {1, 2, {HIT, MISS}}, {1})
            .Thrower(PlayerType::Opponent)
            .Expect(Next::NextPossession, PlayerType::Player)
            .EndingTheRound(),
        Case("a last regular round's strike earns a throw on a fresh rack", {3, 1, {STRIKE}}, {2})
            .BeforeTieBreak()
            .Expect(Next::AnotherTurn)
            .ResettingPins(),
        Case("after that strike any second throw earns a third", {3, 2, {STRIKE, HIT}}, {2})
            .BeforeTieBreak()
            .Expect(Next::AnotherTurn),
        Case("two strikes stand the rack anew for the third", {3, 2, {STRIKE, STRIKE}}, {2})
            .BeforeTieBreak()
            .Expect(Next::AnotherTurn)
            .ResettingPins(),
        Case("a last regular round's spare earns a third on a fresh rack", {3, 2, {HIT, SPARE}}, {2})
            .BeforeTieBreak()
            .Expect(Next::AnotherTurn)
            .ResettingPins(),
        Case("without extra throws a last round's strike ends the round", {3, 1, {STRIKE}}, {2})
            .BeforeTieBreak()
            .NoExtraThrows()
            .Expect(Next::NextPossession),
        Case("the first side's third throw leaves the last round to the other", {3, 3, {STRIKE, HIT, HIT}, 40},
             {2, 0, {}, 10})
            .BeforeTieBreak()
            .Expect(Next::NextPossession),
        Case("the second side ending its last round ahead ends the match", {3, 2, {HIT, HIT}, 30}, {3, 0, {}, 20})
            .Thrower(PlayerType::Opponent)
            .BeforeTieBreak()
            .Expect(Next::EndOfMatch)
            .EndingTheRound(),
        Case("a draw shows its text and the notice and opens the tie-break", {3, 2, {HIT, HIT}, 25}, {3, 0, {}, 25})
            .Thrower(PlayerType::Opponent)
            .BeforeTieBreak()
            .Expect(Next::NextPossession, PlayerType::Player)
            .WithDrawText()
            .WithNotice()
            .EndingTheRound(),
        Case("a draw with no tie-break round left ends the match", {3, 2, {HIT, HIT}, 25}, {3, 0, {}, 25})
            .Rounds(3)
            .Expect(Next::EndOfMatch)
            .WithDrawText()
            .EndingTheRound(),
        Case("the first tie-break throw hands the lane over", {4, 1, {STRIKE}, 40}, {3, 0, {}, 30})
            .InTieBreak()
            .Expect(Next::NextPossession),
        Case("a tie-break still level is left to the throw times", {4, 1, {HIT}, 33}, {4, 0, {}, 33})
            .Thrower(PlayerType::Opponent)
            .InTieBreak()
            .Expect(Next::EndOfMatch)
            .EndingTheRound(),
        Case("a tie-break won ends the match", {4, 1, {STRIKE}, 43}, {4, 0, {}, 33})
            .Thrower(PlayerType::Opponent)
            .InTieBreak()
            .Expect(Next::EndOfMatch)
            .EndingTheRound(),
        Case("a solo match ends after the last round's second throw", {1, 2, {HIT, HIT}})
            .Mode(GameModeNames::Skillshot, /*isSolo=*/true)
            .Rounds(1)
            .Expect(Next::EndOfMatch)
            .EndingTheRound(),
        Case("a solo match's last round ends on a strike without extra throws", {3, 1, {STRIKE}})
            .Mode(GameModeNames::Skillshot, /*isSolo=*/true)
            .Rounds(3)
            .NoExtraThrows()
            .Expect(Next::EndOfMatch)
            .EndingTheRound(),
        Case("practice hands the lane over and never ends", {1, 2, {HIT, HIT}})
            .Mode(GameModeNames::Practice)
            .Rounds(3)
            .Expect(Next::NextPossession)),
    TestSupport::NameField());

TEST(SoloMatchTest, ASeveralRoundSoloMatchKeepsThePossessionForItsOwnNextRound) {
    // Nobody plays the other side of a skillshot: handing it the lane would have the computer
    // throw for it.
    for (const ThrowResult result : {STRIKE, HIT}) {
        // With one turn a round, a plain hit finishes round 1 of 3 just as a strike does, so both
        // results reach the same branch.
        const auto decision =
            Decide(Case("", {1, 1, {result}}).Mode(GameModeNames::Skillshot, /*isSolo=*/true).Rounds(3).Turns(1));
        EXPECT_EQ(decision.next, Next::NextPossession);
        // The thrower gets the lane back. In the two-sided rows above, the same handover goes to
        // the other side.
        EXPECT_EQ(decision.possessionFor, PlayerType::Player);
        EXPECT_TRUE(decision.roundEnded) << "its round is over: the next round's rules come in";
    }
}

TEST(PracticeTest, APracticeMatchNeverEnds) {
    // The opponent's round number stays 0 in practice and the player's 1, whatever is thrown.
    for (int turn = 1; turn <= 2; ++turn)
        for (const ThrowResult result : {STRIKE, SPARE, HIT, MISS}) {
            // Eight combinations run through here. The result list holds the last throw alone,
            // also for turn 2, so the turn number and the list length differ on purpose of the
            // loop: what counts is that none of them ends the round or the match.
            const auto decision = Decide(Case("", {1, turn, {result}}).Mode(GameModeNames::Practice).Rounds(3));
            EXPECT_NE(decision.next, Next::EndOfMatch);
            EXPECT_FALSE(decision.roundEnded);
        }
}

// The game modes and round rules the game ships.
std::shared_ptr<Game::GameModesConfigProviderService> ShippedGameModes() {
    // The types are registered before the configuration is loaded and the service initialized, and
    // callers get a service that is ready for lookups by name.
    GameTests::RegisterTypes();
    auto gameModes = std::make_shared<Game::GameModesConfigProviderService>(
        Game::GameModesConfigProviderService::Environment{.config = GameTests::ShippedConfig()});
    gameModes->Initialize();
    return gameModes;
}

// The decision command in a match context, on the shipped round rules of a ranked match.
class DecideCommandTest : public ::testing::Test {
protected:
    // The configuration service is registered without a context, and the three match objects under
    // the one the command is given. The container and the fixture share the same objects, so a
    // test can change them before Perform and read the command's changes afterwards.
    void SetUp() override {
        gameModes = ShippedGameModes();
        container.Register(gameModes);
        container.Register(state, Context());
        container.Register(matchData, Context());
        container.Register(roundRules, Context());
        // Four entries to match NumberOfRounds, the tie-break last, so the round index runs from 0
        // to 3. The lookups return pointers that are dereferenced at once, so these names have to
        // exist in the shipped configuration.
        for (const char* name : {"StandardRound", "StandardRound", "StandardRound", "StandardTieBreaker"})
            roundRules->RoundRulesDataList.push_back(*gameModes->GetRoundRulesData(name));
        // The current rules start as those of a regular round. A test that begins in a later round
        // sets the round index itself, and the scoring too where that differs.
        roundRules->CurrentRoundBaseConfigData = *gameModes->GetRoundBaseConfigurationData("Standard");
        roundRules->CurrentRoundScoringConfigData = *gameModes->GetRoundScoringConfigurationData("Standard");
        state->gameMode = GameModeNames::Standard;
        state->NumberOfRounds = 4;
    }

    // The address of matchContext serves as the identity of the match and its value is not read.
    // Each call wraps the same address, so registration and lookup agree.
    Dalvo::DIContext Context() const { return Dalvo::DIContext(&matchContext); }

    // The thrower's side after a scored turn.
    void Scored(PlayerType thrower, const Side& t, const Side& o) {
        // Sets up the state as Decide does, but leaves the rules to roundRules and
        // CurrentRoundIndex. It does not touch that index, so a test for a later round sets it
        // separately.
        state->WhoThrowsNow = thrower;
        SetSide(*state, thrower, t, false);
        SetSide(*state, Other(thrower), o, false);
        state->lastThrowResult = t.results.empty() ? ThrowResult::None : t.results.back();
    }

    std::shared_ptr<Game::GameDecideNextPossessionCommand> Perform() {
        auto command = std::make_shared<Game::GameDecideNextPossessionCommand>(&bus.bus, &container, Context());
        // EXPECT is used because ASSERT returns without a value and so does not compile in a
        // function that returns a pointer.
        EXPECT_FALSE(command->IsReady());
        command->PerformCommand();
        EXPECT_TRUE(command->IsReady()) << "the queue never waits on the decision";
        return command;
    }

    // Gives null both when fewer commands were queued and when the one at this place has another
    // type, so a test asserts the result before using it. The position matters: it is the order in
    // which the commands were pushed.
    template <typename T>
    std::shared_ptr<T> Pushed(std::size_t index) const {
        if (index >= pushed->size()) return nullptr;
        return std::dynamic_pointer_cast<T>(pushed->at(index)->Command);
    }

    int matchContext = 0;
    // Declared ahead of the recorders below, since members are initialized in declaration order
    // and those initializers call bus.Record.
    GameTests::TestProjectBus bus;
    Dalvo::ProjectDIContainer container;
    // Captures from the construction of the fixture on, so messages logged during SetUp are
    // counted too.
    TestSupport::LogCapture log;
    std::shared_ptr<Game::GameModesConfigProviderService> gameModes;
    std::shared_ptr<GameplayStateData> state = std::make_shared<GameplayStateData>();
    std::shared_ptr<Game::GameplayMatchData> matchData = std::make_shared<Game::GameplayMatchData>();
    std::shared_ptr<Game::GameplayRoundRulesConfigData> roundRules = std::make_shared<Game::GameplayRoundRulesConfigData>();
    // Pushed commands are recorded here and not carried out by the fixture. A test that wants the
    // effect of one performs it itself.
    std::shared_ptr<const std::vector<std::shared_ptr<Dalvo::CommandPushToQueueEvent>>> pushed =
        bus.Record<Dalvo::CommandPushToQueueEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameTurnStartedEvent>>> turns =
        bus.Record<Game::GameTurnStartedEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameRoundStartedEvent>>> rounds =
        bus.Record<Game::GameRoundStartedEvent>();
};

TEST_F(DecideCommandTest, AnotherTurnIsStartedByEventAndQueuesNothing) {
    // Turn 1 of 2 with a plain hit: the pins left standing stay for the second throw, hence no
    // reset.
    Scored(PlayerType::Player, {1, 1, {HIT}}, {});
    Perform();
    ASSERT_EQ(turns->size(), 1U);
    EXPECT_FALSE(turns->front()->resetPins);
    EXPECT_TRUE(pushed->empty());
    EXPECT_EQ(state->CurrentRoundIndex, 0);
}

TEST_F(DecideCommandTest, TheSecondSidesRoundQueuesTheOthersPossessionAndMovesTheRoundRulesOn) {
    // Opponent has finished round 1 and Player is already through it, so the round is over and the
    // index goes from 0 to 1.
    Scored(PlayerType::Opponent, {1, 2, {HIT, HIT}}, {1});
    Perform();
    ASSERT_EQ(pushed->size(), 1U);
    const auto possession = Pushed<Game::GameRequestNextPossessionCommand>(0);
    ASSERT_TRUE(possession);
    EXPECT_EQ(possession->WhoThrowsNow(), PlayerType::Player);
    EXPECT_EQ(pushed->front()->Priority, Dalvo::CommandPriority::Normal);
    EXPECT_EQ(state->CurrentRoundIndex, 1);
    // The new possession has merely been queued at this point, so no turn or round may have been
    // announced yet.
    EXPECT_TRUE(turns->empty() && rounds->empty());
}

TEST_F(DecideCommandTest, ADrawAfterTheLastRegularRoundQueuesTheTextTheNoticeAndTheTieBreak) {
    // Index 2 is round 3, the last regular one. It has to agree with the round number given to
    // Scored below.
    state->CurrentRoundIndex = 2;
    Scored(PlayerType::Opponent, {3, 2, {HIT, HIT}, 25}, {3, 0, {}, 25});
    Perform();
    ASSERT_EQ(pushed->size(), 3U);
    // The order is part of the rule: the draw text comes first, then the tie-break notice, and the
    // possession last, so the lane is handed over after both.
    EXPECT_TRUE(Pushed<Game::GameShowCustomTextOnScoreViewCommand>(0));
    EXPECT_TRUE(Pushed<Game::GameShowTieBreakerWindowCommand>(1));
    const auto possession = Pushed<Game::GameRequestNextPossessionCommand>(2);
    ASSERT_TRUE(possession);
    EXPECT_EQ(possession->WhoThrowsNow(), PlayerType::Player);
    EXPECT_EQ(state->CurrentRoundIndex, 3) << "the tie-break round's rules come in with that possession";
}

TEST_F(DecideCommandTest, TheEndOfTheMatchIsQueuedAndRaisesGameEnded) {
    // Recording has to start before the command is performed, so that an event raised too early
    // would be counted as well.
    const auto ended = bus.Record<Game::GameEndedEvent>();
    state->CurrentRoundIndex = 3;
    // SetUp put in the regular scoring, so the tie-break's scoring is set by hand to go with index
    // 3.
    roundRules->CurrentRoundScoringConfigData = *gameModes->GetRoundScoringConfigurationData("TieBreaker");
    Scored(PlayerType::Opponent, {4, 1, {HIT}, 30}, {4, 0, {}, 30});
    Perform();
    ASSERT_EQ(pushed->size(), 1U) << "a tie-break still level goes to the faster thrower, without the draw text";
    const auto end = Pushed<Game::GameRequestEndGameCommand>(0);
    ASSERT_TRUE(end);
    EXPECT_EQ(state->CurrentRoundIndex, 3) << "the index stays on the last entry";
    // Unlike the decision command, this one reports ready before it has been performed.
    EXPECT_TRUE(end->IsReady());
    end->PerformCommand();
    // Counts over the decision and the end command together, so the event must come exactly once
    // from the two.
    EXPECT_EQ(ended->size(), 1U);
}

TEST_F(DecideCommandTest, AnUnknownRoundConfigurationIsLoggedAndTheCommandStillEnds) {
    // The list shrinks to a single entry at index 0, the current round, whose base configuration
    // name cannot be found.
    roundRules->RoundRulesDataList = {{"Broken", "NoSuchBase", "Standard"}};
    Scored(PlayerType::Player, {1, 1, {HIT}}, {});
    Perform();
    // At least one message, so a second lookup of the same name may log it again. That the command
    // still becomes ready is checked inside Perform.
    EXPECT_GE(log.Count("no round configuration named \"NoSuchBase\""), 1);
}

// A tutorial match follows its scenario after each throw: the throwing steps end with their throw,
// and the step that waits for points goes on turn by turn (two turns a round, or a new rack after
// a strike) until the points reach the configuration's 30. The round rules never move on.
TEST_F(DecideCommandTest, ATutorialMatchFollowsItsStepsAfterEachThrow) {
    struct Case {
        const char* name;
        const char* current;
        const char* next;
        int points;
        int turn;
        ThrowResult last;
        // How many events of each kind one throw may add; a zero is checked as strictly as a one.
        int finished, updated, newRounds, newTurns;
    };
    // The points step shows how the numbers work: 29 points after turn 1 give an update and a new
    // turn, 29 after turn 2 an update and a new round, 10 after a strike a new round already on
    // turn 1, and 30 finish the step with no update, turn or round.
    const Case cases[] = {
        {"the heavy pull ends and a new round starts", "PitcherPull", "PitcherChooseFast", 0, 1, HIT, 1, 0, 1, 0},
        {"the arc ends, the split is shown next", "PitcherArc", "PitcherSplit", 0, 1, SPLIT, 1, 0, 0, 0},
        {"the accuracy pull ends", "PitcherPullAccuracy", "PitcherCompleted", 0, 1, SPARE, 1, 0, 0, 0},
        {"the step before the points starts a round", "PitcherSplit", "PitcherWaitForPoints", 0, 1, HIT, 0, 0, 1, 0},
        {"short of the points, the second turn follows", "PitcherWaitForPoints", "PitcherCompleted", 29, 1, HIT, 0, 1,
         0, 1},
        {"short of the points after two turns, a new round", "PitcherWaitForPoints", "PitcherCompleted", 29, 2, HIT, 0,
         1, 1, 0},
        {"short of the points after a strike, a new round", "PitcherWaitForPoints", "PitcherCompleted", 10, 1, STRIKE,
         0, 1, 1, 0},
        {"30 points end the step", "PitcherWaitForPoints", "PitcherCompleted", 30, 1, HIT, 1, 0, 0, 0},
        {"any other step waits", "PitcherPosition", "PitcherPull", 0, 1, HIT, 0, 0, 0, 0},
    };
    const auto finished = bus.Record<Game::GameTutorialStepFinishedEvent>();
    const auto updated = bus.Record<Game::GameTutorialStepUpdatedEvent>();
    auto tutorial = std::make_shared<Game::GameplayTutorialData>();
    // Registered once for all cases. The loop replaces the contents of this object, so the command
    // finds the current case through the same registration.
    container.Register(tutorial, Context());
    state->gameMode = GameModeNames::Tutorial;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tutorial->IsTutorial = true;
        // Fresh scenario and progress objects for each case keep the progress of one throw from
        // reaching the next.
        tutorial->scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
        for (const char* id : {c.current, c.next}) {
            Game::GameTutorialStepData step;
            step.ID = id;
            tutorial->scenarioData->Steps.push_back(step);
        }
        tutorial->scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
        // Points at the first of the two steps pushed above, the case's current one.
        tutorial->scenarioProgress->LastScenarioStepId = 0;
        tutorial->tutorialPoints = c.points;
        // The turn has to be at least 1, since back() needs an element. Turn 2 with a closing hit
        // gives {HIT, HIT}; turn 1 with a strike gives {STRIKE}.
        std::vector<ThrowResult> results(static_cast<std::size_t>(c.turn), HIT);
        results.back() = c.last;
        Scored(PlayerType::Player, {3, c.turn, results}, {});
        // The recorders keep collecting over all cases, so each case is measured by the difference
        // to the counts taken just before its throw.
        const std::size_t finishedBefore = finished->size(), updatedBefore = updated->size();
        const std::size_t roundsBefore = rounds->size(), turnsBefore = turns->size();
        Perform();
        EXPECT_EQ(finished->size() - finishedBefore, static_cast<std::size_t>(c.finished));
        EXPECT_EQ(updated->size() - updatedBefore, static_cast<std::size_t>(c.updated));
        EXPECT_EQ(rounds->size() - roundsBefore, static_cast<std::size_t>(c.newRounds));
        EXPECT_EQ(turns->size() - turnsBefore, static_cast<std::size_t>(c.newTurns));
        // back() is valid only when an event has been recorded, and the newest one belongs to this
        // case only when the count has grown.
        if (turns->size() > turnsBefore) {
            EXPECT_FALSE(turns->back()->resetPins);
        }
        // This list is not measured by difference: it has to stay empty over all the cases so far.
        EXPECT_TRUE(pushed->empty()) << "no possession and no end are queued";
        EXPECT_EQ(state->CurrentRoundIndex, 0);
    }
}

// The shipped round rules, on which the split rule of the round before the last relies.
class RoundRulesContentTest : public ::testing::Test {
protected:
    // Loaded anew for each test, as GoogleTest builds a new fixture object every time.
    std::shared_ptr<Game::GameModesConfigProviderService> gameModes = ShippedGameModes();
};

TEST_F(RoundRulesContentTest, RoundsPlayTwoTurnsOfThirtySecondsAtOneAPinAndTenASpecialPin) {
    const auto* standard = gameModes->GetRoundBaseConfigurationData("Standard");
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->TurnsCount, 2);
    EXPECT_FLOAT_EQ(standard->ThrowWaitTime, 30.0F);
    EXPECT_TRUE(standard->AdditionalThrowsInLastRound);
    EXPECT_FALSE(standard->IsTieBreaker);
    for (const char* rules : {"StandardRound", "StandardTieBreaker"}) {
        const auto* entry = gameModes->GetRoundRulesData(rules);
        ASSERT_TRUE(entry) << rules;
        // A round rules entry holds no values of its own here but names a base and a scoring
        // configuration, so each lookup takes two steps and either name can fail.
        const auto* scoring = gameModes->GetRoundScoringConfigurationData(entry->ScoringRoundConfigurationName);
        ASSERT_TRUE(scoring) << rules;
        EXPECT_EQ(scoring->PointsForOnePin, 1) << rules;
        EXPECT_EQ(scoring->PointsForSpecialPin, 10) << rules;
    }
    EXPECT_EQ(gameModes->GetRoundScoringConfigurationData("Standard")->PointsForRemainingTime, 0);
    // Remaining time earns points in the tie-break scoring alone; the regular scoring above gives
    // none.
    EXPECT_EQ(gameModes->GetRoundScoringConfigurationData("TieBreaker")->PointsForRemainingTime, 1);
}

TEST_F(RoundRulesContentTest, ATieBreakRoundIsPlayedWithTheFastBallOnly) {
    const auto* entry = gameModes->GetRoundRulesData("StandardTieBreaker");
    ASSERT_TRUE(entry);
    const auto* tieBreaker = gameModes->GetRoundBaseConfigurationData(entry->BaseRoundConfigurationName);
    ASSERT_TRUE(tieBreaker);
    EXPECT_TRUE(tieBreaker->IsTieBreaker);
    EXPECT_TRUE(tieBreaker->ForceBall);
    EXPECT_EQ(tieBreaker->ForcedBallType, Game::BowlingBallType::FAST);
    // The switch that leaves a level tie-break to the throw times, which the decision rows set
    // through throwTimeRule.
    EXPECT_TRUE(gameModes->GetRoundScoringConfigurationData(entry->ScoringRoundConfigurationName)->WhoThrewFirstRuleWhenDraw);
}

TEST_F(RoundRulesContentTest, EveryStakeEndsInAtMostOneTieBreakRound) {
    // A split on the second throw counts in the round before the last because that round is the
    // last regular one: one tie-break entry per stake, at its end.
    const auto& modes = gameModes->Config()->modes;
    // With no modes the loops below would not run and the test would pass without checking
    // anything.
    ASSERT_FALSE(modes.empty());
    for (const auto& mode : modes)
        for (const auto& stake : mode.Stakes) {
            const auto& names = stake.RoundRulesDataNameList;
            std::vector<bool> tieBreaks;
            for (const auto& name : names) {
                const auto* entry = gameModes->GetRoundRulesData(name);
                // Asserted before use because the pointer is followed on the next line. A missing
                // name ends the whole test, not just this stake.
                ASSERT_TRUE(entry) << name;
                const auto* base = gameModes->GetRoundBaseConfigurationData(entry->BaseRoundConfigurationName);
                ASSERT_TRUE(base) << entry->BaseRoundConfigurationName;
                tieBreaks.push_back(base->IsTieBreaker);
            }
            const auto count = std::count(tieBreaks.begin(), tieBreaks.end(), true);
            EXPECT_LE(count, 1) << Game::GameModeNamesName(mode.GameModeName);
            // Regular, regular, regular, tie-break passes, while a tie-break in the middle fails.
            // A stake with none is fine, and the condition also keeps back() away from an empty
            // list.
            if (count == 1) {
                EXPECT_TRUE(tieBreaks.back()) << Game::GameModeNamesName(mode.GameModeName);
            }
        }
}

}  // namespace
}  // namespace MatchRulesTests
