/*
 * Tests the two side panels of the match HUD through their timer, score board, pin diagram, name
 * and avatar. The fixtures build on one another: PanelTest prepares the state and finds both
 * panels, PinsDiagramTest adds hand-made pin layouts, and HudRoutingTest starts the whole window
 * and calls the HUD by side. Tests steer the panels by changing shared data objects, then run
 * frames and read the widgets. Data that matters at the start, such as the solo flag, has to be
 * set before Start(), and scaling or fading results are checked only after enough frames have
 * passed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/service/AudioService.h"
#include "backend/records/UserData.h"
#include "game/data/gameplay/GameplayBallsConfig.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/FullscreenBlendView.h"
#include "game/match/hud/GameHudView.h"
#include "game/match/hud/GamePinsLayoutView.h"
#include "game/match/hud/GamePlayerHUDView.h"
#include "game/match/hud/GameRoundTimerView.h"
#include "game/match/hud/GameScoreBoardView.h"
#include "game/match/hud/GameScoreTile.h"
#include "support/CaseNames.h"

namespace PanelTests {
namespace {

using Engine::Ref;
using Game::PlayerType;

// Records the sounds asked for; plays nothing.
class TickRecordingAudio final : public Halvoran::Audio::AudioService {
public:
    TickRecordingAudio() : AudioService({}) {}
    // Counts the timer's tick alone, so other HUD sounds do not disturb the expected numbers.
    // Callers get a null source back for every key.
    SoundSourcePtr Play(const std::string& key, Halvoran::Audio::SoundPlayOptions) override {
        if (key == Game::GameRoundTimerView::TickSound) ++ticks;
        return nullptr;
    }
    int ticks = 0;
};

// Both panels of the shipped HUD, started on a match context with a minute's possession and
// both sides named.
class PanelTest : public HudTests::HudTest {
protected:
    // Prepares what the panels need but leaves them uninitialized: a test first adjusts the state
    // or match data and then calls Start(). The base SetUp runs first because the container,
    // window and state used here come from it.
    void SetUp() override {
        HudTest::SetUp();
        // The pointer is converted to the interface first, so the container is handed an
        // IAudioService and not the recorder's own type.
        container->Register(std::shared_ptr<Halvoran::Audio::IAudioService>(audio), Context());
        container->Register(matchData, Context());
        stateData->playerData = Side("Ana", "3");
        // The name carries markup and the avatar id has no picture; the test of plain names and
        // the default avatar relies on both.
        stateData->opponentData = Side("<b>Rival</b>", "x");
        stateData->PossessionLength = 60.0F;
        // Timer equal to length is a possession with all its time left. Most timer tests lower the
        // timer and keep the length at 60.
        stateData->PossessionTimer = 60.0F;
        stateData->gameplayStates = Game::GameplayStates::TURN_STARTED;
        // Any panel not named "PlayerHud" is taken for the opponent's, so this holds only while
        // the window has exactly these two panels. A third one would silently replace one of them.
        for (const auto& panel : window->GetGameObject().GetComponentsInChildren<Game::GamePlayerHUDView>(true))
            (panel->GetGameObject().Name() == "PlayerHud" ? player : enemy) = panel;
        // A fatal failure here makes GoogleTest skip the test body, so no test dereferences a
        // missing panel.
        ASSERT_TRUE(player && enemy);
        window->view.Initialize();
    }

    // Builds a side's data with name and avatar id set and the other fields at their defaults.
    // Each call makes new objects, so the two sides share nothing.
    static std::shared_ptr<Game::GameplayPlayerData> Side(const std::string& name, const std::string& avatarId) {
        auto side = std::make_shared<Game::GameplayPlayerData>();
        side->userData = std::make_shared<Halvoran::GameBackend::MatchUserData>();
        side->userData->name = name;
        side->userData->avatarId = avatarId;
        return side;
    }

    // Initializes the panels by hand, without starting the window. The last argument gives the
    // side: true for the player's own panel, false for the opponent's.
    void Start() {
        player->Initialize(*container, Context(), true);
        enemy->Initialize(*container, Context(), false);
    }

    Game::GameRoundTimerView& Timer() { return *player->timer; }
    Game::FullscreenBlendView& Blend() { return *window->view.fullscreenBlendView; }
    // One frame with the possession timer that much lower.
    void Tick(float seconds) {
        // The timer is lowered before the frame runs, so that this frame's update already sees the
        // new value.
        stateData->PossessionTimer -= seconds;
        Engine::PlayerLoop::RunFrames(1);
    }
    static float Scale(const Game::GamePlayerHUDView& panel) { return panel.GetGameObject().GetTransform().LocalScale().x; }

    // The test keeps its own pointer to the object given to the container, which lets it read the
    // count while the panels use the service.
    std::shared_ptr<TickRecordingAudio> audio = std::make_shared<TickRecordingAudio>();
    std::shared_ptr<Game::GameplayMatchData> matchData = std::make_shared<Game::GameplayMatchData>();
    Ref<Game::GamePlayerHUDView> player;
    Ref<Game::GamePlayerHUDView> enemy;
};

// One row of the label table: the possession time in seconds and the mm:ss text expected for it.
struct TimerCase {
    std::string name;
    float secondsLeft;
    std::string label;
};

class TimerLabelTest : public PanelTest, public ::testing::WithParamInterface<TimerCase> {};

// The time is set before Start(), and the label is read without running a frame, so this covers
// the text drawn by the initialization itself.
TEST_P(TimerLabelTest, TheLabelShowsTheNearestWholeSecondHalvesToTheEvenOne) {
    stateData->PossessionTimer = GetParam().secondsLeft;
    Start();
    EXPECT_EQ(Timer().timerLabel->GetText(), GetParam().label);
}

// The two halves separate rounding to even from plain rounding up: 65.5 goes to 66 and shows
// 01:06, while 64.5 goes to 64 and shows 01:04. Times below zero are held at 00:00.
INSTANTIATE_TEST_SUITE_P(Times, TimerLabelTest,
                         ::testing::Values(TimerCase{"65.5 up", 65.5F, "01:06"}, TimerCase{"64.5 down", 64.5F, "01:04"},
                                           TimerCase{"a minute", 60.0F, "01:00"}, TimerCase{"under a half", 0.4F, "00:00"},
                                           TimerCase{"negative", -3.0F, "00:00"}),
                         TestSupport::NameField());

// A length of zero would make the share 0 / 0, so the expected fill there is a plain 0. With a
// length the share is 15 / 60 = 0.25.
TEST_F(PanelTest, TheFillIsTheShareOfThePossessionLeftAndEmptyBeforeAPossessionHasALength) {
    stateData->PossessionLength = 0.0F;
    stateData->PossessionTimer = 0.0F;
    Start();
    EXPECT_FLOAT_EQ(Timer().timerFill->FillAmount(), 0.0F);
    stateData->PossessionLength = 60.0F;
    stateData->PossessionTimer = 15.0F;
    Timer().UpdateTimer(true);
    EXPECT_FLOAT_EQ(Timer().timerFill->FillAmount(), 0.25F);
}

// Follows one possession from 7 s to its end. The tick is tied to the shown second and not to the
// frame, so many frames of 0.1 s give one tick for each new number.
TEST_F(PanelTest, TheLastFiveSecondsTickOncePerSecondTurnRedAndPulseTheBlend) {
    stateData->PossessionTimer = 7.0F;
    Start();
    // As the HUD does: both panels start the possession, which leaves only the thrower's timer running.
    player->OnPossessionStarted();
    // Called on the opponent's panel as well, since a second running timer would play ticks of its
    // own and spoil the count.
    enemy->OnPossessionStarted();
    EXPECT_EQ(audio->ticks, 0);
    while (stateData->PossessionTimer > 5.6F) Tick(0.1F);
    // The loop stops near 5.6 s, which still rounds to 6, so neither the red colour nor the blend
    // may have begun.
    EXPECT_EQ(Timer().timerLabel->Color(), Timer().normalTextColor);
    EXPECT_FALSE(Blend().GetGameObject().ActiveSelf());

    Tick(0.2F);  // 5.4 s shows 5
    EXPECT_EQ(audio->ticks, 1);
    EXPECT_EQ(Timer().timerLabel->Color(), Timer().timesUpTimerColor);
    EXPECT_EQ(Timer().timerFill->Color(), Timer().timesUpTimerColor);
    EXPECT_TRUE(Blend().GetGameObject().ActiveSelf());
    // The blend covers the screen, so its overlay must not take raycasts or it would block input
    // to what lies beneath.
    EXPECT_FALSE(Blend().overlay->RaycastTarget());

    stateData->PossessionTimer = 5.0F;
    Engine::PlayerLoop::RunFrames(1);
    // The pulse follows the fraction of the second: fully opaque on the whole second at 5.0 s and
    // fully clear half way at 4.5 s.
    EXPECT_NEAR(Blend().overlay->Color().a, 1.0F, 1e-4F);
    stateData->PossessionTimer = 4.5F;
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_NEAR(Blend().overlay->Color().a, 0.0F, 1e-4F);

    while (stateData->PossessionTimer > 0.05F) Tick(0.1F);
    // 5, 4, 3, 2, 1 and 0.
    EXPECT_EQ(audio->ticks, 6);

    // Ending the possession has to hide the blend, which would otherwise stay over the screen
    // after the time is up.
    player->OnPossessionEnded();
    EXPECT_FALSE(Blend().GetGameObject().ActiveSelf());
}

// Start() has already drawn 4 as the label, so the first frame changes the colour but not the
// number. The tick count therefore stays at 0 although 4 lies within the last five seconds.
TEST_F(PanelTest, APossessionStartingInTheLastSecondsIsRedOnItsFirstFrameWithoutATickForTheRedraw) {
    stateData->PossessionTimer = 4.0F;
    Start();
    player->OnPossessionStarted();
    EXPECT_EQ(Timer().timerLabel->Color(), Timer().normalTextColor);
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_EQ(Timer().timerLabel->Color(), Timer().timesUpTimerColor);
    EXPECT_EQ(audio->ticks, 0);
}

// The thrower is set before both panels are told of the possession, since each compares its own
// side with it to choose its look.
TEST_F(PanelTest, TheThrowersPanelIsFullSizeAndTheOtherShrunkAndFaded) {
    Start();
    stateData->WhoThrowsNow = PlayerType::Opponent;
    player->OnPossessionStarted();
    enemy->OnPossessionStarted();
    // At 60 frames a second, 65 frames are slightly more than one second, enough for scale and
    // fade to reach their end values.
    Engine::PlayerLoop::RunFrames(65);
    EXPECT_NEAR(Scale(*player), 0.81F, 1e-4F);
    EXPECT_NEAR(player->canvasGroup->Alpha(), 0.5F, 1e-4F);
    EXPECT_FALSE(player->timer->GetGameObject().ActiveSelf());
    EXPECT_NEAR(Scale(*enemy), 1.0F, 1e-4F);
    EXPECT_NEAR(enemy->canvasGroup->Alpha(), 1.0F, 1e-4F);
    EXPECT_TRUE(enemy->timer->GetGameObject().ActiveSelf());
}

// Compares an ordinary ball with one that can focus. The second shrinks the panel as for a side
// that is not throwing, but fades it to 0.75 instead of 0.5 and keeps the timer.
TEST_F(PanelTest, AFocusingBallLeavesThePlayersPanelWithItsTimerOnly) {
    Start();
    auto ballsConfig = std::make_shared<Game::GameplayBallsConfig>();
    Game::BallParameters accuracy;
    accuracy.type = Game::BowlingBallType::ACCURACY;
    accuracy.canFocus = true;
    Game::BallParameters heavy;
    // The order matters: index 0 is the ball that cannot focus and index 1 the one that can,
    // matching the ChooseBall calls below.
    ballsConfig->ballParametersList = {heavy, accuracy};
    player->ballsConfig = ballsConfig;
    player->OnPossessionStarted();
    Engine::PlayerLoop::RunFrames(65);

    balls->ChooseBall(0, true, true);
    Engine::PlayerLoop::RunFrames(65);
    EXPECT_NEAR(player->canvasGroup->Alpha(), 1.0F, 1e-4F);
    balls->ChooseBall(1, true, true);
    Engine::PlayerLoop::RunFrames(65);
    EXPECT_NEAR(Scale(*player), 0.81F, 1e-4F);
    EXPECT_NEAR(player->canvasGroup->Alpha(), 0.75F, 1e-4F);
    EXPECT_TRUE(player->timer->GetGameObject().ActiveSelf());
    EXPECT_FALSE(player->pinsLayout->GetGameObject().ActiveSelf());
}

// With rich text off, the tags in the opponent's name appear as typed instead of making it bold,
// so a name cannot style the label.
TEST_F(PanelTest, NamesArePlainTextAndAvatarsWithoutAPictureShowTheDefault) {
    Start();
    EXPECT_EQ(player->nameLabel->GetText(), "Ana");
    EXPECT_EQ(enemy->nameLabel->GetText(), "<b>Rival</b>");
    EXPECT_FALSE(enemy->nameLabel->SupportRichText());
    EXPECT_EQ(enemy->avatar->Sprite().name, Game::GamePlayerHUDView::DefaultAvatarSprite);
}

TEST_F(PanelTest, ASoloMatchHidesTheOpponentsPanelFromTheStart) {
    // Set before Start(), because the opponent's panel must be hidden by the initialization and no
    // frame is run afterwards.
    matchData->IsSolo = true;
    Start();
    EXPECT_TRUE(player->GetGameObject().ActiveSelf());
    EXPECT_FALSE(enemy->GetGameObject().ActiveSelf());
    // Calls for the opponent's side act on the hidden panel.
    enemy->RefreshFullScoreLabel(12);
    EXPECT_EQ(enemy->scoreLabel->GetText(), "12");
}

// The end scales differ: a shown diagram settles at 0.87 and a shown board at 1.0. An object is
// deactivated when its scale-out has ended, hence the 65 frames before each check.
TEST_F(PanelTest, BoardsAndDiagramsScaleInAndOutOverASecond) {
    Start();
    // The start hides the diagram the same way: it scales out over a second, then goes.
    Engine::PlayerLoop::RunFrames(65);
    EXPECT_FALSE(player->pinsLayout->GetGameObject().ActiveSelf());
    player->SetPinsLayoutActive(true);
    player->SetScoreBoardActive(false);
    Engine::PlayerLoop::RunFrames(65);
    EXPECT_NEAR(player->pinsLayout->GetGameObject().GetTransform().LocalScale().x, 0.87F, 1e-4F);
    EXPECT_FALSE(player->scoreBoard->GetGameObject().ActiveSelf());
    player->SetScoreBoardActive(true);
    Engine::PlayerLoop::RunFrames(65);
    EXPECT_NEAR(player->scoreBoard->GetGameObject().GetTransform().LocalScale().x, 1.0F, 1e-4F);
}

// The strike leaves its word in the first tile's sum. With the tutorial flag on, recalculating
// with 30 must not overwrite that word.
TEST_F(PanelTest, TheTutorialKeepsTheBoardsSums) {
    Start();
    player->AddScore(10, 10, 0, 0, Game::ThrowResult::STRIKE);
    tutorialData->IsTutorial = true;
    player->RecalculateBoard(1, 30);
    EXPECT_EQ(player->scoreBoard->destTiles[0]->scoreSum->GetText(), "STRIKE");
}

// The pin diagram of the player's panel over layouts made for the test.
class PinsDiagramTest : public PanelTest {
protected:
    // Builds a layout with one pin per position, in the same order, so the indexes used in a test
    // are those of the diagram's pins. The default specialIndex of -1 matches no pin.
    static Game::PinsLayout Layout(const std::vector<glm::vec3>& positions, int specialIndex = -1) {
        Game::PinsLayout layout;
        layout.scale = glm::vec3(0.5F);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            Game::PinsInfo pin;
            pin.position = positions[i];
            pin.specialPin = static_cast<int>(i) == specialIndex;
            layout.pins.push_back(pin);
        }
        return layout;
    }
    Game::GamePinsLayoutView& Diagram() { return *player->pinsLayout; }
    // Reads a pin's place as the lower anchor of its rectangle, a fraction of the diagram from 0
    // to 1. The checked access throws for a pin that does not exist.
    glm::vec2 Anchor(std::size_t pin) {
        return Diagram().pins.at(pin)->GetGameObject().GetComponent<Engine::UI::RectTransform>()->AnchorMin();
    }
};

// Positions are mapped from their smallest to their largest value on x and z. Here x runs from -1
// to 1 and z from 10 to 12, so the pin at x 0, z 12 lands at (0.5, 1).
TEST_F(PinsDiagramTest, PinsArePlacedByTheirSpreadAcrossAndDownTheLane) {
    Start();
    Diagram().PositionPins(Layout({{-1.0F, 0.0F, 10.0F}, {1.0F, 0.0F, 10.0F}, {0.0F, 0.0F, 12.0F}}, 2));
    Diagram().ResetPins();
    ASSERT_EQ(Diagram().pins.size(), 3U);
    EXPECT_EQ(Anchor(0), glm::vec2(0.0F, 0.0F));
    EXPECT_EQ(Anchor(1), glm::vec2(1.0F, 0.0F));
    EXPECT_EQ(Anchor(2), glm::vec2(0.5F, 1.0F));
    EXPECT_EQ(Diagram().pins[0]->GetGameObject().GetTransform().LocalScale(), glm::vec3(0.5F));
    EXPECT_EQ(Diagram().pins[0]->Sprite(), Diagram().playerSprite);
    EXPECT_EQ(Diagram().pins[2]->Sprite(), Diagram().specialSprite);
}

// When all pins share a coordinate the range is zero and cannot be divided by; 0.5 is used for
// that axis. A single pin has no spread on either axis and sits in the middle.
TEST_F(PinsDiagramTest, ALayoutWithoutSpreadOnAnAxisCentresItsPinsOnThatAxis) {
    Start();
    Diagram().PositionPins(Layout({{-1.0F, 0.0F, 10.0F}, {1.0F, 0.0F, 10.0F}}));
    EXPECT_EQ(Anchor(0), glm::vec2(0.0F, 0.5F));
    EXPECT_EQ(Anchor(1), glm::vec2(1.0F, 0.5F));
    Diagram().PositionPins(Layout({{0.0F, 0.0F, 10.0F}}));
    EXPECT_EQ(Anchor(0), glm::vec2(0.5F, 0.5F));
}

// The indexes count from 0, so of {1, 2, 7} only 1 exists in this rack of two. ResetPins gives the
// pins their plain sprites before any is marked.
TEST_F(PinsDiagramTest, ScoredPinsShowTheirMarkAndIndexesPastTheRackAreIgnored) {
    Start();
    Diagram().PositionPins(Layout({{-1.0F, 0.0F, 10.0F}, {1.0F, 0.0F, 10.0F}}));
    Diagram().ResetPins();
    player->ScorePins({1, 2, 7});
    EXPECT_EQ(Diagram().pins[0]->Sprite(), Diagram().playerSprite);
    EXPECT_EQ(Diagram().pins[1]->Sprite(), Diagram().scoredSprite);
    player->ResetPinsLayout();
    EXPECT_EQ(Diagram().pins[1]->Sprite(), Diagram().playerSprite);
    // The opponent's diagram draws every pin alike.
    enemy->pinsLayout->PositionPins(Layout({{0.0F, 0.0F, 10.0F}}, 0));
    enemy->pinsLayout->ResetPins();
    EXPECT_EQ(enemy->pinsLayout->pins[0]->Sprite(), enemy->pinsLayout->enemySprite);
}

// The HUD part started with the match: every call reaches the panel of the side it names.
class HudRoutingTest : public PinsDiagramTest {
protected:
    // Starts the panels through the window instead of Start(). The rules are registered before
    // StartGame is given the container, and tests later change the same rules object.
    void SetUp() override {
        PinsDiagramTest::SetUp();
        rules->RoundRulesDataList.resize(3);
        container->Register(rules, Context());
        window->StartGame(*container, Context());
    }

    Game::GameHudView& Hud() { return *window->view.hudView; }
    // Reads the text of one throw in one round's tile. Round and attempt count from 0, so (0, 1)
    // is the second throw of the first round.
    static std::string Cell(const Game::GamePlayerHUDView& panel, int round, int attempt) {
        return panel.scoreBoard->destTiles[static_cast<std::size_t>(round)]->roundScore[static_cast<std::size_t>(attempt)]->GetText();
    }
    static bool DiagramShown(const Game::GamePlayerHUDView& panel) { return panel.pinsLayout->GetGameObject().ActiveSelf(); }

    std::shared_ptr<Game::GameplayRoundRulesConfigData> rules = std::make_shared<Game::GameplayRoundRulesConfigData>();
};

// Checks each call on both panels: the named side changes and the other stays as it was.
TEST_F(HudRoutingTest, EachCallReachesThePanelOfTheSideNamed) {
    ASSERT_EQ(Hud().Panel(PlayerType::Player), player);
    ASSERT_EQ(Hud().Panel(PlayerType::Opponent), enemy);

    Hud().RefreshFullScoreLabel(PlayerType::Opponent, 12);
    EXPECT_EQ(enemy->scoreLabel->GetText(), "12");
    EXPECT_NE(player->scoreLabel->GetText(), "12");

    // The opponent's second throw of its first round.
    stateData->EnemyRoundsData.resize(1);
    // These two indexes count from 1, whereas AddPoints takes the round from 0; both mean the
    // first round here.
    stateData->CurrentOpponentRoundIndex = 1;
    stateData->CurrentOpponentTurnIndex = 2;
    stateData->AddPoints(PlayerType::Opponent, 0, 4, Game::ThrowResult::JUST_HIT, 10.0F);
    stateData->AddPoints(PlayerType::Opponent, 0, 3, Game::ThrowResult::JUST_HIT, 10.0F);
    stateData->lastThrowResult = Game::ThrowResult::JUST_HIT;
    enemy->pinsLayout->PositionPins(Layout({{-1.0F, 0.0F, 10.0F}, {1.0F, 0.0F, 10.0F}}));
    Hud().ScorePins(PlayerType::Opponent, *stateData, 3, {1});
    EXPECT_EQ(Cell(*enemy, 0, 1), "3");
    EXPECT_EQ(Cell(*player, 0, 1), "");
    EXPECT_EQ(enemy->pinsLayout->pins[1]->Sprite(), enemy->pinsLayout->scoredSprite);

    // Without a game-modes catalogue the boards start with the final tile alone.
    Hud().AdjustBoardNumber(PlayerType::Opponent, 3, false);
    EXPECT_EQ(enemy->scoreBoard->destTiles.size(), 3U);
    EXPECT_EQ(player->scoreBoard->destTiles.size(), 1U);
}

// Showing one side's diagram also hides the other's, so a single call per possession is enough.
// Passing false hides both, whichever side is named.
TEST_F(HudRoutingTest, OnlyTheThrowersPanelShowsItsPinDiagram) {
    Hud().SetPinsLayoutActive(PlayerType::Opponent, true);
    Engine::PlayerLoop::RunFrames(70);
    EXPECT_TRUE(DiagramShown(*enemy));
    EXPECT_FALSE(DiagramShown(*player));
    // A tie-break round shows no diagram at all.
    Hud().SetPinsLayoutActive(PlayerType::Player, false);
    Engine::PlayerLoop::RunFrames(70);
    EXPECT_FALSE(DiagramShown(*enemy));
    EXPECT_FALSE(DiagramShown(*player));
}

// Both boards first get three tiles. The swap to the single final tile needs both the tie-breaker
// rule and the round's first move, and it affects both boards though one side is named.
TEST_F(HudRoutingTest, TheFirstPossessionOfATieBreakGivesBothBoardsTheTieBreakTile) {
    rules->RoundRulesDataList.resize(4);
    rules->CurrentRoundBaseConfigData.IsTieBreaker = true;
    for (const auto side : {PlayerType::Player, PlayerType::Opponent}) Hud().AdjustBoardNumber(side, 3, false);
    stateData->FirstMoveOfFirstPlayerInRound = false;
    window->OnPossessionStarted(PlayerType::Player, false);
    EXPECT_EQ(player->scoreBoard->destTiles.size(), 3U) << "not at the round's first move";

    stateData->FirstMoveOfFirstPlayerInRound = true;
    window->OnPossessionStarted(PlayerType::Player, false);
    for (const auto& panel : {player, enemy}) {
        ASSERT_EQ(panel->scoreBoard->destTiles.size(), 1U);
        EXPECT_EQ(panel->scoreBoard->destTiles[0], panel->scoreBoard->finalTile);
    }
}

}  // namespace
}  // namespace PanelTests
