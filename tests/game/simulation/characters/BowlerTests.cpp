/*
 * Checks single bowler characters, and the controller that holds a set of them, against the
 * shipped templates under a simulated loop of 60 frames a second. A test acts, moves time on with
 * Seconds, then reads what was recorded: the animator's parameter sets, the sounds with their
 * frame numbers, and values written by callbacks. Tests of one bowler need just Bowler(); tests of
 * a set call MakeSet first, because the controller is empty until then, and pick whose turn it is
 * through the proxy shared with the controller. Times are compared as frame counts, so real
 * elapsed time plays no part.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/LifetimeGuard.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/routines/RoutineRunner.h"
#include "game/data/project/LoadedArenaDataHolder.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/characters/CharacterTestSupport.h"
#include "game/simulation/characters/GameCharacterController.h"
#include "game/simulation/characters/GamePlayerCharactersProxy.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Object.h"
#include "platform/engine/Renderer.h"

namespace BowlerTests {

using CharacterTests::Frame;
using Engine::Ref;
using Game::CharacterControllerBase;
using Game::GameCharacterController;
using Game::GamePlayerCharactersProxy;
using Game::PlayerType;

// The result is a running total: nothing in these tests clears the animator's record, so a trigger
// fired a second time reads 2, not 1.
int TriggersOf(const Engine::Animator& animator, const std::string& name) {
    int count = 0;
    for (const auto& set : animator.Sets())
        count += set.kind == Engine::AnimatorParameterKind::Trigger && set.name == name ? 1 : 0;
    return count;
}

class BowlerTest : public CharacterTests::CharacterTest {
protected:
    // Loads a bowler by its template name. The check is an EXPECT because gtest's fatal ASSERT
    // macros do not compile in a function that returns a value.
    Ref<GameCharacterController> Bowler(const std::string& item = "character_1") {
        auto bowler = Instantiate("Bundles/Characters/" + item)->GetComponent<GameCharacterController>();
        EXPECT_TRUE(bowler && bowler->characterAnimator);
        return bowler;
    }
};

// One way to choose a throw variant. A forcedAnim of -1 forces nothing; 0 or above names the
// variant wanted, which wins even when randomize is true.
struct VariantCase {
    std::string name;
    int amount;
    int forcedAnim;
    bool randomize;
    // -1: any variant of the amount.
    int expected;
};

class BowlerVariantTest : public BowlerTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(BowlerVariantTest, TheVariantParameterFollowsTheChoice) {
    const auto bowler = Bowler();
    bowler->throwAnimsAmount = GetParam().amount;
    // Starting on 3 gives the case without randomizing a last choice to keep, and makes the case
    // with one variant move from 3 to 0.
    bowler->currentThrowAnim = 3;
    // A random draw that may come out right by chance is drawn often.
    for (int draw = 0; draw < 20; ++draw) {
        bowler->TriggerThrowAnimation(GetParam().forcedAnim, GetParam().randomize);
        const int variant = bowler->characterAnimator->GetInteger(GameCharacterController::ThrowVariant);
        if (GetParam().expected >= 0) {
            ASSERT_EQ(variant, GetParam().expected);
        } else {
            ASSERT_GE(variant, 0);
            ASSERT_LT(variant, GetParam().amount);
        }
        // The bowler must remember the variant it sent to the animator, since a later call without
        // randomizing repeats the remembered one.
        ASSERT_EQ(bowler->currentThrowAnim, variant);
    }
    // Each of the 20 calls fires the trigger, including those that pick the same variant as the
    // call before.
    EXPECT_EQ(TriggersOf(*bowler->characterAnimator, GameCharacterController::ThrowTrigger), 20);
}

// gtest puts the case name into the test name, so it must be unique in the suite and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Choices, BowlerVariantTest,
                         ::testing::Values(VariantCase{"OneVariantIsAlwaysZero", 1, -1, true, 0},
                                           VariantCase{"RandomStaysInTheAmount", 4, -1, true, -1},
                                           VariantCase{"AForcedVariantWins", 4, 2, true, 2},
                                           VariantCase{"WithoutRandomTheLastStays", 4, -1, false, 3}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(BowlerTest, TwoIdleTriggersLeaveOneIdleEventLoop) {
    const auto bowler = Bowler();
    bowler->TriggerIdle(-1, true);
    bowler->TriggerIdle(-1, true);
    // The second call fires the idle trigger again, hence the 2 below, but the number of running
    // routines stays at one.
    EXPECT_EQ(bowler->RunningRoutineCount(), 1U);
    EXPECT_TRUE(bowler->IdleEventRoutine().IsRunning());
    EXPECT_EQ(TriggersOf(*bowler->characterAnimator, GameCharacterController::IdleTrigger), 2);

    // One loop plays its first event within 9 to 15 s and its next one no sooner than 9 s
    // later; two loops would have played two by 16 s.
    Seconds(16.0);
    EXPECT_EQ(TriggersOf(*bowler->characterAnimator, GameCharacterController::IdleEventTrigger), 1);
}

TEST_F(BowlerTest, ADelayedPickupWaitsItsGameTimeAndAnInactiveBowlerPicksUpAtOnce) {
    const auto bowler = Bowler();
    bowler->TriggerStartPickupAnimation(0.5F, -1, true);
    EXPECT_EQ(TriggersOf(*bowler->characterAnimator, GameCharacterController::PickupTrigger), 0);
    // 0.45 s is 27 frames and the 0.1 s below is 6 more. The 0.5 s delay ends at frame 30, between
    // the two checks.
    Seconds(0.45);
    EXPECT_EQ(TriggersOf(*bowler->characterAnimator, GameCharacterController::PickupTrigger), 0);
    Seconds(0.1);
    EXPECT_EQ(TriggersOf(*bowler->characterAnimator, GameCharacterController::PickupTrigger), 1);

    bowler->GetGameObject().SetActive(false);
    // No frame runs between this call and the check, so the total can reach 2 only if the 0.5 s
    // delay is skipped.
    bowler->TriggerStartPickupAnimation(0.5F, -1, true);
    EXPECT_EQ(TriggersOf(*bowler->characterAnimator, GameCharacterController::PickupTrigger), 2);
}

// The shipped bowlers controller with the player's bowler (and, when asked, the opponent's)
// under it, in a match context that holds the arena and the recording audio.
class BowlerSetTest : public BowlerTest {
protected:
    // Builds the set in the order the controller needs: characters into the proxy, the proxy into
    // the controller, services into the container, and Initialize last. Without an opponent the
    // proxy counts as solo play.
    void MakeSet(bool withOpponent) {
        controller = Instantiate("Game/BowlingCharacterController")->GetComponent<CharacterControllerBase>();
        ASSERT_TRUE(controller && controller->charactersParent);
        player = Bowler("character_1");
        player->GetTransform().SetParent(controller->charactersParent.Get(), false);
        proxy->SetPlayerCharacter(player);
        if (withOpponent) {
            opponent = Bowler("character_2");
            opponent->GetTransform().SetParent(controller->charactersParent.Get(), false);
            proxy->SetOpponentCharacter(opponent);
        }
        controller->Fill(proxy);
        arena->Data.CharacterPosition = {0.0F, 0.0F, -0.6F};
        arena->Data.CharacterRotation = {0.0F, 90.0F, 0.0F};
        container = Engine::GameObject::Create("Container")->AddComponent<Dalvo::ProjectDIContainer>();
        // The same context pointer goes to both registrations and to Initialize. Audio is
        // registered under its interface type, so the recorder stands in wherever IAudioService is
        // resolved.
        container->Register(arena, context);
        container->Register<Halvoran::Audio::IAudioService>(audio, context);
        controller->Initialize(*container, context, Game::CharacterViewType::Player);
    }

    // Gives the frames in which the sound was asked for, oldest first, and an empty list if it was
    // not.
    std::vector<std::int64_t> FramesOf(const std::string& key) const {
        std::vector<std::int64_t> frames;
        for (const auto& played : audio->played)
            if (played.key == key) frames.push_back(played.frame);
        return frames;
    }

    // gtest makes a new fixture object for each test, so these members, with the recorded sounds
    // among them, start fresh every time.
    const std::shared_ptr<int> context = std::make_shared<int>(0);
    std::shared_ptr<CharacterTests::FrameRecordingAudio> audio = std::make_shared<CharacterTests::FrameRecordingAudio>();
    std::shared_ptr<Game::LoadedArenaDataHolder> arena = std::make_shared<Game::LoadedArenaDataHolder>();
    std::shared_ptr<GamePlayerCharactersProxy> proxy = std::make_shared<GamePlayerCharactersProxy>();
    Ref<Dalvo::ProjectDIContainer> container;
    Ref<CharacterControllerBase> controller;
    Ref<GameCharacterController> player;
    Ref<GameCharacterController> opponent;
};

struct SwingCase {
    std::string name;
    float swingTime;
    float unpinTime;
    double expectedWhoosh;
    double expectedRelease;
};

class BowlerSwingTest : public BowlerSetTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(BowlerSwingTest, TheWhooshAndTheReleaseComeAtTheBowlersTimes) {
    MakeSet(false);
    proxy->InitCurrentCharacter(PlayerType::Player);
    player->throwBallSwingTime = GetParam().swingTime;
    player->throwBallUnpinTime = GetParam().unpinTime;
    controller->BeginThrowAnimation();
    EXPECT_EQ(TriggersOf(*player->characterAnimator, GameCharacterController::ThrowTrigger), 1);
    const std::int64_t start = Engine::Time::FrameCount();
    std::vector<std::int64_t> releases;
    // The callback notes its frame in a local list by reference, so the wait has to be over before
    // the test returns. The 3 s run below covers the longest expected time, 1.5 s.
    controller->WaitForThrowUnpinTime([&] { releases.push_back(Engine::Time::FrameCount()); });
    Seconds(3.0);

    const auto whooshes = FramesOf(GamePlayerCharactersProxy::SwingSound);
    // These two checks must stop the test on failure, because the lines below read element 0 of
    // both lists.
    ASSERT_EQ(whooshes.size(), 1U);
    ASSERT_EQ(releases.size(), 1U);
    // One frame early or late is accepted, and the extra hundredth absorbs floating point
    // rounding. For 1.5 s, which is 90 frames, 89 to 91 pass.
    EXPECT_NEAR(static_cast<double>(whooshes[0] - start) * Frame, GetParam().expectedWhoosh, 1.01 * Frame);
    EXPECT_NEAR(static_cast<double>(releases[0] - start) * Frame, GetParam().expectedRelease, 1.01 * Frame);
    // The tolerances alone would let the two land on frames 89 and 91, so cases with equal times
    // must also share the exact frame.
    if (GetParam().expectedWhoosh == GetParam().expectedRelease) {
        EXPECT_EQ(whooshes[0], releases[0]);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, BowlerSwingTest,
                         ::testing::Values(SwingCase{"DefaultsComeInOneFrame", 1.5F, 1.5F, 1.5, 1.5},
                                           SwingCase{"ALaterUnpinWaitsTheDifference", 0.5F, 1.25F, 0.5, 1.25},
                                           SwingCase{"AnUnpinBeforeTheSwingComesWithTheWhoosh", 1.5F, 1.0F, 1.5, 1.5}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(BowlerSetTest, ACancelledSwingMakesNoWhooshAndLetsNothingGo) {
    MakeSet(false);
    proxy->InitCurrentCharacter(PlayerType::Player);
    int releases = 0;
    // The runner stays alive to the end of the test, so what stops the wait below is the expired
    // token and not the loss of its runner.
    Halvoran::RoutineRunner runner;
    auto owner = std::make_unique<Halvoran::LifetimeGuard>();
    runner.Start(proxy->WaitForThrowUnpinTime([&] { ++releases; }, owner->Token()));
    Seconds(1.0);
    // Ends the token's lifetime 1 s into the wait. The test relies on the template's swing time
    // being longer than that: an earlier whoosh would already be on record and fail the check.
    owner.reset();
    Seconds(2.0);
    EXPECT_TRUE(FramesOf(GamePlayerCharactersProxy::SwingSound).empty());
    EXPECT_EQ(releases, 0);

    // The set's own wait ends with the set.
    controller->WaitForThrowUnpinTime([&] { ++releases; });
    Seconds(1.0);
    // The same counter serves both halves, so the final zero also shows that the first wait did
    // not wake up late.
    Engine::Object::Destroy(controller);
    Seconds(2.0);
    EXPECT_TRUE(FramesOf(GamePlayerCharactersProxy::SwingSound).empty());
    EXPECT_EQ(releases, 0);
}

TEST_F(BowlerSetTest, TheThrowersBowlerIsTheOnlyOneShown) {
    MakeSet(true);
    proxy->InitCurrentCharacter(PlayerType::Opponent);
    EXPECT_EQ(proxy->CurrentlyActiveCharacter(), opponent);
    EXPECT_FALSE(player->GetGameObject().ActiveSelf());
    EXPECT_TRUE(opponent->GetGameObject().ActiveSelf());

    // Handing over the turn changes the current character and swaps which game object is active,
    // in one call.
    controller->PrepareForNextPossession(PlayerType::Player);
    EXPECT_EQ(proxy->CurrentlyActiveCharacter(), player);
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    EXPECT_FALSE(opponent->GetGameObject().ActiveSelf());

    // An explicit call can show the opponent's bowler during the player's turn; visibility follows
    // the turn only until someone overrides it.
    controller->SetCharacterActive(PlayerType::Opponent, true);
    controller->PositionChar(PlayerType::Opponent, {1.0F, 0.0F, 2.0F});
    EXPECT_TRUE(opponent->GetGameObject().ActiveSelf());
    EXPECT_EQ(opponent->GetTransform().Position(), glm::vec3(1.0F, 0.0F, 2.0F));
}

TEST_F(BowlerSetTest, InASoloSetTheOpponentsTurnKeepsThePlayerUpAndOpponentCallsDoNothing) {
    MakeSet(false);
    ASSERT_TRUE(proxy->IsSoloPlay());
    proxy->InitCurrentCharacter(PlayerType::Opponent);
    // With no opponent in the set, the opponent's turn falls back to the player's bowler.
    // BeginThrowAnimation, which names no side, therefore reaches it further down.
    EXPECT_EQ(proxy->CurrentlyActiveCharacter(), player);
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());

    // Calls that name the opponent do not fall back in this way. Were they redirected, the
    // player's bowler would be switched off, lose its renderers or fire the happy trigger.
    controller->SetCharacterActive(PlayerType::Opponent, false);
    controller->SwitchRenderersActive(false, PlayerType::Opponent);
    controller->TriggerHappy(PlayerType::Opponent);
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    for (const auto& renderer : player->GetGameObject().GetComponentsInChildren<Engine::Renderer>(true))
        EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(TriggersOf(*player->characterAnimator, GameCharacterController::HappyTrigger), 0);

    // The player's turn still reaches the player's bowler.
    controller->BeginThrowAnimation();
    EXPECT_EQ(TriggersOf(*player->characterAnimator, GameCharacterController::ThrowTrigger), 1);
}

TEST_F(BowlerSetTest, ResetStatePlacesTheSetOnTheArenaAndTheThrowLineMovesItSideways) {
    MakeSet(true);
    proxy->InitCurrentCharacter(PlayerType::Player);
    controller->ResetState();
    EXPECT_EQ(controller->charactersParent->Position(), glm::vec3(0.0F, 0.0F, -0.6F));
    // A turn of 90 degrees about y carries forward from +z to +x. The angle passes through
    // floating point trigonometry, hence the tolerance, while the position is compared exactly.
    EXPECT_NEAR(controller->charactersParent->Forward().x, 1.0F, 1e-5F);
    // No frame has run since ResetState, so it starts the pickup at once, without a delay.
    EXPECT_EQ(TriggersOf(*player->characterAnimator, GameCharacterController::PickupTrigger), 1);

    // Only x changes; y and z keep the arena's values, 0 and -0.6.
    controller->SetPositionX(0.25F);
    EXPECT_EQ(controller->charactersParent->Position(), glm::vec3(0.25F, 0.0F, -0.6F));

    controller->SwitchRenderersActive(false, PlayerType::Player);
    const auto renderers = player->GetGameObject().GetComponentsInChildren<Engine::Renderer>(true);
    // Without this check an empty list would let the loop below pass without testing a renderer.
    ASSERT_FALSE(renderers.empty());
    for (const auto& renderer : renderers) EXPECT_FALSE(renderer->Enabled());
    EXPECT_TRUE(player->GetGameObject().ActiveSelf()) << "a hidden bowler keeps animating";
}

// The voice is the sound key expected for the reaction and the player's body type together.
struct ReactionCase {
    std::string name;
    bool happy;
    bool playerIsMale;
    std::string voice;
};

class BowlerReactionTest : public BowlerSetTest, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(BowlerReactionTest, TheVoiceIsThePlayersAndTheCallbackComesWhenTheReactionHasPlayed) {
    MakeSet(true);
    player->IsMaleCharacter = GetParam().playerIsMale;
    // The opponent's body type does not choose the voice.
    opponent->IsMaleCharacter = !GetParam().playerIsMale;
    proxy->InitCurrentCharacter(PlayerType::Player);
    // The two durations differ, so a reaction that waited for the other one's time would miss by
    // 30 frames.
    player->happyAnimationTime = 1.0F;
    player->sadAnimationTime = 0.5F;
    const std::int64_t start = Engine::Time::FrameCount();
    std::vector<std::int64_t> done;
    const auto callback = [&] { done.push_back(Engine::Time::FrameCount()); };
    if (GetParam().happy)
        controller->TriggerHappyWithDelayedEvent(callback);
    else
        controller->TriggerSadWithDelayedEvent(callback);

    // The voice is requested inside the trigger call, before any frame runs. A size of 1 also
    // shows that building the set and choosing the turn played nothing.
    ASSERT_EQ(audio->played.size(), 1U);
    EXPECT_EQ(audio->played[0].key, GetParam().voice);
    EXPECT_EQ(TriggersOf(*player->characterAnimator,
                         GetParam().happy ? GameCharacterController::HappyTrigger : GameCharacterController::SadTrigger),
              1);
    // 2 s outlasts both durations, so a callback that came twice within that time would be
    // counted.
    Seconds(2.0);
    ASSERT_EQ(done.size(), 1U);
    EXPECT_NEAR(static_cast<double>(done[0] - start) * Frame, GetParam().happy ? 1.0 : 0.5, 1.01 * Frame);
}

INSTANTIATE_TEST_SUITE_P(Reactions, BowlerReactionTest,
                         ::testing::Values(ReactionCase{"HappyMale", true, true, "yeah_male"},
                                           ReactionCase{"SadFemale", false, false, "sigh_female"}),
                         [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(BowlerSetTest, AReactionOfADestroyedSetNeverCallsBack) {
    MakeSet(true);
    proxy->InitCurrentCharacter(PlayerType::Player);
    int done = 0;
    controller->TriggerHappyWithDelayedEvent([&] { ++done; });
    // The set goes before a single frame has run, while the reaction is still pending; the
    // callback has to be dropped, not called early or late.
    Engine::Object::Destroy(controller);
    Seconds(3.0);
    EXPECT_EQ(done, 0);
}

}  // namespace BowlerTests
