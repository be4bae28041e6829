#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "backend/cloud/FailCallback.h"
#include "backend/cloud/FunctionEnvelope.h"
#include "framework/serialization/json/Json.h"
#include "platform/playfab/PlayFabAuthenticationContext.h"
#include "server/api/PlayFabError.h"

namespace Halvoran::GameBackend {

// A cloud function's own keys, written as JSON members in the order they are added (the
// server reads them by name, the order is the wire form's).
class CloudFunctionParameters {
public:
    template <typename T>
        requires std::is_arithmetic_v<T>
    CloudFunctionParameters& Add(std::string_view key, T value) {
        if constexpr (std::is_same_v<T, bool>)
            return AddRaw(key, value ? "true" : "false");
        else
            return AddRaw(key, Serialization::Json::JsonSerializer::ObjectValueToString(value));
    }
    CloudFunctionParameters& Add(std::string_view key, std::string_view text);
    CloudFunctionParameters& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
    CloudFunctionParameters& Add(std::string_view key, const std::string& text) { return Add(key, std::string_view(text)); }
    CloudFunctionParameters& Add(std::string_view key, const std::vector<std::string>& texts);
    CloudFunctionParameters& AddNull(std::string_view key);
    // A value written by the framework's JSON mapping (a record, a list of records).
    template <typename T>
    CloudFunctionParameters& AddValue(std::string_view key, const T& value) {
        return AddRaw(key, Serialization::Json::Json::SerializeToString(value));
    }

    // The members joined by commas, without braces ("\"a\":1,\"b\":true").
    const std::string& Members() const { return members_; }
    bool Empty() const { return members_.empty(); }

private:
    CloudFunctionParameters& AddRaw(std::string_view key, std::string_view json);

    std::string members_;
};

// Where the error line of a failed call goes.
enum class CloudFunctionErrorLog {
    EngineError,     // the engine's error log (most modules)
    EngineInfo,      // the engine's plain information log
    FrameworkError,  // the framework log at Error
    None,
};

struct CloudFunctionOptions {
    // The name the error line starts with, when it is not the function's ("CollectAdChest").
    std::string operationName{};
    CloudFunctionErrorLog errorLog = CloudFunctionErrorLog::EngineError;
    // "respComp" false whatever PayloadCompression::AllowCompression says, and the answer read as sent
    // ("CheckMaintenanceStatus").
    bool uncompressed = false;
    // Only the own keys, no "serverVersion" and "respComp" ("MasterAccountsMergeTitle").
    bool ownKeysOnly = false;
    // The session the call runs in; null is the default one.
    std::shared_ptr<::PlayFab::PlayFabAuthenticationContext> authenticationContext{};
    // Sends the built call in place of PlayFab's function execution (a module's tests answer
    // through it); empty: PlayFab. Exactly one of the two handlers runs, on the main thread.
    std::function<void(const std::string& functionName, const std::string& functionParameter,
                       std::function<void(const std::string& functionResult)> onResult,
                       std::function<void(const ::PlayFab::PlayFabError& error)> onError)>
        send{};
};

// Sending cloud functions: the request every caller builds the same way, and the round of
// answer handling every module repeats. Calls start and answer on the main thread; each answers
// exactly once, through one of its two handlers.
class CloudFunctions {
public:
    // The function's return value: the JSON text of its envelope.
    using ResultHandler = std::function<void(const std::string& functionResult)>;
    using ErrorHandler = std::function<void(const ::PlayFab::PlayFabError& error)>;

    // "serverVersion" of node "BackendClientConfig" through the backend service; 0 without it.
    static int ServerVersion();
    // The parameter object as sent: {"serverVersion", "respComp", then the own keys}.
    static std::string BuildFunctionParameter(const CloudFunctionParameters& ownKeys, const CloudFunctionOptions& options = {});

    // Sends the function. Either handler may be empty (a call whose answer nobody reads).
    static void ExecuteFunction(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                                ResultHandler onResult, ErrorHandler onError, const CloudFunctionOptions& options = {});

    // "<operation> errorCallback <error name> <HTTP code> <HTTP status> <message>".
    static std::string ErrorLine(std::string_view operationName, const ::PlayFab::PlayFabError& error);
    // Writes ErrorLine where the options say (the function's name when no operation is named).
    static void LogError(const std::string& functionName, const ::PlayFab::PlayFabError& error,
                         const CloudFunctionOptions& options);

    // The whole round: the envelope check (a failed one gives callback(false, errorMessage) and
    // stops), then onPayload with the payload read as a T (null when unreadable). The caller
    // applies the payload and tells its own callback of the success. A PlayFab error writes the
    // error line and gives callback(false, error message).
    template <typename T>
    static void Call(const std::string& functionName, const CloudFunctionParameters& ownKeys, FailCallback callback,
                     std::function<void(std::shared_ptr<T> payload)> onPayload, CloudFunctionOptions options = {}) {
        const bool useCompression = !options.uncompressed;
        ExecuteFunction(
            functionName, ownKeys,
            [callback, onPayload = std::move(onPayload), useCompression](const std::string& functionResult) {
                std::shared_ptr<T> payload;
                if (FunctionEnvelope::ProcessFunctionFailResponse<T>(functionResult, useCompression, callback, payload))
                    return;
                if (onPayload) onPayload(std::move(payload));
            },
            ErrorReporter(functionName, callback, options), options);
    }
    // The same with the payload text handed over unparsed.
    static void CallForText(const std::string& functionName, const CloudFunctionParameters& ownKeys, FailCallback callback,
                            std::function<void(const std::string& payload)> onPayload, CloudFunctionOptions options = {});

    // The error handler of Call: writes the error line, then callback(false, error message).
    static ErrorHandler ErrorReporter(const std::string& functionName, FailCallback callback,
                                      const CloudFunctionOptions& options);
};

}  // namespace Halvoran::GameBackend
