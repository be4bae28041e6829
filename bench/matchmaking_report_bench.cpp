// The match report on the title's own SQLite store holding 10,000 players: one call of
// "MatchmakingReportMatchResult" as the device makes it, by session ticket, in its transaction
// with a full sync, answering the whole user data. Each report ends a bot match recorded for a
// player taken in turn (recording it and moving the title's clock past the minimum match time
// are not timed). Beside it, the start-up call of the same players, which reads and answers the
// same user data and writes nothing: what a report costs beyond reading is its writes and sync.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <unistd.h>

#include "RatioReporter.h"
#include "server/api/CloudScriptModels.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/Title.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace {

constexpr int PlayerCount = 10'000;

void SetSync(const char* pragma) {
    auto& state = Server::TitleStorage::State();
    std::lock_guard lock(state.mutex);
    sqlite3_exec(state.Database(), pragma, nullptr, nullptr, nullptr);
}

class Title {
public:
    Title() {
        folder_ = std::filesystem::temp_directory_path() / ("matchmaking_report_bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Server::Title::SetPlace([folder = folder_.string()] { return Server::Title::Place{folder, "BENCH"}; });
        Server::TitleTables::SetContentFolder(std::filesystem::path(HALVORAN_SOURCE_DIR) / "resources");
        Server::TitleSwitches::SetClock(now_);
        // Filling the title is not what is measured: its 20,000 transactions skip the sync.
        SetSync("PRAGMA synchronous=OFF");
        for (int index = 0; index < PlayerCount; ++index) {
            Server::Title::LoginRequest login;
            login.kind = Server::Title::IdentityKind::CustomId;
            login.identity = "bench-player-" + std::to_string(index);
            login.createAccount = true;
            const auto outcome = Server::Title::Login(login);
            tickets_.push_back(std::get<PlayFab::ClientModels::LoginResult>(outcome).SessionTicket);
            Call(tickets_.back(), "ApplicationStartClient", nullptr);
        }
        SetSync("PRAGMA synchronous=FULL");
    }
    ~Title() {
        Server::Title::Restart();
        Server::Title::SetPlace({});
        Server::TitleTables::SetContentSource({});
        Server::TitleSwitches::Reset();
        std::filesystem::remove_all(folder_);
    }

    // The function's result text (the envelope).
    static std::string Call(const std::string& ticket, const std::string& function, const nlohmann::json& own) {
        nlohmann::json parameter = {{"serverVersion", 0}, {"respComp", false}};
        if (own.is_object())
            for (const auto& [key, value] : own.items()) parameter[key] = value;
        PlayFab::CloudScriptModels::ExecuteFunctionRequest request;
        request.FunctionName = function;
        request.FunctionParameter = parameter.dump();
        auto outcome = Server::SqliteTitleStore::ExecuteFunction(ticket, request);
        if (auto* result = std::get_if<PlayFab::CloudScriptModels::ExecuteFunctionResult>(&outcome))
            return std::move(result->FunctionResult);
        return {};
    }

    const std::string& NextPlayer() { return tickets_[next_++ % tickets_.size()]; }
    void Advance(double seconds) {
        now_ = now_.AddSeconds(seconds);
        Server::TitleSwitches::SetClock(now_);
    }

private:
    std::filesystem::path folder_;
    Halvoran::DateTime now_{2026, 5, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc};
    std::vector<std::string> tickets_;
    std::size_t next_ = 0;
};

Title& SharedTitle() {
    static Title title;
    return title;
}

bool Succeeded(const std::string& envelope) { return envelope.find(R"("success":true)") != std::string::npos; }

void BM_ReportMatchResult(benchmark::State& state) {
    Title& title = SharedTitle();
    const nlohmann::json bot = {{"MatchParams", {"0", "Standard"}}};
    const nlohmann::json report = {{"MatchParams", {"0", "false", "84,2,1,0,3"}}};
    std::size_t answered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string& player = title.NextPlayer();
        title.Call(player, "RequestMatchmakingWithBot", bot);
        title.Advance(25);
        state.ResumeTiming();
        const std::string answer = title.Call(player, "MatchmakingReportMatchResult", report);
        answered += Succeeded(answer);
        benchmark::DoNotOptimize(answer.data());
    }
    if (answered != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a report was refused");
}
BENCHMARK(BM_ReportMatchResult)->Unit(benchmark::kMicrosecond);

void BM_StartClientBaseline(benchmark::State& state) {
    Title& title = SharedTitle();
    for (auto _ : state) {
        const std::string answer = title.Call(title.NextPlayer(), "ApplicationStartClient", nullptr);
        benchmark::DoNotOptimize(answer.data());
    }
}
BENCHMARK(BM_StartClientBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchSupport::RatioReporter reporter({std::pair<std::string, std::string>("BM_ReportMatchResult", "BM_StartClientBaseline")});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
