#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <string>
#include <utility>
#include <variant>

#include <unistd.h>

#include "server/api/CloudScriptModels.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/Title.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace BenchSupport {

// A title of its own under a temporary folder, with the title's shipped content and a clock that
// moves only when told: what the title's benchmarks call, as the device calls it.
class BenchTitle {
public:
    explicit BenchTitle(const std::string& name) {
        folder_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Server::Title::SetPlace([folder = folder_.string()] { return Server::Title::Place{folder, "BENCH"}; });
        Server::TitleTables::SetContentFolder(std::filesystem::path(HALVORAN_SOURCE_DIR) / "resources");
        Server::TitleSwitches::SetClock(now_);
    }
    ~BenchTitle() {
        Server::Title::Restart();
        Server::Title::SetPlace({});
        Server::TitleTables::SetContentSource({});
        Server::TitleSwitches::Reset();
        std::filesystem::remove_all(folder_);
    }
    BenchTitle(const BenchTitle&) = delete;
    BenchTitle& operator=(const BenchTitle&) = delete;

    // Filling the title is not what is measured: its transactions may skip the sync.
    static void SetSync(bool full) {
        auto& state = Server::TitleStorage::State();
        std::lock_guard lock(state.mutex);
        sqlite3_exec(state.Database(), full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF", nullptr, nullptr,
                     nullptr);
    }

    // The session ticket and id of a new player.
    static std::pair<std::string, std::string> NewPlayer(const std::string& identity) {
        Server::Title::LoginRequest login;
        login.kind = Server::Title::IdentityKind::CustomId;
        login.identity = identity;
        login.createAccount = true;
        const auto result = std::get<PlayFab::ClientModels::LoginResult>(Server::Title::Login(login));
        return {result.SessionTicket, result.PlayFabId};
    }

    // Work on the title's store outside any call, as the title's own lock allows.
    template <typename Work>
    static auto WithStore(Work work) {
        auto& state = Server::TitleStorage::State();
        std::lock_guard lock(state.mutex);
        Server::SqliteTitleStore store(state.Database());
        return work(store);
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
    static bool Succeeded(const std::string& envelope) { return envelope.find(R"("success":true)") != std::string::npos; }

    Halvoran::DateTime Now() const { return now_; }
    void SetNow(Halvoran::DateTime now) {
        now_ = now;
        Server::TitleSwitches::SetClock(now_);
    }
    void Advance(double seconds) { SetNow(now_.AddSeconds(seconds)); }

private:
    std::filesystem::path folder_;
    Halvoran::DateTime now_{2026, 5, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc};
};

}  // namespace BenchSupport
