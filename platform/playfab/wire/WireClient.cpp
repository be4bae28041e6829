/*
 * Sends calls to a title and keeps the login contexts that carry their credentials. Post picks a
 * session header from the context, encodes the body at once and hands the request to the current
 * transport, whose outcome goes to one of two callbacks. FillContext writes a login's credentials
 * into its context, where later Posts find them, and lists the context for ForgetRemoteContexts to
 * clear. That list is shared by both under one mutex.
 */
#include "platform/playfab/wire/WireClient.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/engine/MainThreadQueue.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabSettings.h"
#include "platform/playfab/wire/TitleTransport.h"

namespace PlayFab::Wire {

namespace {

std::mutex contextsMutex;
// Weak entries, so that being listed here does not keep a context alive. Read and changed only
// under contextsMutex.
std::vector<std::weak_ptr<PlayFabAuthenticationContext>> remoteContexts;

}  // namespace

void WireClient::Post(std::string_view call, std::string path, SessionHeader header,
                      const std::shared_ptr<PlayFabAuthenticationContext>& context,
                      const std::function<nlohmann::ordered_json()>& encode, ResponseCallback onResponse,
                      FailCallback onError) {
    WireRequest request;
    request.call = std::string(call);
    // Copied, not moved: the error branch and the transport's callback below still need the path.
    request.path = path;
    const auto credentials = context ? context : LocalTitle::DefaultContext();
    // An empty ticket sends no header at all, as on a first login.
    if (header == SessionHeader::Client && !credentials->ClientSessionTicket.empty())
        request.headers[std::string(AuthorizationHeader)] = credentials->ClientSessionTicket;
    if (header == SessionHeader::Entity && !credentials->EntityToken.empty())
        request.headers[std::string(EntityTokenHeader)] = credentials->EntityToken;
    try {
        // encode must run before Post returns, because Call's encoder holds the caller's request
        // by reference. dump() also throws, on text that is not valid UTF-8.
        request.body = encode().dump();
    } catch (const std::exception&) {
        // A field that is not what it must be (a parameter that is not JSON text): answered as
        // the title answers bad input, later and on the main thread like every answer.
        PlayFabError error;
        error.HttpCode = 400;
        error.HttpStatus = "BadRequest";
        error.Error = PlayFabErrorCode::InvalidParams;
        error.ErrorMessage = "The request could not be written: a field is not valid.";
        error.ApiEndpoint = path;
        Engine::MainThreadQueue::Post([error = std::move(error), onError = std::move(onError)] {
            if (onError) onError(error);
        });
        return;
    }
    CurrentTransport().Send(std::move(request), [path, onResponse = std::move(onResponse),
                                                 onError = std::move(onError)](WireOutcome outcome) {
        if (auto* failure = std::get_if<PlayFabError>(&outcome)) {
            // An endpoint the transport has already named is kept.
            if (failure->ApiEndpoint.empty()) failure->ApiEndpoint = path;
            if (onError) onError(*failure);
            return;
        }
        // Any answer with a response lands here whatever its status; Call's DecodeResult then
        // separates results from errors.
        if (onResponse) onResponse(std::get<WireResponse>(outcome));
    });
}

void WireClient::ForgetRemoteContexts() {
    std::lock_guard lock(contextsMutex);
    for (const auto& weak : remoteContexts)
        if (auto context = weak.lock()) context->ForgetAllCredentials();
    remoteContexts.clear();
}

std::shared_ptr<PlayFabAuthenticationContext> WireClient::FillContext(
    const std::shared_ptr<PlayFabAuthenticationContext>& requested, const ClientModels::LoginResult& result) {
    auto context = requested ? requested : LocalTitle::DefaultContext();
    context->ClientSessionTicket = result.SessionTicket;
    context->PlayFabId = result.PlayFabId;
    // Without an entity token in the answer, the context's entity fields stay as they were.
    if (result.EntityToken) {
        context->EntityToken = result.EntityToken->EntityToken;
        if (result.EntityToken->Entity) {
            context->EntityId = result.EntityToken->Entity->Id;
            context->EntityType = result.EntityToken->Entity->Type;
        }
    }
    std::lock_guard lock(contextsMutex);
    // Dead entries go at each login, so the list does not grow with contexts long released.
    std::erase_if(remoteContexts, [](const auto& weak) { return weak.expired(); });
    // Logging in twice with one context leaves one entry.
    const bool known = std::any_of(remoteContexts.begin(), remoteContexts.end(),
                                   [&](const auto& weak) { return weak.lock() == context; });
    if (!known) remoteContexts.push_back(context);
    // The embedded title's restart forgets it, as it forgets the title's sessions.
    if (PlayFabSettings::TitleServerUrl().empty()) LocalTitle::RememberContext(context);
    return context;
}

}  // namespace PlayFab::Wire
