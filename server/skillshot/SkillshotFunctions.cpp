/*
 * Runs the skillshot event from charge to reward. TryStart spends a charge and records a run,
 * ReportResult ends that run and queues the reward it reached, and ClaimPendingReward grants what
 * is queued; OnAdWatched adds charges. State is split over two records: the user record, which the
 * client is answered with, and a title record holding the open run and the queue of unpaid
 * rewards. SkillshotCall loads and rolls only the first, so handlers load the title record
 * themselves and save both when both change.
 */
#include "server/skillshot/SkillshotFunctions.h"

#include <initializer_list>
#include <optional>
#include <variant>

#include "server/economy/Grants.h"
#include "server/economy/PlayerRecords.h"
#include "server/economy/VideoCalls.h"
#include "server/skillshot/SkillshotRecords.h"
#include "server/state/FunctionParameters.h"
#include "server/state/ResponseData.h"
#include "server/state/ServerStateFunctions.h"

namespace Server::Skillshot {

namespace {

using nlohmann::json;
using Economy::IntField;

// The frame of every skillshot function: the common keys and only the function's own, the debug
// switch for the developer option, a defined event, and the player's state rolled to now.
template <typename Body>
FunctionResult SkillshotCall(const FunctionCall& call, std::initializer_list<std::string_view> ownKeys, bool debug,
                             Body body) {
    const auto common = ReadParameters(call.Parameter, ownKeys);
    if (const auto* refusal = std::get_if<FunctionResult>(&common)) return *refusal;
    // Tested before the player's state is loaded, so a disabled debug call touches no record.
    if (debug && !call.Store.DebugFunctionsEnabled())
        return ResponseData::Refusal(std::string(ResponseMessages::DebugFunctionsDisabled));
    const auto tables = call.Store.Tables();
    if (!tables->skillshot.Defined()) return ResponseData::InvalidParameters();
    json record = Load(call.Store, call.PlayerId, *tables);
    return body(record, *tables, std::get<CommonParameters>(common).RespComp);
}

void Save(const FunctionCall& call, const json& record) {
    Economy::SaveRecord(call.Store, call.PlayerId, UserRecordKey, record);
}

// Holds what the server itself relies on to pay: the open run and the pending rewards. No handler
// here answers with the whole of it.
void SaveTitle(const FunctionCall& call, const json& title) {
    Economy::SaveRecord(call.Store, call.PlayerId, TitleRecordKey, title);
}

// The claimed indexes of the mode and variant: the first entry's, as the client reads them.
json* ClaimedEntry(json& record, const std::string& modeName, bool premium) {
    // The returned pointer leads into this array and would dangle if the array grew. ReportResult
    // appends an entry only when the pointer is null.
    json& claimed = record["claimedRewards"];
    if (!claimed.is_array()) claimed = json::array();
    for (json& entry : claimed)
        if (entry.is_object() && entry.value("modeName", std::string()) == modeName &&
            Economy::BoolField(entry, "premium") == premium)
            return &entry;
    return nullptr;
}

// No entry for the mode and variant means nothing was claimed there yet.
bool IsClaimed(const json* entry, int index) {
    if (!entry || !(*entry)["rewardsIndexes"].is_array()) return false;
    for (const json& claimed : (*entry)["rewardsIndexes"])
        if (claimed.is_number_integer() && claimed.get<int>() == index) return true;
    return false;
}

}  // namespace

FunctionResult TryStart(const FunctionCall& call) {
    return SkillshotCall(call, {"premium", "mode"}, false, [&](json& record, const TitleTables& tables, bool compress) {
        const auto premium = ReadBool(call.Parameter, "premium");
        const auto mode = ReadText(call.Parameter, "mode", MaxModeNameLength);
        if (!premium || !mode || !tables.skillshot.Mode(*mode, *premium)) return ResponseData::InvalidParameters();
        // Periods are numbered from the origin and exist before it too, so an event that has not
        // begun needs its own test.
        if (call.Store.Now() < tables.skillshot.originTicks) return ResponseData::InvalidParameters();
        // The two kinds of charge are separate: a premium run cannot be paid with an ad charge,
        // nor the other way round.
        const char* kind = *premium ? "premiumChargesLeft" : "adChargesLeft";
        const int charges = IntField(record, kind);
        if (charges < 1) return ResponseData::InvalidParameters();
        record[kind] = charges - 1;
        json title = LoadTitleRecord(call.Store, call.PlayerId);
        // There is room for one run, so starting another replaces it and the charge spent on the
        // first stays spent.
        title["run"] = json{{"modeName", *mode}, {"premium", *premium}};
        Save(call, record);
        SaveTitle(call, title);
        return ResponseData::Answer(json{{"premium", *premium}, {"modeName", *mode}}, compress);
    });
}

FunctionResult ReportResult(const FunctionCall& call) {
    return SkillshotCall(
        call, {"premium", "points", "mode"}, false, [&](json& record, const TitleTables& tables, bool compress) {
            const auto premium = ReadBool(call.Parameter, "premium");
            const auto points = ReadInteger(call.Parameter, "points");
            const auto mode = ReadText(call.Parameter, "mode", MaxModeNameLength);
            if (!premium || !points || !mode) return ResponseData::InvalidParameters();
            // The mode is looked up again because the report is a separate call with its own
            // tables; a mode no longer found is refused below, before the row is read.
            const SkillshotModeRow* row = tables.skillshot.Mode(*mode, *premium);
            json title = LoadTitleRecord(call.Store, call.PlayerId);
            const json& run = title["run"];
            // The report must match the recorded run in both mode and variant. With no run open
            // the value is not an object, so a report without a start, or a second one for the
            // same run, is refused.
            if (!row || !run.is_object() || run.value("modeName", std::string()) != *mode ||
                Economy::BoolField(run, "premium") != *premium)
                return ResponseData::InvalidParameters();
            if (*points < 0 || *points > row->maxPoints) return ResponseData::InvalidParameters();

            json* entry = ClaimedEntry(record, *mode, *premium);
            std::optional<int> index;
            // Takes the first unclaimed index in table order and then stops. With thresholds 10,
            // 20 and 30 and index 0 claimed, 25 points give index 1; once 0 and 1 are claimed, 25
            // points give nothing and the answer carries rewardIndex -1.
            for (std::size_t i = 0; i < row->rewards.size() && !index; ++i)
                if (*points >= row->rewards[i].pointsThreshold && !IsClaimed(entry, static_cast<int>(i)))
                    index = static_cast<int>(i);
            json answer{{"modeName", *mode}, {"rewardIndex", index ? *index : -1}, {"premium", *premium}, {"reward", nullptr}};
            if (index) {
                Economy::RewardData reward = Economy::RewardOf(row->rewards[static_cast<std::size_t>(*index)].reward);
                // Set before the reward is copied, so the answer and the queued copy carry the
                // same source.
                reward.source = std::string(RewardSource);
                answer["reward"] = reward;
                if (entry)
                    (*entry)["rewardsIndexes"].push_back(*index);
                else
                    record["claimedRewards"].push_back(
                        json{{"modeName", *mode}, {"premium", *premium}, {"rewardsIndexes", json::array({*index})}});
                // The user record shows only the latest reward, while the title record's queue
                // keeps all those not yet claimed. Two rewarded runs without a claim leave one
                // shown and two to be paid.
                record["pendingReward"] = answer;
                title["pending"].push_back(reward);
            }
            // Cleared with or without a reward, so a run pays at most once. It comes after the
            // last use of the run reference above, which reads this same field.
            title["run"] = nullptr;
            Save(call, record);
            SaveTitle(call, title);
            return ResponseData::Answer(answer, compress);
        });
}

FunctionResult ClaimPendingReward(const FunctionCall& call) {
    return SkillshotCall(call, {}, false, [&](json& record, const TitleTables&, bool compress) {
        json title = LoadTitleRecord(call.Store, call.PlayerId);
        // The queue decides, not pendingReward in the user record, which is only for display.
        if (title["pending"].empty()) return ResponseData::InvalidParameters();
        std::vector<Economy::RewardData> pending;
        for (const json& reward : title["pending"]) pending.push_back(reward.get<Economy::RewardData>());
        // A copy and not a reference, because the array is replaced before the answer is built.
        const json last = title["pending"].back();
        const auto granted = Economy::GrantRewards(call.Store, call.PlayerId, pending, RewardSource);
        // Emptied once the grant is made, so a repeated claim finds nothing and is refused. With
        // two rewards queued, both are granted and listed in the answer's rewards, while reward
        // names the second.
        title["pending"] = json::array();
        record["pendingReward"] = nullptr;
        Save(call, record);
        SaveTitle(call, title);
        return ResponseData::Answer(json{{"reward", last}, {"rewards", json(granted)}}, compress);
    });
}

FunctionResult OnAdWatched(const FunctionCall& call) {
    return SkillshotCall(call, {}, false, [&](json& record, const TitleTables& tables, bool compress) {
        const int adsLeft = IntField(record, "adsLeftToWatch");
        if (adsLeft < 1) return ResponseData::InvalidParameters();
        // Asked only when an advertisement is left, so a call beyond the period's limit does not
        // use up the day's cap.
        if (!Economy::CountVideoCall(call.Store, call.PlayerId, tables))
            return ResponseData::Refusal(std::string(ResponseMessages::TooManyRequests));
        // One charge an advertisement, as the client counts it locally.
        record["adChargesLeft"] = IntField(record, "adChargesLeft") + 1;
        record["adsLeftToWatch"] = adsLeft - 1;
        // The step follows the new count: with 3 left before the call, 2 are stored and AdStep is
        // asked for 2.
        record["currentSkillshotAd"] = AdStep(tables, adsLeft - 1);
        Save(call, record);
        return ResponseData::Answer(record, compress);
    });
}

FunctionResult Refresh(const FunctionCall& call) {
    return SkillshotCall(call, {}, false, [&](json& record, const TitleTables&, bool compress) {
        // Load does not hand back a stored roll, so saving here is what keeps a period change
        // found by this call.
        Save(call, record);
        return ResponseData::Answer(record, compress);
    });
}

FunctionResult DebugReset(const FunctionCall& call) {
    return SkillshotCall(call, {}, true, [&](json& record, const TitleTables& tables, bool compress) {
        // Drops the open run and any queued rewards without granting them; otherwise rewards
        // earned before the reset could still be claimed after it.
        SaveTitle(call, json{{"run", nullptr}, {"pending", json::array()}});
        // A new record is not yet tied to a period, so it is rolled at once and the client gets
        // the running one.
        record = Roll(call.Store, call.PlayerId, tables, NewUserRecord(tables));
        Save(call, record);
        return ResponseData::Answer(record, compress);
    });
}

}  // namespace Server::Skillshot

namespace Server {

void RegisterSkillshotFunctions(FunctionHost& host) {
    using namespace Skillshot;
    ServerState::UserRecordSource userData;
    userData.NewRecord = [](const TitleTables& tables) { return NewUserRecord(tables); };
    userData.Roll = [](ITitleStore& store, const std::string& playerId, const TitleTables& tables,
                       const nlohmann::json& stored) -> std::optional<nlohmann::json> {
        nlohmann::json rolled = Roll(store, playerId, tables, stored);
        // The comparison covers the full contents, so a roll that changed nothing yields no record
        // instead of an equal copy.
        if (rolled == stored) return std::nullopt;
        return rolled;
    };
    ServerState::SetUserRecordSource(UserRecordKey, std::move(userData));
    host.Register(std::string(Skillshot::SkillshotTryStart), &TryStart);
    host.Register(std::string(Skillshot::SkillshotReportResult), &ReportResult);
    host.Register(std::string(Skillshot::SkillshotClaimPendingReward), &ClaimPendingReward);
    host.Register(std::string(Skillshot::SkillshotOnAdWatched), &OnAdWatched);
    host.Register(std::string(Skillshot::SkillshotRefresh), &Refresh);
    host.Register(std::string(Skillshot::DebugSkillshotReset), &DebugReset);
}

}  // namespace Server
