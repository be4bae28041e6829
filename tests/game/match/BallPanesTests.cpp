/*
 * Checks the panes that show a side's ball during a match and the intro window that shows all
 * three balls. BallPanesTest gives each side an inventory, starts the HUD with the heavy ball
 * chosen and reads a pane's place, label and fade after letting frames run. AllBallsWindowTest
 * loads the intro window's own template and follows its slide and the accuracy ball's unlock. Both
 * move by engine frames, so a check on a finished movement needs enough frames run first.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "game/data/matchstate/GameplayMatchData.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/GameAllBallsInfoPaneWindow.h"
#include "game/match/hud/GameBallInfoView.h"
#include "game/match/hud/GameplayWindowView.h"
#include "game/simulation/effects/GameBallInfoPaneElement.h"
#include "platform/engine/ParticleSystem.h"
#include "support/LogCapture.h"

namespace BallPanesTests {
namespace {

using Game::BowlingBallType;
using Game::PlayerType;
using Halvoran::GameBackend::OwnedItemData;

std::shared_ptr<Game::GameplayPlayerData> SideOwning(const std::string& itemId, int level) {
    auto side = std::make_shared<Game::GameplayPlayerData>();
    side->inventoryData = std::make_shared<Halvoran::GameBackend::InventoryUserData>();
    // Another item stands in front, so a lookup that took the first entry instead of matching the
    // id would give level 0.
    side->inventoryData->ownedItems.push_back({.itemId = "other", .amount = 1, .level = 0});
    side->inventoryData->ownedItems.push_back({.itemId = itemId, .amount = 1, .level = level});
    return side;
}

// The HUD's panes over the shipped template, the heavy ball chosen; each side owns its ball.
class BallPanesTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        const auto heavy = balls->GetBall(static_cast<int>(BowlingBallType::HEAVY));
        heavy->playerBallId = "ball_heavy_1";
        heavy->opponentBallId = "ball_heavy_2";
        stateData->playerData = SideOwning("ball_heavy_1", 2);
        stateData->opponentData = SideOwning("ball_heavy_2", 4);
        StartAndChoose(0);
        // A failure here skips the test body, so Panes() can dereference the view without a check
        // of its own.
        ASSERT_TRUE(window->view.ballInfoView);
    }

    Game::GameBallInfoView& Panes() { return *window->view.ballInfoView; }
    static float X(const Engine::Ref<Game::GameBallInfoPane>& pane) { return pane->moveParent->AnchoredPosition().x; }
    // The division cuts down to whole frames; two more make up for that, so a movement of the
    // given length is over.
    static void Run(float seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / HudTests::FrameTime) + 2); }
    // The panes fade with the part that holds them, so a pane can stand at its place and still be
    // unseen.
    bool PartShown() { return Panes().GetGameObject().ActiveSelf() && Panes().canvasGroup->Alpha() > 0.0F; }

    TestSupport::LogCapture log;
};

TEST_F(BallPanesTest, MatchStartsWithBothPanesOut) {
    Run(0.3F);
    EXPECT_FALSE(PartShown());
    EXPECT_FLOAT_EQ(X(Panes().playerPane), -600.0F);
    EXPECT_FLOAT_EQ(X(Panes().enemyPane), 600.0F);
}

TEST_F(BallPanesTest, TheChoosingSideSlidesItsBallInWithinThePartsFade) {
    Panes().ShowPane(PlayerType::Player);
    // 0.15 s is half the fade, so the pane lies strictly between -600 and 0; the further 0.2 s
    // brings the total to 0.35 s, past the end.
    Run(0.15F);
    EXPECT_GT(X(Panes().playerPane), -600.0F);
    EXPECT_LT(X(Panes().playerPane), 0.0F) << "half way after half the fade";
    Run(0.2F);
    EXPECT_FLOAT_EQ(X(Panes().playerPane), 0.0F);
    EXPECT_FLOAT_EQ(X(Panes().enemyPane), 600.0F);
    EXPECT_TRUE(PartShown());
    EXPECT_EQ(Panes().playerPane->ballInfoElement->componentLabel->Text().Parameters().at(1), "3")
        << "the owned level, counted from 1";

    Panes().ShowPane(PlayerType::Opponent);
    Run(0.35F);
    EXPECT_FLOAT_EQ(X(Panes().enemyPane), 0.0F);
    // Level 4 in the opponent's inventory, counted from 1; a pane that read the player's would
    // show 3.
    EXPECT_EQ(Panes().enemyPane->ballInfoElement->componentLabel->Text().Parameters().at(1), "5");
}

TEST_F(BallPanesTest, HidingOneSideFadesThePartSoTheOtherGoesWithIt) {
    Panes().ShowPane(PlayerType::Player);
    Panes().ShowPane(PlayerType::Opponent);
    Run(0.35F);
    Panes().HidePane(PlayerType::Opponent);
    Run(0.35F);
    EXPECT_FLOAT_EQ(X(Panes().enemyPane), 600.0F);
    // IsIn follows the pane's own show and hide, not whether it can be seen.
    EXPECT_TRUE(Panes().playerPane->IsIn()) << "the player's pane was not asked out";
    EXPECT_FALSE(PartShown()) << "yet it is hidden with the part";
}

TEST_F(BallPanesTest, ABallTheSideDoesNotOwnKeepsItsPaneOutWithAWarning) {
    // Replaced after the HUD has started, so the pane has to look the ball up when it is shown.
    stateData->opponentData = SideOwning("something_else", 1);
    Panes().ShowPane(PlayerType::Opponent);
    Run(0.35F);
    EXPECT_FLOAT_EQ(X(Panes().enemyPane), 600.0F);
    EXPECT_FALSE(Panes().enemyPane->IsIn());
    EXPECT_TRUE(log.Contains("holds no ball \"ball_heavy_2\"")) ;
}

// The intro's window over its shipped template, with the same match context.
class AllBallsWindowTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        const auto loaded = Engine::Templates::Load("Windows/GameAllBallsInfoPaneWindow");
        ASSERT_TRUE(loaded) << loaded.error;
        introObject = Engine::Templates::Instantiate(*loaded.value);
        intro = introObject->GetComponent<Game::GameAllBallsInfoPaneWindow>();
        ASSERT_TRUE(intro);
        intro->Initialize(*container, Context());
    }

    Engine::Ref<Engine::GameObject> introObject;
    Engine::Ref<Game::GameAllBallsInfoPaneWindow> intro;
};

TEST_F(AllBallsWindowTest, TheAccuracyBallIsLockedOnlyWhenAskedAndSlidesIn) {
    const OwnedItemData item{.itemId = "ball", .amount = 1, .level = 0};
    auto& view = intro->view;
    // False comes first, so the second Show has to turn the lock on in a view that has just been
    // shown without it.
    for (const bool accuracyEnabled : {false, true}) {
        view.Show(&item, &item, &item, accuracyEnabled);
        EXPECT_EQ(view.accuracyBallInfoElement->componentLock->Color().a, accuracyEnabled ? 1.0F : 0.0F);
        EXPECT_EQ(view.heavyBallInfoElement->componentLock->Color().a, 0.0F);
        EXPECT_EQ(view.fastBallInfoElement->componentLock->Color().a, 0.0F);
    }
    // The length and the end points come from the view, so the check follows the template's
    // values.
    Engine::PlayerLoop::RunFrames(static_cast<int>(view.fadeTime / HudTests::FrameTime) + 2);
    EXPECT_FLOAT_EQ(view.animationTransform->AnchoredPosition().x, view.showX);
    view.Hide();
    Engine::PlayerLoop::RunFrames(static_cast<int>(view.fadeTime / HudTests::FrameTime) + 2);
    EXPECT_FLOAT_EQ(view.animationTransform->AnchoredPosition().x, view.hiddenX);
}

TEST_F(AllBallsWindowTest, UnlockShakesFadesTheLockThenHidesAndCallsBack) {
    const OwnedItemData item{.itemId = "ball", .amount = 1, .level = 0};
    intro->view.Show(&item, &item, &item, true);
    int calls = 0;
    intro->PlayLockAnim([&calls] { ++calls; });
    const auto& element = intro->view.accuracyBallInfoElement;
    // Just past 1 s the particles are playing but the lock has not finished fading; the next half
    // second ends the fade and makes the one call.
    Engine::PlayerLoop::RunFrames(static_cast<int>(1.0 / HudTests::FrameTime) + 2);
    EXPECT_TRUE(element->lockParticle->IsPlaying()) << "the particles follow the shake";
    EXPECT_EQ(calls, 0);
    EXPECT_GT(element->componentLock->Color().a, 0.0F);
    Engine::PlayerLoop::RunFrames(static_cast<int>(0.5 / HudTests::FrameTime) + 2);
    EXPECT_EQ(element->componentLock->Color().a, 0.0F);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace BallPanesTests
