/*
 * Checks what the match HUD writes on its score board and in its large result text. The board
 * tests call the board view directly and read the labels of its tiles back. The result text tests
 * start the score view on a container with a recording sound service, show a result, and then step
 * frames by hand until the view's callback sets a flag. Both groups build on the HUD fixture that
 * loads the window, so its SetUp has to run before theirs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/AudioService.h"
#include "game/data/gameplay/GameplayGradientsConfig.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/GamePlayerHUDView.h"
#include "game/match/hud/GameScoreBoardView.h"
#include "game/match/hud/GameScoreTile.h"
#include "game/match/hud/GameScoreView.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Time.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace BoardTests {
namespace {

using Engine::Ref;
using Game::ThrowResult;

// Records the sounds asked for; plays nothing.
class RecordingAudio final : public Halvoran::Audio::AudioService {
public:
    // Derives from the real service and replaces Play alone; other calls still reach AudioService,
    // which is built here from an empty argument.
    RecordingAudio() : AudioService({}) {}
    SoundSourcePtr Play(const std::string& key, Halvoran::Audio::SoundPlayOptions) override {
        played.push_back(key);
        return nullptr;
    }
    std::vector<std::string> played;
};

// The shipped match HUD with the player's panel's board sized for a match of three rounds.
class BoardTest : public HudTests::HudTest {
protected:
    // The window holds more than one player panel, so the wanted one is picked by its object name.
    // If none matches, board stays empty and the ASSERT keeps the test body from running on it.
    void SetUp() override {
        HudTest::SetUp();
        for (const auto& panel : window->GetGameObject().GetComponentsInChildren<Game::GamePlayerHUDView>(true))
            if (panel->GetGameObject().Name() == "PlayerHud") board = panel->scoreBoard;
        ASSERT_TRUE(board);
        board->AdjustBoardNumber(3, false);
    }

    // Counts from 0 in the tiles now in use, so with three rounds index 2 is the final tile. An
    // index past them throws instead of reading a wrong tile.
    const Game::GameScoreTile& Tile(std::size_t index) const { return *board->destTiles.at(index); }
    static std::string Cell(const Game::GameScoreTile& tile, std::size_t cell) {
        return tile.roundScore.at(cell)->GetText();
    }
    static std::string Sum(const Game::GameScoreTile& tile) { return tile.scoreSum->GetText(); }

    Ref<Game::GameScoreBoardView> board;
};

// One AddScore call and what it should leave on the tile. attempt counts from 0, points belong to
// this throw and allPoints to the round so far: the ordinary hit has 3 of 7, so its cell reads "3"
// and its sum "7".
struct CellCase {
    std::string name;
    ThrowResult result;
    int attempt;
    int points;
    int allPoints;
    std::string cell;
    std::string sum;
};

class AddScoreTest : public BoardTest, public ::testing::WithParamInterface<CellCase> {};

// The ball image marks a tile without a throw, so it has to be gone after the first score,
// whatever the result was.
TEST_P(AddScoreTest, WritesTheThrowsCellAndTheRoundsSum) {
    const auto& param = GetParam();
    board->AddScore(param.allPoints, param.points, param.attempt, 0, param.result);
    const auto& tile = Tile(0);
    EXPECT_EQ(Cell(tile, static_cast<std::size_t>(param.attempt)), param.cell);
    EXPECT_EQ(Sum(tile), param.sum);
    EXPECT_FALSE(tile.ballImage->GetGameObject().ActiveSelf());
}

// The mark in the cell depends on the attempt as well as on the result. A spare or a miss on
// attempt 0 is written as its number, while the same results on attempt 1 give "/" and "-". A
// split keeps the number in its cell and puts the word in the sum.
INSTANTIATE_TEST_SUITE_P(
    Results, AddScoreTest,
    ::testing::Values(CellCase{"first throw strike", ThrowResult::STRIKE, 0, 10, 10, "X", "STRIKE"},
                      CellCase{"second throw spare", ThrowResult::SPARE, 1, 4, 10, "/", "SPARE"},
                      CellCase{"first throw spare reads as points", ThrowResult::SPARE, 0, 6, 6, "6", "6"},
                      CellCase{"first throw miss reads as points", ThrowResult::MISS, 0, 0, 0, "0", "0"},
                      CellCase{"first throw miss with time points", ThrowResult::MISS, 0, 2, 2, "2", "2"},
                      CellCase{"second throw miss", ThrowResult::MISS, 1, 0, 6, "-", "MISS"},
                      CellCase{"split keeps its points", ThrowResult::SPLIT, 0, 6, 6, "6", "SPLIT"},
                      CellCase{"foul", ThrowResult::FOUL, 1, 0, 3, "F", "FOUL"},
                      CellCase{"ordinary hit", ThrowResult::JUST_HIT, 1, 3, 7, "3", "7"}),
    TestSupport::NameField());

// The extra cell takes the plain number, so a strike there gives "10" and not "X", and the sum
// shows 27 instead of the word.
TEST_F(BoardTest, TheFourthThrowWritesCellThreeWhateverItsResult) {
    board->AddScore(27, 10, Game::GameScoreTile::ExtraCell, 2, ThrowResult::STRIKE);
    EXPECT_EQ(Cell(Tile(2), 3), "10");
    EXPECT_EQ(Sum(Tile(2)), "27");
}

// Round indexes outside the board are pulled to its nearest end: with three tiles, 5 becomes 2 and
// -1 becomes 0.
TEST_F(BoardTest, ARoundPastTheTilesWritesIntoTheFinalTileAndANegativeOneIntoTheFirst) {
    ASSERT_EQ(board->destTiles.size(), 3U);
    EXPECT_EQ(board->destTiles.back(), board->finalTile);
    board->AddScore(4, 4, 0, 5, ThrowResult::JUST_HIT);
    EXPECT_EQ(Cell(*board->finalTile, 0), "4");
    board->AddScore(2, 2, 0, -1, ThrowResult::JUST_HIT);
    EXPECT_EQ(Cell(Tile(0), 0), "2");
}

// The score of 5 is written first so that the later check for an empty cell proves that resizing
// cleared it. Two rounds use tiles[0] and the final tile. With the tie-break flag the count of 4
// adds no tiles, and one remains.
TEST_F(BoardTest, SizingShowsTheRoundsBeforeTheLastOrTheFinalTileAloneForATieBreak) {
    board->AddScore(5, 5, 0, 0, ThrowResult::JUST_HIT);
    board->AdjustBoardNumber(2, false);
    ASSERT_EQ(board->destTiles.size(), 2U);
    EXPECT_TRUE(board->tiles[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(board->tiles[1]->GetGameObject().ActiveSelf());
    // Sizing starts from blank tiles.
    EXPECT_EQ(Cell(Tile(0), 0), "");
    EXPECT_TRUE(Tile(0).ballImage->GetGameObject().ActiveSelf());

    board->AdjustBoardNumber(4, true);
    ASSERT_EQ(board->destTiles.size(), 1U);
    EXPECT_FALSE(board->tiles[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(board->finalTile->GetGameObject().ActiveSelf());
}

// RecalculateBoard counts rounds from 1 while AddScore counts from 0, so both calls here mean the
// first tile. Only the sum changes, from the word to 19; the cell keeps its "X".
TEST_F(BoardTest, RecalculatingARoundRewritesItsSumByRoundNumber) {
    board->AddScore(10, 10, 0, 0, ThrowResult::STRIKE);
    board->RecalculateBoard(1, 19);
    EXPECT_EQ(Sum(Tile(0)), "19");
    EXPECT_EQ(Cell(Tile(0), 0), "X");
}

// The result text of the shipped HUD, started on the match context with a recording sound
// service and a named gradient per result.
class ResultTextTest : public HudTests::HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        container->Register(std::shared_ptr<Halvoran::Audio::IAudioService>(audio), Context());
        window->view.Initialize();
        score = window->view.scoreView;
        ASSERT_TRUE(score);
        score->StartGame(*container, Context());
        auto gradients = std::make_shared<Game::GameplayGradientsConfig>();
        // The red part comes from the number of gradients already in the list, giving 0.0 for
        // strike, 0.1 for spare and up to 0.5 for correctHit. Since no two are equal, the tests
        // can tell by value which gradient was used.
        for (const char* name : {"strike", "spare", "split", "foul", "miss", "correctHit"}) {
            Game::CustomGradient gradient;
            gradient.Name = name;
            gradient.Gradient.colorKeys = {{Engine::Color(static_cast<float>(gradients->textGradients.size()) / 10.0F, 0.0F, 0.0F, 1.0F), 0.0F}};
            gradients->textGradients.push_back(gradient);
        }
        score->gradientsConfig = gradients;
    }

    // Reduces the label's entry to one comparable string. Untranslated text gets the prefix
    // "raw:", so a literal 7 cannot be mistaken for a key named "7". Without an entry the result
    // is empty.
    std::string Key() const {
        const auto& entry = score->scoreText->Text().localizedEntry;
        if (!entry) return {};
        return entry->isValueLocalizedStringKey ? entry->localizedStringKey : "raw:" + entry->rawString;
    }

    // Frames of unscaled time until the callback has run; -1 when it never runs within 3 s.
    int FramesUntil(const bool& done) {
        // The flag is looked at before a frame is run, so a callback that has already fired gives
        // 0. It comes in by reference because the callback changes the caller's variable while the
        // frames run.
        for (int frame = 0; frame < 180; ++frame) {
            if (done) return frame;
            Engine::PlayerLoop::RunFrames(1);
        }
        // Catches a callback that fires during the last of the 180 frames.
        return done ? 180 : -1;
    }

    // One strike in each of the first count rounds of the player.
    void Strikes(int count) {
        // Grows the list of rounds but does not shrink it, so repeated calls add to the strikes
        // already booked.
        if (stateData->PlayerRoundsData.size() < static_cast<std::size_t>(count))
            stateData->PlayerRoundsData.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) stateData->AddPoints(Game::PlayerType::Player, i, 10, ThrowResult::STRIKE, 1.0F);
    }

    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    Ref<Game::GameScoreView> score;
};

TEST_F(ResultTextTest, ANoneResultCallsBackAtOnceAndShowsNothing) {
    bool done = false;
    score->ShowScoreText(ThrowResult::None, 0, [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_FALSE(score->scoreText->GetGameObject().ActiveSelf());
}

struct StepListCase {
    std::string name;
    float seconds;
};

class StepListTest : public ResultTextTest, public ::testing::WithParamInterface<StepListCase> {};

// With the time scale at 0, a list that ran on scaled time would not finish and FramesUntil would
// return -1. The 1e-3 absorbs rounding: 1.6 s at 60 frames a second can come out a hair above 96,
// which ceil would turn into 97.
TEST_P(StepListTest, TheShippedListEndsAfterItsLengthEvenWhileTheGameIsFrozen) {
    Engine::Time::SetTimeScale(0.0F);
    bool done = false;
    score->resultAnimationsView.PlayAnimationSequence(GetParam().name, [&] { done = true; });
    const int frames = FramesUntil(done);
    const int expected = static_cast<int>(std::ceil(GetParam().seconds / HudTests::FrameTime - 1e-3));
    EXPECT_NEAR(frames, expected, 1);
}

// These lengths have to match the step lists in the shipped HUD. A list longer than 3 s would also
// need a higher frame limit in FramesUntil.
INSTANTIATE_TEST_SUITE_P(Shipped, StepListTest,
                         ::testing::Values(StepListCase{"strike", 1.6F}, StepListCase{"spare", 1.4F},
                                           StepListCase{"split", 1.3F}, StepListCase{"foul", 1.2F},
                                           StepListCase{"miss", 1.0F}, StepListCase{"correctHit", 0.9F},
                                           StepListCase{"finalRound", 1.5F}),
                         TestSupport::NameField());

// The miss list lasts 1.0 s, about 60 frames, so after 10 frames it is still running when the hit
// replaces it.
TEST_F(ResultTextTest, AStartedAnimationEndsTheRunningOneWithoutItsCallback) {
    bool first = false;
    bool second = false;
    score->ShowScoreText(ThrowResult::MISS, 0, [&] { first = true; });
    Engine::PlayerLoop::RunFrames(10);
    score->ShowScoreText(ThrowResult::JUST_HIT, 4, [&] { second = true; });
    EXPECT_GT(FramesUntil(second), 0);
    EXPECT_FALSE(first);
}

// The capture has to exist before ShowText, because the error is logged during that call. The
// callback still fires, so whoever waits for the text is not held up by a wrong name.
TEST_F(ResultTextTest, ANameWithoutAStepListCallsBackAtOnceWithAnErrorLine) {
    TestSupport::LogCapture log;
    bool done = false;
    score->ShowText("draw", 145.0F, "noSuchList", [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "noSuchList"), 1);
}

// Strikes(1) books into the first round both times, which makes a run of one and then of two.
// Strikes(4) adds four more, hence the 6.
TEST_F(ResultTextTest, StrikeKeysFollowTheThrowersRun) {
    const std::vector<std::string> keys = {"strike", "doubleText"};
    for (std::size_t run = 1; run <= keys.size(); ++run) {
        Strikes(1);
        score->ShowScoreText(ThrowResult::STRIKE, 10, {});
        EXPECT_EQ(score->resultsInRow, static_cast<int>(run));
        EXPECT_EQ(Key(), keys[run - 1]);
    }
    // Past five in a row there is no key of its own.
    Strikes(4);
    score->ShowScoreText(ThrowResult::STRIKE, 10, {});
    EXPECT_EQ(score->resultsInRow, 6);
    EXPECT_EQ(Key(), "");
}

struct TextCase {
    std::string name;
    ThrowResult result;
    std::string key;
};

class ResultKeyTest : public ResultTextTest, public ::testing::WithParamInterface<TextCase> {};

// Every case passes 7 points, but just the plain hit shows them. The gradients are compared by
// value, so the pointer is checked first.
TEST_P(ResultKeyTest, EachResultShowsItsTextAtTheLargestSizeInItsGradient) {
    score->ShowScoreText(GetParam().result, 7, {});
    EXPECT_TRUE(score->scoreText->GetGameObject().ActiveSelf());
    EXPECT_EQ(Key(), GetParam().key);
    EXPECT_EQ(score->scoreText->LabelComponent()->FontSize(), 198);
    ASSERT_TRUE(score->textGradient);
    EXPECT_EQ(*score->textGradient, *score->gradientsConfig->GetTextGradient(GetParam().result));
}

// The strike is left out because its key depends on the run of strikes before it.
INSTANTIATE_TEST_SUITE_P(Results, ResultKeyTest,
                         ::testing::Values(TextCase{"spare", ThrowResult::SPARE, "spare"},
                                           TextCase{"split", ThrowResult::SPLIT, "split"},
                                           TextCase{"foul", ThrowResult::FOUL, "foulTimeIsUp"},
                                           TextCase{"miss", ThrowResult::MISS, "miss"},
                                           TextCase{"hit shows its points untranslated", ThrowResult::JUST_HIT, "raw:7"}),
                         TestSupport::NameField());

// Text and animation come from the spare while the colour follows the real result. At 60 frames a
// second the spare's 1.4 s make 84 frames, well apart from the strike's 96 and the miss's 60.
TEST_F(ResultTextTest, TheSpareOnlyTutorialStepShowsASpareInTheRealResultsGradient) {
    TutorialStep("Pitcher", Game::GameScoreView::SpareOnlyTutorialStep);
    for (const auto result : {ThrowResult::STRIKE, ThrowResult::MISS}) {
        bool done = false;
        score->ShowScoreText(result, 0, [&] { done = true; });
        EXPECT_EQ(Key(), "spare");
        EXPECT_EQ(*score->textGradient, *score->gradientsConfig->GetTextGradient(result));
        // The spare's list plays: its length, not the strike's or the miss's.
        const int frames = FramesUntil(done);
        EXPECT_NEAR(frames, static_cast<int>(std::ceil(1.4 / HudTests::FrameTime - 1e-3)), 1);
    }
}

// The key comes back without "raw:", which shows that ShowText stores its text as a localization
// key, even when it is a finished sentence.
TEST_F(ResultTextTest, CustomTextsTakeTheHitsGradientAndTheGivenSize) {
    score->ShowText("Time bonus points: 3", 120.0F, "finalRound", {});
    EXPECT_EQ(Key(), "Time bonus points: 3");
    EXPECT_EQ(score->scoreText->LabelComponent()->FontSize(), 120);
    EXPECT_EQ(*score->textGradient, *score->gradientsConfig->GetTextGradient(ThrowResult::JUST_HIT));
}

// Nothing may sound during the call itself; the sound belongs to a step and is played while the
// frames run.
TEST_F(ResultTextTest, TheSoundsBoundOnTheStepsPlayAsTheListReachesThem) {
    bool done = false;
    score->ShowScoreText(ThrowResult::SPARE, 0, [&] { done = true; });
    EXPECT_TRUE(audio->played.empty());
    FramesUntil(done);
    EXPECT_EQ(audio->played, std::vector<std::string>{"spare_result"});
}

}  // namespace
}  // namespace BoardTests
