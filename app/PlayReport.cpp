/*
 * Turns a match's events, records and result window into one-line report texts, and reads the
 * balances those texts compare. Only ResultWatch carries state from call to call: Observe has to
 * see the window's early frames before Lines is asked, because a panel's trophy change cannot be
 * read there once it has counted down. Label texts go through Plain, and crowns, points, trophies
 * and prizes are listed only while they are shown, so the lines follow the screen and not what the
 * view objects happen to hold.
 */
#include "app/PlayReport.h"

#include <regex>
#include <string_view>

#include "backend/battlepass/IBattlePassService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "base/text/Format.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/framework/injection/IDIContainer.h"
#include "game/match/result/GameResultWindow.h"
#include "game/match/result/PlayerSummaryView.h"
#include "game/match/result/PrizesContainerView.h"

namespace App::PlayReport {

namespace {

using Halvoran::Text::FormatWith;

// Asks for activity in the hierarchy, so a part under a hidden parent counts as hidden too. An
// empty reference is simply not shown, which lets callers pass parts that a view may not have.
template <typename Component>
bool Shown(const ::Engine::Ref<Component>& component) {
    return component && component->GetGameObject().ActiveInHierarchy();
}

// A missing label and a blank one both give an empty text, so callers need only one test.
template <typename Label>
std::string TextOf(const ::Engine::Ref<Label>& label) {
    return label ? Plain(label->GetText()) : std::string();
}

std::string SideName(const Game::GameplayPlayerData& side) {
    return side.userData && !side.userData->name.empty() ? side.userData->name : std::string("(no name)");
}

// One side's panel and prizes: "the player Guest: the crown, 30 trophies (+30), prizes 50 coins".
std::string Panel(std::string_view who, const Game::PlayerSummaryView& panel, const Game::PrizesContainerView* prizes,
                  const std::string& change) {
    const std::string name = TextOf(panel.nameLabel);
    std::string line = std::string(who) + " " + (name.empty() ? "(no name)" : name) + ": " +
                       (Shown(panel.crownTransform) ? "the crown" : "no crown");
    // A label that is shown but blank once its markup is gone is left out; otherwise the line
    // would read " points" with no number.
    if (Shown(panel.scoredPointsLabel) && !TextOf(panel.scoredPointsLabel).empty())
        line += ", " + TextOf(panel.scoredPointsLabel) + " points";
    // The score counts as trophies only while the trophy icon stands beside it.
    if (Shown(panel.scoreLabel) && Shown(panel.trophyIcon)) line += ", " + TextOf(panel.scoreLabel) + " trophies";
    if (!change.empty()) line += " (" + change + ")";
    std::vector<std::string> won;
    // The container may be null; the list then stays empty and the line ends in "no prizes".
    if (prizes && Shown(prizes->currencyPrizeView))
        won.push_back(TextOf(prizes->currencyPrizeView->valueLabel) + " coins");
    // The pass prize has a node of its own inside its view, and both must be active before its
    // value is reported.
    if (prizes && Shown(prizes->progressRoadPrizeView) && prizes->progressRoadPrizeView->prizeNode &&
        prizes->progressRoadPrizeView->prizeNode->ActiveInHierarchy())
        won.push_back(TextOf(prizes->progressRoadPrizeView->valueLabel) + " pass tokens");
    if (won.empty()) return line + ", no prizes";
    line += ", prizes " + won.front();
    // With 50 coins and 5 tokens won the line ends in "prizes 50 coins and 5 pass tokens".
    for (std::size_t index = 1; index < won.size(); ++index) line += " and " + won[index];
    return line;
}

// The change a panel shows as it comes up, before it counts down into the trophies.
void KeepChange(const ::Engine::Ref<Game::PlayerSummaryView>& panel, std::string& change) {
    // The first text that is not blank is kept. If the label reads "+30" and "+12" some frames
    // later, the change stays "+30"; a label still blank leaves it empty, so the next frame tries
    // again.
    if (change.empty() && panel && Shown(panel) && Shown(panel->addedTrophiesTransform))
        change = TextOf(panel->addedTrophiesLabel);
}

}  // namespace

std::string Plain(const std::string& text) {
    static const std::regex markup("<[^>]*>");
    std::string plain = std::regex_replace(text, markup, "");
    // The no-break space is two bytes in UTF-8, hence the length of 2. This runs before the
    // trimming below, so that a no-break space at the end is trimmed as well.
    for (std::size_t at = plain.find("\u00A0"); at != std::string::npos; at = plain.find("\u00A0", at))
        plain.replace(at, 2, " ");
    while (!plain.empty() && plain.back() == ' ') plain.pop_back();
    return plain;
}

Standing StandingNow(Dalvo::IDIContainer& container) {
    Standing standing;
    // A service the container does not give leaves its field at 0, which reads the same as a real
    // balance of 0.
    if (const auto matchmaking = container.GetReference<Halvoran::GameBackend::IMatchmakingService>())
        standing.trophies = matchmaking->TotalTrophies();
    if (const auto currency = container.GetReference<Halvoran::GameBackend::ICurrencyService>())
        standing.coins = currency->SoftCurrency();
    if (const auto battlePass = container.GetReference<Halvoran::GameBackend::IBattlePassService>())
        standing.tokens = battlePass->BattlePassUserData().tokens;
    return standing;
}

std::string Search(const Game::MatchmakingStartEvent& search) {
    std::string line = FormatWith("Play: the search for an opponent on venue {0}", search.VenueId);
    if (search.IsFirstMatch) line += ", the first match";
    if (search.PlayByAds) line += ", played by ads";
    return line;
}

std::vector<std::string> Sides(const Game::GameplayPlayersStartData& start, bool localCoOp) {
    // The records of both sides must be set, as they are dereferenced below without a test; only
    // their userData may be missing, which counts as 0 trophies.
    const auto trophies = [](const Game::GameplayPlayerData& side) { return side.userData ? side.userData->Trophies : 0; };
    const auto& player = *start.playerData;
    const auto& opponent = *start.opponentData;
    // The local flag is tested first, so a second player on the device is named as such whatever
    // isAI says.
    const std::string kind = localCoOp ? "the second player on this device"
                             : opponent.isAI ? "played by the computer"
                                             : "a player online";
    return {FormatWith("Play: the player {0}, {1} trophies", SideName(player), trophies(player)),
            FormatWith("Play: the opponent {0}, {1} trophies, {2}", SideName(opponent), trophies(opponent), kind)};
}

std::string Pot(const Game::ProjectSessionData& session) {
    return FormatWith("Play: the pot: an entry fee of {0} coins a side, {1} coins to the winner", session.EntryFee,
                      session.CoinsReward);
}

std::string Answer(bool taken, const std::string& error, const Standing& before, const Standing& after) {
    const std::string standing =
        FormatWith("trophies {0} before the match, {1} after; coins {2} before, {3} after; pass tokens {4} before, {5} "
                   "after",
                   before.trophies, after.trophies, before.coins, after.coins, before.tokens, after.tokens);
    // The error is used only for a refusal; the standing goes into both answers, so a balance that
    // changed or stayed the same can be seen either way.
    return taken ? "Play: the title took the report: " + standing
                 : "Play: the title refused the report (" + error + "): " + standing;
}

// The kept changes are never cleared, so each result window needs a watch of its own.
void ResultWatch::Observe(const Game::GameResultWindow& window) {
    KeepChange(window.view.playerSummaryView, playerChange_);
    KeepChange(window.view.opponentSummaryView, opponentChange_);
}

std::vector<std::string> ResultWatch::Lines(const Game::GameResultWindow& window) const {
    const auto& view = window.view;
    std::vector<std::string> lines;
    // A draw does not end the list: panels that are shown still add their lines after it, and with
    // nothing shown the list is empty.
    if (view.drawLabel && Shown(view.drawLabel)) lines.emplace_back("Result window: a draw");
    if (view.playerSummaryView && Shown(view.playerSummaryView))
        lines.push_back("Result window: " + Panel("the player", *view.playerSummaryView,
                                                  view.playerPrizesContainer.Get(), playerChange_));
    if (view.opponentSummaryView && Shown(view.opponentSummaryView))
        lines.push_back("Result window: " + Panel("the opponent", *view.opponentSummaryView,
                                                  view.opponentPrizesContainer.Get(), opponentChange_));
    return lines;
}

}  // namespace App::PlayReport
