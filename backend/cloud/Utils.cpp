#include "backend/cloud/Utils.h"

#include <zlib.h>

#include <array>
#include <limits>
#include <optional>

#include "backend/IBackendService.h"
#include "base/text/Utf8.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "framework/serialization/binary/Base64.h"

namespace Halvoran::GameBackend {

namespace {

// windowBits for zlib: the largest window, with the gzip wrapper instead of the zlib one.
constexpr int GzipWindowBits = 15 + 16;
constexpr std::size_t ReadBlockSize = 4096;

std::optional<bool> allowCompression;
Utils::CompressionSources compressionSources;

// Opens a gzip decompression stream over nothing and closes it again.
bool NativeDecompressionAvailable() {
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return false;
    inflateEnd(&stream);
    return true;
}

// The text of one whole gzip stream, read a block at a time; none when the stream is damaged,
// cut short, followed by other bytes, or inflates past the bound.
std::optional<std::string> Inflate(const std::vector<std::uint8_t>& input, std::size_t maxSize) {
    if (input.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindowBits) != Z_OK) return std::nullopt;
    stream.next_in = const_cast<Bytef*>(input.data());
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<char, ReadBlockSize> block;
    int status = Z_OK;
    bool tooLarge = false;
    while (status != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(block.data());
        stream.avail_out = static_cast<uInt>(block.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = block.size() - stream.avail_out;
        if (status != Z_OK && status != Z_STREAM_END) break;
        if (produced == 0 && status == Z_OK && stream.avail_in == 0) break;  // cut short
        if (output.size() + produced > maxSize) {
            tooLarge = true;
            break;
        }
        output.append(block.data(), produced);
    }
    const bool whole = !tooLarge && status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return output;
}

}  // namespace

bool Utils::AllowCompression() {
    if (allowCompression) return *allowCompression;
    const bool canInflate =
        compressionSources.canInflate ? compressionSources.canInflate() : NativeDecompressionAvailable();
    if (!canInflate) {
        Log::Warning("Compression not supported on this platform. Disabling compression.");
        allowCompression = false;
        return false;
    }
    if (compressionSources.allowedBySettings) {
        allowCompression = compressionSources.allowedBySettings();
    } else {
        const auto service = Core::GetService<IBackendService>();
        allowCompression = service && service->AllowCompression();
    }
    return *allowCompression;
}

void Utils::ResetAllowCompression() { allowCompression.reset(); }

void Utils::SetCompressionSources(CompressionSources sources) {
    compressionSources = std::move(sources);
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
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Serialization::Base64::Decode(compressedValue);
    } catch (const std::exception&) {
        return std::string(compressedValue);
    }
    auto text = Inflate(bytes, MaxInflatedSize);
    if (!text) return std::string(compressedValue);
    // The platform's decoder reads malformed sequences as replacement characters.
    return Text::Utf8::ToWellFormed(*text);
}

}  // namespace Halvoran::GameBackend
