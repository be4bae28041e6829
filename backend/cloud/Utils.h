#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "backend/cloud/ResponseData.h"
#include "framework/serialization/json/Json.h"

namespace Halvoran::GameBackend {

// The callback form of every operation that talks to the server: success with the operation's
// payload, or failure with (as a rule) the failure text as a std::string. Empty is allowed.
using BackendCallback = std::function<void(bool success, const std::any& payload)>;
// What the envelope check tells on a failure: (false, the failure text). A BackendCallback, or
// any callable taking (bool, std::string), converts to it; an empty one stays empty.
using FailCallback = std::function<void(bool success, const std::string& failureText)>;

// The backend's helpers for the cloud-function envelope.
class Utils {
public:
    // Decompressed payloads larger than this are refused, so a hostile or broken answer cannot
    // exhaust memory.
    static constexpr std::size_t MaxInflatedSize = 64u * 1024u * 1024u;
    // What a function answer that holds no envelope fails with.
    static constexpr const char* InvalidEnvelopeMessage = "The server's answer is not a valid response.";

    // Whether answers may come compressed: this device can inflate gzip and "BackendClientConfig"
    // allows it. Probed on first use, then fixed for the process.
    static bool AllowCompression();
    // Forgets the fixed value, so that the next use probes again (tests, a framework restart).
    static void ResetAllowCompression();
    // Where AllowCompression looks: whether this device can open a gzip decompression stream,
    // and whether the settings allow compression (IBackendService::AllowCompression). An empty
    // member stands for the real source.
    struct CompressionSources {
        std::function<bool()> canInflate;
        std::function<bool()> allowedBySettings;
    };
    // Replaces the sources (tests of other devices and settings) and forgets the fixed value.
    static void SetCompressionSources(CompressionSources sources);

    // The envelope check. True when the call failed: `success` false (failCallback(false,
    // errorMessage) when given, functionResponseData null). Otherwise the payload is inflated when
    // useCompression and AllowCompression() both hold, and read into functionResponseData
    // (null when it cannot be read) and false is returned.
    template <typename T>
    static bool ProcessFunctionFailResponse(const ResponseData& responseData, bool useCompression,
                                            const FailCallback& failCallbackFunction,
                                            std::shared_ptr<T>& functionResponseData) {
        functionResponseData = nullptr;
        std::string text;
        if (ProcessFunctionFailResponse(responseData, useCompression, failCallbackFunction, text)) return true;
        functionResponseData = ReadPayload<T>(text);
        return false;
    }
    // The same from the function's return value, the JSON text of the envelope. A text that holds
    // no envelope object fails like `success` false, with InvalidEnvelopeMessage.
    template <typename T>
    static bool ProcessFunctionFailResponse(std::string_view functionResult, bool useCompression,
                                            const FailCallback& failCallbackFunction,
                                            std::shared_ptr<T>& functionResponseData) {
        functionResponseData = nullptr;
        std::string text;
        if (ProcessFunctionFailResponse(functionResult, useCompression, failCallbackFunction, text)) return true;
        functionResponseData = ReadPayload<T>(text);
        return false;
    }
    // T = text: the payload handed over as it is (after inflation), never parsed.
    static bool ProcessFunctionFailResponse(const ResponseData& responseData, bool useCompression,
                                            const FailCallback& failCallbackFunction,
                                            std::string& functionResponseData);
    static bool ProcessFunctionFailResponse(std::string_view functionResult, bool useCompression,
                                            const FailCallback& failCallbackFunction,
                                            std::string& functionResponseData);

    // The envelope in a function's return value; null when the text is no JSON object.
    static std::shared_ptr<ResponseData> ReadResponseData(std::string_view functionResult);

    // The text of a Base64-coded gzip stream. The value itself when compression is not allowed,
    // when it is empty, or when it is not Base64 of a gzip stream of at most MaxInflatedSize bytes
    // (an answer sent uncompressed still arrives); nothing is logged.
    static std::string DecompressBase64GzipToString(std::string_view compressedValue);

private:
    // The payload text read as a T; null for a text that is empty or cannot be read.
    template <typename T>
    static std::shared_ptr<T> ReadPayload(const std::string& text) {
        if (text.empty()) return nullptr;
        try {
            return Serialization::Json::Json::DeserializeFromString<T>(text);
        } catch (const std::exception&) {
            return nullptr;
        }
    }
};

}  // namespace Halvoran::GameBackend
