/*
 * Sends one request per step to the service its kind names and turns the answer into a line of
 * text. The callbacks shared by several kinds are built first, and the switch picks the service,
 * the call and the fitting callback. Each callback writes the text, then raises the answered flag,
 * and PrintAnswer receives both. Where local state is worth showing it is put into a prefix before
 * the request goes out, so the line shows the state from before the answer. A missing main service
 * ends the step through PrintMissing.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/BackendStepsRun.h"
#include "app/ReportText.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/leaderboards/ILeaderboardsService.h"
#include "backend/league/ILeagueService.h"
#include "backend/trophyroad/ITrophyRoadService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "backend/userdata/IUserDataService.h"
#include "base/text/Format.h"
#include "framework/Core.h"

// The backend steps of the trophy road, the battle pass, the league, the boards and the
// player's identity: each sends its request whatever the local copy says (the title judges), and
// prints the answer with what the local copy said beforehand where it has an opinion.

namespace App {

namespace {

using Halvoran::GameBackend::IBattlePassService;
using Halvoran::GameBackend::ICurrencyService;
using Halvoran::GameBackend::ILeaderboardsService;
using Halvoran::GameBackend::ILeagueService;
using Halvoran::GameBackend::IPlayerProfileService;
using Halvoran::GameBackend::ITrophyRoadService;
using Halvoran::GameBackend::IUserDataService;
using Halvoran::GameBackend::LeaderboardData;
using Halvoran::GameBackend::RankingUserData;
using Halvoran::GameBackend::RewardData;
using Halvoran::Text::FormatWith;
using Kind = BackendStep::Kind;

// An empty failure text gives a bare "refused", without empty brackets.
std::string Refused(const std::string& failureText) {
    return failureText.empty() ? std::string("refused") : FormatWith("refused ({0})", failureText);
}

std::string Rewards(const std::vector<RewardData>& rewards) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards)
        parts.push_back(FormatWith("{0} {1} x{2}", reward.rewardType, reward.name, reward.count));
    return parts.empty() ? std::string("no rewards") : JoinNames(parts);
}

// Positions count from zero while the printed rank counts from one: position 0 shows as "#1".
std::string Row(const RankingUserData& row) {
    return FormatWith("#{0} {1} ({2}) {3}", row.position + 1, row.name, row.id, row.statValue);
}

// Shows the size, the first row and the player's own row, not the whole page. The player's row is
// held apart from the list, so it can be present even when the player isn't among the listed rows.
std::string Page(const LeaderboardData& page) {
    std::string text = FormatWith("{0} rows", page.ranking.size());
    // The front of an empty vector must not be read, so an empty page goes from "0 rows" straight
    // to the player's part.
    if (!page.ranking.empty()) text += ", first " + Row(page.ranking.front());
    text += page.userRanking ? ", the player " + Row(*page.userRanking) : std::string(", the player has no row");
    return text;
}

}  // namespace

bool BackendStepsRun::RunProgressionStep(std::size_t index, const BackendStep& step,
                                         const BackendModulesState& before) {
    // Shared ownership lets a callback outlive this call: a late answer still finds the flag and
    // the text alive. For the same reason the request callbacks capture the pointers by value,
    // while the two helpers below may capture by reference, as they run only within this call.
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    const auto missing = [&](const char* module) { return PrintMissing(index, step, module, before); };
    // The prefix carries what the client knew before the request; kinds with nothing to add leave
    // it empty.
    const auto answer = [&](const std::string& prefix = {}) {
        return PrintAnswer(index, step, answered, text, before, prefix);
    };
    // A null list and an empty one read differently: "paid nothing" for the first, "paid no
    // rewards" for the second.
    const auto onRewards = [answered, text](bool success, const std::vector<RewardData>* rewards,
                                            const std::string& failure) {
        *text = success ? "paid " + (rewards ? Rewards(*rewards) : std::string("nothing")) : Refused(failure);
        *answered = true;
    };
    // The one string has two roles: the result on success, the reason on failure.
    const auto onText = [answered, text](bool success, const std::string& result) {
        *text = success ? FormatWith("done ({0})", result) : Refused(result);
        *answered = true;
    };
    // Success can come without a page, so the pointer is tested before it is read.
    const auto onPage = [answered, text](bool success, const LeaderboardData* page, const std::string& failure) {
        *text = success ? (page ? Page(*page) : std::string("no page")) : Refused(failure);
        *answered = true;
    };

    switch (step.kind) {
        case Kind::Road: {
            const auto road = Core::GetService<ITrophyRoadService>();
            if (!road) return missing("trophy road");
            road->CollectReward(static_cast<int>(step.number), onRewards);
            return answer();
        }
        case Kind::PassClaim: {
            const auto pass = Core::GetService<IBattlePassService>();
            if (!pass) return missing("battle pass");
            pass->CollectReward(static_cast<int>(step.number), step.premium, onRewards);
            return answer();
        }
        // Both purchases share the price check and the callback; only the price field and the call
        // made differ.
        case Kind::BuyLevel:
        case Kind::BuyPremium: {
            const auto pass = Core::GetService<IBattlePassService>();
            if (!pass) return missing("battle pass");
            const bool level = step.kind == Kind::BuyLevel;
            const int price = level ? pass->BattlePassData().hardCurrencyCostForLevel
                                    : pass->BattlePassData().hardCurrencyCostForPremium;
            const auto currency = Core::GetService<ICurrencyService>();
            // Without the currency module the balance counts as 0, so the check line then shows HC
            // 0 against the price.
            const std::int64_t gems = currency ? currency->HardCurrency() : 0;
            // This only words the comparison and never stops the purchase, so the line can show
            // the local view next to the title's decision. With 30 gems and a price of 50 it reads
            // "the local check: HC 30 < 50; ". An exact match counts as enough.
            const std::string local = gems < price ? FormatWith("the local check: HC {0} < {1}; ", gems, price)
                                                   : FormatWith("the local check: HC {0} >= {1}; ", gems, price);
            // A purchase is reported as bought only when a change comes with the success, because
            // the text is built from that change. The pointer is generic, so one callback serves
            // both calls below.
            const auto onChange = [answered, text](bool success, const auto* change, const std::string& failure) {
                *text = success && change
                            ? FormatWith("bought ({0} {1})", change->VirtualCurrency, change->BalanceChange)
                            : Refused(failure);
                *answered = true;
            };
            if (level)
                pass->BuyLevelForHardCurrency(onChange);
            else
                pass->BuyPremiumForHardCurrency(onChange);
            return answer(local);
        }
        case Kind::AdTokens: {
            const auto pass = Core::GetService<IBattlePassService>();
            if (!pass) return missing("battle pass");
            // This call answers with a plain string, not with a list of rewards, hence the text
            // callback.
            pass->BattlePassAdTokenRefresh(onText);
            return answer();
        }
        case Kind::League: {
            const auto league = Core::GetService<ILeagueService>();
            if (!league) return missing("league");
            const auto* status = league->GetLeagueStatusData();
            // Built into a string before the ranking is requested, so the status pointer isn't
            // needed once the answer comes. A missing status is said in words and doesn't stop the
            // request.
            const std::string prefix =
                status ? FormatWith("league {0} ends {1} UTC ({2} s left); ", status->LeagueId,
                                    status->LeagueEndDateTime.ToString("s"), league->GetRemainingTimeInS())
                       : std::string("no league status; ");
            league->GetRanking(onPage);
            return answer(prefix);
        }
        case Kind::LeagueEnd: {
            const auto league = Core::GetService<ILeagueService>();
            if (!league) return missing("league");
            // Looked up before the end is reported, so the prefix names the reward the client held
            // until then. The answer's own rewards follow it, and the two can be compared in one
            // line.
            const auto* reward = league->GetRewardToClaim();
            const std::string prefix =
                reward ? FormatWith("the end reward to claim {0} {1}; ", reward->name, reward->count)
                       : std::string("the client holds no end reward; ");
            // The response may be null on success, which reads "paid nothing", as in the shared
            // rewards callback.
            league->ReportLeagueEndShown(
                [answered, text](bool success, const auto* response, const std::string& failure) {
                    *text = success ? "paid " + (response ? Rewards(response->Rewards) : std::string("nothing"))
                                    : Refused(failure);
                    *answered = true;
                });
            return answer(prefix);
        }
        case Kind::Board: {
            const auto boards = Core::GetService<ILeaderboardsService>();
            if (!boards) return missing("leaderboards");
            // Only the exact id "global" picks the worldwide board; any other id, an empty one
            // included, asks for the local board.
            if (step.id == "global") {
                boards->GetGlobalLeaderboard("Trophies", 0, 100, onPage);
                return answer();
            }
            const auto user = Core::GetService<IUserDataService>();
            // The user data module is optional here: without it the board of "US" is requested
            // instead of ending the step.
            const std::string country = user ? user->UserCountry() : std::string("US");
            boards->GetLocalLeaderboard("Trophies", 0, 100, country, onPage);
            // The country is printed because it was chosen here and not by the step, so the
            // fallback shows too.
            return answer(FormatWith("country {0}; ", country));
        }
        case Kind::Profile: {
            const auto profiles = Core::GetService<IPlayerProfileService>();
            if (!profiles) return missing("player profile");
            // The id of the step names the player to look up. The details are printed only when
            // the call succeeded and brought a profile; otherwise the line reads as refused.
            profiles->GetPlayerProfileFullData(
                step.id, [answered, text](bool success, const auto* profile, const std::string& failure) {
                    *text = success && profile
                                ? FormatWith("{0}, avatar {1}, {2} trophies, tier {3}, won {4}",
                                             profile->userDisplayName, profile->userAvatar, profile->currentTrophies,
                                             profile->leagueTierId, profile->ProfileServerData.matchesWon)
                                : Refused(failure);
                    *answered = true;
                });
            return answer();
        }
        // Both kinds take their new value from the step's id and differ only in the setter called.
        case Kind::Name:
        case Kind::Avatar: {
            const auto user = Core::GetService<IUserDataService>();
            if (!user) return missing("user data");
            // The string here is a failure text only, so success prints a plain "done"; the text
            // callback above would print it as a result.
            const auto onDone = [answered, text](bool success, const std::string& failure) {
                *text = success ? std::string("done") : Refused(failure);
                *answered = true;
            };
            if (step.kind == Kind::Name)
                user->SetUserName(step.id, onDone);
            else
                user->SetAvatar(step.id, onDone);
            return answer();
        }
        // A kind that isn't handled here sends nothing, prints nothing and counts as success.
        default:
            return true;
    }
}

}  // namespace App
