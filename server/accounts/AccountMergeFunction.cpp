#include "server/accounts/AccountMergeFunction.h"

#include <optional>
#include <string>

namespace Server {

namespace AccountMerge {

namespace {

nlohmann::json Answer(bool success, std::string_view errorCode) {
    nlohmann::json answer = nlohmann::json::object();
    answer["success"] = success;
    answer["tkErrorCode"] = std::string(errorCode);
    return answer;
}

FunctionResult Refuse(std::string_view errorCode) { return FunctionResult::Refusal(Answer(false, errorCode)); }

std::optional<std::string> TextOf(const nlohmann::json& parameter, const char* key) {
    const auto found = parameter.find(key);
    if (found == parameter.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

FunctionResult Run(const FunctionCall& call) {
    const auto from = TextOf(call.Parameter, "AccountFrom");
    const auto to = TextOf(call.Parameter, "AccountTo");
    const auto titleId = TextOf(call.Parameter, "GameTitleId");
    const auto reason = TextOf(call.Parameter, "Reason");
    if (!from || !to || !titleId || !reason || from->empty() || to->empty())
        return Refuse(Refusals::InvalidParameters);

    ITitleStore& store = call.Store;
    // The caller can only give his own game away, and only on the title he plays.
    if (*from != call.PlayerId) return Refuse(Refusals::AccountFromIsNotCaller);
    if (*titleId != store.TitleId()) return Refuse(Refusals::WrongTitle);
    if (*to == call.PlayerId) return Refuse(Refusals::SameAccount);

    const Ticks now = store.Now();
    const Ticks notBefore = now - ConflictValidity;
    // The client repeats a merge whose answer it lost; the first one already moved everything.
    if (const auto done = store.FindMerge(*from, *to); done && done->MergedAt >= notBefore)
        return FunctionResult::Answer(Answer(true, ""));

    if (!store.AccountExists(*to)) return Refuse(Refusals::AccountToNotFound);
    // Only the holder of an identity the caller proved to be his, and only right after the link
    // met it: otherwise anyone could push a game into any account.
    if (!store.FindLinkConflict(*from, *to, notBefore)) return Refuse(Refusals::NoLinkConflict);
    // What the target holds would be lost.
    if (store.UserDataVersion(*to) != 0 || store.HasPlayedRecords(*to)) return Refuse(Refusals::AccountToHoldsPlayerData);

    store.MoveTitleState(*from, *to);
    store.RecordMerge(AccountMergeRecord{*from, *to, *reason, now});
    return FunctionResult::Answer(Answer(true, ""));
}

}  // namespace AccountMerge

void RegisterAccountFunctions(FunctionHost& host) {
    host.Register(std::string(AccountMerge::FunctionName), AccountMerge::Run);
}

}  // namespace Server
