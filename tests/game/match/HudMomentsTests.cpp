/*
 * Drives the match HUD's short displays and checks what a player would see of them: turn banners,
 * the touch-blocking blend, the pulsing opponent overlay, the ball change button and the
 * tutorial's targets. The fixture starts the match and chooses a ball before each test body runs.
 * A test then calls the window as the match would, lets frames pass, and reads back positions,
 * alphas, text keys and active flags.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "game/data/gameplay/GameplayParametersConfig.h"
#include "game/data/tutorial/TutorialStepData.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/FullscreenBlendView.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GameInfoView.h"
#include "platform/tween/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "support/CaseNames.h"

namespace HudTests {
namespace {

using Game::GameModeNames;
using Game::PlayerType;

class HudMomentsTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        StartAndChoose();
    }

    Game::GameInfoViewTab& PlayerTab() { return *window->view.infoView->playerInfo; }
    Game::GameInfoViewTab& EnemyTab() { return *window->view.infoView->enemyInfo; }
    Game::FullscreenBlendView& Blend() { return *window->view.fullscreenBlendView; }
    float OverlayAlpha() { return window->view.opponentTurnsCanvas->Alpha(); }
    static bool Shown(const Engine::Component& part) { return part.GetGameObject().ActiveSelf(); }
    static float SlideX(Game::GameInfoViewTab& tab) { return tab.parentRt->AnchoredPosition().x; }
    // How far a fade without an ease of its own has come at half its time.
    static float HalfwayEased() { return Engine::Tweening::EaseProgress(Engine::Tweening::DefaultEase, 0.5F); }
    // Time passes in whole frames, so the quotient is rounded rather than cut: 0.15 s at 1/60 s a
    // frame is 9 frames, and a quotient a hair below 9 must not become 8.
    static void Seconds(double seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(std::lround(seconds / FrameTime))); }
};

// The pointers are asserted first because the accessors dereference them unasked. The three
// durations add up to 0.3 + 1.2 + 0.3 = 1.8 s, the time line that the banner tests below step
// through.
TEST_F(HudMomentsTest, TheTemplateHoldsEveryPartOfTheHud) {
    const auto& view = window->view;
    ASSERT_TRUE(view.hudView && view.infoView && view.fullscreenBlendView && view.settingsButton && view.opponentTurnsCanvas);
    ASSERT_TRUE(view.infoView->playerInfo && view.infoView->enemyInfo);
    ASSERT_TRUE(view.hudView->ballChangeButton);
    ASSERT_TRUE(Blend().overlay && Blend().infoObject && Blend().textLabel);
    for (auto* tab : {&PlayerTab(), &EnemyTab()}) {
        EXPECT_FLOAT_EQ(tab->xStart, -1080.0F);
        EXPECT_FLOAT_EQ(tab->xEnd, 1080.0F);
        EXPECT_FLOAT_EQ(tab->durationIn, 0.3F);
        EXPECT_FLOAT_EQ(tab->durationStay, 1.2F);
        EXPECT_FLOAT_EQ(tab->durationOut, 0.3F);
    }
    // A match starts with both banners away and the settings button up.
    EXPECT_FALSE(Shown(PlayerTab()));
    EXPECT_FALSE(Shown(EnemyTab()));
    EXPECT_TRUE(view.settingsButton->ActiveSelf());
}

struct PossessionCase {
    std::string name;
    PlayerType thrower;
    bool showAdditionalText;
    bool playerBanner;
    std::string additionalKey;
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in a
// failure instead of the struct's raw bytes.
void PrintTo(const PossessionCase& param, std::ostream* out) { *out << param.name; }

class PossessionStartTest : public HudMomentsTest, public ::testing::WithParamInterface<PossessionCase> {};

TEST_P(PossessionStartTest, OnlyThePlayersPossessionShowsItsBanner) {
    const auto& param = GetParam();
    window->OnPossessionStarted(param.thrower, param.showAdditionalText);
    EXPECT_EQ(Shown(PlayerTab()), param.playerBanner);
    EXPECT_FALSE(Shown(EnemyTab()));
    // With no banner up there is no text to compare, so additionalKey counts only in the cases
    // with playerBanner set.
    if (!param.playerBanner) return;
    EXPECT_EQ(PlayerTab().MainKey(), "yourTurn");
    EXPECT_EQ(PlayerTab().AdditionalKey(), param.additionalKey);
}

// The opponent's case asks for the additional text as well, which shows that the flag alone brings
// up neither banner.
INSTANTIATE_TEST_SUITE_P(
    Throwers, PossessionStartTest,
    ::testing::Values(PossessionCase{"ThePlayerWithTheBonusLine", PlayerType::Player, true, true, "strikeForBonus"},
                      PossessionCase{"ThePlayerInATieBreaker", PlayerType::Player, false, true, ""},
                      PossessionCase{"TheOpponent", PlayerType::Opponent, true, false, ""}),
    TestSupport::NameField());

// blocks and rivalBanner are kept apart because the second player in LocalPVP gets the rival
// banner while touches still go through.
struct TurnCase {
    std::string name;
    PlayerType thrower;
    GameModeNames mode;
    bool blocks;
    bool rivalBanner;
};

void PrintTo(const TurnCase& param, std::ostream* out) { *out << param.name; }

class TurnStartTest : public HudMomentsTest, public ::testing::WithParamInterface<TurnCase> {};

// For a blocking turn the blend is active and its overlay takes raycasts while the canvas group
// stands at alpha 0, so it stops touches without being seen. Otherwise the blend is inactive and
// the alpha stays at 1.
TEST_P(TurnStartTest, TheOpponentsTurnBlocksTouchesOutsideATwoPlayerMatch) {
    const auto& param = GetParam();
    window->OnTurnStarted(param.thrower, param.mode);
    EXPECT_EQ(Shown(Blend()), param.blocks);
    EXPECT_EQ(Blend().overlay->RaycastTarget(), param.blocks);
    EXPECT_FLOAT_EQ(Blend().canvasGroup->Alpha(), param.blocks ? 0.0F : 1.0F);
    // The thrower's timer starts again after the overlay and takes the blend's text away.
    EXPECT_EQ(Blend().InfoKey(), "");
    EXPECT_EQ(Shown(EnemyTab()), param.rivalBanner);
    if (param.rivalBanner) {
        EXPECT_EQ(EnemyTab().MainKey(), "rivalTurn");
        EXPECT_EQ(EnemyTab().AdditionalKey(), "");
    }
    // After 2.5 s the overlay's 2 s fade-in is over and its pulse moves between 1 and 0.84, so a
    // blocking turn must show an alpha above 0.
    Seconds(2.5);
    EXPECT_EQ(OverlayAlpha() > 0.0F, param.blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnStartTest,
    ::testing::Values(TurnCase{"ThePlayersTurn", PlayerType::Player, GameModeNames::Standard, false, false},
                      TurnCase{"TheOpponentsTurn", PlayerType::Opponent, GameModeNames::Standard, true, true},
                      TurnCase{"TheSecondPlayerAtHome", PlayerType::Opponent, GameModeNames::LocalPVP, false, true},
                      TurnCase{"ThePlayerAtHome", PlayerType::Player, GameModeNames::LocalPVP, false, false}),
    TestSupport::NameField());

// The checks are made at 0, 0.15, 0.35, 1.45 and 1.9 s, between the banner's turning points at
// 0.3, 1.5 and 1.8 s, where a frame more or less could change the answer.
TEST_F(HudMomentsTest, ABannerSlidesInStaysAndSlidesOutThenGoes) {
    window->OnPossessionStarted(PlayerType::Player, true);
    EXPECT_FLOAT_EQ(SlideX(PlayerTab()), -1080.0F);
    Seconds(0.15);
    EXPECT_GT(SlideX(PlayerTab()), -1080.0F);
    EXPECT_LT(SlideX(PlayerTab()), 0.0F);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(SlideX(PlayerTab()), 0.0F);
    // It stays until 1.5 s...
    Seconds(1.1);
    EXPECT_FLOAT_EQ(SlideX(PlayerTab()), 0.0F);
    EXPECT_TRUE(Shown(PlayerTab()));
    // ...and is out at 1.8 s.
    Seconds(0.45);
    EXPECT_FALSE(Shown(PlayerTab()));
    // The anchored x goes through the canvas scale and back, so it lands within rounding of its end.
    EXPECT_NEAR(SlideX(PlayerTab()), 1080.0F, 1e-2F);
}

TEST_F(HudMomentsTest, ABannerWithoutAnimationStandsStillForTheWholeTime) {
    // The two false flags give the rival's banner without the slide. It still lasts the 1.8 s of
    // the three durations together: shown at 1.7 s, gone at 1.9 s.
    window->ShowInfo("rivalTurn", "", false, false);
    EXPECT_FLOAT_EQ(SlideX(EnemyTab()), 0.0F);
    Seconds(1.7);
    EXPECT_TRUE(Shown(EnemyTab()));
    Seconds(0.2);
    EXPECT_FALSE(Shown(EnemyTab()));
}

// The fade-in takes 2 s, so 1 s is its halfway point. Each leg of the pulse takes 2 s too: the
// alpha is 1 at 2 s, 0.84 at 4 s, 1 at 6 s and 0.84 at 8 s.
TEST_F(HudMomentsTest, TheOpponentOverlayFadesInThenPulsesUntilThePlayersTurn) {
    window->OnTurnStarted(PlayerType::Opponent, GameModeNames::Standard);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0F);
    // The fades set no ease of their own, so they follow the library's default.
    Seconds(1.0);
    EXPECT_NEAR(OverlayAlpha(), HalfwayEased(), 0.02F);
    Seconds(1.0);
    EXPECT_NEAR(OverlayAlpha(), 1.0F, 0.02F);
    Seconds(2.0);
    EXPECT_NEAR(OverlayAlpha(), 0.84F, 0.02F);
    Seconds(2.0);
    EXPECT_NEAR(OverlayAlpha(), 1.0F, 0.02F);
    Seconds(2.0);
    EXPECT_NEAR(OverlayAlpha(), 0.84F, 0.02F);

    // The player's turn must end the pulse as well as clear it. The 3 s wait outlasts one 2 s leg,
    // so a tween still running would have lifted the alpha off 0 again.
    window->OnTurnStarted(PlayerType::Player, GameModeNames::Standard);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0F);
    Seconds(3.0);
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0.0F);
    EXPECT_FALSE(Shown(Blend()));
}

// A touch puts the unseen blend at alpha 1 with the notice and starts a 1 s fade. At 0.5 s the
// alpha is 1 minus the eased progress, and at 1.1 s the fade is over.
TEST_F(HudMomentsTest, ATouchOnTheBlockingBlendFlashesTheNoticeAndFadesIt) {
    window->OnTurnStarted(PlayerType::Opponent, GameModeNames::Standard);
    Blend().OnInterrupt();
    EXPECT_EQ(Blend().InfoKey(), "rivalTurn");
    EXPECT_FLOAT_EQ(Blend().canvasGroup->Alpha(), 1.0F);
    Seconds(0.5);
    EXPECT_NEAR(Blend().canvasGroup->Alpha(), 1.0F - HalfwayEased(), 0.02F);
    Seconds(0.6);
    EXPECT_FLOAT_EQ(Blend().canvasGroup->Alpha(), 0.0F);
}

struct BallChangeCase {
    std::string name;
    bool active;
    bool autoPickup;
    bool shown;
};

void PrintTo(const BallChangeCase& param, std::ostream* out) { *out << param.name; }

class BallChangeTest : public HudMomentsTest, public ::testing::WithParamInterface<BallChangeCase> {};

TEST_P(BallChangeTest, TheButtonShowsOnlyWhenAskedAndTheBallsAreNotPickedUpByThemselves) {
    auto parameters = std::make_shared<Game::GameplayParametersConfig>();
    parameters->AutoPickup = GetParam().autoPickup;
    window->view.hudView->gameplayParameters = parameters;
    // The opposite state is set first, so the result must come from the second call and not from
    // how the button happened to stand.
    window->SetBallChangeActive(!GetParam().active);
    window->SetBallChangeActive(GetParam().active);
    EXPECT_EQ(window->view.hudView->IsBallChangeShown(), GetParam().shown);
}

// The table holds the four combinations of active and autoPickup; only active without autoPickup
// shows the button.
INSTANTIATE_TEST_SUITE_P(Buttons, BallChangeTest,
                         ::testing::Values(BallChangeCase{"Shown", true, false, true},
                                           BallChangeCase{"Hidden", false, false, false},
                                           BallChangeCase{"NeverWithAutoPickup", true, true, false},
                                           BallChangeCase{"HiddenWithAutoPickup", false, true, false}),
                         TestSupport::NameField());

// Hiding the panels takes two things: their object goes inactive and their canvas group stops
// taking raycasts.
TEST_F(HudMomentsTest, ATutorialMatchKeepsThePanelsAndTheSettingsButtonAway) {
    window->CheckTutorialVisibility();
    EXPECT_FALSE(Shown(*window->view.hudView));
    EXPECT_FALSE(window->view.hudView->canvasGroup->BlocksRaycasts());
    EXPECT_FALSE(window->view.settingsButton->ActiveSelf());
}

struct FadeTargetCase {
    std::string name;
    std::string stepId;
    // The target's object, or empty for none.
    std::string expected;
};

void PrintTo(const FadeTargetCase& param, std::ostream* out) { *out << param.name; }

class TutorialFadeTargetTest : public HudMomentsTest, public ::testing::WithParamInterface<FadeTargetCase> {};

// The step carries nothing but its ID, so the ID alone decides the target. A plain step and its
// Accuracy variant share one, and an ID without a target gives a null result rather than a default
// object.
TEST_P(TutorialFadeTargetTest, TheTutorialPointsAtTheStepsTarget) {
    Game::GameTutorialStepData step;
    step.ID = GetParam().stepId;
    const auto target = window->view.GetTutorialFadeTarget(step);
    if (GetParam().expected.empty()) {
        EXPECT_FALSE(target);
        return;
    }
    ASSERT_TRUE(target);
    EXPECT_EQ(target->GetGameObject().Name(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Steps, TutorialFadeTargetTest,
                         ::testing::Values(FadeTargetCase{"PullAtTheCentreTarget", "PitcherPull", "Centre"},
                                           FadeTargetCase{"AccuratePullAtTheCentreTarget", "PitcherPullAccuracy", "Centre"},
                                           FadeTargetCase{"ArcAtTheLeftTarget", "PitcherArc", "Left"},
                                           FadeTargetCase{"RotationAtTheRightArrow", "PitcherRotation", "RightArrow"},
                                           FadeTargetCase{"AccurateRotationAtTheRightArrow", "PitcherRotationAccuracy",
                                                          "RightArrow"},
                                           FadeTargetCase{"AnyOtherStepAtNothing", "PitcherPosition", ""}),
                         TestSupport::NameField());

// The tutorial overlay asks the HUD through its interface, for the step the tutorial stands at.
TEST_F(HudMomentsTest, TheFadeTargetFollowsTheCurrentTutorialStep) {
    const Game::ITutorialFadeTargetSource& source = *window;
    EXPECT_FALSE(source.GetTutorialFadeTarget()) << "outside a tutorial";
    // tutorialData is the very record registered in the container, so the window sees the new step
    // without being started again.
    TutorialStep("Pitcher", "PitcherArc");
    ASSERT_TRUE(source.GetTutorialFadeTarget());
    EXPECT_EQ(source.GetTutorialFadeTarget()->GetGameObject().Name(), "Left");
}

}  // namespace
}  // namespace HudTests
