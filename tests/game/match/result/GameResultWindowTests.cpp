/*
 * Plays the end of a match on the shipped result window and checks what labels, crowns, prize rows
 * and buttons show at chosen moments of the animated show. A test first puts rounds, trophies and
 * server terms into the shared match records, then shows the window, lets frames run and reads the
 * view. The trophy changes are worked out when the window opens, so the data has to be in place
 * before that. Tests that show the window again hide it and let it settle in between. The last
 * test checks the shipped texts without opening a window.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/match/hud/GameDisplayEmoticonView.h"
#include "game/match/hud/GameEmotesView.h"
#include "game/match/result/GameResultSummaryView.h"
#include "game/match/result/PlayerSummaryView.h"
#include "game/match/result/PrizesContainerView.h"
#include "game/match/result/ResultWindowTestSupport.h"
#include "game/match/systems/GameDisplayEmoteOrMessageSystem.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/services/emotes/EmotesService.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

namespace ResultWindowTests {
namespace {

using Game::GameResultSummaryRoundRow;
using Game::GameResultSummaryView;
using Game::GameResultWindowView;
using Game::PlayerType;
using Row = GameResultSummaryView::Row;

const std::string Trophy = "\u00A0<sprite=2>";

class GameResultWindowTest : public ResultWindowTest {
protected:
    // Wraps the row in a pointer that owns nothing: the aliasing constructor gets an empty owner,
    // so the row stays the view's and the result must not be kept beyond it. An absent row gives
    // null, while the tests dereference the result at once.
    std::shared_ptr<GameResultSummaryRoundRow> RowOf(Row row) {
        const auto found = View().gameResultSummaryView->RowAt(row);
        return found ? std::shared_ptr<GameResultSummaryRoundRow>(std::shared_ptr<void>(), found.Get()) : nullptr;
    }
    static std::string TextOf(const Engine::Ref<Engine::UI::Text>& label) { return label ? label->GetText() : "?"; }
    static bool Highlighted(const Engine::Ref<Engine::UI::Text>& label) {
        return label && label->Color() == GameResultSummaryRoundRow::HighlightColor;
    }
    static bool MedalShown(const Engine::Ref<Engine::UI::Image>& medal) { return medal && medal->GetGameObject().ActiveSelf(); }

    // What a prize row offers: the coins ("" when none), the pass tokens ("" when none).
    struct Prizes {
        std::string coins;
        std::string tokens;
        bool operator==(const Prizes&) const = default;
    };
    // Texts are read only from prizes active in the whole hierarchy. A hidden container therefore
    // gives two empty strings, the same as a shown row that pays nothing.
    static Prizes PrizesOf(const Game::PrizesContainerView& row) {
        Prizes prizes;
        if (Shown(row.currencyPrizeView.Get())) prizes.coins = row.currencyPrizeView->valueLabel->GetText();
        if (Shown(row.progressRoadPrizeView.Get()) && row.progressRoadPrizeView->prizeNode->ActiveSelf())
            prizes.tokens = row.progressRoadPrizeView->valueLabel->GetText();
        return prizes;
    }
    Prizes PlayerPrizes() { return PrizesOf(*View().playerPrizesContainer); }
    Prizes OpponentPrizes() { return PrizesOf(*View().opponentPrizesContainer); }

    static bool Crowned(const Game::PlayerSummaryView& panel) { return Shown(panel.crownTransform.Get()); }
    static std::string Trophies(const Game::PlayerSummaryView& panel) { return panel.scoreLabel->GetText(); }

    Engine::UI::RectTransform& PlayerRect() { return dynamic_cast<Engine::UI::RectTransform&>(PlayerPanel().GetTransform()); }

    // Recording starts while the fixture is built, after the bus of the base class, and runs
    // through the whole test. Counts add up over several shows, so a second show of the window
    // raises the size from 1 to 2.
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameTimeForEmoteEvent>>> emoteOccasions =
        bus.Record<Game::GameTimeForEmoteEvent>();
    std::shared_ptr<const std::vector<std::shared_ptr<Game::EndGameRequestEvent>>> endRequests =
        bus.Record<Game::EndGameRequestEvent>();
};

// A ranked win at 50 to 30 with the fixture's terms: 120 + 30 gives the player 150 trophies, 80 -
// 25 leaves the opponent 55. One group of checks runs right after opening, the other once the show
// has ended.
TEST_F(GameResultWindowTest, AWinCrownsThePlayerCountsBothSidesTrophiesAndPaysCoinsAndTokens) {
    Score(50, 30);
    Frames(3);
    const float opened = Engine::Time::ScaledTime();
    Show();
    EXPECT_FLOAT_EQ(state->ResultWindowTime, opened);
    EXPECT_TRUE(View().playerWin);
    EXPECT_FALSE(View().opponentWin);
    EXPECT_EQ(View().playerDiffPoints, 30);
    EXPECT_EQ(View().opponentDiffPoints, -25);
    EXPECT_FALSE(Shown(View().playerPrizesContainer.Get())) << "the prizes come with their step";
    EXPECT_FALSE(Shown(View().gameResultSummaryView.Get()));

    Seconds(8.0F);
    EXPECT_TRUE(Crowned(PlayerPanel()));
    EXPECT_TRUE(Shown(PlayerPanel().winnerLabel.Get()));
    EXPECT_FALSE(Crowned(OpponentPanel()));
    EXPECT_FLOAT_EQ(PlayerPanel().crownTransform->AnchoredPosition().y, PlayerPanel().cachedInitialCrownHeight);
    EXPECT_EQ(Trophies(PlayerPanel()), "150" + Trophy);
    EXPECT_EQ(Trophies(OpponentPanel()), "55" + Trophy);
    EXPECT_EQ(PlayerPrizes(), (Prizes{"99", "5"}));
    // The loser's entry of the coins is 0, and a zero shows no coin prize at all instead of a "0".
    // Tokens are not offered on this row either.
    EXPECT_EQ(OpponentPrizes(), (Prizes{}));
    EXPECT_FALSE(Shown(View().drawLabel.Get()));

    const auto regular = RowOf(Row::RegularRounds);
    EXPECT_TRUE(Shown(View().gameResultSummaryView.Get()));
    EXPECT_FLOAT_EQ(View().gameResultSummaryView->canvasGroup->Alpha(), 1.0F);
    EXPECT_EQ(TextOf(regular->playerRoundScore), "50");
    EXPECT_EQ(TextOf(regular->opponentRoundScore), "30");
    EXPECT_TRUE(Highlighted(regular->playerRoundScore));
    EXPECT_FALSE(Highlighted(regular->opponentRoundScore));
    EXPECT_EQ(regular->playerPrizeImage->Sprite(), View().gameResultSummaryView->medalSprites[0]);
    EXPECT_EQ(regular->opponentPrizeImage->Sprite(), View().gameResultSummaryView->medalSprites[3]);
    EXPECT_FALSE(RowOf(Row::TieBreakRound)->IsShown());
    EXPECT_FALSE(RowOf(Row::ThrowTimes)->IsShown());

    ASSERT_EQ(emoteOccasions->size(), 1U) << "the opponent may react at the end";
    EXPECT_TRUE(emoteOccasions->front()->IsOnResult);
    EXPECT_EQ(emoteOccasions->front()->OpponentContextType, Game::EmoteOrMessageContextType::Negative);
}

// A loss cannot take more than the player holds: 10 - 25 would be -15, so the change is cut to -10
// and the total ends at 0. The opponent's gain is not cut with it: 80 + 30 gives 110.
TEST_F(GameResultWindowTest, ALoserAtTenTrophiesLosingTwentyFiveIsShownLosingTen) {
    state->playerData->userData->Trophies = 10;
    Score(20, 40);
    Show();
    EXPECT_EQ(View().playerDiffPoints, -10);
    EXPECT_EQ(View().opponentDiffPoints, 30);
    // The crown's drop, then the change pops up beside the trophies.
    Seconds(2.1F);
    EXPECT_EQ(PlayerPanel().addedTrophiesLabel->GetText(), "-10" + Trophy);
    Seconds(6.0F);
    EXPECT_EQ(Trophies(PlayerPanel()), "0" + Trophy);
    EXPECT_EQ(PlayerPanel().addedTrophiesLabel->GetText(), "0");
    EXPECT_EQ(Trophies(OpponentPanel()), "110" + Trophy);
    EXPECT_TRUE(Crowned(OpponentPanel()));
    // The winner's coins show on its row; the loser's tokens still go to the player.
    EXPECT_EQ(OpponentPrizes(), (Prizes{"99", ""}));
    // Prizes are read by place: the second entry of the coins {99, 0} and of the tokens {5, 2}
    // belongs to the loser, here the player.
    EXPECT_EQ(PlayerPrizes(), (Prizes{"", "2"}));
    EXPECT_EQ(emoteOccasions->back()->OpponentContextType, Game::EmoteOrMessageContextType::Positive);
}

// The regular rounds are level at 40 each in all cases, so the crown depends on the tie-break
// alone. It goes to the faster thrower when WhoThrewFirstRuleWhenDraw is set; otherwise the draw
// sign appears.
TEST_F(GameResultWindowTest, DrawsShowTheSignOrCrownTheFasterThrowerAsTheRulesSay) {
    struct Case {
        const char* name;
        bool tieBreak;
        bool byThrowTime;
        float playerTime;
        float opponentTime;
        bool playerCrowned;
        bool opponentCrowned;
        std::vector<std::string> times;  // row 2: player's, opponent's; empty when hidden
        Prizes playerPrizes;
        std::string playerTrophies;
    };
    // The faster throw is displayed 0.05 s below its input, the slower one as it is: 3.2 reads
    // "3.15s" against "4.10s", and 2.5 reads "2.45s" against "6.00s". Trophies start from 120:
    // unchanged in a draw, 150 after a win, 95 after a loss.
    const Case cases[] = {
        {"a draw", false, false, 5.0F, 5.0F, false, false, {}, {}, "120"},
        {"a level tie-break without the rule", true, false, 3.2F, 4.1F, false, false, {}, {}, "120"},
        {"a tie-break the player threw faster", true, true, 3.2F, 4.1F, true, false, {"3.15s", "4.10s"}, {"99", "5"}, "150"},
        {"a tie-break the opponent threw faster", true, true, 6.0F, 2.5F, false, true, {"6.00s", "2.45s"}, {"", "2"}, "95"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Score appends rounds, so those of the case before have to go first; otherwise the second
        // case would start with two regular rounds a side.
        state->PlayerRoundsData.clear();
        state->EnemyRoundsData.clear();
        rules->CurrentRoundBaseConfigData.IsTieBreaker = false;
        rules->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw = c.byThrowTime;
        Score(40, 40);
        // Comes after Score, because the tie-break's index is taken from the number of stored
        // rounds: with one regular round before it, it becomes 1.
        if (c.tieBreak) LevelTieBreak(9, c.playerTime, c.opponentTime, c.byThrowTime);
        ShowAndPlay();

        const bool draw = !c.playerCrowned && !c.opponentCrowned;
        EXPECT_EQ(Crowned(PlayerPanel()), c.playerCrowned);
        EXPECT_EQ(Crowned(OpponentPanel()), c.opponentCrowned);
        EXPECT_EQ(Shown(View().drawLabel.Get()), draw);
        if (draw) {
            EXPECT_FLOAT_EQ(View().drawLabel->GetTransform().LocalScale().x, 1.0F);
        }
        EXPECT_EQ(PlayerPrizes(), c.playerPrizes);
        EXPECT_EQ(Trophies(PlayerPanel()), c.playerTrophies + Trophy);

        const auto regular = RowOf(Row::RegularRounds);
        // A level score highlights both sides and awards no medals, even when the tie-break then
        // decides the match.
        EXPECT_TRUE(Highlighted(regular->playerRoundScore) && Highlighted(regular->opponentRoundScore));
        EXPECT_FALSE(MedalShown(regular->playerPrizeImage) || MedalShown(regular->opponentPrizeImage));
        const auto tieBreak = RowOf(Row::TieBreakRound);
        EXPECT_EQ(tieBreak->IsShown(), c.tieBreak);
        EXPECT_EQ(View().gameResultSummaryView->rowsLine->ActiveSelf(), c.tieBreak);
        if (c.tieBreak) {
            EXPECT_EQ(TextOf(tieBreak->playerRoundScore), "9");
        }
        const auto times = RowOf(Row::ThrowTimes);
        ASSERT_EQ(times->IsShown(), !c.times.empty());
        if (!c.times.empty()) {
            EXPECT_EQ(TextOf(times->playerRoundScore), c.times[0]);
            EXPECT_EQ(TextOf(times->opponentRoundScore), c.times[1]);
            EXPECT_EQ(Highlighted(times->playerRoundScore), c.playerCrowned);
            EXPECT_EQ(Highlighted(times->opponentRoundScore), c.opponentCrowned);
        }
        window->Hide();
        Settle();
    }
}

// The fixture's terms would give the winner +30 and 99 coins. In a local match they are not
// applied, so the trophies stay at 120 and 80 although the second player is crowned.
TEST_F(GameResultWindowTest, ALocalMatchChangesNoTrophiesAndPaysTheSecondPlayerNothing) {
    state->gameMode = Game::GameModeNames::LocalPVP;
    match->localCoOp = true;
    Score(20, 40);
    ShowAndPlay();
    EXPECT_TRUE(Crowned(OpponentPanel()));
    EXPECT_EQ(View().playerDiffPoints, 0);
    EXPECT_EQ(View().opponentDiffPoints, 0);
    EXPECT_EQ(Trophies(PlayerPanel()), "120" + Trophy);
    EXPECT_EQ(Trophies(OpponentPanel()), "80" + Trophy);
    EXPECT_EQ(OpponentPrizes(), (Prizes{}));
    EXPECT_EQ(PlayerPrizes(), (Prizes{}));
    EXPECT_TRUE(SpinnerShown()) << "a local match reports its result too";
}

// A solo match has no opponent, no trophies and no report to wait for. The second half shows a
// ranked match on the same window, to prove that the layout changed for the solo one is put back.
TEST_F(GameResultWindowTest, ASkillshotShowsThePlayerAloneCentredWithItsPointsAndContinuesAtOnce) {
    const glm::vec2 ranked = PlayerRect().AnchoredPosition();
    state->gameMode = Game::GameModeNames::Skillshot;
    match->IsSolo = true;
    Round(PlayerType::Player, 77);
    Show();
    EXPECT_TRUE(ContinueShown());
    EXPECT_FALSE(SpinnerShown());
    Seconds(8.0F);
    EXPECT_FLOAT_EQ(PlayerRect().AnchorMin().x, 0.5F);
    EXPECT_FLOAT_EQ(PlayerRect().AnchorMax().x, 0.5F);
    EXPECT_FLOAT_EQ(PlayerRect().AnchoredPosition().x, 0.0F);
    EXPECT_FALSE(Shown(&OpponentPanel()));
    EXPECT_EQ(PlayerPanel().scoredPointsLabel->GetText(), "77");
    EXPECT_FALSE(Shown(PlayerPanel().trophyIcon.Get()));
    EXPECT_EQ(PlayerPrizes(), (Prizes{}));
    EXPECT_FALSE(Shown(RowOf(Row::RegularRounds)->opponentRoundScore.Get()));

    // The next match lays the window out again.
    window->Hide();
    Settle();
    state->gameMode = Game::GameModeNames::Standard;
    match->IsSolo = false;
    // The player's round of 77 is still stored, so one round for the opponent is enough for a
    // match of two sides.
    Round(PlayerType::Opponent, 10);
    Show();
    EXPECT_FLOAT_EQ(PlayerRect().AnchorMin().x, 0.0F);
    EXPECT_FLOAT_EQ(PlayerRect().AnchoredPosition().x, ranked.x);
    EXPECT_TRUE(Shown(&OpponentPanel()));
    EXPECT_TRUE(Shown(PlayerPanel().trophyIcon.Get()));
    EXPECT_FALSE(ContinueShown());
}

// Covers the two ways to shorten the show: a tap raises the sequence's time scale, a hide runs the
// remainder at once. In both, the occasion for the opponent's reaction still goes out, once for
// each show.
TEST_F(GameResultWindowTest, ATapRunsTheShowSevenAndAHalfTimesFasterAndAHideCompletesIt) {
    Score(50, 30);
    Show();
    Seconds(1.5F);
    ASSERT_TRUE(View().animSequence.IsActive());
    Engine::Input::PressPointer({20.0F, 20.0F});
    Frames(1);
    Engine::Input::ReleasePointer({20.0F, 20.0F});
    EXPECT_FLOAT_EQ(View().animSequence.TimeScale(), View().animationSpeedUpFactor);
    EXPECT_FLOAT_EQ(View().animationSpeedUpFactor, 7.5F);
    // More than three seconds of the show were left: at 7.5 times they pass in under half a second.
    Seconds(0.5F);
    // Eight frames of 1/16 s at 7.5 times cover 3.75 s of the show, so the sequence must be over.
    EXPECT_FALSE(View().animSequence.IsActive());
    EXPECT_EQ(Trophies(PlayerPanel()), "150" + Trophy);
    EXPECT_EQ(emoteOccasions->size(), 1U);

    window->Hide();
    Settle();
    Show();
    Seconds(1.0F);
    ASSERT_TRUE(View().animSequence.IsActive());
    // Hiding in mid-show completes the sequence before the view is reset. Dropping it instead
    // would lose the emote occasion that is counted below.
    window->Hide();
    Frames(1);
    EXPECT_EQ(emoteOccasions->size(), 2U) << "the rest of the show ran at once";
    EXPECT_FALSE(View().animSequence.IsActive());
    EXPECT_FALSE(Crowned(PlayerPanel()));
    EXPECT_EQ(Trophies(PlayerPanel()), "0" + Trophy);
    EXPECT_FALSE(Shown(View().playerPrizesContainer.Get()));
    EXPECT_EQ(View().stateData, nullptr) << "the window lets the match go";
}

TEST_F(GameResultWindowTest, PassTokensAreOfferedOnlyWhenThePlayerHoldsAsManyAndMayUseThePass) {
    Score(50, 30);
    // A win would give 20 tokens while the player holds 10, so the token offer is left out
    // although the coins are paid.
    matchmaking->venues[0].tokensPerPlace = {20, 2};
    ShowAndPlay();
    EXPECT_EQ(PlayerPrizes(), (Prizes{"99", ""}));
    window->Hide();
    Settle();

    // Back to 5 tokens, which the 10 held do cover, so the empty match history is all that can
    // hide the offer.
    matchmaking->venues[0].tokensPerPlace = {5, 2};
    userSaveData->MatchesInArena->Update({});
    userSaveData->RefreshPlayedMatchesInTotal(false);
    ShowAndPlay();
    EXPECT_EQ(PlayerPrizes(), (Prizes{"99", ""})) << "a new player does not see the pass yet";
}

// The wait ends on the first user data to arrive. Five seconds stay below the ten second limit, so
// the button seen after SendUserData cannot come from the timeout.
TEST_F(GameResultWindowTest, ContinueWaitsForThePlayersDataAndThenEndsTheMatchOnce) {
    Score(50, 30);
    Show();
    EXPECT_TRUE(SpinnerShown());
    EXPECT_FALSE(ContinueShown());
    Seconds(5.0F);
    EXPECT_FALSE(ContinueShown());
    backend->SendUserData();
    EXPECT_TRUE(ContinueShown());
    EXPECT_FALSE(SpinnerShown());
    EXPECT_EQ(backend->UserDataEntryReceived().Count(), 0U) << "the first answer ends the wait";

    Click(window->GetGameObject(), "ContinueButton");
    Click(window->GetGameObject(), "ContinueButton");
    EXPECT_EQ(endRequests->size(), 1U);
    EXPECT_TRUE(window->IsHiding() || window->IsHidden());
}

// The two other ways out of the wait. A successful report changes nothing by itself, since the
// data that follows ends the wait; a failed one, or ten seconds of silence, shows the button and
// logs a warning.
TEST_F(GameResultWindowTest, AFailedReportOrTenSecondsWithoutDataShowContinue) {
    Score(50, 30);
    TestSupport::LogCapture log;
    Show();
    bus.bus.Fire(std::make_shared<Game::GameResultReportedEvent>(true, ""));
    EXPECT_FALSE(ContinueShown()) << "a success brings its data";
    bus.bus.Fire(std::make_shared<Game::GameResultReportedEvent>(false, "no connection"));
    EXPECT_TRUE(ContinueShown());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "GameResultWindow: the match report failed (no connection); continue is shown."), 1);
    window->Hide();
    Settle();

    Show();
    // 9.8 s round to 157 frames, about 9.81 s; the 5 frames that follow bring the wait to 10.125
    // s, just past the limit.
    Seconds(9.8F);
    EXPECT_FALSE(ContinueShown());
    Seconds(0.3F);
    EXPECT_TRUE(ContinueShown());
    EXPECT_FALSE(SpinnerShown());
    EXPECT_EQ(log.Count(Engine::LogType::Warning, GameResultWindowView::NoDataInTimeMessage), 1);
    Seconds(11.0F);
    EXPECT_EQ(log.Count(Engine::LogType::Warning, GameResultWindowView::NoDataInTimeMessage), 1);
}

TEST_F(GameResultWindowTest, AWindowHiddenWhileWaitingListensNoMore) {
    Score(50, 30);
    TestSupport::LogCapture log;
    Show();
    EXPECT_EQ(backend->UserDataEntryReceived().Count(), 1U);
    window->Hide();
    Settle();
    EXPECT_EQ(backend->UserDataEntryReceived().Count(), 0U);
    // After the hide, three triggers come one after another: data, a failed report, and eleven
    // seconds for the ten second limit. None of them may bring up the button or log a line.
    backend->SendUserData();
    bus.bus.Fire(std::make_shared<Game::GameResultReportedEvent>(false, "late"));
    Seconds(11.0F);
    EXPECT_FALSE(ContinueShown());
    EXPECT_EQ(log.Count("GameResultWindow:"), 0);
}

TEST_F(GameResultWindowTest, MatchesWithoutAReportContinueAtOnce) {
    for (const auto mode : {Game::GameModeNames::Practice, Game::GameModeNames::FriendlyBattle, Game::GameModeNames::Tutorial}) {
        SCOPED_TRACE(static_cast<int>(mode));
        state->gameMode = mode;
        // Rounds pile up over the loop, as nothing clears them. The checks look at the button, the
        // spinner and the listener, none of which depend on the points.
        Score(50, 30);
        Show();
        EXPECT_TRUE(ContinueShown());
        EXPECT_FALSE(SpinnerShown());
        EXPECT_EQ(backend->UserDataEntryReceived().Count(), 0U);
        window->Hide();
        Settle();
    }
}

// The player loses 20 to 40 in each case and so needs the second entry of each list. An entry that
// is not there counts as zero: no change of trophies, no prize.
TEST_F(GameResultWindowTest, MissingServerTermsPayNothingAndChangeNoTrophies) {
    struct Case {
        const char* name;
        bool noMatchData;
        std::vector<int> trophies;
        std::vector<std::int64_t> coins;
        std::vector<std::int32_t> tokens;
    };
    const Case cases[] = {
        {"empty lists", false, {}, {}, {}},
        {"lists one short", false, {30}, {}, {5}},
        {"no match data", true, {}, {}, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state->PlayerRoundsData.clear();
        state->EnemyRoundsData.clear();
        Score(20, 40);
        match->matchData = c.noMatchData ? nullptr : std::make_shared<Halvoran::GameBackend::MatchData>();
        if (match->matchData) {
            match->matchData->trophies = c.trophies;
            match->matchData->softCurrency = c.coins;
        }
        // The tokens come from the venue, not from the match data, so they are set even when that
        // is null.
        matchmaking->venues[0].tokensPerPlace = c.tokens;
        ShowAndPlay();
        EXPECT_EQ(View().playerDiffPoints, 0);
        // With the list {30} the winner's entry exists and the loser's does not: the opponent
        // gains 30 while the player stays at 120.
        EXPECT_EQ(View().opponentDiffPoints, c.trophies.empty() ? 0 : 30);
        EXPECT_EQ(Trophies(PlayerPanel()), "120" + Trophy);
        EXPECT_EQ(OpponentPrizes(), (Prizes{}));
        EXPECT_EQ(PlayerPrizes(), (Prizes{})) << "the loser's entry of the tokens is missing";
        window->Hide();
        Settle();
    }
}

TEST_F(GameResultWindowTest, NamesFromTheBackendAreShownAsPlainText) {
    state->opponentData->userData->name = "<color=red><b>Bot</b></color>";
    Score(50, 30);
    Show();
    EXPECT_EQ(OpponentPanel().nameLabel->GetText(), "<color=red><b>Bot</b></color>");
    EXPECT_FALSE(OpponentPanel().nameLabel->SupportRichText());
    EXPECT_FALSE(PlayerPanel().nameLabel->SupportRichText());
    EXPECT_TRUE(PlayerPanel().scoreLabel->SupportRichText()) << "the trophy sign is markup";
}

TEST_F(GameResultWindowTest, ItemsSentOnTheResultScreenShowOnItsEmotes) {
    auto configs = std::make_shared<Game::EmotesConfigProviderService>(
        Game::EmotesConfigProviderService::Environment{.config = ShippedConfig()});
    configs->Initialize();
    auto emotes = std::make_shared<Game::EmotesService>(
        Game::EmotesService::Environment{.dataService = nullptr, .configProvider = configs, .projectBus = {}});
    // The emotes service is neither initialized nor given a data service here, so its owned and
    // equipped items and the mute flag are set by hand, with item 0 in both lists.
    emotes->ownedEmotesIDs = std::make_shared<Halvoran::SmartProperty<Game::EmotesService::Ids>>(Game::EmotesService::Ids{0});
    emotes->equippedEmotesIDs = std::make_shared<Halvoran::SmartProperty<Game::EmotesService::Ids>>(Game::EmotesService::Ids{0});
    emotes->emoteMute = std::make_shared<Halvoran::SmartProperty<bool>>(false);
    container.Register(configs);
    container.Register(emotes);
    container.Register(std::shared_ptr<Halvoran::UI::IUIService>(Core::UI()));
    Score(50, 30);
    ShowAndPlay();
    EXPECT_TRUE(View().emotesView->IsResultWindow);

    Game::GameDisplayEmoteOrMessageSystem display(&bus.bus, &container, Context());
    display.Initialize();
    auto item = std::make_shared<Game::GameSendMessageOrEmoteEvent>();
    item->Id = 0;
    item->IsMessage = true;
    item->IsSentByPlayer = true;
    item->IsSentOnResult = true;
    bus.bus.Fire(item);
    ASSERT_TRUE(Core::UI()->GetWindow<Game::GameResultWindow>());
    Frames(2);
    EXPECT_FLOAT_EQ(View().emotesView->canvasGroup->Alpha(), 1.0F);
    // The show itself has already recorded an occasion, so the request for a reply is measured as
    // a difference.
    const auto before = emoteOccasions->size();
    display.Execute();
    EXPECT_EQ(emoteOccasions->size(), before + 1) << "the opponent is asked for a reply";
    Frames(2);
    EXPECT_TRUE(View().emotesView->playerDisplayEmoticon->IsShowing());
}

// Works on the shipped texts alone: it collects the localization keys used in the window's
// template and counts each one in the configuration.
TEST(ShippedResultWindowTest, EveryTextOfTheWindowIsTranslatedInEveryLanguage) {
    const auto config = ShippedConfigText();
    const auto window = DialogTests::ShippedWindowTemplate("GameResultWindow");
    // An empty template would yield no keys and let the loop at the end pass without checking a
    // single one.
    ASSERT_FALSE(window.empty());
    std::set<std::string> keys;
    const std::regex key("\"localizedStringKey\": \"([^\"]+)\"");
    for (auto it = std::sregex_iterator(window.begin(), window.end(), key); it != std::sregex_iterator(); ++it)
        keys.insert((*it)[1]);
    EXPECT_TRUE(keys.contains("resultWinner"));
    EXPECT_TRUE(keys.contains("draw"));
    // Counts matches that do not overlap: the search resumes at the last match plus the length of
    // the text. The text must not be empty, or the search would stay in place.
    const auto occurrences = [&config](const std::string& text) {
        int count = 0;
        for (auto at = config.find(text); at != std::string::npos; at = config.find(text, at + text.size())) ++count;
        return count;
    };
    const int languages = occurrences("\"okText\":");
    ASSERT_EQ(languages, 4);
    // The quotes and the colon make it match a whole key, so "draw" does not also count a longer
    // key that begins with it. A count below four means a language lacks the text.
    for (const auto& k : keys) EXPECT_EQ(occurrences("\"" + k + "\":"), languages) << k;
}

}  // namespace
}  // namespace ResultWindowTests
