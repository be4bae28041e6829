/*
 * Tests how a throw is judged, booked, paid and shown. The first suites call the judging and time
 * bonus functions with hand-made input. The next fixture runs the real scoring system over a rack
 * of ten pins: StartRound stands the rack up and makes the thrower current, then Throw tips pins
 * over, fires the event and executes the system. Tests read the outcome from the shared match
 * state and from the commands pushed to the queue. The last fixture adds the match HUD to the same
 * container and reads its labels after a throw.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/GameTestSupport.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GamePlayerHUDView.h"
#include "game/match/hud/GameScoreBoardView.h"
#include "game/match/hud/GameScoreTile.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/framework/commands/CommandQueueEvents.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/commands/GameDecideCrowdSoundCommand.h"
#include "game/match/commands/GamePinsCollectorStartCommand.h"
#include "game/match/commands/GameShowCustomTextOnScoreViewCommand.h"
#include "game/match/commands/GameShowResultTextCommand.h"
#include "game/match/systems/GameAddPointsStandardReactSystem.h"
#include "game/match/systems/ThrowScoring.h"
#include "game/simulation/pins/PinBase.h"
#include "game/simulation/pins/PinsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/physics/Rigidbody.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace ScoringTests {
namespace {

using Engine::Ref;
using Game::GameplayStateData;
using Game::PlayerType;
using Game::ThrowResult;

constexpr auto STRIKE = ThrowResult::STRIKE;
constexpr auto SPARE = ThrowResult::SPARE;
constexpr auto SPLIT = ThrowResult::SPLIT;
constexpr auto HIT = ThrowResult::JUST_HIT;

// Rounds and turns count from 1 here. standingGroups has one entry for each standing pin, so a
// group may occur twice and in any order, as in {6, 1, 2, 2}. before is the result of the previous
// throw, None on the first.
struct ClassifyCase {
    std::string name;
    int knocked = 1;
    std::vector<int> standingGroups;
    float timer = 10.0F;
    ThrowResult before = ThrowResult::None;
    int round = 1;
    int turn = 1;
    ThrowResult expected = HIT;
};

// GoogleTest finds this function through the namespace of its argument and prints the case's name
// in a failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const ClassifyCase& param, std::ostream* out) { *out << param.name; }

class ClassifyTest : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(ClassifyTest, TheRackAndTheRoundJudgeTheThrow) {
    const auto& param = GetParam();
    GameplayStateData state;
    // Three regular rounds and a tie-break round.
    state.NumberOfRounds = 4;
    // The opponent throws, so the round and turn have to be read from the opponent's indexes. The
    // player's stay at their defaults.
    state.WhoThrowsNow = PlayerType::Opponent;
    state.CurrentOpponentRoundIndex = param.round;
    state.CurrentOpponentTurnIndex = param.turn;
    state.PossessionTimer = param.timer;
    state.lastThrowResult = param.before;
    Game::ThrowPins pins;
    // The entries are all 0 because a case says how many pins fell, not which ones.
    pins.knocked.assign(static_cast<std::size_t>(param.knocked), 0);
    pins.standingGroups = param.standingGroups;
    EXPECT_EQ(Game::ThrowScoring::Classify(pins, state), param.expected);
}

// With no pin standing, the throw before decides: none or a strike means the rack was fresh, so it
// is a strike, while after a hit or a split it is a spare. With none knocked, the sign of the
// timer separates a miss from a foul. Standing groups count as a split on the first throw, and on
// the second throw in round 3, the last regular one of the four set above. The third throw there
// and the second throw of round 4 stay plain hits.
INSTANTIATE_TEST_SUITE_P(
    Throws, ClassifyTest,
    ::testing::Values(
        ClassifyCase{"nothing down in time is a miss", 0, {0, 1, 2}, 10.0F, ThrowResult::None, 1, 1, ThrowResult::MISS},
        ClassifyCase{"nothing down after the time ran out is a foul", 0, {0, 1, 2}, -0.01F, ThrowResult::None, 1, 1,
                     ThrowResult::FOUL},
        ClassifyCase{"a fresh rack cleared is a strike", 10, {}, 10.0F, ThrowResult::None, 1, 1, STRIKE},
        ClassifyCase{"the rest cleared after a hit is a spare", 3, {}, 10.0F, HIT, 1, 2, SPARE},
        ClassifyCase{"the rest cleared after a split is a spare", 3, {}, 10.0F, SPLIT, 1, 2, SPARE},
        ClassifyCase{"a rack stood anew after a strike cleared is a strike", 10, {}, 10.0F, STRIKE, 3, 2, STRIKE},
        ClassifyCase{"groups 1 2 6 on the first throw are a split", 7, {6, 1, 2, 2}, 10.0F, ThrowResult::None, 1, 1,
                     SPLIT},
        ClassifyCase{"groups 1 2 6 on the second throw are a hit", 1, {1, 2, 6}, 10.0F, HIT, 1, 2, HIT},
        ClassifyCase{"groups 1 2 3 are no split", 7, {1, 2, 3}, 10.0F, ThrowResult::None, 1, 1, HIT},
        ClassifyCase{"groups 1 and 4 are a split", 8, {4, 1}, 10.0F, ThrowResult::None, 1, 1, SPLIT},
        ClassifyCase{"the round before the last splits on the second throw", 1, {1, 2, 6}, 10.0F, HIT, 3, 2, SPLIT},
        ClassifyCase{"the round before the last does not split on the third", 1, {1, 2, 6}, 10.0F, HIT, 3, 3, HIT},
        ClassifyCase{"the last round does not split on the second", 1, {1, 2, 6}, 10.0F, HIT, 4, 2, HIT}),
    TestSupport::NameField());

// timer is the time left in seconds, which may have dropped below zero; perSecond is the pay for
// one whole second.
struct TimeBonusCase {
    std::string name;
    float timer;
    int perSecond;
    int expected;
};

void PrintTo(const TimeBonusCase& param, std::ostream* out) { *out << param.name; }

class TimeBonusTest : public ::testing::TestWithParam<TimeBonusCase> {};

// The time is cut to whole seconds before it is multiplied: 7.9 s gives 7 times 2, so 14 and not
// 15. A timer at -0.4 has to pay 0; rounding it down to -1 would take 2 points away.
TEST_P(TimeBonusTest, OnlyWholeSecondsLeftPay) {
    Game::GameRoundScoringConfigData scoring;
    scoring.PointsForRemainingTime = GetParam().perSecond;
    EXPECT_EQ(Game::ThrowScoring::TimeBonus(GetParam().timer, scoring), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Timers, TimeBonusTest,
                         ::testing::Values(TimeBonusCase{"7.9 s at 2 a second", 7.9F, 2, 14},
                                           TimeBonusCase{"0.6 s at 2 a second", 0.6F, 2, 0},
                                           TimeBonusCase{"a timer just run out", -0.4F, 2, 0},
                                           TimeBonusCase{"a regular round pays no time", 29.0F, 0, 0}),
                         TestSupport::NameField());

// A rack of ten pins, pin 0 special, in the groups 0 1 1 2 2 3 4 5 5 6 across the lane.
Ref<Game::PinsController> MakeRack(Ref<Engine::GameObject>& holder) {
    // The position in this list is the pin's index and the value is its group. Pins 1 and 2 share
    // group 1, pins 3 and 4 group 2, pins 7 and 8 group 5. The tests choose pins by index and
    // reason about splits by group.
    static constexpr int Groups[] = {0, 1, 1, 2, 2, 3, 4, 5, 5, 6};
    holder = Engine::GameObject::Create("PinsController");
    auto rack = holder->AddComponent<Game::PinsController>();
    Game::PinsController::PinList pins;
    std::vector<Game::PinsInfo> layout;
    for (std::size_t i = 0; i < std::size(Groups); ++i) {
        auto object = Engine::GameObject::Create("Pin" + std::to_string(i));
        // Kinematic bodies are not moved by the physics, so a pin stands or lies as the test
        // places it.
        object->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);
        pins.push_back(object->AddComponent<Game::PinBase>());
        Game::PinsInfo info;
        info.groupID = Groups[i];
        // The group sets the place across the lane, from -0.45 for group 0 over 0.0 for group 3 to
        // 0.45 for group 6. Each pin is also 0.1 further back than the one before, so two pins of
        // one group do not overlap.
        info.position = {-0.45F + 0.15F * static_cast<float>(Groups[i]), 0.0F, 18.0F + 0.1F * static_cast<float>(i)};
        info.specialPin = i == 0;
        layout.push_back(info);
    }
    // The pins go in before their layout, and both lists were filled in the same loop, so entry i
    // of the layout belongs to pin i.
    rack->FeedPins(pins);
    rack->PositionPins(layout);
    return rack;
}

// The scoring system in a match context over that rack; the turns are played by hand, as the
// turn flow would.
class ScoringSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        rack = MakeRack(rackObject);

        // Two throws make an ordinary round. Of the four rounds, three are regular and the fourth
        // is the tie-break, so round 3 is the one with special rules for extra throws.
        roundRules->CurrentRoundBaseConfigData.TurnsCount = 2;
        state->NumberOfRounds = 4;
        state->gameMode = Game::GameModeNames::Standard;
        // Just the first round of each side exists at the start. StartRound adds none, so the
        // tests that reach later rounds also rely on booking to extend the lists.
        state->PlayerRoundsData.resize(1);
        state->EnemyRoundsData.resize(1);
        container.Register(state, Context());
        container.Register(roundRules, Context());
        // This shared_ptr constructor shares ownership with the object that shared_from_this
        // returns but points to the controller type under which the container has to register it.
        container.Register(std::shared_ptr<Game::PinsController>(rack->shared_from_this(), rack.Get()), Context());
    }

    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // The address of matchContext identifies the match, so repeated calls give the same context
    // and the value of the int does not matter.
    Dalvo::DIContext Context() const { return Dalvo::DIContext(&matchContext); }

    // Not called from SetUp, so a test can still register configs or tutorial data before the
    // system is initialized; StartRound calls it when it is needed.
    void StartSystem() {
        system = std::make_shared<Game::GameAddPointsStandardReactSystem>(&bus.bus, &container, Context());
        system->Initialize();
    }

    // A round of that side starts on a stood rack.
    void StartRound(PlayerType side, bool tieBreaker = false) {
        // Both indexes count from 1 during play: the first StartRound raises the round from 0 to
        // 1, and the first Throw does the same for the turn. lastThrowResult goes back to None so
        // that a cleared rack counts as a strike and not as a spare left over from the round
        // before.
        if (!system) StartSystem();
        state->WhoThrowsNow = side;
        (side == PlayerType::Player ? state->CurrentPlayerRoundIndex : state->CurrentOpponentRoundIndex) += 1;
        (side == PlayerType::Player ? state->CurrentTurnIndex : state->CurrentOpponentTurnIndex) = 0;
        state->lastThrowResult = ThrowResult::None;
        roundRules->CurrentRoundBaseConfigData.IsTieBreaker = tieBreaker;
        rack->ResetPins();
    }

    // The thrower's next turn knocks these pins down and is scored with that much time left.
    void Throw(const std::vector<int>& knock, float timeLeft = 10.0F, bool resetRack = false) {
        // The reset has to come before the pins are tipped, or it would stand them up again.
        if (resetRack) rack->ResetPins();
        const PlayerType side = state->WhoThrowsNow;
        (side == PlayerType::Player ? state->CurrentTurnIndex : state->CurrentOpponentTurnIndex) += 1;
        // Turning a pin 90 degrees about the z axis lays it on its side, which is how the rack
        // recognises a fallen pin. Pins from an earlier throw stay down unless the rack is reset.
        for (const int index : knock)
            rack->GetPin(index)->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0F), glm::vec3(0, 0, 1)));
        state->PossessionTimer = timeLeft;
        // Cleared just before the event, so pushed holds the commands of this throw alone.
        pushed->clear();
        bus.bus.Fire<Game::GameAddPointsEvent>();
        system->Execute();
    }
    // Knocks the last count pins still standing, so the special pin 0 falls only with the whole rack.
    void ThrowCount(int count, float timeLeft = 10.0F, bool resetRack = false) {
        // Done here and not passed on to Throw, because the list of standing pins is read next and
        // has to show the fresh rack.
        if (resetRack) rack->ResetPins();
        // Taken from the back: on a full rack a count of 7 knocks pins 9 down to 3 and leaves 0, 1
        // and 2, and a following 3 clears the rest. If fewer pins stand than asked for, those are
        // all that fall.
        const auto standing = rack->GetPinsToStay();
        std::vector<int> knock;
        for (auto pin = standing.rbegin(); pin != standing.rend() && static_cast<int>(knock.size()) < count; ++pin)
            knock.push_back((*pin)->index);
        Throw(knock, timeLeft);
    }

    // Takes the round number from 1 and turns it into the index from 0 that the state uses.
    const Game::GameRoundData& Round(PlayerType side, int number) const { return state->GetRoundData(side, number - 1); }
    // The round must have at least one booked throw, since back() on an empty list is undefined.
    ThrowResult LastResult(PlayerType side, int number) const { return Round(side, number).resultData.back().throwResult; }

    // Turns the recorded pushes into short labels in the order they were queued, so a test can
    // compare the whole sequence at once.
    std::vector<std::string> PushedTypes() const {
        std::vector<std::string> types;
        for (const auto& push : *pushed) {
            const auto& command = *push->Command;
            // typeid compares the exact type, so a class derived from one of these commands would
            // be listed as "other".
            if (typeid(command) == typeid(Game::GameDecideCrowdSoundCommand)) types.push_back("crowd");
            else if (typeid(command) == typeid(Game::GameShowResultTextCommand)) types.push_back("result text");
            else if (typeid(command) == typeid(Game::GameShowCustomTextOnScoreViewCommand)) types.push_back("custom text");
            else if (typeid(command) == typeid(Game::GamePinsCollectorStartCommand)) types.push_back("collector");
            else types.push_back("other");
        }
        return types;
    }

    int matchContext = 0;
    GameTests::TestProjectBus bus;
    Dalvo::ProjectDIContainer container;
    TestSupport::LogCapture log;
    std::shared_ptr<GameplayStateData> state = std::make_shared<GameplayStateData>();
    std::shared_ptr<Game::GameplayRoundRulesConfigData> roundRules = std::make_shared<Game::GameplayRoundRulesConfigData>();
    Ref<Engine::GameObject> rackObject;
    Ref<Game::PinsController> rack;
    // Declared after the bus and the container, whose raw addresses it receives. Members are
    // destroyed in reverse order, so the system goes before both.
    std::shared_ptr<Game::GameAddPointsStandardReactSystem> system;
    // Has to stand below bus, because the initializer already uses it. The cast makes the recorded
    // list writable so that Throw can empty it.
    std::shared_ptr<std::vector<std::shared_ptr<Dalvo::CommandPushToQueueEvent>>> pushed =
        std::const_pointer_cast<std::vector<std::shared_ptr<Dalvo::CommandPushToQueueEvent>>>(
            bus.Record<Dalvo::CommandPushToQueueEvent>());
};

// The special pin is worth 10 and the others 1, so pins 0 to 5 give 10 + 5 = 15. Groups 4, 5 and 6
// remain, which is no split. The 30 is the throw time in force when a test leaves ThrowWaitTime
// alone, so 12.5 s left means 17.5 s used.
TEST_F(ScoringSystemTest, SixPinsWithASpecialOneBookFifteenAndQueueThePresentation) {
    StartRound(PlayerType::Player);
    Throw({0, 1, 2, 3, 4, 5}, 12.5F);
    const auto& booked = Round(PlayerType::Player, 1).resultData;
    ASSERT_EQ(booked.size(), 1U);
    EXPECT_EQ(booked[0].points, 15);
    EXPECT_EQ(booked[0].throwResult, HIT);
    EXPECT_FLOAT_EQ(booked[0].throwTime, 30.0F - 12.5F) << "the part of the throw time used";
    EXPECT_EQ(state->lastScore, 15);
    EXPECT_EQ(state->totalPins, 15);
    EXPECT_EQ(state->lastThrowResult, HIT);
    // The fallen pins are the collector's to sweep away.
    EXPECT_EQ(PushedTypes(), (std::vector<std::string>{"crowd", "result text", "collector"}));
    for (const auto& push : *pushed) EXPECT_EQ(push->Priority, Dalvo::CommandPriority::Normal);
}

// Three plain pins and seven whole seconds at 2 make 17. The second throw has less than a second
// left and books its one pin without a bonus; the custom text disappears with the bonus, while the
// collector still comes for the fallen pin.
TEST_F(ScoringSystemTest, AWholeSecondsTimeBonusIsBookedAndShownAsText) {
    roundRules->CurrentRoundScoringConfigData.PointsForRemainingTime = 2;
    StartRound(PlayerType::Player);
    Throw({1, 2, 3}, 7.9F);
    EXPECT_EQ(Round(PlayerType::Player, 1).resultData.back().points, 3 + 14);
    EXPECT_EQ(PushedTypes(), (std::vector<std::string>{"crowd", "result text", "custom text", "collector"}));
    Throw({4}, 0.6F);
    EXPECT_EQ(Round(PlayerType::Player, 1).resultData.back().points, 1);
    EXPECT_EQ(PushedTypes(), (std::vector<std::string>{"crowd", "result text", "collector"})) << "no bonus, no text";
}

// No pin falls in either throw, so the timer alone separates them: -0.02 is a foul and 3.0 a miss,
// and both belong to the opponent.
TEST_F(ScoringSystemTest, NoPinDownIsAFoulAfterTheTimeAndAMissInIt) {
    StartRound(PlayerType::Opponent);
    Throw({}, -0.02F);
    EXPECT_EQ(LastResult(PlayerType::Opponent, 1), ThrowResult::FOUL);
    EXPECT_EQ(Round(PlayerType::Opponent, 1).resultData.back().points, 0);
    Throw({}, 3.0F);
    EXPECT_EQ(LastResult(PlayerType::Opponent, 1), ThrowResult::MISS);
    EXPECT_EQ(state->totalPins, 0) << "the opponent's throws are no part of the player's totals";
}

// The first seven pins are plain and the last three include the special one, yet the spare depends
// on the cleared rack and not on the points. The 5 of the next throw goes to round 1 as its bonus,
// and the following 2 must not be added to it.
TEST_F(ScoringSystemTest, ASpareEarnsTheNextThrow) {
    StartRound(PlayerType::Player);
    ThrowCount(7);
    ThrowCount(3);
    EXPECT_EQ(LastResult(PlayerType::Player, 1), SPARE);
    EXPECT_EQ(state->totalSpares, 1);
    StartRound(PlayerType::Player);
    ThrowCount(5);
    EXPECT_EQ(Round(PlayerType::Player, 1).additionalPoints, 5);
    ThrowCount(2);
    EXPECT_EQ(Round(PlayerType::Player, 1).additionalPoints, 5) << "only the one throw after a spare";
}

// A strike is paid the next two throws. Round 1 gets the second strike's 19 and then 8, which
// makes 27. Round 2 gets 8 and 1, which makes 9. Round 3 holds its own 8 + 1, so the sum is 46 +
// 28 + 9 = 83.
TEST_F(ScoringSystemTest, TwoStrikesInARowPayTheFirstOneTheThrowAfterTheSecond) {
    for (int round = 1; round <= 2; ++round) {
        StartRound(PlayerType::Player);
        ThrowCount(10);
        EXPECT_EQ(LastResult(PlayerType::Player, round), STRIKE);
    }
    StartRound(PlayerType::Player);
    // Ten pins, one of them special, give 19 for a strike; the second strike paid the first 19.
    EXPECT_EQ(Round(PlayerType::Player, 1).additionalPoints, 19);
    ThrowCount(8);
    EXPECT_EQ(Round(PlayerType::Player, 2).additionalPoints, 8);
    EXPECT_EQ(Round(PlayerType::Player, 1).additionalPoints, 19 + 8);
    ThrowCount(1);
    EXPECT_EQ(Round(PlayerType::Player, 2).additionalPoints, 9);
    EXPECT_EQ(Round(PlayerType::Player, 1).additionalPoints, 19 + 8);
    EXPECT_EQ(state->totalStrikes, 2);
    EXPECT_EQ(state->GetPointsSum(PlayerType::Player, true), (19 + 27) + (19 + 9) + 9);
}

// Round 2 is paid the first two throws of round 3, 19 each, and is then full. The rack is reset
// between the throws because a strike leaves nothing to knock down. All three throws are booked in
// round 3 itself.
TEST_F(ScoringSystemTest, TheLastRegularRoundsExtraThrowsScoreOnFreshRacks) {
    for (int round = 1; round <= 2; ++round) {
        StartRound(PlayerType::Player);
        ThrowCount(10);
    }
    StartRound(PlayerType::Player);
    ThrowCount(10);
    EXPECT_EQ(LastResult(PlayerType::Player, 3), STRIKE);
    ThrowCount(10, 10.0F, /*resetRack=*/true);
    EXPECT_EQ(LastResult(PlayerType::Player, 3), STRIKE);
    // The third throw is no longer paid to round 2, and a split on it counts as a plain hit.
    Throw({0, 3, 4, 5, 6, 7, 8}, 10.0F, /*resetRack=*/true);
    EXPECT_EQ(LastResult(PlayerType::Player, 3), HIT);
    EXPECT_EQ(Round(PlayerType::Player, 3).resultData.size(), 3U);
    EXPECT_EQ(Round(PlayerType::Player, 2).additionalPoints, 19 + 19);
}

// The first throw leaves pins 1, 2, 3, 4 and 9, which are groups 1, 2 and 6. An empty second throw
// is a miss although that split is still standing. In rounds 2 and 3 the same groups are left by
// the second throw, so the round number alone makes the difference.
TEST_F(ScoringSystemTest, StandingGroupsOneTwoAndSixAreASplitOnTheFirstThrowOnly) {
    StartRound(PlayerType::Player);
    Throw({0, 5, 6, 7, 8});
    EXPECT_EQ(LastResult(PlayerType::Player, 1), SPLIT);
    EXPECT_EQ(state->totalSplits, 1);
    Throw({});
    EXPECT_EQ(LastResult(PlayerType::Player, 1), ThrowResult::MISS);
    StartRound(PlayerType::Player);
    Throw({0, 3});
    Throw({5, 6, 7, 8});
    EXPECT_EQ(LastResult(PlayerType::Player, 2), HIT) << "the second throw of a regular round does not split";
    StartRound(PlayerType::Player);
    Throw({0, 3});
    Throw({5, 6, 7, 8});
    EXPECT_EQ(LastResult(PlayerType::Player, 3), SPLIT) << "round N - 1 may still earn a third throw";
}

// The configs are registered before StartRound creates the system. The round books 0 points, but
// totalPins still grows by the rack's 19 and the strike is counted.
TEST_F(ScoringSystemTest, ForcedDrawsBookNothingWhileTheTotalsGrow) {
    auto configs = std::make_shared<Game::GameplayConfigsProviderService>(Game::GameplayConfigsProviderService::Environment{});
    configs->forceDrawInRound = true;
    container.Register(configs, Context());
    StartRound(PlayerType::Player);
    ThrowCount(10);
    EXPECT_EQ(Round(PlayerType::Player, 1).resultData.back().points, 0);
    EXPECT_EQ(state->totalPins, 19);
    EXPECT_EQ(state->totalStrikes, 1);
}

// Pin 9 is pushed 0.1 sideways and stays upright, so no pin falls and the collector is called
// purely because one is out of place.
TEST_F(ScoringSystemTest, AStandingPinThatMovedCallsTheCollector) {
    StartRound(PlayerType::Player);
    rack->GetPin(9)->GetTransform().SetPosition(rack->GetPin(9)->GetStandingPos() + glm::vec3(0.1F, 0.0F, 0.0F));
    Throw({});
    EXPECT_EQ(PushedTypes(), (std::vector<std::string>{"crowd", "result text", "collector"}));
}

// Covers the other way to tidy the rack. Pin 9 has moved but stands, so it should travel back; pin
// 1 has fallen and should vanish. The parameters can be changed once Initialize has run, and the
// system is created after that.
TEST_F(ScoringSystemTest, WithoutTheCollectorMovedPinsSlideBackUntouchableAndFallenOnesFade) {
    auto configs = std::make_shared<Game::GameplayConfigsProviderService>(
        Game::GameplayConfigsProviderService::Environment{GameTests::ShippedConfig()});
    configs->Initialize();
    configs->GameplayParameters()->UsePinsCollector = false;
    container.Register(configs, Context());
    StartRound(PlayerType::Player);
    // Held still, so only the slide moves them over the frames.
    for (const auto& pin : rack->GetAllPins()) pin->GetRigidbody()->SetIsKinematic(true);
    const auto moved = rack->GetPin(9);
    moved->GetTransform().SetPosition(moved->GetStandingPos() + glm::vec3(0.1F, 0.0F, 0.0F));
    Throw({1});
    EXPECT_EQ(PushedTypes(), (std::vector<std::string>{"crowd", "result text"}));
    EXPECT_FALSE(moved->GetRigidbody()->DetectCollisions()) << "a pin on its way back touches nothing";
    EXPECT_TRUE(rack->GetPin(1)->dissolveSequence) << "the fallen pin fades out";
    // The slide and the turn back take 0.87 s each; the fade 2.4 s.
    Engine::PlayerLoop::SetFrameTime(1.0 / 60.0);
    // The two movements take 1.74 s together, about 104 frames. After 100 frames the pin is still
    // on its way, and after 110 it has arrived. The fade needs 144 frames, so the 40 run at the
    // end bring the count to 150 and the fallen pin is hidden.
    Engine::PlayerLoop::RunFrames(100);
    EXPECT_FALSE(moved->GetRigidbody()->DetectCollisions()) << "still turning back";
    Engine::PlayerLoop::RunFrames(10);
    // Back where it stood across the lane (it is free to settle under gravity again).
    EXPECT_NEAR(moved->GetTransform().Position().x, moved->GetStandingPos().x, 1e-4F);
    EXPECT_NEAR(moved->GetTransform().Position().z, moved->GetStandingPos().z, 1e-4F);
    EXPECT_TRUE(moved->GetRigidbody()->DetectCollisions());
    Engine::PlayerLoop::RunFrames(40);
    EXPECT_FALSE(rack->GetPin(1)->IsShown());
}

// Five plain pins on each side make the points equal. Time used is the wait time less the time
// left: 20 - 12 = 8 s for the player and 20 - 15.5 = 4.5 s for the opponent, who wins by it.
TEST_F(ScoringSystemTest, ALevelTieBreakGoesToTheSideThatUsedLessOfItsThrowTime) {
    roundRules->CurrentRoundBaseConfigData.ThrowWaitTime = 20.0F;
    StartRound(PlayerType::Player, /*tieBreaker=*/true);
    ThrowCount(5, 12.0F);
    StartRound(PlayerType::Opponent, /*tieBreaker=*/true);
    ThrowCount(5, 15.5F);
    EXPECT_TRUE(state->IsDraw());
    EXPECT_FLOAT_EQ(state->GetLastPlayerThrowTime(PlayerType::Player), 8.0F);
    EXPECT_FLOAT_EQ(state->GetLastPlayerThrowTime(PlayerType::Opponent), 4.5F);
    EXPECT_EQ(state->WhoThrewFaster(), Game::EloWinner::Opponent);
}

// After three strikes, rounds 2 and 3 are both still owed a throw, so the 5 of the tie-break would
// reach them if it counted. Round 2 keeps the 19 it got from round 3. The last check shows that
// the flag of GetPointsSum decides whether the tie-break points are part of the sum.
TEST_F(ScoringSystemTest, ATieBreakThrowPaysNoBonusToTheLastRegularRound) {
    for (int round = 1; round <= 3; ++round) {
        StartRound(PlayerType::Player);
        ThrowCount(10);
    }
    const int beforeTieBreak = Round(PlayerType::Player, 3).additionalPoints;
    StartRound(PlayerType::Player, /*tieBreaker=*/true);
    ThrowCount(5);
    ASSERT_EQ(state->PlayerRoundsData.size(), 4U);
    EXPECT_TRUE(Round(PlayerType::Player, 4).isTieBreaker);
    EXPECT_EQ(Round(PlayerType::Player, 3).additionalPoints, beforeTieBreak);
    EXPECT_EQ(Round(PlayerType::Player, 2).additionalPoints, 19) << "nor to the one before it";
    EXPECT_EQ(state->GetPointsSum(PlayerType::Player, false), state->GetPointsSum(PlayerType::Player, true) - 5);
}

// An event with two numbers sets the points directly, 30 for the player and 20 for the opponent.
// The round comes from the thrower, here the player's round 2, and the opponent has not started
// any, so its list grows from one entry to two and the gap is logged as an error. The 4 in
// totalPins comes from the ordinary throw before.
TEST_F(ScoringSystemTest, AnOverrideAddsTheRoundsASideLacksBooksAndDoesNothingElse) {
    StartRound(PlayerType::Player);
    ThrowCount(4);
    StartRound(PlayerType::Player);
    bus.bus.Fire(std::make_shared<Game::GameAddPointsEvent>(30, 20));
    pushed->clear();
    system->Execute();
    ASSERT_EQ(state->EnemyRoundsData.size(), 2U);
    EXPECT_EQ(Round(PlayerType::Opponent, 2).resultData.back().points, 20);
    EXPECT_EQ(Round(PlayerType::Opponent, 2).resultData.back().throwResult, ThrowResult::None);
    EXPECT_EQ(Round(PlayerType::Player, 2).resultData.back().points, 30);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "the opponent had no round 2 for the booked points; 1 round(s) added"),
              1);
    EXPECT_EQ(log.Count("the player had no round"), 1) << "the thrower's round 2 was not booked yet either";
    EXPECT_TRUE(pushed->empty());
    EXPECT_EQ(state->totalPins, 4) << "no totals";
    EXPECT_EQ(Round(PlayerType::Player, 1).additionalPoints, 0) << "no bonus";
}

// Only the step that waits for points counts the throws' points towards the tutorial's target;
// a tutorial also keeps its rack, without the collector.
TEST_F(ScoringSystemTest, TheTutorialCountsPointsOnlyWhileItsStepWaitsForThem) {
    struct Case {
        const char* name;
        bool isTutorial;
        const char* step;
        int expected;
    };
    // The first throw gives 15 and the next three plain pins 3, so the waiting step collects 18.
    // The last case uses the same step name with IsTutorial off, to show that the step alone is
    // not enough.
    const Case cases[] = {
        {"while waiting for points", true, "PitcherWaitForPoints", 15 + 3},
        {"in a throwing step", true, "PitcherPull", 0},
        {"in a match without a tutorial", false, "PitcherWaitForPoints", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tutorial = std::make_shared<Game::GameplayTutorialData>();
        tutorial->IsTutorial = c.isTutorial;
        tutorial->scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
        Game::GameTutorialStepData step;
        step.ID = c.step;
        tutorial->scenarioData->Steps.push_back(step);
        tutorial->scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
        tutorial->scenarioProgress->LastScenarioStepId = 0;
        container.Register(tutorial, Context());
        // Set for all three cases, so the collector is also absent in the one where IsTutorial is
        // false.
        state->gameMode = Game::GameModeNames::Tutorial;
        // The round index and the booked rounds go back to the start so that no case inherits
        // throws from the one before.
        state->CurrentPlayerRoundIndex = 0;
        state->PlayerRoundsData.assign(1, {});
        // Makes StartRound build a new system, which is initialized with the tutorial data
        // registered above.
        system.reset();
        StartRound(PlayerType::Player);
        Throw({0, 1, 2, 3, 4, 5});
        EXPECT_EQ(PushedTypes(), (std::vector<std::string>{"crowd", "result text"})) << "no collector in a tutorial";
        ThrowCount(3);
        EXPECT_EQ(tutorial->tutorialPoints, c.expected);
        // Removed again so that the next case can register its own data in the same context.
        container.UnregisterIfRegistered(tutorial.get(), Context());
    }
}

// The same with the shipped match HUD in the match's context, its boards sized for three rounds.
class ScoringHudTest : public ScoringSystemTest {
protected:
    // The order matters here. The HUD types and the template hook have to be in place before the
    // window is loaded, and the three round entries and the tutorial data before StartGame
    // prepares the boards. The window is registered at the end; the scoring system is created
    // later, by the first StartRound, and so can find it.
    void SetUp() override {
        ScoringSystemTest::SetUp();
        HudTests::RegisterHudTypes();
        Engine::Templates::SetTypeHook(
            std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
        const auto loaded = Engine::Templates::Load("Windows/GameplayWindow");
        ASSERT_TRUE(loaded) << loaded.error;
        windowObject = Engine::Templates::Instantiate(*loaded.value);
        window = windowObject->GetComponent<Game::GameplayWindow>();
        ASSERT_TRUE(window);
        roundRules->RoundRulesDataList.resize(3);
        container.Register(tutorialData, Context());
        window->view.Initialize();
        window->StartGame(container, Context());
        container.Register(std::shared_ptr<Game::GameplayWindow>(window->shared_from_this(), window.Get()), Context());
    }
    // The hook is set through a static call and outlives the fixture unless it is removed.
    // GoogleTest runs TearDown even after a failed ASSERT in SetUp, so it is removed then too.
    void TearDown() override {
        Engine::Templates::SetTypeHook(nullptr);
        ScoringSystemTest::TearDown();
    }

    const Game::GamePlayerHUDView& Panel() const { return *window->view.hudView->Panel(PlayerType::Player); }
    // Takes the round number from 1. The tiles in use count from 0, so round 1 is the tile at
    // index 0.
    std::string TileSum(int round) const {
        return Panel().scoreBoard->destTiles.at(static_cast<std::size_t>(round - 1))->scoreSum->GetText();
    }

    // Has to stay above core, which receives its address while it is being constructed.
    Halvoran::Reflection::TypeRegistry noServices;
    CoreTestScope core{&noServices};
    std::shared_ptr<Game::GameplayTutorialData> tutorialData = std::make_shared<Game::GameplayTutorialData>();
    Ref<Engine::GameObject> windowObject;
    Ref<Game::GameplayWindow> window;
};

// Round 1 is a strike worth 19. The 5 of round 2 lifts its tile to 24 and the total to 24 + 5 =
// 29; the 2 lifts them to 26 and 26 + 7 = 33. The labels are read right after the throw without
// running a frame, so they have to be written while the system executes.
TEST_F(ScoringHudTest, TheBoardRedrawsTheRoundsABonusReachedAndTheTotal) {
    StartRound(PlayerType::Player);
    ThrowCount(10);
    EXPECT_EQ(Panel().scoreLabel->GetText(), "19");
    StartRound(PlayerType::Player);
    ThrowCount(5);
    EXPECT_EQ(TileSum(1), "24") << "the strike's round with its bonus";
    EXPECT_EQ(Panel().scoreLabel->GetText(), "29");
    ThrowCount(2);
    EXPECT_EQ(TileSum(1), "26");
    EXPECT_EQ(Panel().scoreLabel->GetText(), "33");
}

}  // namespace
}  // namespace ScoringTests
