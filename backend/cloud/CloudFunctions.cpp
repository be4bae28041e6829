/*
 * Builds the JSON parameter of a cloud function, sends it and routes the answer. Parameters gather
 * as comma-joined members, get the common keys put in front and go either to a replacement sender
 * or to PlayFab. CallForText adds the usual handling on top: the envelope check turns a refusal
 * into a failed callback, a good answer goes on as payload text, and a PlayFab error is logged and
 * then reported.
 */
#include "backend/cloud/CloudFunctions.h"

#include "backend/IBackendService.h"
#include "backend/cloud/PayloadCompression.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "platform/playfab/PlayFabCloudScriptAPI.h"

namespace Halvoran::GameBackend {

// Escaping has to come before quoting; the other way round, the enclosing quotes would be escaped
// too.
CloudFunctionParameters& CloudFunctionParameters::Add(std::string_view key, std::string_view text) {
    return AddRaw(key, Serialization::Json::Json::Enquote(Serialization::Json::Json::Escape(text)));
}

// An empty list is written as [] and not left out, so the key is always present. The texts a and b
// become ["a","b"].
CloudFunctionParameters& CloudFunctionParameters::Add(std::string_view key, const std::vector<std::string>& texts) {
    std::string array = "[";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) array += ',';
        array += Serialization::Json::Json::Enquote(Serialization::Json::Json::Escape(texts[i]));
    }
    array += ']';
    return AddRaw(key, array);
}

CloudFunctionParameters& CloudFunctionParameters::AddNull(std::string_view key) { return AddRaw(key, "null"); }

// The value is inserted as it stands and must already be valid JSON; only the key is escaped here.
// Repeated keys are not detected: adding one twice writes two members.
CloudFunctionParameters& CloudFunctionParameters::AddRaw(std::string_view key, std::string_view json) {
    if (!members_.empty()) members_ += ',';
    members_ += Serialization::Json::Json::Enquote(Serialization::Json::Json::Escape(key));
    members_ += ':';
    members_ += json;
    return *this;
}

int CloudFunctions::ServerVersion() {
    const auto service = Core::GetService<IBackendService>();
    return service ? service->ServerVersion() : 0;
}

std::string CloudFunctions::BuildFunctionParameter(const CloudFunctionParameters& ownKeys,
                                                   const CloudFunctionOptions& options) {
    // With no own keys this gives {}, which is still a valid object.
    if (options.ownKeysOnly) return "{" + ownKeys.Members() + "}";
    CloudFunctionParameters common;
    common.Add("serverVersion", ServerVersion());
    // Compressed answers are requested only when the call permits them and the compression setting
    // does too.
    common.Add("respComp", !options.uncompressed && PayloadCompression::AllowCompression());
    std::string text = "{" + common.Members();
    // The comma is added only when own keys follow, as a trailing one would break the JSON. With
    // server version 7, compression on and an own key level of 3, the text is
    // {"serverVersion":7,"respComp":true,"level":3}.
    if (!ownKeys.Empty()) text += "," + ownKeys.Members();
    return text + "}";
}

void CloudFunctions::ExecuteFunction(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                                     ResultHandler onResult, ErrorHandler onError, const CloudFunctionOptions& options) {
    // The replacement gets the same parameter text PlayFab would, but not the authentication
    // context, which is used only by the request below.
    if (options.send) {
        options.send(functionName, BuildFunctionParameter(ownKeys, options), std::move(onResult), std::move(onError));
        return;
    }
    ::PlayFab::CloudScriptModels::ExecuteFunctionRequest request;
    request.AuthenticationContext = options.authenticationContext;
    request.FunctionName = functionName;
    request.FunctionParameter = BuildFunctionParameter(ownKeys, options);
    ::PlayFab::ResultCallback<::PlayFab::CloudScriptModels::ExecuteFunctionResult> onSuccess;
    // An empty handler must stay empty. Wrapped in the lambda it would look callable, and invoking
    // it on an answer would throw std::bad_function_call.
    if (onResult) {
        onSuccess = [onResult = std::move(onResult)](const ::PlayFab::CloudScriptModels::ExecuteFunctionResult& result) {
            onResult(result.FunctionResult);
        };
    }
    ::PlayFab::PlayFabCloudScriptAPI::ExecuteFunction(std::move(request), std::move(onSuccess), std::move(onError));
}

std::string CloudFunctions::ErrorLine(std::string_view operationName, const ::PlayFab::PlayFabError& error) {
    return std::string(operationName) + " " +
           Text::FormatWith("errorCallback {0} {1} {2} {3}", error.ErrorName(), error.HttpCode, error.HttpStatus,
                            error.ErrorMessage);
}

void CloudFunctions::LogError(const std::string& functionName, const ::PlayFab::PlayFabError& error,
                              const CloudFunctionOptions& options) {
    // Leaves before the line is formatted, so a silenced call does no text work.
    if (options.errorLog == CloudFunctionErrorLog::None) return;
    const auto line = ErrorLine(options.operationName.empty() ? functionName : options.operationName, error);
    switch (options.errorLog) {
        case CloudFunctionErrorLog::EngineError: Log::Error(line); break;
        case CloudFunctionErrorLog::EngineInfo: Log::Info(line); break;
        case CloudFunctionErrorLog::FrameworkError: Log::Error(line); break;
        // Already handled by the return above; listed so that the switch names every value of the
        // enum.
        case CloudFunctionErrorLog::None: break;
    }
}

void CloudFunctions::CallForText(const std::string& functionName, const CloudFunctionParameters& ownKeys,
                                 FailCallback callback, std::function<void(const std::string& payload)> onPayload,
                                 CloudFunctionOptions options) {
    // Taken from the same option that shapes the request, so a call sent as uncompressed also has
    // its answer read that way.
    const bool useCompression = !options.uncompressed;
    ExecuteFunction(
        functionName, ownKeys,
        [callback, onPayload = std::move(onPayload), useCompression](const std::string& functionResult) {
            std::string payload;
            // On a failed envelope the check has already called callback, so onPayload must not
            // run as well.
            if (FunctionEnvelope::ProcessFunctionFailResponse(functionResult, useCompression, callback, payload)) return;
            // Success is not reported to callback here; that is left to onPayload, once it has
            // applied the payload.
            if (onPayload) onPayload(payload);
        },
        ErrorReporter(functionName, callback, options), options);
}

CloudFunctions::ErrorHandler CloudFunctions::ErrorReporter(const std::string& functionName, FailCallback callback,
                                                           const CloudFunctionOptions& options) {
    // Everything is captured by value because the error arrives after the caller's references have
    // gone out of scope.
    return [functionName, callback = std::move(callback), options](const ::PlayFab::PlayFabError& error) {
        LogError(functionName, error, options);
        // The caller gets only PlayFab's message; the error name and HTTP details go to the log
        // line.
        if (callback) callback(false, error.ErrorMessage);
    };
}

}  // namespace Halvoran::GameBackend
