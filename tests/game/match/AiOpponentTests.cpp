/*
 * Exercises the computer opponent from single decisions up to whole turns. The first tests call
 * the free functions for a throw's shot, miss and path with scripted draws, so they need no match.
 * AiOpponentTest then builds the opponent's systems in a match context, gives them fixed waits and
 * moves them frame by frame, reading pick-ups, releases, aiming and throws from recorded events.
 * AiBallHandlingTest adds the shipped ball settings and drives the two reacting systems by hand:
 * an event is fired, then Execute acts on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AiTestSupport.h"
#include "HudTestSupport.h"
#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/events/MatchEvents.h"
#include "game/match/ai/AiForcedThrow.h"
#include "game/match/ai/AiStateData.h"
#include "game/match/ai/GameAiEditorHelperSystem.h"
#include "game/match/ai/GameAiPickupBallReactSystem.h"
#include "game/match/ai/GameAiPositionBallReactSystem.h"
#include "game/match/ai/GameAiSystems.h"
#include "game/match/ai/IInternetConnectionSource.h"
#include "game/match/ai/InitializeGameplayAiStateDataSystem.h"
#include "platform/engine/Input.h"
#include "support/LogCapture.h"

namespace {

using AiTests::ScriptedDraws;
using Game::AiMiss;
using Game::AiShot;
using Game::AiThrowType;
using Game::GameModeNames;

// ---- The throw's shot and miss, and the forced paths -------------------------------------------

struct ShotCase {
    std::string name;
    AiThrowType kind;
    // Points the opponent is behind; a negative gap means it leads.
    int gap;
    // Used up in order: the first value decides hit or miss, a second one whether a hit takes the
    // side or one pin.
    std::vector<float> draws;
    AiShot shot;
};

TEST(AiShotTest, TheKindAndThePointGapPickTheShot) {
    // Shipped chances: one pin when level 0.2, not missing 0.75, many pins 0.66.
    const std::vector<ShotCase> cases = {
        {"easy level always misses", AiThrowType::FORCED_EASY, 0, {0.0F}, AiShot::Miss},
        {"easy ahead always misses", AiThrowType::FORCED_EASY, -7, {0.0F}, AiShot::Miss},
        {"easy behind 4 hits one", AiThrowType::FORCED_EASY, 4, {0.7F}, AiShot::OnePin},
        {"easy behind 4 misses", AiThrowType::FORCED_EASY, 4, {0.8F}, AiShot::Miss},
        {"easy behind 5 hits the side", AiThrowType::FORCED_EASY, 5, {0.7F, 0.6F}, AiShot::Side},
        {"mid level hits one", AiThrowType::FORCED_MID, 0, {0.1F}, AiShot::OnePin},
        {"mid level misses", AiThrowType::FORCED_MID, 0, {0.3F}, AiShot::Miss},
        {"mid behind 3 hits one", AiThrowType::FORCED_MID, 3, {0.7F}, AiShot::OnePin},
        {"mid behind 3 misses", AiThrowType::FORCED_MID, 3, {0.8F}, AiShot::Miss},
        {"mid behind 4 hits the side", AiThrowType::FORCED_MID, 4, {0.7F, 0.6F}, AiShot::Side},
        {"mid behind 4 hits one", AiThrowType::FORCED_MID, 4, {0.7F, 0.7F}, AiShot::OnePin},
        {"mid behind 20 hits the side", AiThrowType::FORCED_MID, 20, {0.1F, 0.1F}, AiShot::Side},
        {"mid behind 20 misses", AiThrowType::FORCED_MID, 20, {0.8F}, AiShot::Miss},
        {"mid behind 21 plays at random", AiThrowType::FORCED_MID, 21, {0.0F}, AiShot::Random},
        {"hard plays at random", AiThrowType::FORCED_HARD, 0, {0.0F}, AiShot::Random},
        {"no plan plays at random", AiThrowType::RANDOM, 10, {0.0F}, AiShot::Random},
    };
    const Game::AiGameplayConfig config;
    for (const auto& c : cases) {
        ScriptedDraws draws;
        draws.values.assign(c.draws.begin(), c.draws.end());
        EXPECT_EQ(Game::DecideAiShot(c.kind, c.gap, config, draws), c.shot) << c.name;
    }
}

TEST(AiShotTest, AMissGoesThroughTheSplitBesideAnEmptySideOrIntoTheChannel) {
    struct Case {
        std::string name;
        bool afterSplit;
        bool left;
        bool right;
        // 0.7 meets the chance and 0.8 misses it. With pins standing on both sides and no split,
        // even 0.0 ends in the channel, as there is no empty side to draw for.
        float r;
        AiMiss miss;
    };
    const Game::AiGameplayConfig config;
    for (const Case& c : {Case{"split, chance met", true, true, true, 0.7F, AiMiss::Split},
                          Case{"split, chance missed", true, true, true, 0.8F, AiMiss::Channel},
                          Case{"left only", false, true, false, 0.7F, AiMiss::Side},
                          Case{"right only, chance missed", false, false, true, 0.8F, AiMiss::Channel},
                          Case{"empty rack", false, false, false, 0.1F, AiMiss::Side},
                          Case{"both sides standing", false, true, true, 0.0F, AiMiss::Channel}}) {
        ScriptedDraws draws;
        draws.values = {c.r};
        EXPECT_EQ(Game::DecideAiMiss(c.afterSplit, c.left, c.right, config, draws), c.miss) << c.name;
    }
}

TEST(AiForcedPathTest, AFocusBallGetsTwoPointsOtherBallsThreeOrFour) {
    Game::AiGameplayConfig config;
    config.channelXMinMax = {0.6F, 0.6F};
    config.channelZMinMax = {14.0F, 14.0F};
    const glm::vec3 pin{-0.2F, 0.0F, 16.0F};
    struct Case {
        std::string name;
        bool focus;
        bool rotate;
        // Expected point counts for the four kinds of path. Whether the ball can rotate makes no
        // difference to them; a ball that can focus gets a start and an end alone.
        std::size_t one, side, split, channel;
    };
    for (const Case& c : {Case{"focus", true, false, 2, 2, 2, 2}, Case{"rotate", false, true, 4, 3, 4, 3},
                          Case{"plain", false, false, 4, 3, 4, 3}}) {
        ScriptedDraws draws;
        Game::AiPathStart start;
        start.wanted = {0.1F, 0.2F, 0.0F};
        start.canFocus = c.focus;
        start.canRotate = c.rotate;
        const auto one = Game::AiOnePinPath(start, pin, config, draws);
        EXPECT_EQ(one.size(), c.one) << c.name;
        EXPECT_EQ(Game::AiSidePath(start, -1.0F, config, draws).size(), c.side) << c.name;
        EXPECT_EQ(Game::AiSplitMissPath(start, 0.05F, config, draws).size(), c.split) << c.name;
        EXPECT_EQ(Game::AiChannelMissPath(start, config, draws).size(), c.channel) << c.name;
        EXPECT_EQ(one.front(), start.wanted) << c.name << ": every path starts at the ball";
        EXPECT_LE(one.back().x, pin.x) << c.name << ": a pin on the left is passed on its left";
    }
}

TEST(AiForcedPathTest, AChannelMissGoesAcrossUnlessTheDrawKeepsItsSide) {
    Game::AiGameplayConfig config;
    // With both ends equal the path ends 0.6 from the middle whatever is drawn, so the sign alone
    // shows the side taken.
    config.channelXMinMax = {0.6F, 0.6F};
    config.channelZMinMax = {14.0F, 14.0F};
    Game::AiPathStart start;
    start.canFocus = true;
    start.bodyX = 0.2F;
    ScriptedDraws draws;
    draws.values = {0.5F};
    EXPECT_FLOAT_EQ(Game::AiChannelMissPath(start, config, draws).back().x, -0.6F) << "a ball on the right, across";
    // Refilled before each call, since a draw taken leaves the queue and the fallback of 0.5 would
    // send the ball across.
    draws.values = {0.1F};
    EXPECT_FLOAT_EQ(Game::AiChannelMissPath(start, config, draws).back().x, 0.6F) << "its own side";
    start.bodyX = -0.2F;
    draws.values = {0.1F};
    EXPECT_FLOAT_EQ(Game::AiChannelMissPath(start, config, draws).back().x, -0.6F) << "a ball on the left, its side";
}

// ---- The opponent in a match ---------------------------------------------------------------

class OfflineDevice final : public Game::IInternetConnectionSource {
public:
    bool IsConnectedToInternet() const override { return false; }
};

// The opponent's systems in a match context with fixed waits: picks up at 1 s and 2 s of its
// three windows (the last one is never used), holds 0.5 s, moves at 0.5 s and 1 s, aims after
// 1 s and throws 0.5 s later; the draws take the middle of every range and the highest count.
class AiOpponentTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        aiConfigs->Initialize();
        auto& config = *aiConfigs->aiConfig();
        // Each window has equal ends, so the waits are exact and do not depend on the draws.
        config.timesToPickupMinMax = {{1.0F, 1.0F}, {2.0F, 2.0F}, {3.0F, 3.0F}};
        // The tie tables get the same waits, so the timing is the same whichever table is read.
        config.timesToPickupTieMinMax = config.timesToPickupMinMax;
        config.releaseTime = 0.5F;
        config.timesToPositioningMinMax = {{0.5F, 0.5F}, {1.0F, 1.0F}, {1.5F, 1.5F}};
        config.timesToPositioningTieMinMax = config.timesToPositioningMinMax;
        config.rotationMinMaxTime = {1.0F, 1.0F};
        config.throwMinMaxTime = {0.5F, 0.5F};
        config.aiParams = {Game::AiParamsPerArena{}};
        container->Register(aiConfigs, Context());
        container->Register(std::static_pointer_cast<Game::IAiDraws>(draws), Context());
        stateData->gameMode = GameModeNames::Standard;
        stateData->WhoThrowsNow = Game::PlayerType::Opponent;
        stateData->gameplayStates = Game::GameplayStates::BALL_CHOOSING;
        throws = bus.Record<Game::GameThrowEndedEvent>();
        pickups = bus.Record<Game::GameAiPickupBallEvent>();
        releases = bus.Record<Game::GameAiReleaseBallEvent>();
        trajectories = bus.Record<Game::GameUpdateTrajectoryEvent>();
    }

    void TearDown() override {
        systems.Clear();
        HudTest::TearDown();
    }

    // A fresh opponent each time: the context keeps the first object of a type.
    void StartOpponent() {
        // Without this the context would keep the old state, and the new opponent would begin with
        // its timers and flags. On the first call `ai` is null and there is nothing to take out.
        if (ai) container->Unregister<Game::AiStateData>(Context());
        Game::InitializeGameplayAiStateDataSystem(&bus.bus, container.Get(), Context()).Initialize();
        ai = container->GetReference<Game::AiStateData>(Context());
        // Systems are added to those already there, so a test that starts a second opponent clears
        // `systems` first; otherwise the old one would act as well.
        systems.Add(Game::GameAiSystems(&bus.bus, container.Get(), Context()));
        for (const auto& system : systems.InitializeSystems) system->Initialize();
    }

    void Frame() {
        Engine::PlayerLoop::RunFrames(1);
        for (const auto& system : systems.ExecuteSystems) system->Execute();
    }

    void RunSeconds(double seconds) {
        // The count is cut to whole frames and may fall just short of the time asked for, so the
        // tests keep clear of the exact moments, as with 1.9 s and then 0.2 s around a wait of 2
        // s.
        for (int i = 0; i < static_cast<int>(seconds / HudTests::FrameTime); ++i) Frame();
    }

    GameTests::TestProjectBus bus;
    std::shared_ptr<ScriptedDraws> draws = std::make_shared<ScriptedDraws>();
    std::shared_ptr<Game::AiConfigsProviderService> aiConfigs =
        std::make_shared<Game::AiConfigsProviderService>(Game::AiConfigsProviderService::Environment{});
    Dalvo::SystemsCascadeData systems;
    std::shared_ptr<Game::AiStateData> ai;
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameThrowEndedEvent>>> throws;
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameAiPickupBallEvent>>> pickups;
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameAiReleaseBallEvent>>> releases;
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameUpdateTrajectoryEvent>>> trajectories;
};

TEST_F(AiOpponentTest, TheOpponentThrowsInAStandardMatchButNotInPracticeLocalOrTutorial) {
    struct Case {
        std::string name;
        GameModeNames mode;
        bool tutorial;
        std::size_t throws;
    };
    for (const Case& c : {Case{"standard", GameModeNames::Standard, false, 1}, Case{"practice", GameModeNames::Practice, false, 0},
                          Case{"local", GameModeNames::LocalPVP, false, 0}, Case{"tutorial", GameModeNames::Tutorial, true, 0},
                          Case{"skillshot", GameModeNames::Skillshot, false, 1}}) {
        systems.Clear();
        stateData->gameMode = c.mode;
        tutorialData->IsTutorial = c.tutorial;
        // The record spans all rows, so a row is judged by its own growth. Seven seconds hold one
        // full turn but not a second throw.
        const std::size_t before = throws->size();
        StartOpponent();
        RunSeconds(7.0);
        EXPECT_EQ(throws->size() - before, c.throws) << c.name;
    }
}

TEST_F(AiOpponentTest, ItWaitsThroughThePlayersTurnOtherPhasesAndOfflineWithItsClockStopped) {
    StartOpponent();
    stateData->WhoThrowsNow = Game::PlayerType::Player;
    RunSeconds(3.0);
    stateData->WhoThrowsNow = Game::PlayerType::Opponent;
    stateData->gameplayStates = Game::GameplayStates::BALL_ANIMATION;
    RunSeconds(3.0);
    // Six seconds have passed, far beyond the first window at 1 s: a clock that ran while waiting
    // would have the opponent pick up a ball as soon as its turn came.
    EXPECT_FLOAT_EQ(ai->globalTimer, 0.0F);
    EXPECT_TRUE(pickups->empty());

    systems.Clear();
    // Registered before the opponent starts anew. The choosing phase and the opponent's turn are
    // both in place by then, so the connection is the one thing left to hold it back.
    container->Register(std::static_pointer_cast<Game::IInternetConnectionSource>(std::make_shared<OfflineDevice>()),
                        Context());
    stateData->gameplayStates = Game::GameplayStates::BALL_CHOOSING;
    StartOpponent();
    RunSeconds(3.0);
    EXPECT_FLOAT_EQ(ai->globalTimer, 0.0F);
    EXPECT_TRUE(throws->empty());
}

TEST_F(AiOpponentTest, ItPicksUpPutsBackPicksAgainAndThrowsEveryTurn) {
    StartOpponent();
    RunSeconds(7.0);
    EXPECT_EQ(pickups->size(), 2U) << "two of the three windows";
    // The first ball goes back after its 0.5 s hold; the second has no usable window after it and
    // is kept for the throw.
    EXPECT_EQ(releases->size(), 1U) << "the last ball stays in hand";
    ASSERT_EQ(throws->size(), 1U);
    EXPECT_FLOAT_EQ(throws->back()->powerFactor, 0.0F) << "the default limits' middle";
    // The second turn moves the ball again before it aims: its move count starts anew.
    RunSeconds(7.0);
    EXPECT_EQ(throws->size(), 2U);
}

TEST_F(AiOpponentTest, ATurnThatEndsWithoutTheThrowLeavesNothingAimedForTheNext) {
    StartOpponent();
    // The cap turns an opponent that does not aim into a failed check instead of an endless loop.
    // The loop stops on the frame that arms the throw, with the throw itself still to come.
    for (int frame = 0; frame < 600 && !ai->canThrow; ++frame) Frame();
    ASSERT_TRUE(ai->canThrow);
    bus.bus.Fire<Game::GameTurnEndedEvent>();
    // Checked with no frame in between: the flags are cleared inside Fire, not at the next
    // Execute.
    EXPECT_FALSE(ai->canThrow);
    EXPECT_FALSE(ai->aiDataUpadted);
    EXPECT_FALSE(ai->ballPickedUp);
    const std::size_t pickedBefore = pickups->size();
    // 1.2 s covers the first window at 1 s but not the release at 1.5 s. A throw still armed from
    // the last turn would have gone within 0.5 s and shown up here.
    RunSeconds(1.2);
    EXPECT_TRUE(throws->empty()) << "the next turn does not throw before it has a ball";
    EXPECT_EQ(pickups->size(), pickedBefore + 1);
}

TEST_F(AiOpponentTest, AForcedThrowHandsTheAimingPathItsPoints) {
    stateData->forcedAiThrows = std::make_shared<Game::AiForcedThrows>();
    stateData->CurrentOpponentRoundIndex = 1;
    stateData->CurrentOpponentTurnIndex = 1;
    StartOpponent();
    RunSeconds(7.0);
    ASSERT_EQ(throws->size(), 1U);
    EXPECT_FLOAT_EQ(throws->back()->angle, 0.0F);
    ASSERT_FALSE(trajectories->empty());
    // A plan without rounds plays middling; level on points and no rack: a miss beside the pins.
    EXPECT_TRUE(trajectories->back()->forcedThrow);
    EXPECT_FLOAT_EQ(trajectories->back()->precisionFactor, 0.5F);
    // At a gap of 0 the middle plan hits one pin on a draw under 0.2; the draws give 0.5, so it
    // misses. With no pins standing on either side the miss passes beside them, and a ball that
    // cannot focus gets three points for that, where a focus ball would get two.
    EXPECT_EQ(trajectories->back()->forcedPos.size(), 3U);
}

TEST_F(AiOpponentTest, AOneWindowArrayIsUsedAndAnEmptyOnePicksUpAtOnceEachWithAnErrorLine) {
    auto& config = *aiConfigs->aiConfig();
    config.timesToPickupMinMax = {{2.0F, 2.0F}};
    config.timesToPositioningMinMax.clear();
    {
        TestSupport::LogCapture log;
        StartOpponent();
        RunSeconds(1.9);
        EXPECT_TRUE(pickups->empty());
        RunSeconds(0.2);
        EXPECT_EQ(pickups->size(), 1U) << "the one window";
        EXPECT_EQ(log.Count(Engine::LogType::Error, "timesToPickupMinMax has one window"), 1);
        EXPECT_EQ(log.Count(Engine::LogType::Error, "timesToPositioningMinMax is empty"), 1);
        // The clock is now at 2.1 s. The pick-up at 2 s, the 1 s before aiming and the 0.5 s
        // before throwing put the throw at 3.5 s, inside the 4.1 s reached after this run.
        RunSeconds(2.0);
        EXPECT_TRUE(releases->empty()) << "the one ball picked stays in hand";
        EXPECT_EQ(throws->size(), 1U) << "no sideways move: it aims after 1 s and throws";
    }
    systems.Clear();
    config.timesToPickupMinMax.clear();
    TestSupport::LogCapture log;
    StartOpponent();
    const std::size_t before = pickups->size();
    // The first frame draws the waits (and starts the clock from there), the next acts.
    Frame();
    Frame();
    EXPECT_EQ(pickups->size(), before + 1) << "at once";
    EXPECT_EQ(log.Count(Engine::LogType::Error, "timesToPickupMinMax is empty"), 1);
}

TEST_F(AiOpponentTest, TheFunctionKeysRaiseTheOpponentsActionsOutsideTheTutorial) {
    // No opponent is started in this test, so the counts come from the keys alone.
    const auto aims = bus.Record<Game::GameAiRotateBallEvent>();
    const auto thrown = bus.Record<Game::GameAiThrowBallEvent>();
    Game::GameAiEditorHelperSystem keys(&bus.bus, container.Get(), Context());
    keys.Initialize();
    for (const auto key : {Engine::KeyCode::F1, Engine::KeyCode::F3, Engine::KeyCode::F4, Engine::KeyCode::F5})
        Engine::Input::PressKey(key);
    // The four presses share one frame, and one Execute turns them into four events, one of each
    // kind.
    Engine::PlayerLoop::RunFrames(1);
    keys.Execute();
    EXPECT_EQ(pickups->size(), 1U);
    EXPECT_EQ(aims->size(), 1U);
    EXPECT_EQ(thrown->size(), 1U);
    EXPECT_EQ(releases->size(), 1U);

    tutorialData->IsTutorial = true;
    Engine::Input::PressKey(Engine::KeyCode::F1);
    Engine::PlayerLoop::RunFrames(1);
    keys.Execute();
    EXPECT_EQ(pickups->size(), 1U);
}

// The shipped ball types: the heavy ball (index 0) can only rotate, the accuracy ball (1) can
// also focus.
class AiBallHandlingTest : public AiOpponentTest {
protected:
    void SetUp() override {
        AiOpponentTest::SetUp();
        configs->Initialize();
        container->Register(configs, Context());
        container->Register(roundRules, Context());
        // Comes last, so the ball settings and the round's rules are in the context when the
        // opponent's systems are built. Those systems do not execute here, since no test of this
        // fixture calls Frame; the counters in `ai` move through the test's own system.
        StartOpponent();
    }
    void TearDown() override {
        configs->Deinitialize();
        AiOpponentTest::TearDown();
    }

    std::shared_ptr<Game::GameplayConfigsProviderService> configs = std::make_shared<Game::GameplayConfigsProviderService>(
        Game::GameplayConfigsProviderService::Environment{GameTests::ShippedConfig()});
    std::shared_ptr<Game::GameplayRoundRulesConfigData> roundRules = std::make_shared<Game::GameplayRoundRulesConfigData>();
};

TEST_F(AiBallHandlingTest, APickUpTakesTheForcedBallElseTheOneForTheSituation) {
    const auto chosen = bus.Record<Game::GameBallChosenEvent>();
    Game::GameAiPickupBallReactSystem pickup(&bus.bus, container.Get(), Context());
    pickup.Initialize();
    // Fires and executes once, then reads the latest choice; -1 stands for no choice so far. A
    // pick that raised no event would return the previous index, and the last step forces a
    // different ball, so it would fail there.
    const auto pick = [&] {
        bus.bus.Fire<Game::GameAiPickupBallEvent>();
        pickup.Execute();
        return chosen->empty() ? -1 : chosen->back()->chosenBallIndex;
    };
    stateData->lastThrowResult = Game::ThrowResult::SPLIT;
    draws->value = 0.0F;
    EXPECT_EQ(pick(), balls->GetBestBallForSituation(Game::ThrowResult::SPLIT)->BallIndex());
    // The round's forced ball overrides the situation. It stays on when the developer's one is set
    // below, so the last pick shows which of the two comes first.
    roundRules->CurrentRoundBaseConfigData.ForceBall = true;
    roundRules->CurrentRoundBaseConfigData.ForcedBallType = Game::BowlingBallType::FAST;
    EXPECT_EQ(pick(), balls->GetBall(static_cast<int>(Game::BowlingBallType::FAST))->BallIndex());
    configs->forcedBall = true;
    configs->forcedBallType = Game::BowlingBallType::ACCURACY;
    EXPECT_EQ(pick(), balls->GetBall(static_cast<int>(Game::BowlingBallType::ACCURACY))->BallIndex())
        << "the developer's forced ball first";
    EXPECT_TRUE(chosen->back()->noAnim);
    EXPECT_EQ(ai->ballPickedupTimes, 3);
}

TEST_F(AiBallHandlingTest, AMoveKeepsClearOfTheRangesEndsAndNeverShiftsAFocusBall) {
    Game::GameAiPositionBallReactSystem position(&bus.bus, container.Get(), Context());
    position.Initialize();
    const auto paths = configs->TrajectoryParameters();
    const float deltaX = paths->GetTrajectory(paths->GameplayMode)->positionMaxDeltaX;
    draws->share = 1.0F;
    for (const int index : {0, 1}) {
        balls->ChooseBall(index, true, true);
        const auto ball = balls->GetChosenBall();
        ball->arenaData.BallPositionMinMaxX = {-0.4F, 0.4F};
        const float before = ball->WantedPos().x;
        bus.bus.Fire<Game::GameAiPositionBallEvent>();
        position.Execute();
        // A share of 1 draws the far end of the range, which is 0.4 less the 0.03 margin, so 0.37;
        // the trajectory's own offset is then added. Without the margin the result would be 0.4
        // plus the offset.
        if (index == 0)
            EXPECT_FLOAT_EQ(ball->WantedPos().x, 0.4F - 0.03F + deltaX) << "the heavy ball, at the far end of the draw";
        else
            EXPECT_FLOAT_EQ(ball->WantedPos().x, before) << "the accuracy ball stays";
        // Holds for the ball that did not shift as well, and the count below reaches 2: a move
        // that leaves the ball in place still counts as made.
        EXPECT_TRUE(ai->finalPosition);
    }
    EXPECT_EQ(ai->ballPositioningTimes, 2);
}

}  // namespace
