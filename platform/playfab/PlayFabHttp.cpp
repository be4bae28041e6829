#include "platform/playfab/PlayFabHttp.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "platform/engine/MainThreadQueue.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabSettings.h"
#include "platform/playfab/wire/TitleTransport.h"
#include "server/http/TitleEndpoint.h"
#include "server/title/Title.h"

namespace PlayFab {

namespace {

// Against a title server the addresses are the server's: the content goes over HTTP, through the
// transport and its fault switch like every call. Failures are the status line, as the embedded
// title gives them.
bool OverHttp() { return !PlayFabSettings::TitleServerUrl().empty(); }

std::string StatusLine(int status) {
    switch (status) {
        case 404: return "HTTP/1.1 404 Not Found";
        case 503: return "HTTP/1.1 503 Service Unavailable";
        default: return "HTTP/1.1 " + std::to_string(status);
    }
}

void SendContent(std::string call, std::string method, const std::string& url, std::string body,
                 std::function<void(const std::string& content)> onSuccess, PlayFabHttp::HttpErrorCallback onError) {
    Wire::WireRequest request;
    request.call = std::move(call);
    request.method = std::move(method);
    request.path = Server::TitleEndpoint::ContentPathOf(url);
    request.body = std::move(body);
    if (request.path.empty()) {
        Engine::MainThreadQueue::Post([onError] {
            if (onError) onError("HTTP/1.1 404 Not Found");
        });
        return;
    }
    Wire::CurrentTransport().Send(std::move(request), [onSuccess = std::move(onSuccess),
                                                       onError = std::move(onError)](Wire::WireOutcome outcome) {
        if (const auto* error = std::get_if<PlayFabError>(&outcome)) {
            if (onError) onError(error->ErrorMessage);
            return;
        }
        const auto& response = std::get<Wire::WireResponse>(outcome);
        if (response.status != 200) {
            if (onError) onError(StatusLine(response.status));
            return;
        }
        if (onSuccess) onSuccess(response.body);
    });
}

}  // namespace

void PlayFabHttp::SimpleGetCall(std::string url, BytesCallback onSuccess, HttpErrorCallback onError) {
    if (OverHttp()) {
        SendContent(
            "SimpleGetCall", "GET", url, {},
            [onSuccess](const std::string& content) {
                if (onSuccess) onSuccess(std::vector<std::uint8_t>(content.begin(), content.end()));
            },
            std::move(onError));
        return;
    }
    LocalTitle::Send(
        "SimpleGetCall",
        [url = std::move(url), onSuccess, onError] {
            auto outcome = Server::Title::Download(url);
            if (auto* error = std::get_if<std::string>(&outcome)) {
                if (onError) onError(*error);
            } else if (onSuccess) {
                onSuccess(std::get<std::vector<std::uint8_t>>(outcome));
            }
        },
        [onError](const PlayFabError& fault) {
            if (onError) onError(fault.ErrorMessage);
        });
}

void PlayFabHttp::SimplePutCall(std::string url, std::vector<std::uint8_t> payload, DoneCallback onSuccess,
                                HttpErrorCallback onError) {
    if (OverHttp()) {
        SendContent("SimplePutCall", "PUT", url, std::string(payload.begin(), payload.end()),
                    [onSuccess](const std::string&) {
                        if (onSuccess) onSuccess();
                    },
                    std::move(onError));
        return;
    }
    LocalTitle::Send(
        "SimplePutCall",
        [url = std::move(url), payload = std::move(payload), onSuccess, onError] {
            if (auto error = Server::Title::Upload(url, payload)) {
                if (onError) onError(*error);
            } else if (onSuccess) {
                onSuccess();
            }
        },
        [onError](const PlayFabError& fault) {
            if (onError) onError(fault.ErrorMessage);
        });
}

}  // namespace PlayFab
