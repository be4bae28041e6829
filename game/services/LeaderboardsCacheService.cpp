/*
 * Sends each ranking request to the backend service that can answer it, stores the page that comes
 * back and hands the waiting caller a pointer into the cache. RequestRanking notes the callback
 * and its type, AnswerFor binds that type to the backend's answer, and OnRankingReceived ends both
 * the answered and the unanswerable requests. The services are taken over in OnInitialize, so a
 * request before it is answered at once with none.
 */
#include "game/services/LeaderboardsCacheService.h"

#include <utility>

namespace Game {

void LeaderboardsCacheService::OnInitialize() {
    leaderboardsService_ = environment_.leaderboardsService;
    leagueService_ = environment_.leagueService;
    userDataService_ = environment_.userDataService;
}

void LeaderboardsCacheService::OnDeinitialize() { rankingCallback_ = {}; }

const Halvoran::GameBackend::LeaderboardData* LeaderboardsCacheService::GetCachedRanking(
    RankingType rankingType) const {
    const auto found = cachedRankings_.find(rankingType);
    return found == cachedRankings_.end() ? nullptr : &found->second;
}

Halvoran::GameBackend::ILeaderboardsService::LeaderboardCallback LeaderboardsCacheService::AnswerFor(
    RankingType rankingType) {
    // The type travels with the answer, since requestedRanking_ may name another type by the time
    // it arrives.
    return lifetime_.Guard([this, rankingType](bool success, const Halvoran::GameBackend::LeaderboardData* page,
                                               const std::string&) { OnRankingReceived(rankingType, success, page); });
}

void LeaderboardsCacheService::RequestRanking(RankingType ranking, RankingCallback callback) {
    // Both are set before the backend is asked, so an answer given within that call already finds
    // its caller.
    rankingCallback_ = std::move(callback);
    requestedRanking_ = ranking;
    switch (ranking) {
        case RankingType::Global:
            if (leaderboardsService_) {
                leaderboardsService_->GetGlobalLeaderboard(StatName, 0, MaxRows, AnswerFor(ranking));
                return;
            }
            break;
        case RankingType::Local:
            if (leaderboardsService_) {
                const std::string country = userDataService_ ? userDataService_->UserCountry() : std::string();
                leaderboardsService_->GetLocalLeaderboard(StatName, 0, MaxRows, country, AnswerFor(ranking));
                return;
            }
            break;
        case RankingType::League:
        case RankingType::LeagueEnd:
            if (leagueService_) {
                leagueService_->GetRanking(AnswerFor(ranking));
                return;
            }
            break;
        default:
            break;
    }
    // Nothing will answer this kind: the caller hears so now instead of waiting for ever.
    OnRankingReceived(ranking, false, nullptr);
}

void LeaderboardsCacheService::OnRankingReceived(RankingType rankingType, bool success,
                                                 const Halvoran::GameBackend::LeaderboardData* page) {
    // A failure also drops the page an earlier answer left, so the caller below gets null rather
    // than old rows.
    if (success && page)
        cachedRankings_[rankingType] = *page;
    else
        cachedRankings_.erase(rankingType);
    // The answer of an earlier request of another type fills the cache only: the pending caller
    // waits for its own type.
    if (!rankingCallback_ || rankingType != requestedRanking_) return;
    // Taken out before the call, so the callback may itself call RequestRanking without its new
    // callback being cleared afterwards.
    auto callback = std::move(rankingCallback_);
    rankingCallback_ = {};
    callback(GetCachedRanking(rankingType), rankingType);
}

}  // namespace Game
