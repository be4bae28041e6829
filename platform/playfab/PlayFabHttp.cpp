#include "platform/playfab/PlayFabHttp.h"

#include <optional>
#include <utility>
#include <variant>

#include "platform/playfab/LocalTitle.h"

namespace PlayFab {

void PlayFabHttp::SimpleGetCall(std::string url, BytesCallback onSuccess, HttpErrorCallback onError) {
    LocalTitle::Send(
        "SimpleGetCall",
        [url = std::move(url), onSuccess, onError] {
            auto outcome = LocalTitle::Download(url);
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
    LocalTitle::Send(
        "SimplePutCall",
        [url = std::move(url), payload = std::move(payload), onSuccess, onError] {
            if (auto error = LocalTitle::Upload(url, payload)) {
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
