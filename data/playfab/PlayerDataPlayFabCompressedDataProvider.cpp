#include "data/playfab/PlayerDataPlayFabCompressedDataProvider.h"

#include <cctype>
#include <cstdint>
#include <mutex>
#include <vector>

#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"

namespace Halvoran::PlayFab {

namespace {

std::mutex compressionMutex;
std::optional<bool> compressionSupported;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool PlayerDataPlayFabCompressedDataProvider::IsCompressionSupported() {
    std::lock_guard lock(compressionMutex);
    if (!compressionSupported) {
        compressionSupported = Codec::GZip::IsAvailable();
        if (!*compressionSupported) Log::Warning("Compression not supported on this platform. Disabling compression.");
    }
    return *compressionSupported;
}

void PlayerDataPlayFabCompressedDataProvider::ResetCompressionSupport(std::optional<bool> decision) {
    std::lock_guard lock(compressionMutex);
    compressionSupported = decision;
}

std::string PlayerDataPlayFabCompressedDataProvider::EncodeEnvelope(const Data::DataMap& map) {
    const std::string mapText = WriteMap(map);
    bool encoded = false;
    std::string data;
    if (!mapText.empty() && IsCompressionSupported()) {
        try {
            const std::vector<std::uint8_t> compressed = Codec::GZip::Compress(mapText);
            Log::InfoFormat("Compressing request data. Data size after compression is {0:#}% of original size.",
                            static_cast<double>(compressed.size()) / static_cast<double>(mapText.size()) * 100.0);
            data = Codec::Base64::Encode(compressed);
            encoded = true;
        } catch (...) {
            Log::WarningFormat(
                "Exception while compressing request. Will send uncompressed data. For more details see the "
                "exception:\n{0}",
                Utility::ExceptionText(std::current_exception()));
        }
    }
    Data::DataMap envelope;
    envelope.Set(std::string(EncodedKey), encoded ? "True" : "False");
    envelope.Set(std::string(DataKey), encoded ? std::move(data) : mapText);
    return WriteMap(envelope);
}

std::string PlayerDataPlayFabCompressedDataProvider::EncodeMap(const Data::DataMap& map) { return EncodeEnvelope(map); }

std::optional<Data::DataMap> PlayerDataPlayFabCompressedDataProvider::DecodeMap(const std::string& text) {
    Data::DataMap map = ReadMap(text);
    const std::string* encoded = map.Find(EncodedKey);
    if (!encoded) return map;
    const std::string* data = map.Find(DataKey);
    if (!data) throw FormatException("The save record's envelope has no \"DATA\".");
    if (EqualsIgnoringCase(*encoded, "False")) return ReadMap(*data);
    if (!EqualsIgnoringCase(*encoded, "True"))
        throw FormatException("The save record's \"ENC\" is neither True nor False: '" + *encoded + "'.");
    if (!IsCompressionSupported()) {
        Log::Error("Data encrypted when not supported");
        return std::nullopt;
    }
    const std::vector<std::uint8_t> compressed = Codec::Base64::Decode(*data);
    return ReadMap(Codec::GZip::Decompress(compressed, MaxMapSize));
}

}  // namespace Halvoran::PlayFab
