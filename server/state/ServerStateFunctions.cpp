#include "server/state/ServerStateFunctions.h"

#include <algorithm>

#include "server/state/ResponseData.h"

namespace Server::ServerState {

namespace {

bool IsApplicationDataFlag(std::string_view flag) {
    return std::find(ApplicationDataFlags.begin(), ApplicationDataFlags.end(), flag) != ApplicationDataFlags.end();
}

}  // namespace

nlohmann::json DefaultUserRecord(std::string_view key) {
    // A new inventory has no set yet (null, which its reader tells from an empty one) and no item.
    if (key == "inventoryUserData")
        return nlohmann::json{{"equippedSet", nullptr}, {"equippedSets", nullptr}, {"ownedItems", nlohmann::json::array()}};
    return nlohmann::json::object();
}

nlohmann::json ApplicationRecord(std::string_view) { return nlohmann::json::object(); }

nlohmann::json ApplicationData(ITitleStore&) {
    nlohmann::json tree = nlohmann::json::object();
    for (const auto key : ApplicationDataKeys) tree[std::string(key)] = ApplicationRecord(key);
    return tree;
}

nlohmann::json UserData(ITitleStore& store, const std::string& playerId) {
    nlohmann::json tree = nlohmann::json::object();
    for (const auto key : UserDataKeys) {
        const std::string name(key);
        auto stored = store.GetRecord(playerId, name);
        if (!stored) {
            stored = DefaultUserRecord(key).dump();
            store.PutDefaultRecord(playerId, name, *stored);
        }
        auto record = nlohmann::json::parse(*stored, nullptr, false);
        // A damaged record is never answered as if it were empty: the call fails and the record
        // stays as it is for whoever repairs it.
        if (record.is_discarded()) throw TitleStoreError("The record \"" + name + "\" of a player cannot be read.");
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
        return ResponseData::Refusal(std::string(ResponseMessages::InvalidParameters));
    bool userData = false;
    bool applicationData = false;
    for (const auto& flag : *flags) {
        if (!flag.is_string()) return ResponseData::Refusal(std::string(ResponseMessages::InvalidParameters));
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
