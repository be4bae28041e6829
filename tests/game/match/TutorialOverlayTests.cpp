/*
 * Takes the tutorial overlay of a match through single steps and checks what it shows, which
 * events it fires and what it reports to analytics. AtStep builds a scenario of one step, starts
 * the window on it and shows the step; a test then calls the window's handlers directly, lets
 * frames pass and reads the view. The window works on the fixture's own step and progress records,
 * so a test can change a step in place and call a handler again to see the effect. Tables of cases
 * cover the step settings, the animated hand and the pull feedback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/match/OverlayWindowTestSupport.h"
#include "support/CaseNames.h"
#include "game/match/hud/GameAnimatedHandView.h"
#include "game/match/hud/GameTutorialWindow.h"
#include "game/match/hud/PressAndHoldView.h"
#include "game/simulation/ball/BowlingBallBase.h"
#include "game/simulation/ball/BowlingBallsController.h"
#include "localization/components/LocalizedLabels.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "ui/widgets/animated/InfoBars.h"
#include "ui/widgets/tutorial/ConfigurableScreenFade.h"

namespace OverlayWindowTests::Tutorial {
namespace {

using Game::GameTutorialStepData;
using Game::GameTutorialWindow;

// The tutorial overlay of a match at one step of a scenario, with the three balls (the heavy one
// first), the HUD's target for the step and the two analytics services in the project's context.
class TutorialOverlayTest : public OverlayWindowTest {
protected:
    // The window is loaded first, because the HUD target is added under its object. All
    // registrations are done here, before AtStep hands the container to StartGame.
    void SetUp() override {
        OverlayWindowTest::SetUp();
        window = Load<GameTutorialWindow>();
        ASSERT_TRUE(window);
        auto ballsObject = Engine::GameObject::Create("BowlingBallsController");
        balls = ballsObject->AddComponent<Game::BowlingBallsController>();
        Game::BowlingBallsController::BallList list;
        for (const auto type : {Game::BowlingBallType::HEAVY, Game::BowlingBallType::ACCURACY, Game::BowlingBallType::FAST})
            list.push_back(MakeBall(type));
        balls->Fill(list);
        targets->target = AddRect(window->GetGameObject(), "HudControl", {200.0F, 120.0F});

        // The analytics services and the progression go into the project's context. What belongs
        // to one match goes under MatchContext, the same context that AtStep passes to StartGame.
        container->Register(analytics);
        container->Register(devToDev);
        container->Register(progression);
        container->Register(tutorialData, MatchContext());
        container->Register(std::shared_ptr<Game::BowlingBallsController>(balls->shared_from_this(), balls.Get()),
                            MatchContext());
        container->Register(std::static_pointer_cast<Game::ITutorialFadeTargetSource>(targets), MatchContext());
    }

    void TearDown() override {
        // The member would otherwise keep the window until the fixture is destroyed, after the
        // base has been torn down.
        window.reset();
        OverlayWindowTest::TearDown();
    }

    // The overlay only looks the balls up by type and starts the hand over them.
    static Ref<Game::BowlingBallBase> MakeBall(Game::BowlingBallType type) {
        auto ball = Engine::GameObject::Create("Ball")->AddComponent<Game::BowlingBallBase>();
        ball->type = type;
        return ball;
    }

    // The scenario with this one step, started on the window, the step shown.
    void AtStep(const GameTutorialStepData& step, const std::string& scenarioId = "Pitcher") {
        tutorialData->IsTutorial = true;
        tutorialData->scenarioData = std::make_shared<Game::GameTutorialScenarioData>();
        tutorialData->scenarioData->scenarioId = scenarioId;
        // Steps holds a copy, so a later change has to go to Steps[0] and not to the caller's
        // step. With one entry, 0 is the only index that names a step.
        tutorialData->scenarioData->Steps = {step};
        tutorialData->scenarioProgress = std::make_shared<Game::TutorialScenarioProgressData>();
        tutorialData->scenarioProgress->ScenarioId = scenarioId;
        tutorialData->scenarioProgress->LastScenarioStepId = 0;
        window->StartGame(*container, MatchContext());
        // What StartGame set in motion settles before the step is shown, so the frames a test
        // counts begin with the step itself. Nothing settles after the step; a test that wants the
        // final state has to do that on its own.
        Settle();
        window->OnTutorialStepUpdated();
    }

    Game::GameTutorialWindowView& View() { return window->view; }
    // The accessors below dereference parts of the view without a check; the first test asserts
    // that the template provides them.
    Halvoran::UI::Widgets::MessageInfoBar& Message() { return *View().topMessage; }
    Halvoran::UI::Widgets::ConfigurableScreenFade& Fade() { return *View().screenFade; }
    Game::GameAnimatedHandView& Hand() { return *View().animatedHandView; }
    bool HandShown() { return Hand().GetGameObject().ActiveSelf(); }

    std::shared_ptr<GameTutorialWindow> window;
    Ref<Game::BowlingBallsController> balls;
    // A test can clear the target before AtStep to play a step without a HUD control.
    std::shared_ptr<FixedFadeTarget> targets = std::make_shared<FixedFadeTarget>();
    std::shared_ptr<Game::GameplayTutorialData> tutorialData = std::make_shared<Game::GameplayTutorialData>();
    std::shared_ptr<Game::AnalyticsEventsWrapper> analytics = std::make_shared<Game::AnalyticsEventsWrapper>();
    std::shared_ptr<Game::DevToDevAnalyticsService> devToDev = std::make_shared<Game::DevToDevAnalyticsService>();
    // Its player data never loads: the skip is refused there and its step count is unknown.
    std::shared_ptr<Services::TutorialProgressionService> progression =
        std::make_shared<Services::TutorialProgressionService>(Services::TutorialProgressionService::Environment{});
};

TEST_F(TutorialOverlayTest, TheTemplateHoldsEveryPartAndTheHandMovesInOneSecond) {
    const auto& view = View();
    ASSERT_TRUE(view.screenFade && view.pressAndHoldView && view.topMessage && view.continueButton &&
                view.skipTutorialButton && view.animatedHandView && view.scoreUI && view.scoreTitleLabel && view.scoreText);
    EXPECT_FLOAT_EQ(view.animatedHandView->animationTime, 1.0F);
    // The press-and-hold test counts frames against this delay: 1 s is 16 frames of 1/16 s.
    EXPECT_FLOAT_EQ(view.pressAndHoldView->showingDelay, 1.0F);
    EXPECT_FLOAT_EQ(view.buttonAnimTime, 0.3F);
    // Initialization hides every part at once.
    EXPECT_FLOAT_EQ(view.screenFade->fadeCanvasGroup->Alpha(), 0.0F);
    EXPECT_EQ(view.continueButton->LocalScale(), glm::vec3(0.0F));
    EXPECT_FALSE(view.animatedHandView->GetGameObject().ActiveSelf());
}

// A step and the state the overlay must reach once its animations are over. The hole is read from
// the fade's frame being active, and the continue button from its scale, 0 when hidden and 1 when
// shown.
struct StepCase {
    std::string name;
    GameTutorialStepData step;
    bool messageShown;
    float fadeAlpha;
    bool blocksTouches;
    bool holeAroundTarget;
    float continueScale;
};

// gtest finds this through argument-dependent lookup, so it has to stay in the namespace of
// StepCase. Without it gtest would print a failing case as raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

// Only the id is set and the rest keeps its defaults, so a case shows just the settings it
// switches on.
GameTutorialStepData Step(std::string id) {
    GameTutorialStepData step;
    step.ID = std::move(id);
    return step;
}

// SetUp's HUD target exists in this case too, but with ScreenFade off no hole opens around it and
// touches pass.
StepCase MessageAndContinue() {
    auto step = Step("PitcherIntro");
    step.MessageLocaleKey = "tutorialWelcome";
    step.ContinueButton = true;
    return {"MessageAndContinue", step, true, 0.0F, false, false, 1.0F};
}

// With ScreenFade on, the fade goes to full alpha, takes the touches and opens its hole around the
// HUD target. No message key is set, so the bar stays hidden.
StepCase FadeAroundTheHudControl() {
    auto step = Step("PitcherRotation");
    step.ScreenFade = true;
    step.FrameOffset = 20.0F;
    return {"FadeAroundTheHudControl", step, false, 1.0F, true, true, 0.0F};
}

// The id and the HUD target are those of FadeAroundTheHudControl, but ScreenFade is off: the fade
// stays transparent and passes touches, while the hand inside it is still shown.
StepCase ClearFadeLetsTouchesThrough() {
    auto step = Step("PitcherRotation");
    step.HasHand = true;
    return {"ClearFadeLetsTouchesThrough", step, false, 0.0F, false, false, 0.0F};
}

class StepUpdateTest : public TutorialOverlayTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepUpdateTest, TheStepSetsTheMessageTheFadeAndTheContinueButton) {
    const auto& c = GetParam();
    AtStep(c.step);
    // AtStep leaves the step's animations running, and the alpha and the scale are compared with
    // their end values.
    Settle();
    EXPECT_EQ(Message().IsShown(), c.messageShown);
    if (c.messageShown) {
        EXPECT_EQ(Message().DisplayedLocaleText(), c.step.MessageLocaleKey);
    }
    EXPECT_FLOAT_EQ(Fade().fadeCanvasGroup->Alpha(), c.fadeAlpha);
    EXPECT_EQ(Fade().fadeCanvasGroup->BlocksRaycasts(), c.blocksTouches);
    // Without a target the overlay is one dark band; with one, the frame marks the hole.
    EXPECT_EQ(Fade().frame->GetGameObject().ActiveSelf(), c.holeAroundTarget);
    // This hand is part of the fade and follows HasHand; the moving hand of HasAnimatedHand is a
    // separate view.
    EXPECT_EQ(Fade().hand->GetGameObject().ActiveSelf(), c.step.HasHand);
    EXPECT_FLOAT_EQ(View().continueButton->LocalScale().x, c.continueScale);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepUpdateTest,
                         ::testing::Values(MessageAndContinue(), FadeAroundTheHudControl(), ClearFadeLetsTouchesThrough()),
                         TestSupport::NameField());

TEST_F(TutorialOverlayTest, PressAndHoldFadesInAfterOneSecondAndOutAtOnce) {
    auto step = Step(Game::TutorialStepIds::PitcherPull);
    step.PressAndHold = true;
    AtStep(step);
    auto& hint = *View().pressAndHoldView;
    // Frames of 1/16 s: fifteen frames stay inside the delay.
    Frames(15);
    // IsVisible tells that the hint is switched on, not that it can be seen: it is already true
    // during the delay, while the alpha is 0.
    EXPECT_TRUE(hint.IsVisible());
    EXPECT_FLOAT_EQ(hint.canvasGroup->Alpha(), 0.0F);
    // 23 frames in all are 1.4375 s. After the delay of 1 s that leaves 0.4375 s, in which the
    // fade in must be complete.
    Frames(8);
    EXPECT_FLOAT_EQ(hint.canvasGroup->Alpha(), 1.0F);

    // The window reads the step again on each update, so clearing the flag in the record and
    // calling the handler is enough to end the hint.
    tutorialData->scenarioData->Steps[0].PressAndHold = false;
    window->OnTutorialStepUpdated();
    Frames(1);
    EXPECT_FALSE(hint.IsVisible());
    EXPECT_LT(hint.canvasGroup->Alpha(), 1.0F) << "the fade out starts without a delay";
    // Together with the frame before, 6 frames or 0.375 s must finish the fade out.
    Frames(5);
    EXPECT_FLOAT_EQ(hint.canvasGroup->Alpha(), 0.0F);
}

TEST_F(TutorialOverlayTest, PressAndHoldPulsesTwicePerFrameWhileVisible) {
    auto step = Step(Game::TutorialStepIds::PitcherPull);
    step.PressAndHold = true;
    AtStep(step);
    auto& hint = *View().pressAndHoldView;
    // Two steps of 1/16 s per frame: after two frames the timer is at 0.25 s, sin(0.5 pi) = 1.
    const glm::vec3 before = hint.arrowsTransform->LocalScale();
    // With a single step per frame the timer would stand at 0.125 s and the sine at about 0.71, so
    // the check for the full amplitude tells the two apart. The pulse already runs during the
    // showing delay, when the hint is still transparent.
    Frames(2);
    EXPECT_NE(hint.arrowsTransform->LocalScale(), before);
    EXPECT_NEAR(hint.arrowsTransform->LocalScale().x, 1.0F + hint.scaleArrowsAnimAmplitude, 1e-3F);
    EXPECT_NEAR(hint.glowImage->Color().a, hint.maxGlowAlpha, 1e-3F);
}

// One step with or without a HUD control to move to. The shown flag stands for two things at once,
// the hand being active and its animation running.
struct HandCase {
    std::string name;
    std::string stepId;
    bool hasHudTarget;
    bool shown;
};

void PrintTo(const HandCase& c, std::ostream* out) { *out << c.name; }

class AnimatedHandTest : public TutorialOverlayTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(AnimatedHandTest, TheHandGoesFromTheStepsBallToTheHudControlOrByItsOffset) {
    const auto& c = GetParam();
    // This has to come before AtStep, which shows the step and with it starts the hand.
    if (!c.hasHudTarget) targets->target = {};
    auto step = Step(c.stepId);
    step.HasAnimatedHand = true;
    AtStep(step);
    EXPECT_EQ(HandShown(), c.shown);
    EXPECT_EQ(Hand().IsAnimating(), c.shown);
}

// The hand needs a ball to start from, and then either a HUD control or an offset of its own as
// the end of the move.
INSTANTIATE_TEST_SUITE_P(
    Hands, AnimatedHandTest,
    ::testing::Values(HandCase{"PullToTheHud", Game::TutorialStepIds::PitcherPull, true, true},
                      // A start and a zero offset without an end is no move.
                      HandCase{"PullWithoutHudTarget", Game::TutorialStepIds::PitcherPull, false, false},
                      HandCase{"PositionMovesByItsOffset", Game::TutorialStepIds::PitcherPosition, false, true},
                      // No ball of its own to start from.
                      HandCase{"OtherStepHasNoStart", "PitcherIntro", true, false}),
    TestSupport::NameField());

struct PullCase {
    std::string name;
    bool enoughPower;
    bool enoughPrecision;
    // The text the bar shows; empty when the bar hides (a hidden bar keeps its last text).
    std::string message;
    bool handShown;
};

void PrintTo(const PullCase& c, std::ostream* out) { *out << c.name; }

class PullFeedbackTest : public TutorialOverlayTest, public ::testing::WithParamInterface<PullCase> {};

TEST_P(PullFeedbackTest, ThePullSwitchesBetweenTheTwoMessagesAndTheHand) {
    const auto& c = GetParam();
    auto step = Step(Game::TutorialStepIds::PitcherPull);
    step.MessageLocaleKey = "pullHarder";
    step.SecondMessageLocaleKey = "niceThrow";
    step.HasAnimatedHand = true;
    AtStep(step);
    // The hand must be there before the call, or its absence afterwards would prove nothing.
    ASSERT_TRUE(HandShown());
    // A pull that is too weak keeps the first message and the hand. Enough power hides the hand,
    // and the precision then decides between the second message and a hidden bar.
    window->OnPitcherPowerUpdated(c.enoughPower, c.enoughPrecision);
    Settle();
    EXPECT_EQ(Message().IsShown(), !c.message.empty());
    if (!c.message.empty()) {
        EXPECT_EQ(Message().DisplayedLocaleText(), c.message);
    }
    EXPECT_EQ(HandShown(), c.handShown);
}

INSTANTIATE_TEST_SUITE_P(Pulls, PullFeedbackTest,
                         ::testing::Values(PullCase{"TooWeak", false, false, "pullHarder", true},
                                           PullCase{"StrongAndPrecise", true, true, "niceThrow", false},
                                           PullCase{"StrongButImprecise", true, false, "", false}),
                         TestSupport::NameField());

TEST_F(TutorialOverlayTest, PullFeedbackOutsideAPullStepChangesNothing) {
    auto step = Step(Game::TutorialStepIds::PitcherPosition);
    step.MessageLocaleKey = "moveLeft";
    step.SecondMessageLocaleKey = "niceThrow";
    step.HasAnimatedHand = true;
    AtStep(step);
    // On a pull step these flags would bring up "niceThrow" and hide the hand, as in
    // StrongAndPrecise. The step's id alone makes the difference here.
    window->OnPitcherPowerUpdated(true, true);
    Settle();
    EXPECT_EQ(Message().DisplayedLocaleText(), "moveLeft");
    EXPECT_TRUE(HandShown());
}

TEST_F(TutorialOverlayTest, ContinueFinishesOnlyAStepThatOffersIt) {
    // Recording starts before AtStep, so an event fired while the step is being shown would be
    // counted too.
    const auto finished = bus.Record<Game::GameTutorialStepFinishedEvent>();
    AtStep(Step("PitcherIntro"));
    window->OnContinuePressed();
    EXPECT_TRUE(finished->empty());
    // The flag changes without another step update, so the handler has to read the step at the
    // moment of the press.
    tutorialData->scenarioData->Steps[0].ContinueButton = true;
    window->OnContinuePressed();
    EXPECT_EQ(finished->size(), 1u);
    // The step still offers the button, so it is IsTutorial that stops the event here.
    tutorialData->IsTutorial = false;
    window->OnContinuePressed();
    EXPECT_EQ(finished->size(), 1u);
}

TEST_F(TutorialOverlayTest, TheIntroEndRunsTheActionOfAWaitingStepOnce) {
    // AtStep calls the window's handler and does not fire this event, so the one expected below is
    // the one from OnIntroEnd.
    const auto updated = bus.Record<Game::GameTutorialStepUpdatedEvent>();
    AtStep(Step(Game::TutorialStepIds::PitcherChooseHeavy));
    window->OnIntroStart();
    // The start of the intro activates the button at scale 0, and the end of the intro scales it
    // up.
    const auto& skip = *View().skipTutorialButton;
    EXPECT_TRUE(skip.GetGameObject().ActiveSelf());
    EXPECT_EQ(skip.LocalScale(), glm::vec3(0.0F));
    window->OnIntroEnd();
    Settle();
    EXPECT_EQ(skip.LocalScale(), glm::vec3(1.0F));
    EXPECT_EQ(updated->size(), 1u);

    // Only the id changes, and the same call then fires nothing more.
    tutorialData->scenarioData->Steps[0].ID = Game::TutorialStepIds::PitcherPull;
    window->OnIntroEnd();
    EXPECT_EQ(updated->size(), 1u) << "a pull step acts on its own";
}

TEST_F(TutorialOverlayTest, TheSkipIsReportedOnceAndLeavesTheMatch) {
    const auto endRequests = bus.Record<Game::EndGameRequestEvent>();
    AtStep(Step(Game::TutorialStepIds::PitcherPull));
    // The reported step joins the scenario's id and this index to "Pitcher_4". It is set after
    // AtStep, which puts the index at 0.
    tutorialData->scenarioProgress->LastScenarioStepId = 4;
    window->OnIntroStart();
    window->OnIntroEnd();
    Settle();

    window->OnSkipTutorial();
    // The second call comes before any frame has run, as in a double tap, and must add neither a
    // report nor an end request.
    window->OnSkipTutorial();
    Settle();
    // This check is fatal because front() needs at least one entry.
    ASSERT_EQ(analytics->SentEvents().size(), 1u);
    const auto& sent = analytics->SentEvents().front();
    EXPECT_EQ(sent.name, "tutorial_skipped");
    // std::get throws when the variant holds another type, so the types of the parameters are
    // checked along with their values.
    EXPECT_EQ(std::get<std::string>(*sent.parameters.Find("scenario")), "Pitcher");
    EXPECT_EQ(std::get<std::string>(*sent.parameters.Find("tutorial_step")), "Pitcher_4");
    EXPECT_TRUE(devToDev->TutorialStep().has_value());
    ASSERT_NE(devToDev->UserProperties().Find("skip_tutorial"), nullptr);
    EXPECT_TRUE(std::get<bool>(*devToDev->UserProperties().Find("skip_tutorial")));
    EXPECT_EQ(endRequests->size(), 1u);
    EXPECT_EQ(View().skipTutorialButton->LocalScale(), glm::vec3(0.0F));
    EXPECT_TRUE(window->IsHidden());
}

TEST_F(TutorialOverlayTest, TheScorePanelCountsTowardTheConfiguredPoints) {
    AtStep(Step(Game::TutorialStepIds::PitcherWaitForPoints));
    window->ActivateScoreUI();
    // Activating the panel again must not disturb it: it still has to end at its usual place and
    // scale.
    window->ActivateScoreUI();
    // 20 frames are 1.25 s, by which time the panel must have arrived.
    Frames(20);
    EXPECT_TRUE(View().scoreUI->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(View().scoreUI->AnchoredPosition().x, Game::GameTutorialWindowView::ScorePanelX);
    EXPECT_EQ(View().scoreUI->LocalScale(), glm::vec3(1.0F));
    EXPECT_EQ(View().scoreText->GetText(), "0/30");
    // The count stands at 0 before this call, so 12 points read "12/30".
    window->ScorePoints(12);
    Settle();
    EXPECT_EQ(View().scoreText->GetText(), "12/30");
    EXPECT_EQ(View().scoreText->GetTransform().LocalScale(), glm::vec3(1.0F)) << "the punch comes back";
    // The panel goes at once; no frame runs before the check.
    window->DeactivateScoreUI();
    EXPECT_FALSE(View().scoreUI->GetGameObject().ActiveSelf());
}

TEST_F(TutorialOverlayTest, EndGameEmptiesTheWindowAndAStepUpdateThenDoesNothing) {
    auto step = Step(Game::TutorialStepIds::PitcherPull);
    step.MessageLocaleKey = "pullHarder";
    step.HasAnimatedHand = true;
    step.PressAndHold = true;
    AtStep(step);
    // No frame runs after this call, so it has to hide the parts itself and cannot leave that to
    // an animation.
    window->EndGame();
    EXPECT_FALSE(View().tutorialData);
    EXPECT_FALSE(HandShown());
    EXPECT_FALSE(Message().IsShown());
    EXPECT_FALSE(View().pressAndHoldView->IsVisible());
    // The fixture's record still holds the step and its message. The window has dropped its
    // reference to the record, so the update finds nothing to show.
    window->OnTutorialStepUpdated();
    EXPECT_FALSE(Message().IsShown());
}

}  // namespace
}  // namespace OverlayWindowTests::Tutorial
