#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/playfab/PlayFabAuthenticationContext.h"
#include "server/api/PlayFabError.h"
#include "server/api/WireCodecs.h"
#include "server/api/WireMessages.h"

namespace PlayFab::Wire {

// Which session header a call carries.
enum class SessionHeader { None, Client, Entity };

// The client's side of the wire: encodes a call, sends it through the current transport (see
// CurrentTransport) with the session header of its context (none: the default context), and
// decodes the answer (DecodeResult) into exactly one of the callbacks, on the main thread. An
// answer that cannot be read is an error (Unknown), never an exception inside a callback.
class WireClient {
public:
    using ResponseCallback = std::function<void(const WireResponse& response)>;
    using FailCallback = std::function<void(const PlayFabError& error)>;

    // onResponse receives what the title answered; a failed exchange goes to onError.
    static void Post(std::string_view call, std::string path, SessionHeader header,
                     const std::shared_ptr<PlayFabAuthenticationContext>& context,
                     const std::function<nlohmann::ordered_json()>& encode, ResponseCallback onResponse,
                     FailCallback onError);

    template <typename Result, typename Request>
    static void Call(std::string_view call, std::string path, SessionHeader header, const Request& request,
                     const std::shared_ptr<PlayFabAuthenticationContext>& context,
                     std::function<void(const Result&)> onSuccess, FailCallback onError) {
        Post(
            call, path, header, context, [&request] { return nlohmann::ordered_json(request); },
            [onSuccess = std::move(onSuccess), onError, path](const WireResponse& response) {
                auto answer = DecodeResult<Result>(response.status, response.body, path);
                if (const auto* error = std::get_if<PlayFabError>(&answer)) {
                    if (onError) onError(*error);
                    return;
                }
                if (onSuccess) onSuccess(std::get<Result>(answer));
            },
            onError);
    }

    // A login: on success the context it was made for (the default one when none) takes the
    // answer's ticket and token, and the result names that context. It carries the context's
    // ticket, so that the embedded title ends the context's earlier session.
    template <typename Request>
    static void Login(std::string_view call, std::string path, const Request& request,
                      std::function<void(const ClientModels::LoginResult&)> onSuccess, FailCallback onError) {
        auto context = request.AuthenticationContext;
        Call<ClientModels::LoginResult>(
            call, std::move(path), SessionHeader::Client, request, context,
            [context, onSuccess = std::move(onSuccess)](const ClientModels::LoginResult& answer) {
                ClientModels::LoginResult result = answer;
                result.AuthenticationContext = FillContext(context, result);
                if (onSuccess) onSuccess(result);
            },
            std::move(onError));
    }

    // Clears the credentials of every context a login filled.
    static void ForgetRemoteContexts();

private:
    static std::shared_ptr<PlayFabAuthenticationContext> FillContext(
        const std::shared_ptr<PlayFabAuthenticationContext>& requested, const ClientModels::LoginResult& result);
};

}  // namespace PlayFab::Wire
