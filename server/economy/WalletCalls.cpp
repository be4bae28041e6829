/*
 * Holds both ends of the two wallet calls. The typed functions pack a request into JSON and send
 * it through the title store under the call's name; the bodies registered under those same names
 * check it, change the wallet and answer in JSON, which Run unpacks into the typed result.
 * WalletCall holds the common checks and the answer, and each body passes it only the change to
 * make. The JSON field names have to agree between Run and WalletCall.
 */
#include "server/economy/WalletCalls.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "server/economy/Wallet.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleTables.h"

namespace Server::Economy {

namespace {

using PlayFab::ClientModels::ModifyUserVirtualCurrencyResult;

// The amount is not checked on this side: a zero or negative one travels on and is refused by
// WalletCall, so a request has one set of rules.
TitleOutcome<ModifyUserVirtualCurrencyResult> Run(std::string_view call, const std::string& sessionTicket,
                                                  const std::string& currency, std::int32_t amount) {
    const nlohmann::json parameter{{"VirtualCurrency", currency}, {"Amount", amount}};
    auto outcome = SqliteTitleStore::ExecuteCall(sessionTicket, std::string(call), parameter.dump());
    // An error is handed back as it came; only a success holds text to parse.
    if (auto* error = std::get_if<PlayFab::PlayFabError>(&outcome)) return std::move(*error);
    const auto answer = nlohmann::json::parse(std::get<std::string>(outcome));
    ModifyUserVirtualCurrencyResult result;
    result.PlayFabId = answer.at("PlayFabId").get<std::string>();
    result.VirtualCurrency = answer.at("VirtualCurrency").get<std::string>();
    // at() throws when a field is missing, so these names must stay those of WalletCall's answer.
    // That answer clamps both numbers to 32 bits, so they fit here.
    result.BalanceChange = answer.at("BalanceChange").get<std::int32_t>();
    result.Balance = answer.at("Balance").get<std::int32_t>();
    return result;
}

// The numeric code and its name come from the same enum value, so the two cannot disagree in the
// answer.
FunctionResult CallError(int httpCode, std::string status, PlayFab::PlayFabErrorCode code, std::string message) {
    return FunctionResult::Error(MakeFunctionError(httpCode, std::move(status), static_cast<int>(code),
                                                   std::string(PlayFab::PlayFabErrorCodeName(code)), std::move(message)));
}

// The checks both calls share; the change itself is the body's.
template <typename Change>
FunctionResult WalletCall(const FunctionCall& call, Change change) {
    // The iterators are compared with end() before they are read, so a missing field ends in
    // InvalidParams. The amount is read as 64 bits for the range test: 3000000000 is seen as too
    // large instead of wrapping to a negative number.
    const auto currency = call.Parameter.find("VirtualCurrency");
    const auto amount = call.Parameter.find("Amount");
    if (currency == call.Parameter.end() || !currency->is_string() || amount == call.Parameter.end() ||
        !amount->is_number_integer() || amount->get<std::int64_t>() <= 0 || amount->get<std::int64_t>() > INT32_MAX)
        return CallError(400, "BadRequest", PlayFab::PlayFabErrorCode::InvalidParams,
                         "VirtualCurrency is a text and Amount a positive 32-bit number.");
    const auto code = currency->get<std::string>();
    const auto& wallet = call.Store.Tables()->wallet.newAccount;
    // The new-account list doubles as the list of currencies the title has, so a currency that
    // starts at 0 needs an entry there too. The message repeats at most 8 bytes of the caller's
    // code.
    if (std::none_of(wallet.begin(), wallet.end(), [&](const auto& entry) { return entry.first == code; }))
        return CallError(400, "BadRequest", PlayFab::PlayFabErrorCode::InvalidVirtualCurrency,
                         "The title has no virtual currency '" + code.substr(0, 8) + "'.");
    // Must be read before the change runs, as the reported difference is taken from the two
    // balances.
    const std::int64_t before = Wallet::Balance(call.Store, call.PlayerId, code);
    // A value from the change is a refusal and goes back as it is; an empty optional means the
    // balance was changed.
    if (auto refusal = change(code, amount->get<std::int64_t>())) return *std::move(refusal);
    const std::int64_t after = Wallet::Balance(call.Store, call.PlayerId, code);
    // PlayFab's wire form is 32-bit.
    const auto narrow = [](std::int64_t value) {
        // Only the answer is clamped: a balance of 5000000000 is reported as 2147483647 while the
        // wallet keeps the full number.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
    };
    // The change carries its sign: subtracting 50 from 120 answers BalanceChange -50 and Balance
    // 70.
    return FunctionResult::Answer(nlohmann::json{{"PlayFabId", call.PlayerId},
                                                 {"VirtualCurrency", code},
                                                 {"BalanceChange", narrow(after - before)},
                                                 {"Balance", narrow(after)}});
}

}  // namespace

TitleOutcome<ModifyUserVirtualCurrencyResult> AddUserVirtualCurrency(
    const std::string& sessionTicket, const PlayFab::ClientModels::AddUserVirtualCurrencyRequest& request) {
    return Run(AddUserVirtualCurrencyCall, sessionTicket, request.VirtualCurrency, request.Amount);
}

TitleOutcome<ModifyUserVirtualCurrencyResult> SubtractUserVirtualCurrency(
    const std::string& sessionTicket, const PlayFab::ClientModels::SubtractUserVirtualCurrencyRequest& request) {
    return Run(SubtractUserVirtualCurrencyCall, sessionTicket, request.VirtualCurrency, request.Amount);
}

}  // namespace Server::Economy

namespace Server {

void RegisterWalletCalls(FunctionHost& host) {
    using namespace Economy;
    host.Register(std::string(AddUserVirtualCurrencyCall), [](const FunctionCall& call) {
        return WalletCall(call, [&call](const std::string& code, std::int64_t amount) -> std::optional<FunctionResult> {
            // The permission is tested inside the change, so a malformed request or an unknown
            // currency is answered with 400 before this 403 can come up.
            if (!call.Store.Tables()->wallet.allowAddUserVirtualCurrency)
                return CallError(403, "Forbidden", PlayFab::PlayFabErrorCode::APINotEnabledForGameClientAccess,
                                 "The title does not let a client add virtual currency.");
            // WalletCall has already ensured a positive amount, so false can only mean a 64-bit
            // overflow here.
            if (!Wallet::Add(call.Store, call.PlayerId, code, amount))
                return CallError(400, "BadRequest", PlayFab::PlayFabErrorCode::InvalidParams,
                                 "The balance would pass its range.");
            return std::nullopt;
        });
    });
    host.Register(std::string(SubtractUserVirtualCurrencyCall), [](const FunctionCall& call) {
        return WalletCall(call, [&call](const std::string& code, std::int64_t amount) -> std::optional<FunctionResult> {
            // For the same reason false can only mean that the amount is above the balance, which
            // is why it maps to InsufficientFunds.
            if (!Wallet::Charge(call.Store, call.PlayerId, code, amount))
                return CallError(400, "BadRequest", PlayFab::PlayFabErrorCode::InsufficientFunds,
                                 "The balance is lower than the amount.");
            return std::nullopt;
        });
    });
}

}  // namespace Server
