#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace PlayFab {

// The client's plain HTTP calls, for the download and upload addresses the data API hands out.
// Answers arrive as with the client API; a failure is an error text (an HTTP status line).
class PlayFabHttp {
public:
    using BytesCallback = std::function<void(const std::vector<std::uint8_t>& bytes)>;
    using DoneCallback = std::function<void()>;
    using HttpErrorCallback = std::function<void(const std::string& error)>;

    static void SimpleGetCall(std::string url, BytesCallback onSuccess, HttpErrorCallback onError);
    static void SimplePutCall(std::string url, std::vector<std::uint8_t> payload, DoneCallback onSuccess,
                              HttpErrorCallback onError);
};

}  // namespace PlayFab
