#include "server/state/ServerStateFunctions.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "server/state/ResponseData.h"

namespace Server::ServerState {

namespace {

bool IsApplicationDataFlag(std::string_view flag) {
    return std::find(ApplicationDataFlags.begin(), ApplicationDataFlags.end(), flag) != ApplicationDataFlags.end();
}

// The modules' sources, set by their registrations; read by every call.
struct Sources {
    std::mutex mutex;
    std::map<std::string, UserRecordSource, std::less<>> userRecords;
    std::map<std::string, std::function<nlohmann::json(const TitleTables&, Ticks)>, std::less<>> applicationRecords;
    std::map<std::string, std::function<void(ITitleStore&, const std::string&)>, std::less<>> startSteps;
};

Sources& RegisteredSources() {
    static Sources sources;
    return sources;
}

std::optional<UserRecordSource> UserSourceOf(std::string_view key) {
    Sources& sources = RegisteredSources();
    std::lock_guard lock(sources.mutex);
    const auto found = sources.userRecords.find(key);
    if (found == sources.userRecords.end()) return std::nullopt;
    return found->second;
}

// What an older title stored for a new player before the modules' records existed.
bool IsPlaceholder(const std::string& stored) {
    return stored == "{}" || stored == R"({"equippedSet":null,"equippedSets":null,"ownedItems":[]})";
}

// The stored record with what it lacks filled in; nothing when it lacks nothing. Only the title's
// own parts are added (starters, sets, a new player's venue): what the player earned is kept.
std::optional<nlohmann::json> FillPlaceholder(const TitleTables& tables, std::string_view key,
                                              const nlohmann::json& record) {
    const auto source = UserSourceOf(key);
    if (!source) return std::nullopt;
    std::optional<nlohmann::json> filled;
    if (source->Fill)
        filled = source->Fill(tables, record);
    else if (record.is_object() && record.empty() && source->NewRecord)
        filled = source->NewRecord(tables);
    if (filled && *filled == record) return std::nullopt;
    return filled;
}

// The record rolled over to the title's clock; nothing when its module rolls nothing.
std::optional<nlohmann::json> Rolled(ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                                     std::string_view key, const nlohmann::json& record) {
    const auto source = UserSourceOf(key);
    if (!source || !source->Roll) return std::nullopt;
    auto rolled = source->Roll(store, playerId, tables, record);
    if (rolled && *rolled == record) return std::nullopt;
    return rolled;
}

}  // namespace

void SetUserRecordSource(std::string_view key, UserRecordSource source) {
    Sources& sources = RegisteredSources();
    std::lock_guard lock(sources.mutex);
    sources.userRecords[std::string(key)] = std::move(source);
}

void SetApplicationRecordSource(std::string_view key, std::function<nlohmann::json(const TitleTables&)> source) {
    SetApplicationRecordSourceAt(key, [source = std::move(source)](const TitleTables& tables, Ticks) { return source(tables); });
}

void SetApplicationRecordSourceAt(std::string_view key,
                                  std::function<nlohmann::json(const TitleTables&, Ticks now)> source) {
    Sources& sources = RegisteredSources();
    std::lock_guard lock(sources.mutex);
    sources.applicationRecords[std::string(key)] = std::move(source);
}

void SetStartStep(std::string_view name, std::function<void(ITitleStore&, const std::string& playerId)> step) {
    Sources& sources = RegisteredSources();
    std::lock_guard lock(sources.mutex);
    sources.startSteps[std::string(name)] = std::move(step);
}

nlohmann::json DefaultUserRecord(const TitleTables& tables, std::string_view key) {
    if (const auto source = UserSourceOf(key); source && source->NewRecord) return source->NewRecord(tables);
    return nlohmann::json::object();
}

nlohmann::json ApplicationRecord(const TitleTables& tables, std::string_view key, Ticks now) {
    std::function<nlohmann::json(const TitleTables&, Ticks)> source;
    {
        Sources& sources = RegisteredSources();
        std::lock_guard lock(sources.mutex);
        if (const auto found = sources.applicationRecords.find(key); found != sources.applicationRecords.end())
            source = found->second;
    }
    return source ? source(tables, now) : nlohmann::json::object();
}

nlohmann::json ApplicationData(ITitleStore& store) {
    const auto tables = store.Tables();
    nlohmann::json tree = nlohmann::json::object();
    const Ticks now = store.Now();
    for (const auto key : ApplicationDataKeys) tree[std::string(key)] = ApplicationRecord(*tables, key, now);
    return tree;
}

nlohmann::json UserData(ITitleStore& store, const std::string& playerId) {
    const auto tables = store.Tables();
    nlohmann::json tree = nlohmann::json::object();
    for (const auto key : UserDataKeys) {
        const std::string name(key);
        const auto stored = store.GetRecord(playerId, name);
        if (!stored) {
            nlohmann::json record = DefaultUserRecord(*tables, key);
            if (auto rolled = Rolled(store, playerId, *tables, key, record)) record = std::move(*rolled);
            store.PutDefaultRecord(playerId, name, record.dump());
            tree[name] = std::move(record);
            continue;
        }
        auto record = nlohmann::json::parse(*stored, nullptr, false);
        // A damaged record is never answered as if it were empty: the call fails and the record
        // stays as it is for whoever repairs it.
        if (record.is_discarded()) throw TitleStoreError("The record \"" + name + "\" of a player cannot be read.");
        if (const auto filled = FillPlaceholder(*tables, key, record)) {
            // A placeholder stays a default record: filling it is not the player's play.
            if (IsPlaceholder(*stored))
                store.PutDefaultRecord(playerId, name, filled->dump());
            else
                store.PutRecord(playerId, name, filled->dump());
            record = *filled;
        }
        if (auto rolled = Rolled(store, playerId, *tables, key, record)) {
            // Time passing is not the player's play: an account nobody played stays one.
            if (store.HasPlayedRecords(playerId))
                store.PutRecord(playerId, name, rolled->dump());
            else
                store.PutDefaultRecord(playerId, name, rolled->dump());
            record = std::move(*rolled);
        }
        tree[name] = std::move(record);
    }
    return tree;
}

nlohmann::json TitlePublisherData(ITitleStore&) {
    return nlohmann::json{{"AccountTitles", nlohmann::json::object()}, {"TitlePublishData", ""}};
}

FunctionResult StartClient(const FunctionCall& call) {
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    std::vector<std::function<void(ITitleStore&, const std::string&)>> steps;
    {
        Sources& sources = RegisteredSources();
        std::lock_guard lock(sources.mutex);
        for (const auto& [name, step] : sources.startSteps) steps.push_back(step);
    }
    for (const auto& step : steps) step(call.Store, call.PlayerId);
    nlohmann::json tree = nlohmann::json::object();
    tree[std::string(ApplicationDataKey)] = ApplicationData(call.Store);
    tree[std::string(UserDataKey)] = UserData(call.Store, call.PlayerId);
    tree[std::string(TitlePublisherDataKey)] = TitlePublisherData(call.Store);
    return ResponseData::Answer(tree, std::get<CommonParameters>(common).RespComp);
}

FunctionResult IntervalDataRefresh(const FunctionCall& call) {
    const auto common = ReadCommonParameters(call.Parameter);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    const auto flags = call.Parameter.find("flags");
    if (flags == call.Parameter.end() || !flags->is_array())
        return ResponseData::InvalidParameters();
    bool userData = false;
    bool applicationData = false;
    for (const auto& flag : *flags) {
        if (!flag.is_string()) return ResponseData::InvalidParameters();
        const auto& text = flag.get_ref<const std::string&>();
        // Flags this title does not know are ignored, so an older title still serves a newer client.
        if (text == FlagUserData)
            userData = true;
        else if (IsApplicationDataFlag(text))
            applicationData = true;
    }
    // Only a refresh that reads the player's state counts: one that asks for nothing known costs
    // no more than any refused call.
    if ((applicationData || userData) &&
        !call.Store.TakeTurn(call.PlayerId, call.FunctionName, IntervalDataRefreshSpacing))
        return ResponseData::Refusal(std::string(ResponseMessages::TooManyRequests));
    nlohmann::json tree = nlohmann::json::object();
    if (applicationData) tree[std::string(ApplicationDataKey)] = ApplicationData(call.Store);
    if (userData) tree[std::string(UserDataKey)] = UserData(call.Store, call.PlayerId);
    return ResponseData::Answer(tree, std::get<CommonParameters>(common).RespComp);
}

FunctionResult MaintenanceStatus(const FunctionCall& call) {
    // Cheap on purpose: the client asks at boot and in its maintenance loop. Always plain text.
    return ResponseData::Answer(std::string(call.Store.Maintenance() == MaintenanceMode::Off ? "FALSE" : "TRUE"), false);
}

}  // namespace Server::ServerState

namespace Server {

void RegisterServerStateFunctions(FunctionHost& host) {
    host.Register(std::string(ServerState::ApplicationStartClient), &ServerState::StartClient);
    host.Register(std::string(ServerState::ApplicationIntervalDataRefresh), &ServerState::IntervalDataRefresh);
    host.Register(std::string(ServerState::CheckMaintenanceStatus), &ServerState::MaintenanceStatus,
                  FunctionOptions{.AnswersDuringMaintenance = true});
}

}  // namespace Server
