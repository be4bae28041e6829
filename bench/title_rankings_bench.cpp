// The title's rankings at scale, on its own SQLite store with the shipped content.
// - "GetGlobalLeaderboard" (the top 100 and the caller's own row) on a board of 100,000 players,
//   called as the device calls it: the caller last on the board (his place counts every row
//   ahead of him) and first; beside them the start-up call of the same caller.
// - Ending leagues on read: 1,000 groups of 100 players whose league has ended, each player's
//   read settling his place, reward and tier and joining the running league, one call's
//   transaction each; timed per read.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "BenchTitle.h"
#include "RatioReporter.h"
#include "server/leaderboards/Leaderboards.h"
#include "server/league/League.h"

namespace {

using BenchSupport::BenchTitle;

constexpr int BoardPlayers = 100'000;
constexpr int Groups = 1'000;
constexpr int GroupSize = 100;

std::string Id(int index) { return "bench-" + std::to_string(index); }

struct RankingsTitle {
    BenchTitle title{"title_rankings_bench"};
    std::string last;
    std::string first;
    std::vector<std::string> leaguePlayers;

    RankingsTitle() {
        BenchTitle::SetSync(false);
        last = BenchTitle::NewPlayer("bench-last").first;
        BenchTitle::Call(last, "ApplicationStartClient", nullptr);
        const auto [firstTicket, firstId] = BenchTitle::NewPlayer("bench-first");
        first = firstTicket;
        BenchTitle::Call(first, "ApplicationStartClient", nullptr);
        BenchTitle::WithStore([this, firstId = firstId](auto& store) {
            store.BeginTransaction();
            for (int index = 0; index < BoardPlayers; ++index) {
                store.SetStatistic(Id(index), "Trophies", 1 + (index * 7919) % 50'000);
                store.SetDisplayName(Id(index), "Bowler " + std::to_string(index));
            }
            const auto tables = store.Tables();
            // The first caller holds the most trophies; the last holds 0 and trails everyone.
            Server::Leaderboards::SetTrophies(store, firstId, 100'000);
            // Every board player is also in a group of a league that is about to end.
            const int league = Server::League::LeagueAt(tables->league, store.Now());
            for (int index = 0; index < Groups * GroupSize; ++index) {
                Server::League::LeagueUserRecord record;
                record.CurrentLeagueId = league;
                record.RankingId = "L" + std::to_string(league) + "-T1-G" + std::to_string(index / GroupSize);
                Server::League::Save(store, Id(index), record);
                store.SetStatistic(Id(index), Server::League::GroupStatistic(record.RankingId), (index * 31) % 400);
                leaguePlayers.push_back(Id(index));
            }
            store.CommitTransaction();
            return 0;
        });
        const auto tables = Server::TitleTables::Current();
        const int league = Server::League::LeagueAt(tables->league, title.Now().Ticks());
        title.SetNow(Halvoran::DateTime(Server::League::LeagueEnd(tables->league, league), Halvoran::DateTimeKind::Utc));
        BenchTitle::SetSync(true);
    }
};

RankingsTitle& Shared() {
    static RankingsTitle title;
    return title;
}

const nlohmann::json TopHundred = {{"StartPos", 0}, {"MaxCount", 100}, {"StatName", "Trophies"}};

void Board(benchmark::State& state, const std::string& caller) {
    for (auto _ : state) {
        const std::string answer = BenchTitle::Call(caller, "GetGlobalLeaderboard", TopHundred);
        if (!BenchTitle::Succeeded(answer)) state.SkipWithError("the board was refused");
        benchmark::DoNotOptimize(answer.data());
    }
}

void BM_GlobalLeaderboardCallerLast(benchmark::State& state) { Board(state, Shared().last); }
BENCHMARK(BM_GlobalLeaderboardCallerLast)->Unit(benchmark::kMillisecond);

void BM_GlobalLeaderboardCallerFirst(benchmark::State& state) { Board(state, Shared().first); }
BENCHMARK(BM_GlobalLeaderboardCallerFirst)->Unit(benchmark::kMillisecond);

void BM_StartClientBaseline(benchmark::State& state) {
    for (auto _ : state) {
        const std::string answer = BenchTitle::Call(Shared().last, "ApplicationStartClient", nullptr);
        benchmark::DoNotOptimize(answer.data());
    }
}
BENCHMARK(BM_StartClientBaseline)->Unit(benchmark::kMillisecond);

// Each iteration is one player's read after his league ended: 100,000 reads end the 1,000 groups.
void BM_EndLeagueOnRead(benchmark::State& state) {
    RankingsTitle& shared = Shared();
    const auto tables = Server::TitleTables::Current();
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& player = shared.leaguePlayers[next++];
        const bool ended = BenchTitle::WithStore([&](auto& store) {
            store.BeginTransaction();
            const auto record = Server::League::LoadRolled(store, player, *tables);
            store.CommitTransaction();
            return record.IsLeagueEndToShow;
        });
        if (!ended) state.SkipWithError("a league did not end");
    }
    state.counters["groups"] = static_cast<double>(next) / GroupSize;
}
BENCHMARK(BM_EndLeagueOnRead)->Iterations(Groups * GroupSize)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter(
        {std::pair<std::string, std::string>("BM_GlobalLeaderboardCallerLast", "BM_StartClientBaseline"),
         std::pair<std::string, std::string>("BM_GlobalLeaderboardCallerFirst", "BM_StartClientBaseline")});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
