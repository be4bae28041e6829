/*
 * Fills the round table of the result window from the match state and builds its fade-in.
 * Initialize fetches the injected data and then runs SetScores, which goes through the regular,
 * tie-break and throw-time rows in turn, picks the medals and hands the numbers to each row to
 * format and colour. Rows and medal sprites are found by enum index in template lists, and an
 * index past the end yields an empty value instead of a failed access. Clear drops the match data,
 * after which SetScores changes nothing.
 */
#include "game/match/result/GameResultSummaryView.h"

#include <string>

#include "base/text/Format.h"
#include "game/data/match/PlayerType.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/matchstate/GameplayRoundRulesConfigData.h"
#include "game/data/matchstate/GameplayStateData.h"
#include "game/framework/injection/DIInject.h"
#include "game/framework/injection/IDIContainer.h"

namespace Game {

namespace Tweening = ::Engine::Tweening;
using ::Engine::UI::SpriteReference;

namespace {

void ShowScore(const ::Engine::Ref<::Engine::UI::Text>& label, const std::string& text, bool highlighted) {
    if (!label) return;
    label->SetText(text);
    // Both colours are written explicitly, so a row that is filled again loses the highlight of
    // its previous fill.
    label->SetColor(highlighted ? GameResultSummaryRoundRow::HighlightColor : GameResultSummaryRoundRow::PlainColor);
}

void ShowMedal(const ::Engine::Ref<::Engine::UI::Image>& image, const SpriteReference& medal, bool shown) {
    if (!image) return;
    image->SetSprite(medal);
    // Set on every fill, so a medal left from earlier disappears when the new scores are level.
    image->GetGameObject().SetActive(shown);
}

std::string ScoreText(int score) {
    // NoScore is the largest int, so 0 remains a real score and prints as "0".
    return score == GameResultSummaryRoundRow::NoScore ? GameResultSummaryRoundRow::NoScoreText : std::to_string(score);
}

// Two decimals: 1.5 becomes "1.50s".
std::string TimeText(float seconds) { return Halvoran::Text::FormatWith("{0:F2}s", seconds); }

// A side that never reached the round has no points there.
int RoundPoints(const GameplayStateData& state, PlayerType side, int round) {
    const auto& rounds = state.Rounds(side);
    // With three rounds stored, indexes 0 to 2 are summed and index 3 gives 0. The two sides are
    // checked separately, as one may have a round the other lacks.
    if (round < 0 || static_cast<std::size_t>(round) >= rounds.size()) return 0;
    return state.GetPointsSumFromRound(side, round);
}

}  // namespace

void GameResultSummaryRoundRow::SetShown(bool shown) {
    if (panel) panel->SetActive(shown);
}

// A row without a panel counts as hidden, even right after SetShown(true).
bool GameResultSummaryRoundRow::IsShown() const { return panel && panel->ActiveSelf(); }

void GameResultSummaryRoundRow::SetScore(int playerScore, int opponentScore, const SpriteReference& playerMedal,
                                         const SpriteReference& opponentMedal) {
    // This may undo the SetShown(true) made by the caller, so a caller must show the row before
    // setting its scores, not after.
    if (playerScore == NoScore && opponentScore == NoScore) {
        SetShown(false);
        return;
    }
    // Both comparisons include equality: 30 against 30 highlights both scores and, because they do
    // not differ, shows no medal; 40 against 30 highlights the first and shows both medals.
    ShowScore(playerRoundScore, ScoreText(playerScore), playerScore >= opponentScore);
    ShowScore(opponentRoundScore, ScoreText(opponentScore), opponentScore >= playerScore);
    const bool differ = playerScore != opponentScore;
    ShowMedal(playerPrizeImage, playerMedal, differ);
    ShowMedal(opponentPrizeImage, opponentMedal, differ);
}

void GameResultSummaryRoundRow::SetTimeScore(float playerThrowTime, float opponentThrowTime,
                                             const SpriteReference& playerMedal, const SpriteReference& opponentMedal) {
    // The comparison is strict, so equal times go to the opponent. Times 1.20 and 1.50 show as
    // "1.15s" highlighted and "1.50s" plain; 1.30 on both sides shows "1.30s" plain for the player
    // and "1.25s" highlighted for the opponent.
    const bool playerFaster = playerThrowTime < opponentThrowTime;
    ShowScore(playerRoundScore, TimeText(playerFaster ? playerThrowTime - FasterTimeBonus : playerThrowTime),
              playerFaster);
    ShowScore(opponentRoundScore, TimeText(playerFaster ? opponentThrowTime : opponentThrowTime - FasterTimeBonus),
              !playerFaster);
    ShowMedal(playerPrizeImage, playerMedal, true);
    ShowMedal(opponentPrizeImage, opponentMedal, true);
}

void GameResultSummaryRoundRow::SetOpponentShown(bool shown) {
    if (opponentRoundScore) opponentRoundScore->GetGameObject().SetActive(shown);
    // Showing the column again does not bring the medal back: whether it appears depends on the
    // scores, which SetScore and SetTimeScore decide.
    if (!shown && opponentPrizeImage) opponentPrizeImage->GetGameObject().SetActive(false);
}

void GameResultSummaryView::HalvoranDescribeFields(Halvoran::Reflection::FieldListBuilder<GameResultSummaryView>& fields) {
    HALVORAN_FIELD(canvasGroup);
    HALVORAN_FIELD(summaryScoreTables);
    HALVORAN_FIELD(medalSprites);
    HALVORAN_FIELD(rowsLine);
    // The three match data fields carry the injection mark and are non-public to reflection,
    // unlike the template fields above.
    HALVORAN_FIELD(stateData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(roundRulesConfigData).NonPublic().Mark<Dalvo::DIInject>();
    HALVORAN_FIELD(gameMatchData).NonPublic().Mark<Dalvo::DIInject>();
}

void GameResultSummaryView::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext) {
    // Must come before SetScores, which reads the fetched fields and returns at once without
    // stateData.
    diContainer.Fetch(*this, diContext, true);
    SetScores();
}

::Engine::Ref<GameResultSummaryRoundRow> GameResultSummaryView::RowAt(Row row) const {
    const auto index = static_cast<std::size_t>(row);
    return index < summaryScoreTables.size() ? summaryScoreTables[index] : ::Engine::Ref<GameResultSummaryRoundRow>{};
}

const SpriteReference& GameResultSummaryView::MedalSprite(Medal medal) const {
    // The result is a reference, so the fallback needs static storage; a local object would be
    // gone when the caller used it.
    static const SpriteReference none;
    const auto index = static_cast<std::size_t>(medal);
    return index < medalSprites.size() ? medalSprites[index] : none;
}

void GameResultSummaryView::SetScores() {
    if (!stateData) return;
    const auto& state = *stateData;
    const bool solo = gameMatchData && gameMatchData->IsSolo;
    const bool tieBreak = roundRulesConfigData && roundRulesConfigData->CurrentRoundBaseConfigData.IsTieBreaker;
    // Shows the row first because SetScore may hide it again. On level scores both sides are given
    // their "ahead" medal, which stays invisible since SetScore shows medals for differing scores
    // only.
    const auto scoreRow = [this](GameResultSummaryRoundRow& row, int player, int opponent) {
        row.SetShown(true);
        row.SetOpponentShown(true);
        row.SetScore(player, opponent, MedalSprite(player >= opponent ? PlayerAhead : PlayerBehind),
                     MedalSprite(opponent >= player ? OpponentAhead : OpponentBehind));
    };

    if (rowsLine) rowsLine->SetActive(false);
    if (const auto regular = RowAt(RegularRounds)) {
        scoreRow(*regular, state.GetPointsSum(PlayerType::Player, false), state.GetPointsSum(PlayerType::Opponent, false));
        // Comes after the scores, because SetScore can switch the opponent's medal back on.
        if (solo) regular->SetOpponentShown(false);
    }

    if (const auto tieBreakRow = RowAt(TieBreakRound)) {
        // Hidden first, together with the line above, so that a table used for an earlier
        // tie-break does not keep them.
        tieBreakRow->SetShown(false);
        if (tieBreak) {
            if (rowsLine) rowsLine->SetActive(true);
            scoreRow(*tieBreakRow, RoundPoints(state, PlayerType::Player, state.CurrentRoundIndex),
                     RoundPoints(state, PlayerType::Opponent, state.CurrentRoundIndex));
        }
    }

    if (const auto timesRow = RowAt(ThrowTimes)) {
        const bool byTime = roundRulesConfigData && roundRulesConfigData->CurrentRoundScoringConfigData.WhoThrewFirstRuleWhenDraw;
        // Three conditions have to hold: the current round is a tie-breaker, its rules let throw
        // time settle a draw, and the state is a draw.
        timesRow->SetShown(tieBreak && byTime && state.IsDraw());
        if (timesRow->IsShown()) {
            const float player = state.GetLastPlayerThrowTime(PlayerType::Player);
            const float opponent = state.GetLastPlayerThrowTime(PlayerType::Opponent);
            // Uses the same strict comparison as SetTimeScore, so that medal and highlight agree
            // on equal times.
            const bool playerFaster = player < opponent;
            timesRow->SetOpponentShown(true);
            timesRow->SetTimeScore(player, opponent, MedalSprite(playerFaster ? PlayerAhead : PlayerBehind),
                                   MedalSprite(playerFaster ? OpponentBehind : OpponentAhead));
        }
    }
}

void GameResultSummaryView::SetShown(bool shown) { GetGameObject().SetActive(shown); }

bool GameResultSummaryView::IsShown() const { return GetGameObject().ActiveSelf(); }

Tweening::Tween GameResultSummaryView::AnimateShow(float duration) {
    // The callbacks hold their own references and not the view, and test them on each run, since
    // the tween runs after this method has returned.
    const auto group = canvasGroup;
    const auto table = ::Engine::Ref<::Engine::GameObject>::From(&GetGameObject());
    auto fade = Tweening::To<float>([] { return 0.0F; },
                                    [group](float alpha) {
                                        if (group) group->SetAlpha(alpha);
                                    },
                                    1.0F, duration);
    fade.SetTarget(table);
    auto sequence = Tweening::NewSequence();
    // Runs when the sequence starts, not when it is built: the table stays hidden until its turn,
    // then appears at alpha 0 so that it does not flash before the fade.
    sequence.AppendCallback([table, group] {
        if (table) table->SetActive(true);
        if (group) group->SetAlpha(0.0F);
    });
    sequence.Append(fade);
    return sequence;
}

void GameResultSummaryView::Clear() {
    stateData.reset();
    roundRulesConfigData.reset();
    gameMatchData.reset();
}

}  // namespace Game
