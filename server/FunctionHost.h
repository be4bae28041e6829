#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "base/Event.h"
#include "server/ITitleStore.h"

namespace Server {

// A call the title refuses as a whole, in PlayFab's error shape: the device's error callback
// receives it. Codes and names are PlayFab's where PlayFab has one for the case.
struct FunctionError {
    int HttpCode = 400;
    std::string HttpStatus = "BadRequest";
    int Code = 1;
    std::string Name = "Unknown";
    std::string Message;
};

namespace ErrorCodes {
inline constexpr int Unknown = 1;
inline constexpr int InvalidParams = 1000;
inline constexpr int NotAuthenticated = 1074;
inline constexpr int ServiceUnavailable = 1123;
inline constexpr int NotAuthorizedByTitle = 1191;
inline constexpr int APIRequestsDisabledForTitle = 1295;
inline constexpr int CloudScriptFunctionNotFound = 1337;
inline constexpr int CloudScriptFunctionError = 1338;
inline constexpr int CloudScriptFunctionParameterTooLarge = 1339;
}  // namespace ErrorCodes

// What one call of a function sees: the caller (always the session's player, never a value of
// the parameters), the parsed parameter object and the title.
struct FunctionCall {
    ITitleStore& Store;
    const std::string& PlayerId;
    const std::string& FunctionName;
    const nlohmann::json& Parameter;
};

// A handler's outcome. An answer keeps what the handler changed; a refusal is answered the same
// way but keeps nothing, so a check that fails halfway cannot leave half a change; an error is a
// PlayFab error of the call and keeps nothing.
class FunctionResult {
public:
    static FunctionResult Answer(nlohmann::json result) { return FunctionResult(std::move(result), true); }
    static FunctionResult Refusal(nlohmann::json result) { return FunctionResult(std::move(result), false); }
    static FunctionResult Error(FunctionError error) { return FunctionResult(std::move(error)); }

    bool IsError() const { return std::holds_alternative<FunctionError>(value_); }
    bool Keeps() const { return keeps_; }
    const nlohmann::json& Result() const { return std::get<nlohmann::json>(value_); }
    const FunctionError& GetError() const { return std::get<FunctionError>(value_); }

private:
    FunctionResult(nlohmann::json result, bool keeps) : value_(std::move(result)), keeps_(keeps) {}
    explicit FunctionResult(FunctionError error) : value_(std::move(error)), keeps_(false) {}

    std::variant<nlohmann::json, FunctionError> value_;
    bool keeps_;
};

using FunctionHandler = std::function<FunctionResult(const FunctionCall& call)>;

struct FunctionOptions {
    // Answers while the title is in maintenance (the function that reports maintenance).
    bool AnswersDuringMaintenance = false;
};

// The result JSON text of a call, or the error the call is refused with. The text is written once,
// here, while the call can still be rolled back; the answer carries it as it is.
using ExecuteOutcome = std::variant<std::string, FunctionError>;

// The title's cloud functions by name. Every call runs as one transaction of the store: what the
// handler changed is kept only when it answers; an error, a refusal or a throw rolls it all back.
// Calls of one player are serialized; calls of different players may run side by side when the
// store allows it.
class FunctionHost {
public:
    static constexpr std::size_t DefaultMaxParameterBytes = 64 * 1024;

    explicit FunctionHost(std::size_t maxParameterBytes = DefaultMaxParameterBytes);
    FunctionHost(const FunctionHost&) = delete;
    FunctionHost& operator=(const FunctionHost&) = delete;

    // A second registration of a name replaces the first.
    void Register(std::string name, FunctionHandler handler, FunctionOptions options = {});
    // A registration for as long as the returned subscription lasts (a test's own function on
    // the title's process-wide host); its end puts back what the name had before, or nothing.
    // It must not outlive the host.
    [[nodiscard]] Halvoran::ScopedSubscription RegisterScoped(std::string name, FunctionHandler handler,
                                                              FunctionOptions options = {});
    bool IsRegistered(std::string_view name) const;

    // parameterJson is the function's parameter object as JSON text; empty is an empty object.
    ExecuteOutcome Execute(ITitleStore& store, const std::string& playerId, const std::string& functionName,
                           const std::string& parameterJson);

private:
    struct Entry {
        FunctionHandler Handler;
        FunctionOptions Options;
    };

    std::shared_ptr<std::mutex> PlayerLock(const std::string& playerId);

    std::size_t maxParameterBytes_;
    mutable std::mutex registryMutex_;
    std::map<std::string, Entry, std::less<>> functions_;
    std::mutex playersMutex_;
    std::map<std::string, std::weak_ptr<std::mutex>> playerLocks_;
};

// Errors every handler and the host answer with.
FunctionError MakeFunctionError(int httpCode, std::string httpStatus, int code, std::string name, std::string message);

}  // namespace Server
