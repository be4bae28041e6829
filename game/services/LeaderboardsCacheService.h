#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "backend/leaderboards/ILeaderboardsService.h"
#include "backend/league/ILeagueService.h"
#include "backend/userdata/IUserDataService.h"
#include "base/LifetimeGuard.h"
#include "framework/services/CoreService.h"
#include "game/services/RankingType.h"

namespace Game {

// The leaderboard pages the ranking screens show, one per ranking type, fetched on request and
// kept until cleared (the menu loader clears them all on every entry into the menu). One request
// is pending at a time: a new one replaces its callback, and only the answer of the pending type
// calls it; answers of other types still fill the cache.
class LeaderboardsCacheService : public Halvoran::CoreService {
public:
    static constexpr const char* StatName = "Trophies";
    static constexpr int MaxRows = 100;

    // (the page, null when none came; the type it was asked for).
    using RankingCallback =
        std::function<void(const Halvoran::GameBackend::LeaderboardData* leaderboard, RankingType rankingType)>;

    // A module none: its rankings answer at once with none.
    struct Environment {
        std::shared_ptr<Halvoran::GameBackend::ILeaderboardsService> leaderboardsService;
        std::shared_ptr<Halvoran::GameBackend::ILeagueService> leagueService;
        std::shared_ptr<Halvoran::GameBackend::IUserDataService> userDataService;
    };

    explicit LeaderboardsCacheService(Environment environment) : environment_(std::move(environment)) {}

    // Null when no page of that type is held.
    const Halvoran::GameBackend::LeaderboardData* GetCachedRanking(RankingType rankingType) const;
    // Asks the backend for the type's page. The kinds no backend ranks (friends, clubs, the last
    // global) call back at once with none.
    void RequestRanking(RankingType ranking, RankingCallback callback);
    void ClearRanking(RankingType rankingType) { cachedRankings_.erase(rankingType); }
    void ClearAllRankings() { cachedRankings_.clear(); }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    void OnRankingReceived(RankingType rankingType, bool success, const Halvoran::GameBackend::LeaderboardData* page);
    Halvoran::GameBackend::ILeaderboardsService::LeaderboardCallback AnswerFor(RankingType rankingType);

    Environment environment_;
    std::shared_ptr<Halvoran::GameBackend::ILeaderboardsService> leaderboardsService_;
    std::shared_ptr<Halvoran::GameBackend::ILeagueService> leagueService_;
    std::shared_ptr<Halvoran::GameBackend::IUserDataService> userDataService_;
    std::unordered_map<RankingType, Halvoran::GameBackend::LeaderboardData, RankingTypeComparer, RankingTypeComparer>
        cachedRankings_;
    RankingCallback rankingCallback_;
    RankingType requestedRanking_ = RankingType::Global;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
