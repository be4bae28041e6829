/*
 * Reads the envelope of a cloud function's answer, checks it for failure and inflates the payload,
 * all in one class. Raw text goes through ReadResponseData to the overload that takes a
 * ResponseData, which picks the plain or the inflated payload. The compression verdict and its
 * sources are this file's own, apart from those of PayloadCompression, so a reset or a change of
 * sources there has no effect here.
 */
#include "backend/cloud/Utils.h"

#include <optional>

#include "backend/IBackendService.h"
#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "base/text/Utf8.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"

namespace Halvoran::GameBackend {

namespace {

// Empty means not probed yet; otherwise it holds the verdict that AllowCompression returns without
// asking again.
std::optional<bool> allowCompression;
Utils::CompressionSources compressionSources;

}  // namespace

bool Utils::AllowCompression() {
    if (allowCompression) return *allowCompression;
    // Each source is replaced singly: setting only canInflate still leaves the settings question
    // to the backend service.
    const bool canInflate =
        compressionSources.canInflate ? compressionSources.canInflate() : Codec::GZip::IsAvailable();
    if (!canInflate) {
        Log::Warning("Compression not supported on this platform. Disabling compression.");
        allowCompression = false;
        return false;
    }
    if (compressionSources.allowedBySettings) {
        allowCompression = compressionSources.allowedBySettings();
    } else {
        const auto service = Core::GetService<IBackendService>();
        // No service gives false, and false is cached like true; a service that appears later
        // counts only after a reset.
        allowCompression = service && service->AllowCompression();
    }
    return *allowCompression;
}

void Utils::ResetAllowCompression() { allowCompression.reset(); }

void Utils::SetCompressionSources(CompressionSources sources) {
    compressionSources = std::move(sources);
    // Without this, a verdict reached from the previous sources would outlive them.
    allowCompression.reset();
}

bool Utils::ProcessFunctionFailResponse(const ResponseData& responseData, bool useCompression,
                                        const FailCallback& failCallbackFunction, std::string& functionResponseData) {
    functionResponseData.clear();
    if (!responseData.success) {
        if (failCallbackFunction) failCallbackFunction(false, responseData.errorMessage);
        return true;
    }
    functionResponseData = useCompression && AllowCompression() ? DecompressBase64GzipToString(responseData.data)
                                                                 : responseData.data;
    return false;
}

bool Utils::ProcessFunctionFailResponse(std::string_view functionResult, bool useCompression,
                                        const FailCallback& failCallbackFunction, std::string& functionResponseData) {
    functionResponseData.clear();
    const auto responseData = ReadResponseData(functionResult);
    if (!responseData) {
        if (failCallbackFunction) failCallbackFunction(false, InvalidEnvelopeMessage);
        return true;
    }
    return ProcessFunctionFailResponse(*responseData, useCompression, failCallbackFunction, functionResponseData);
}

std::shared_ptr<ResponseData> Utils::ReadResponseData(std::string_view functionResult) {
    // Only an object that says whether the call succeeded is an envelope; a missing answer, a
    // plain text or an array is refused before the mapping would log it.
    std::size_t first = 0;
    // Skips the whitespace JSON allows: a line break before { goes on to the parser, while " [1]"
    // and a blank text return null without parsing.
    while (first < functionResult.size() && (functionResult[first] == ' ' || functionResult[first] == '\t' ||
                                             functionResult[first] == '\r' || functionResult[first] == '\n'))
        ++first;
    if (first == functionResult.size() || functionResult[first] != '{') return nullptr;
    try {
        const auto tree = Serialization::Json::Json::GetPropertyTreeFromJson(functionResult);
        if (!tree || !tree->ContainsPropertyKey("success")) return nullptr;
        return Serialization::Json::Json::DeserializeFromPropertyTree<ResponseData>(tree);
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string Utils::DecompressBase64GzipToString(std::string_view compressedValue) {
    if (compressedValue.empty() || !AllowCompression()) return std::string(compressedValue);
    const auto bytes = Codec::Base64::TryDecode(compressedValue);
    if (!bytes) return std::string(compressedValue);
    // The limit is 67108864 bytes; a stream that would inflate beyond it gives no text, and the
    // caller gets the Base64 value back.
    const auto text = Codec::GZip::TryDecompress(*bytes, MaxInflatedSize);
    if (!text) return std::string(compressedValue);
    // The platform's decoder reads malformed sequences as replacement characters.
    return Text::Utf8::ToWellFormed(*text);
}

}  // namespace Halvoran::GameBackend
