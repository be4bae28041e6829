/*
 * Splits a cloud function's answer into a failure or a payload text. The overload for raw JSON
 * reads the envelope with ReadResponseData and hands it to the overload for a ready ResponseData,
 * so both end in the same success check and inflation. The header's templates run on these two and
 * then parse the text they yield. A true result means the failure has already been told through
 * the callback, when one was given, and the text is left empty.
 */
#include "backend/cloud/FunctionEnvelope.h"

#include <cstddef>

#include "backend/cloud/PayloadCompression.h"

namespace Halvoran::GameBackend {

bool FunctionEnvelope::ProcessFunctionFailResponse(const ResponseData& responseData, bool useCompression,
                                                   const FailCallback& failCallbackFunction,
                                                   std::string& functionResponseData) {
    functionResponseData.clear();
    if (!responseData.success) {
        if (failCallbackFunction) failCallbackFunction(false, responseData.errorMessage);
        return true;
    }
    // useCompression is tested first, so a call that did not ask for compression never sets off
    // the probe in AllowCompression.
    functionResponseData = useCompression && PayloadCompression::AllowCompression()
                               ? PayloadCompression::DecompressBase64GzipToString(responseData.data)
                               : responseData.data;
    return false;
}

bool FunctionEnvelope::ProcessFunctionFailResponse(std::string_view functionResult, bool useCompression,
                                                   const FailCallback& failCallbackFunction,
                                                   std::string& functionResponseData) {
    functionResponseData.clear();
    const auto responseData = ReadResponseData(functionResult);
    if (!responseData) {
        if (failCallbackFunction) failCallbackFunction(false, InvalidEnvelopeMessage);
        return true;
    }
    return ProcessFunctionFailResponse(*responseData, useCompression, failCallbackFunction, functionResponseData);
}

std::shared_ptr<ResponseData> FunctionEnvelope::ReadResponseData(std::string_view functionResult) {
    // Only an object that says whether the call succeeded is an envelope; a missing answer, a
    // plain text or an array is refused before the mapping would log it.
    std::size_t first = 0;
    while (first < functionResult.size() && (functionResult[first] == ' ' || functionResult[first] == '\t' ||
                                             functionResult[first] == '\r' || functionResult[first] == '\n'))
        ++first;
    if (first == functionResult.size() || functionResult[first] != '{') return nullptr;
    try {
        const auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(functionResult);
        // An object without the key, such as {"data":"x"}, gives null, which the text overload
        // turns into InvalidEnvelopeMessage.
        if (!tree || !tree->ContainsPropertyKey("success")) return nullptr;
        return Serialization::Json::Json::DeserializeFromPropertyTree<ResponseData>(tree);
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace Halvoran::GameBackend
