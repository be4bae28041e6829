#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "server/api/CloudScriptModels.h"
#include "server/economy/Wallet.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleFixture.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace MatchmakingTests {

// A real title (SQLite, its shipped tables) with two players logged in, reached as the device
// reaches it: cloud functions by session ticket, never by player id. The title's clock stands
// still at `now` and moves only by Advance.
class MatchmakingTitleTest : public ServerTests::TitleTest {
protected:
    struct Player {
        std::string ticket;
        std::string id;
    };

    // Work on the title's store outside any call, as the title's own lock allows.
    template <typename Work>
    static auto WithStore(Work work) {
        auto& state = ::Server::TitleStorage::State();
        std::lock_guard lock(state.mutex);
        ::Server::SqliteTitleStore store(state.Database());
        return work(store);
    }


    void SetUp() override {
        TitleTest::SetUp();
        ::Server::TitleTables::SetContentSource(ShippedContent);
        ::Server::TitleSwitches::SetClock(now);
        me = Start("device-me");
        other = Start("device-other");
    }

public:
    // The call's envelope; an error of the call fails the test and gives null.
    nlohmann::json Call(const Player& caller, const std::string& function, nlohmann::json own = nlohmann::json::object()) {
        nlohmann::json parameter = {{"serverVersion", 0}, {"respComp", false}};
        for (auto& [key, value] : own.items()) parameter[key] = value;
        ::PlayFab::CloudScriptModels::ExecuteFunctionRequest request;
        request.FunctionName = function;
        request.FunctionParameter = parameter.dump();
        const auto outcome = ::Server::SqliteTitleStore::ExecuteFunction(caller.ticket, request);
        if (const auto* error = std::get_if<PlayFabError>(&outcome)) {
            ADD_FAILURE() << function << " failed: " << error->ErrorMessage;
            return nullptr;
        }
        return nlohmann::json::parse(std::get<::PlayFab::CloudScriptModels::ExecuteFunctionResult>(outcome).FunctionResult);
    }
    // The payload of an answered call, as JSON.
    nlohmann::json Payload(const Player& caller, const std::string& function, nlohmann::json own = nlohmann::json::object()) {
        const auto envelope = Call(caller, function, std::move(own));
        if (!envelope.is_object() || envelope.value("success", false) != true) {
            ADD_FAILURE() << function << " was refused: " << envelope.dump();
            return nullptr;
        }
        return nlohmann::json::parse(envelope["data"].get<std::string>());
    }
    // The refusal's text of a call that must be refused ("" when it was answered).
    std::string Refusal(const Player& caller, const std::string& function, nlohmann::json own = nlohmann::json::object()) {
        const auto envelope = Call(caller, function, std::move(own));
        if (!envelope.is_object() || envelope.value("success", true)) return {};
        return envelope.value("errorMessage", std::string());
    }

    nlohmann::json BotMatch(const Player& caller, int venue = 0, const std::string& queue = "Standard") {
        return Payload(caller, "RequestMatchmakingWithBot", {{"MatchParams", {std::to_string(venue), queue}}});
    }
    nlohmann::json Report(const Player& caller, int place, const std::string& statistics = "84,2,1,0,3") {
        return Payload(caller, "MatchmakingReportMatchResult",
                       {{"MatchParams", {std::to_string(place), "false", statistics}}});
    }
    nlohmann::json Ticket(const Player& caller, int venue = 0) {
        return Payload(caller, "RequestMatchmakingTicket",
                       {{"MatchParams", {std::to_string(venue), "Standard", "us", "eu,us,asia,jp,au,usw,sa,cae,kr,in", "False"}}});
    }
    nlohmann::json Poll(const Player& caller, const nlohmann::json& ticket) {
        return Payload(caller, "CheckMatchmakingStatus", {{"ticketId", ticket["ticketId"]}, {"queueId", ticket["queueId"]}});
    }
    // Moves the player's trophies through the debug function, the switch on for the call only.
    void AddTrophies(const Player& caller, int change) {
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
        Payload(caller, "DebugChangeTrophies", {{"TrophiesChange", std::to_string(change)}});
        ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
    }

    // A bot match at the venue, played long enough to be reported.
    void PlayMatch(int venue = 0) {
        BotMatch(me, venue);
        Advance(25);
    }

    void Advance(double seconds) {
        now = now.AddSeconds(seconds);
        ::Server::TitleSwitches::SetClock(now);
    }

    // The player's user data as the start-up call answers it.
    nlohmann::json UserData(const Player& caller) {
        return Payload(caller, "ApplicationStartClient")["userData"];
    }
    std::int64_t Coins(const Player& caller) { return WithStore([&](auto& store) {
        return ::Server::Economy::Wallet::Balance(store, caller.id, ::Server::Economy::SoftCurrency);
    }); }
    void PutRecord(const Player& caller, const std::string& key, const nlohmann::json& value) {
        WithStore([&](auto& store) {
            store.BeginTransaction();
            store.PutRecord(caller.id, key, value.dump());
            store.CommitTransaction();
            return 0;
        });
    }

    // Everything the title's database holds, table by table and row by row: equal before and
    // after a call when the call kept nothing.
    static std::string Snapshot() {
        auto& state = ::Server::TitleStorage::State();
        std::lock_guard lock(state.mutex);
        sqlite3* db = state.Database();
        std::string text;
        std::vector<std::string> tables;
        sqlite3_exec(
            db, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
            [](void* out, int, char** values, char**) {
                static_cast<std::vector<std::string>*>(out)->push_back(values[0] ? values[0] : "");
                return 0;
            },
            &tables, nullptr);
        for (const auto& table : tables) {
            std::vector<std::string> rows;
            const std::string select = "SELECT * FROM \"" + table + "\"";
            sqlite3_exec(
                db, select.c_str(),
                [](void* out, int count, char** values, char**) {
                    std::string row;
                    for (int i = 0; i < count; ++i) row += std::string(values[i] ? values[i] : "NULL") + "|";
                    static_cast<std::vector<std::string>*>(out)->push_back(std::move(row));
                    return 0;
                },
                &rows, nullptr);
            std::sort(rows.begin(), rows.end());
            text += "[" + table + "]\n";
            for (const auto& row : rows) text += row + "\n";
        }
        return text;
    }

protected:
    void TearDown() override {
        ::Server::TitleTables::SetContentSource({});
        TitleTest::TearDown();
    }

    // The title's content as it ships: the tree's resources (ctest runs in the source folder and
    // names it).
    static std::optional<std::string> ShippedContent(std::string_view path) {
        const char* source = std::getenv("HALVORAN_SOURCE_DIR");
        std::ifstream file(std::string(source ? source : ".") + "/resources/" + std::string(path) + ".json",
                           std::ios::binary);
        if (!file) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    Player Start(const std::string& device) {
        const auto [ticket, id] = LoggedIn(Kind::AndroidDeviceId, device);
        Player player{ticket, id};
        Payload(player, "ApplicationStartClient");
        return player;
    }

    Halvoran::DateTime now{2026, 5, 1, 12, 0, 0, Halvoran::DateTimeKind::Utc};

public:
    Player me;
    Player other;
};

}  // namespace MatchmakingTests
