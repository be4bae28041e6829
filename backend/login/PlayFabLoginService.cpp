#include "backend/login/PlayFabLoginService.h"

#include <utility>

#include "framework/logging/Log.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/Json.h"
#include "base/text/NumberFormatter.h"
#include "base/text/NumberParser.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace Halvoran::PlayFab {

using namespace ::PlayFab;

ClientModels::GetPlayerCombinedInfoRequestParams PlayFabLoginService::InfoRequest() {
    ClientModels::GetPlayerCombinedInfoRequestParams info;
    info.GetUserData = true;
    return info;
}

void PlayFabLoginService::LogInWithCustomId(std::string customId, LoginCallback callback) {
    ClientModels::LoginWithCustomIDRequest request;
    request.CustomId = std::move(customId);
    request.CreateAccount = true;
    request.InfoRequestParameters = InfoRequest();
    LogIn(std::move(request), std::move(callback));
}

void PlayFabLoginService::LogInWithAndroidDeviceId(std::string androidDeviceId, LoginCallback callback) {
    ClientModels::LoginWithAndroidDeviceIDRequest request;
    request.AndroidDeviceId = std::move(androidDeviceId);
    request.CreateAccount = true;
    request.InfoRequestParameters = InfoRequest();
    LogIn(std::move(request), std::move(callback));
}

template <typename Request>
void PlayFabLoginService::LogIn(Request request, LoginCallback callback) {
    ++loginsInProgress_;
    auto onSuccess = lifetime_.Guard([this, callback](const ClientModels::LoginResult& playFabResult) {
        auto result = std::make_shared<LoginResult>();
        result->SetIsSuccessful(true);
        result->SetPlayFabLoginResult(std::make_shared<const ClientModels::LoginResult>(playFabResult));
        Complete(std::move(result), callback);
    });
    auto onError = lifetime_.Guard([this, callback](const PlayFabError& error) {
        auto result = std::make_shared<LoginResult>();
        result->SetPlayFabLoginError(error);
        Complete(std::move(result), callback);
    });
    if constexpr (std::is_same_v<Request, ClientModels::LoginWithCustomIDRequest>)
        PlayFabClientAPI::LoginWithCustomID(std::move(request), std::move(onSuccess), std::move(onError));
    else
        PlayFabClientAPI::LoginWithAndroidDeviceID(std::move(request), std::move(onSuccess), std::move(onError));
}

void PlayFabLoginService::Complete(std::shared_ptr<LoginResult> result, const LoginCallback& callback) {
    --loginsInProgress_;
    const bool success = result->IsSuccessful();
    if (success) {
        Log::InfoFormat("PlayFab login succeeded for player '{0}'.", result->PlayFabLoginResult()->PlayFabId);
    } else {
        Log::WarningFormat("PlayFab login failed: '{0}'", result->PlayFabLoginError()->GenerateErrorReport());
    }
    lastLoginResult_ = result;
    isLoggedIn_ = success;
    // The handlers and the callback get the result itself, not the member, which a handler may
    // replace by logging in again.
    const LoginResultPtr outcome = std::move(result);
    (success ? loginSucceeded_ : loginFailed_).Invoke(outcome);
    if (callback) callback(outcome);
}

std::optional<ClientModels::EntityKey> PlayFabLoginService::EntityKey() const {
    if (!isLoggedIn_) return std::nullopt;
    const auto playFabResult = PlayFabLoginResultOf(lastLoginResult_.get());
    if (!playFabResult || !playFabResult->EntityToken || !playFabResult->EntityToken->Entity) return std::nullopt;
    return playFabResult->EntityToken->Entity;
}

namespace {

using Serialization::Json::GeneralObject;

// The value as a boolean the way the merge function's answers mean it: a boolean, a text
// "true" or "false" in any letter case, or a number that is not zero.
bool ConvertsToTrue(const GeneralObject& value) {
    switch (value.GetKind()) {
        case GeneralObject::Kind::Boolean: return value.AsBoolean();
        case GeneralObject::Kind::Integer:
        case GeneralObject::Kind::Number: return value.AsNumber() != 0;
        case GeneralObject::Kind::Text: {
            bool parsed = false;
            return Text::TryParseBoolean(value.AsText(), parsed) && parsed;
        }
        default: return false;
    }
}

std::string AsText(const GeneralObject* value) {
    if (!value) return {};
    switch (value->GetKind()) {
        case GeneralObject::Kind::Text: return value->AsText();
        case GeneralObject::Kind::Boolean: return value->AsBoolean() ? "True" : "False";
        case GeneralObject::Kind::Integer: return std::to_string(value->AsInteger());
        case GeneralObject::Kind::Number: {
            std::string text;
            Text::NumberFormatter::AppendDouble(text, value->AsNumber(), {});
            return text;
        }
        case GeneralObject::Kind::Null: return {};
        default: return Serialization::Json::Json::SerializeToString(*value);
    }
}

}  // namespace

std::shared_ptr<GeneralObject> PlayFabLoginService::ProcessAzureFailResponseCoreDeserialize(std::string_view answer) {
    try {
        auto read = Serialization::Json::Json::DeserializeFromString<GeneralObject>(answer);
        if (read && read->GetKind() != GeneralObject::Kind::Dictionary) return nullptr;
        return read;
    } catch (const Serialization::Json::InvalidJsonFormatException& error) {
        Log::Error(std::string("Can't deserialize as object: ") + error.what());
        return nullptr;
    }
}

bool PlayFabLoginService::ProcessAzureFailCheck(const GeneralObject* answer) {
    const GeneralObject* success = answer ? answer->Find("success") : nullptr;
    if (success && ConvertsToTrue(*success)) return true;
    Log::Error("Error on player device get Merge result " + AsText(answer ? answer->Find("tkErrorCode") : nullptr));
    return false;
}

}  // namespace Halvoran::PlayFab
