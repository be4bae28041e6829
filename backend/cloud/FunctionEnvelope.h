#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "backend/cloud/FailCallback.h"
#include "backend/cloud/ResponseData.h"
#include "framework/serialization/json/Json.h"

namespace Halvoran::GameBackend {

// The envelope every cloud function answers in: whether the call succeeded, the failure text,
// and the payload, compressed when the call asked for it.
class FunctionEnvelope {
public:
    // What a function answer that holds no envelope fails with.
    static constexpr const char* InvalidEnvelopeMessage = "The server's answer is not a valid response.";

    // The envelope check. True when the call failed: `success` false (failCallback(false,
    // errorMessage) when given, functionResponseData null). Otherwise the payload is inflated when
    // useCompression and PayloadCompression::AllowCompression() both hold, and read into
    // functionResponseData (null when it cannot be read) and false is returned.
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
