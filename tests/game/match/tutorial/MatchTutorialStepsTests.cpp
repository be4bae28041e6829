/*
 * Drives the two systems that put tutorial steps into force and finish them, and checks their
 * effects on the match, the overlay, the HUD, the stored progress and the analytics. A test places
 * the match at a step with AtStep, fires an updated or a finished event and calls Pass. The
 * finishing system answers with an updated event for the next step, which the updating system,
 * having run first, handles in the following pass; several expectations rest on this delay.
 * Recorders on the bus collect the events over the whole test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/service/DataService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/match/OverlayWindowTestSupport.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/GameplayWindow.h"
#include "game/match/tutorial/GameTutorialStepFinishedReactSystem.h"
#include "game/match/tutorial/GameTutorialStepUpdatedReactSystem.h"
#include "game/simulation/ball/BallRotator.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "ui/widgets/animated/InfoBars.h"

namespace MatchTutorialTests {
namespace {

using Engine::Ref;
using Game::GameModeNames;
using Services::TutorialProgressionService;

// Builds one step as JSON; extra holds raw JSON members put after the others. The message key is
// "msg" plus the id, so PitcherArc gets msgPitcherArc and the overlay's text tells which step is
// shown.
std::string Step(const std::string& id, const std::string& extra = {}) {
    return R"({"ID": ")" + id + R"(", "MessageLocaleKey": "msg)" + id + "\"" + (extra.empty() ? "" : ", " + extra) + "}";
}

// The shipped order of the acted-on steps, each with a message of its own; a disabled step comes
// first, so that the stored indexes count the enabled steps only.
const std::string PitcherSteps = "[" + Step("OldWelcome", R"("IsEnabled": false)") + ", " +
                                 Step("PitcherWelcome", R"("ContinueButton": true)") + ", " +
                                 Step("PitcherChooseHeavy", R"("IsCheckpoint": true)") + ", " +
                                 Step("WaitingForBallRoll") + ", " + Step("PitcherPosition") + ", " +
                                 Step("PitcherPull") + ", " + Step("PitcherChooseFast", R"("IsCheckpoint": true)") +
                                 ", " + Step("PitcherRotation") + ", " + Step("PitcherArc") + ", " +
                                 Step("PitcherSplit", R"("ContinueButton": true)") + ", " +
                                 Step("PitcherWaitForPoints", R"("IsCheckpoint": true)") + ", " +
                                 Step("PitcherCompleted") + "]";
// Indexes run from 0 for AccuracyDemonstration to 4 for PitcherCompleted, with the one checkpoint
// at 1.
const std::string AccuracySteps = "[" + Step("AccuracyDemonstration") + ", " +
                                  Step("PitcherChooseAccuracy", R"("IsCheckpoint": true)") + ", " +
                                  Step("PitcherRotationAccuracy") + ", " + Step("PitcherPullAccuracy") + ", " +
                                  Step("PitcherCompleted") + "]";
// Has to stand below both step lists: constants of one source file are initialized in the order of
// their definitions, and this one copies their text.
const std::string TutorialNode = R"("TutorialConfig": {"pitcherScenario": {"scenarioId": "Pitcher", "Steps": )" +
                                 PitcherSteps + R"(}, "accuracyScenario": {"scenarioId": "Accuracy", "Steps": )" +
                                 AccuracySteps + "}}";

// The two step systems of a Tutorial match on the project bus, over the shipped tutorial overlay
// and HUD, a real progression service on the test's own player data, and the analytics services.
// Pass() runs the two systems once, in the cascade's order.
class MatchTutorialTest : public OverlayWindowTests::OverlayWindowTest {
protected:
    std::string ExtraNodes() const override { return GameTests::DataNode() + ", " + TutorialNode; }

    void SetUp() override {
        OverlayWindowTest::SetUp();
        // A failed ASSERT in the base class leaves just its own SetUp, so the failure has to be
        // asked for here before anything is built on it.
        if (HasFatalFailure()) return;
        WriteResource("Windows/GameplayWindow", DialogTests::ShippedWindowTemplate("GameplayWindow"));
        data = std::make_shared<Halvoran::Data::DataService>(Halvoran::Data::DataService::Environment{});
        data->Initialize();
        // The data service gets two frames to finish its start, and the progression service is
        // built on it only after that has been checked.
        Frames(2);
        ASSERT_TRUE(data->IsInitialized());
        progression = std::make_shared<TutorialProgressionService>(TutorialProgressionService::Environment{
            .dataService = data,
            .frameHost = Core::FrameHost(),
            .config = GameTests::ConfigFromJson("{" + TutorialNode + "}"),
            .projectBus = [this] { return &bus.bus; }});
        progression->Initialize();
        ASSERT_TRUE(progression->IsDataLoaded());
        configs = std::make_shared<Game::GameplayConfigsProviderService>(Game::GameplayConfigsProviderService::Environment{});
        configs->Initialize();

        tutorialWindow = Load<Game::GameTutorialWindow>();
        hud = Load<Game::GameplayWindow>();
        ASSERT_TRUE(tutorialWindow && hud && hud->GetBallRotator());
        balls = Engine::GameObject::Create("BowlingBallsController")->AddComponent<Game::BowlingBallsController>();

        state->gameMode = GameModeNames::Tutorial;
        container->Register(Core::UI());
        container->Register(progression);
        container->Register(analytics);
        container->Register(devToDev);
        container->Register(configs);
        container->Register(state, MatchContext());
        container->Register(tutorial, MatchContext());
        container->Register(hud, MatchContext());
        // This pointer shares ownership with the component through shared_from_this and points at
        // the controller's own type, so the container's entry cannot outlive the object.
        container->Register(std::shared_ptr<Game::BowlingBallsController>(balls->shared_from_this(), balls.Get()),
                            MatchContext());
        container->Register(std::static_pointer_cast<Game::ITutorialFadeTargetSource>(hud), MatchContext());

        // The systems come last: the services and records they work on are registered by then, and
        // both are initialized before a test fires its first event.
        updated = std::make_unique<Game::GameTutorialStepUpdatedReactSystem>(&bus.bus, container.Get(), MatchContext());
        finished = std::make_unique<Game::GameTutorialStepFinishedReactSystem>(&bus.bus, container.Get(), MatchContext());
        updated->Initialize();
        finished->Initialize();
    }

    // Runs even when SetUp stopped halfway, hence the checks for null and for an initialized
    // state. The systems go first because they were given plain pointers to the bus and the
    // container; progression is closed before the data service it was built on.
    void TearDown() override {
        updated.reset();
        finished.reset();
        tutorialWindow.reset();
        hud.reset();
        if (configs && configs->IsInitialized()) configs->Deinitialize();
        if (progression && progression->IsInitialized()) progression->Deinitialize();
        if (data && data->IsInitialized()) data->Deinitialize();
        OverlayWindowTest::TearDown();
    }

    // The match's record at that step of the scenario, as the match's initialization leaves it,
    // with the overlay started on it.
    void AtStep(const std::string& stepId, const std::string& scenarioId = "Pitcher") {
        tutorial->scenarioData = progression->GetGameTutorialData(scenarioId);
        ASSERT_TRUE(tutorial->scenarioData);
        // A completed scenario yields null here, so one that was finished earlier in the same test
        // has to be reopened with Stored first.
        tutorial->scenarioProgress = progression->GetTutorialProgress(scenarioId);
        ASSERT_TRUE(tutorial->scenarioProgress);
        tutorial->scenarioProgress->LastScenarioStepId = tutorial->scenarioData->GetStepId(stepId);
        ASSERT_GE(tutorial->scenarioProgress->LastScenarioStepId, 0) << stepId;
        tutorial->IsTutorial = true;
        tutorialWindow->StartGame(*container, MatchContext());
        Settle();
    }

    // The scenario's stored record, created when missing, set to that step.
    void Stored(const std::string& scenarioId, int step, bool completed) {
        // The record is looked up directly first, because GetTutorialProgress gives null once the
        // scenario is completed. That lets a test open a completed record again by passing false.
        auto record = progression->TutorialProgress->Value()->GetScenarioData(scenarioId);
        if (!record) record = progression->GetTutorialProgress(scenarioId);
        ASSERT_TRUE(record);
        record->LastScenarioStepId = step;
        record->IsCompleted = completed;
    }

    // The order matters: an update fired by the finishing system reaches the updating one in the
    // next Pass. One pass therefore reports a step as completed, and the one after it reports the
    // next step as started.
    void Pass() {
        updated->Execute();
        finished->Execute();
    }

    template <typename T>
    std::shared_ptr<T> Fire() {
        auto event = std::make_shared<T>();
        bus.bus.Fire(event);
        return event;
    }

    // Empty text stands for no current step, as after the end of the tutorial or with an index
    // past the last step.
    std::string CurrentStepId() const {
        const auto* step = tutorial->currentStep();
        return step ? step->ID : "";
    }

    // Keeps the order of sending; an entry is made of the scenario, the step's index and its
    // state, such as Pitcher_0_started.
    std::vector<std::string> TutorialSteps() const {
        std::vector<std::string> sent;
        for (const auto& event : analytics->SentEvents())
            if (event.name == "tutorial")
                sent.push_back(std::get<std::string>(*event.parameters.Find("tutorial_step")));
        return sent;
    }

    int Sent(const std::string& name) const {
        int count = 0;
        for (const auto& event : analytics->SentEvents()) count += event.name == name ? 1 : 0;
        return count;
    }

    bool RotatorShown() const { return hud->GetBallRotator()->GetGameObject().ActiveSelf(); }
    bool ScoreShown() const { return tutorialWindow->view.scoreUI->GetGameObject().ActiveSelf(); }

    std::shared_ptr<Halvoran::Data::DataService> data;
    std::shared_ptr<TutorialProgressionService> progression;
    std::shared_ptr<Game::GameplayConfigsProviderService> configs;
    std::shared_ptr<Game::AnalyticsEventsWrapper> analytics = std::make_shared<Game::AnalyticsEventsWrapper>();
    std::shared_ptr<Game::DevToDevAnalyticsService> devToDev = std::make_shared<Game::DevToDevAnalyticsService>();
    std::shared_ptr<Game::GameplayStateData> state = std::make_shared<Game::GameplayStateData>();
    std::shared_ptr<Game::GameplayTutorialData> tutorial = std::make_shared<Game::GameplayTutorialData>();
    std::shared_ptr<Game::GameTutorialWindow> tutorialWindow;
    std::shared_ptr<Game::GameplayWindow> hud;
    Ref<Game::BowlingBallsController> balls;
    std::unique_ptr<Game::GameTutorialStepUpdatedReactSystem> updated;
    std::unique_ptr<Game::GameTutorialStepFinishedReactSystem> finished;

    // The recorders are set up while the fixture is constructed, before the systems exist, and
    // hear the events of the tests as well as those of the systems. Tests that loop over cases
    // compare with a count taken before.
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::GamePossessionStartedEvent>>> possessions =
        bus.Record<Game::GamePossessionStartedEvent>();
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::GameBallAutoChooseEvent>>> autoChoices =
        bus.Record<Game::GameBallAutoChooseEvent>();
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::GameTutorialStepUpdatedEvent>>> updates =
        bus.Record<Game::GameTutorialStepUpdatedEvent>();
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::GameTutorialStepFinishedEvent>>> finishes =
        bus.Record<Game::GameTutorialStepFinishedEvent>();
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::DataSaveAllRequestEvent>>> saves =
        bus.Record<Game::DataSaveAllRequestEvent>();
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::EndGameRequestEvent>>> endRequests =
        bus.Record<Game::EndGameRequestEvent>();
};

// What each acted-on step does when it comes into force, in a fresh match (round 0) and later in
// the match; the rotation control starts shown and turned, the pull flags set.
TEST_F(MatchTutorialTest, EachStepPerformsItsActionWhenItComesIntoForce) {
    // possessions and autoChoices are the numbers of events the step adds, not totals.
    // rotatorTurned and pullFlagsSet tell whether the state prepared before the step survives it;
    // false means that the step has reset it.
    struct Case {
        const char* name;
        const char* step;
        int playerRound;
        bool autoPickup;
        std::size_t possessions;
        std::size_t autoChoices;
        bool scoreShown;
        bool rotatorShown;
        bool rotatorTurned;
        bool pullFlagsSet;
        bool finishPending;
    };
    // Choosing heavy opens a possession in rounds 0 and 2, and adds an automatic choice with auto
    // pickup. Choosing fast and waiting for points open one in round 0; later, with auto pickup,
    // they just choose a ball. The split opens one without an automatic choice although auto
    // pickup is on. The arc step and the accuracy pull hide the rotation control and clear pull
    // flags, and the accuracy rotation turns the control back.
    const Case cases[] = {
        {"choose heavy", "PitcherChooseHeavy", 0, false, 1, 0, false, true, true, true, false},
        {"choose heavy, later in the match", "PitcherChooseHeavy", 2, false, 1, 0, false, true, true, true, false},
        {"choose heavy with auto pickup", "PitcherChooseHeavy", 0, true, 1, 1, false, true, true, true, false},
        {"choose fast in a fresh match", "PitcherChooseFast", 0, false, 1, 0, false, true, true, true, false},
        {"choose fast within the match", "PitcherChooseFast", 1, true, 0, 1, false, true, true, true, false},
        {"wait for points in a fresh match", "PitcherWaitForPoints", 0, false, 1, 0, true, true, true, true, false},
        {"wait for points within the match", "PitcherWaitForPoints", 2, true, 0, 1, true, true, true, true, false},
        {"split", "PitcherSplit", 1, true, 1, 0, false, true, true, true, false},
        {"rotation", "PitcherRotation", 1, false, 0, 0, false, true, true, true, false},
        {"arc", "PitcherArc", 1, false, 0, 0, false, false, true, false, false},
        {"completed", "PitcherCompleted", 2, false, 0, 0, false, true, true, true, true},
        {"position: nothing of its own", "PitcherPosition", 0, true, 0, 0, false, true, true, true, false},
        {"rotation of the accuracy tutorial", "PitcherRotationAccuracy", 0, false, 0, 0, false, true, false, true, false},
        {"pull of the accuracy tutorial", "PitcherPullAccuracy", 0, false, 0, 0, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string step = c.step;
        AtStep(step, step.find("Accuracy") != std::string::npos ? "Accuracy" : "Pitcher");
        // A failed ASSERT inside AtStep returns from AtStep alone, so the loop has to stop by
        // itself.
        if (HasFatalFailure()) return;
        // Each case starts from the opposite of what steps may change: score hidden, control shown
        // and turned, flags set. Without this, effects of the case before could pass for those of
        // this step.
        tutorialWindow->DeactivateScoreUI();
        hud->SetBallRotatorActive(true, false);
        hud->GetBallRotator()->SetRot({0.5F, 0.0F, 0.5F});
        tutorial->EnoughForce = tutorial->EnoughPrecision = tutorial->EnoughPrecisionStop = true;
        configs->GameplayParameters()->AutoPickup = c.autoPickup;
        state->CurrentPlayerRoundIndex = c.playerRound;
        const auto possessionsBefore = possessions->size();
        const auto choicesBefore = autoChoices->size();

        const auto event = Fire<Game::GameTutorialStepUpdatedEvent>();
        Pass();
        EXPECT_TRUE(event->IsDestroyed);
        EXPECT_EQ(possessions->size() - possessionsBefore, c.possessions);
        for (std::size_t i = possessionsBefore; i < possessions->size(); ++i)
            EXPECT_EQ(possessions->at(i)->throwingPlayer, Game::PlayerType::Player);
        EXPECT_EQ(autoChoices->size() - choicesBefore, c.autoChoices);
        EXPECT_EQ(ScoreShown(), c.scoreShown);
        EXPECT_EQ(RotatorShown(), c.rotatorShown);
        // (0, 0, 1) is the control's unturned state; the rotation set above differs from it until
        // a step resets it.
        EXPECT_EQ(hud->GetBallRotator()->Rot() != glm::vec3(0.0F, 0.0F, 1.0F), c.rotatorTurned);
        EXPECT_EQ(tutorial->EnoughForce && tutorial->EnoughPrecision && tutorial->EnoughPrecisionStop, c.pullFlagsSet);
        EXPECT_EQ(progression->IsDelayedStepFinishPending(), c.finishPending);
        // The overlay shows the step.
        EXPECT_EQ(tutorialWindow->view.topMessage->DisplayedLocaleText(), "msg" + step);
        // The completed step leaves a timer running, whose finish could otherwise come due during
        // the frames of a later case.
        progression->StopDelayedStepFinish();
    }
}

// Enabled steps count from 0 at PitcherWelcome: PitcherChooseHeavy is 1, WaitingForBallRoll 2,
// PitcherPosition 3, PitcherPull 4 and PitcherChooseFast 5. With the disabled step counted, the
// reports would say 1 and 6.
TEST_F(MatchTutorialTest, TheStartedStepIsReportedByItsIndexAmongTheEnabledSteps) {
    AtStep("PitcherWelcome");
    Fire<Game::GameTutorialStepUpdatedEvent>();
    Pass();
    AtStep("PitcherChooseFast");
    Fire<Game::GameTutorialStepUpdatedEvent>();
    Pass();
    // The disabled step before the welcome is not counted.
    EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{"Pitcher_0_started", "Pitcher_5_started"}));
}

// The mode changes after the step has been set up, so a current step exists that the systems could
// act on. They mark both events destroyed all the same, while the step, the possessions and the
// analytics stay untouched.
TEST_F(MatchTutorialTest, OutsideATutorialMatchTheEventsAreOnlyRetired) {
    AtStep("PitcherChooseHeavy");
    state->gameMode = GameModeNames::Standard;
    const auto update = Fire<Game::GameTutorialStepUpdatedEvent>();
    const auto finish = Fire<Game::GameTutorialStepFinishedEvent>();
    Pass();
    EXPECT_TRUE(update->IsDestroyed);
    EXPECT_TRUE(finish->IsDestroyed);
    EXPECT_TRUE(possessions->empty());
    EXPECT_EQ(CurrentStepId(), "PitcherChooseHeavy");
    EXPECT_TRUE(analytics->SentEvents().empty());
}

// Two finishes in one pass move the index from 0 over 1 to 2. Each fires an update of its own, but
// the updating system has already run in this pass, so the reports hold two completions and no
// start.
TEST_F(MatchTutorialTest, EachFinishedEventOfABatchAdvancesOneStepAndPutsItInForce) {
    AtStep("PitcherWelcome");
    const auto first = Fire<Game::GameTutorialStepFinishedEvent>();
    const auto second = Fire<Game::GameTutorialStepFinishedEvent>();
    Pass();
    EXPECT_TRUE(first->IsDestroyed && second->IsDestroyed);
    EXPECT_EQ(CurrentStepId(), "WaitingForBallRoll");
    EXPECT_EQ(tutorial->scenarioProgress->LastScenarioStepId, 2);
    EXPECT_EQ(updates->size(), 2U);
    EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{"Pitcher_0_completed", "Pitcher_1_completed"}));
    // The stored record is the match's: the player's data moves with it.
    EXPECT_EQ(progression->GetTutorialProgress("Pitcher")->LastScenarioStepId, 2);
    ASSERT_TRUE(devToDev->TutorialStep());
    EXPECT_EQ(*devToDev->TutorialStep(), 2);
    // Reaching the checkpoint "PitcherChooseHeavy" asked for one save; the step after it none.
    EXPECT_EQ(saves->size(), 1U);
    EXPECT_FALSE(saves->front()->Force);

    // The next pass puts the new step in force: the overlay shows it and its start is reported.
    Pass();
    EXPECT_EQ(tutorialWindow->view.topMessage->DisplayedLocaleText(), "msgWaitingForBallRoll");
    // Two updates were waiting for this pass, so the check looks at the last report and not at how
    // many there are.
    EXPECT_EQ(TutorialSteps().back(), "Pitcher_2_started");
    EXPECT_TRUE(endRequests->empty());
}

// The timer just fires a finished event; the pass that follows handles it like any other finish
// and, as no step comes after this one, completes the scenario and ends the tutorial.
TEST_F(MatchTutorialTest, TheCompletedStepFinishesItselfAfterThreeSecondsAndEndsTheTutorial) {
    AtStep("PitcherCompleted");
    progression->SetIsGameTutorialInProgress(true);
    tutorialWindow->ActivateScoreUI();
    state->AddThrowAttempt(2, 1);
    state->AddThrowAttempt(1, 2);
    Fire<Game::GameTutorialStepUpdatedEvent>();
    Pass();
    EXPECT_FALSE(ScoreShown());
    // Frames of 1/16 s.
    Frames(46);
    // 46 frames are 2.875 s; the 4 that follow bring the total to 3.125 s, just past the three
    // seconds.
    Pass();
    EXPECT_TRUE(finishes->empty()) << "not before three seconds";
    Frames(4);
    ASSERT_EQ(finishes->size(), 1U);
    Pass();

    // Null is the progression service's answer for a completed scenario; the stored record itself
    // remains and can still be read through GetScenarioData.
    EXPECT_TRUE(progression->GetTutorialProgress("Pitcher") == nullptr) << "the scenario is completed";
    EXPECT_FALSE(progression->IsGameTutorialInProgress());
    EXPECT_EQ(endRequests->size(), 1U);
    EXPECT_EQ(saves->size(), 1U);
    // The state's attempts are emptied by the end of the tutorial, while the report checked below
    // still carries their numbers.
    EXPECT_TRUE(state->throwAttempts.empty());
    ASSERT_EQ(Sent("round_completed_throws"), 1);
    for (const auto& event : analytics->SentEvents()) {
        if (event.name != "round_completed_throws") continue;
        EXPECT_EQ(std::get<std::string>(*event.parameters.Find("tutorial")), "True");
        EXPECT_EQ(std::get<std::int32_t>(*event.parameters.Find("attempts_throw_1")), 2);
        EXPECT_EQ(std::get<std::int32_t>(*event.parameters.Find("attempts_throw_2")), 1);
    }
    Settle();
    EXPECT_FALSE(tutorialWindow->IsVisible()) << "the overlay is hidden";
}

TEST_F(MatchTutorialTest, FinishingTheCompletedStepEarlyCancelsItsTimer) {
    // A scenario whose completed step is followed by one more: the timer must not finish that one.
    AtStep("PitcherCompleted");
    // A copy of the first step, renamed on the next line, follows the completed one. That step is
    // then no longer the last, so an early finish moves on instead of ending the tutorial.
    tutorial->scenarioData->Steps.push_back(tutorial->scenarioData->Steps.front());
    tutorial->scenarioData->Steps.back().ID = "PitcherAfterwards";
    Fire<Game::GameTutorialStepUpdatedEvent>();
    Pass();
    ASSERT_TRUE(progression->IsDelayedStepFinishPending());
    Fire<Game::GameTutorialStepFinishedEvent>();
    Pass();
    EXPECT_FALSE(progression->IsDelayedStepFinishPending());
    EXPECT_EQ(CurrentStepId(), "PitcherAfterwards");
    // 64 frames are 4 s, past the moment at which the cancelled timer would have fired.
    Frames(64);
    Pass();
    EXPECT_EQ(finishes->size(), 1U) << "only the early finish";
    EXPECT_EQ(CurrentStepId(), "PitcherAfterwards");
}

TEST_F(MatchTutorialTest, TheEndOfTheMatchCancelsAPendingFinishOfTheCompletedStep) {
    AtStep("PitcherCompleted");
    Fire<Game::GameTutorialStepUpdatedEvent>();
    Pass();
    ASSERT_TRUE(progression->IsDelayedStepFinishPending());
    // The timer belongs to the progression service, which goes on running after the system is torn
    // down, so the system has to cancel it on its way out.
    updated->TearDown();
    EXPECT_FALSE(progression->IsDelayedStepFinishPending());
    Frames(64);
    EXPECT_TRUE(finishes->empty());
}

// The last step completes the scenario; what follows depends on the next scenario named.
TEST_F(MatchTutorialTest, ACompletedScenarioGoesOnWithTheNextOrEndsTheTutorial) {
    struct Case {
        const char* name;
        const char* nextTutorialId;
        // The next scenario's stored step, or completed.
        int accuracyStep;
        bool accuracyCompleted;
        bool continues;
        const char* stepAfter;
    };
    // The stored step decides where the next scenario begins: -1 starts at AccuracyDemonstration,
    // while 3, PitcherPullAccuracy, goes back to the checkpoint before it, index 1. An empty or
    // unknown id, or a next scenario already completed, ends the tutorial and leaves no step
    // current.
    const Case cases[] = {
        {"empty", "", -1, false, false, ""},
        {"unknown", "Bowling", -1, false, false, ""},
        {"completed", "Accuracy", 3, true, false, ""},
        {"new", "Accuracy", -1, false, true, "AccuracyDemonstration"},
        {"resumed at its checkpoint", "Accuracy", 3, false, true, "PitcherChooseAccuracy"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has completed this scenario, so its record is reopened first; AtStep
        // would otherwise get null for the progress.
        Stored("Pitcher", 0, false);
        Stored("Accuracy", c.accuracyStep, c.accuracyCompleted);
        AtStep("PitcherCompleted");
        // Set after AtStep, because that is where the match's record receives its scenario data.
        tutorial->scenarioData->NextTutorialId = c.nextTutorialId;
        progression->SetIsGameTutorialInProgress(true);
        const auto ends = endRequests->size();
        const auto saved = saves->size();
        const auto reports = Sent("round_completed_throws");

        Fire<Game::GameTutorialStepFinishedEvent>();
        Pass();
        EXPECT_TRUE(progression->TutorialProgress->Value()->GetScenarioData("Pitcher")->IsCompleted);
        EXPECT_EQ(saves->size() - saved, 1U) << "a completed scenario is saved";
        EXPECT_EQ(endRequests->size() - ends, c.continues ? 0U : 1U);
        EXPECT_EQ(Sent("round_completed_throws") - reports, c.continues ? 0 : 1);
        EXPECT_EQ(progression->IsGameTutorialInProgress(), c.continues);
        EXPECT_EQ(CurrentStepId(), c.stepAfter);
        EXPECT_EQ(tutorial->IsCurrentScenario("Accuracy"), c.continues);
        // PitcherCompleted has index 10 among the enabled steps. Its completion is the last report
        // even when the tutorial goes on, because the start of the next step waits for the pass
        // below.
        EXPECT_EQ(TutorialSteps().back(), "Pitcher_10_completed");
        // The next step's update runs out before the next case.
        Pass();
        progression->StopDelayedStepFinish();
    }
}

TEST_F(MatchTutorialTest, AFinishWithNoStepCurrentIsIgnored) {
    AtStep("PitcherCompleted");
    // An index equal to the number of steps lies one past the last, so no step is current. The
    // finish must then be retired without an update, an end request or a completed scenario.
    tutorial->scenarioProgress->LastScenarioStepId = static_cast<int>(tutorial->scenarioData->Steps.size());
    const auto finish = Fire<Game::GameTutorialStepFinishedEvent>();
    Pass();
    EXPECT_TRUE(finish->IsDestroyed);
    EXPECT_TRUE(updates->empty());
    EXPECT_TRUE(endRequests->empty());
    EXPECT_FALSE(tutorial->scenarioProgress->IsCompleted);
}

}  // namespace
}  // namespace MatchTutorialTests
