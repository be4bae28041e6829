#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/playfab/PlayerDataPlayFabDataProvider.h"

namespace Halvoran::PlayFab {

// The user-data provider whose record is an envelope {"ENC": "True"|"False", "DATA": ...}:
// with "True", DATA is the base64 text of the gzip-compressed map text; with "False", the map
// text itself. A record without the envelope (written by PlayerDataPlayFabDataProvider) is
// read as the map. Log texts are those of PlayerDataPlayFabDataProvider.
class PlayerDataPlayFabCompressedDataProvider : public PlayerDataPlayFabDataProvider {
public:
    static constexpr std::string_view EncodedKey = "ENC";
    static constexpr std::string_view DataKey = "DATA";
    // A compressed map that inflates past this many bytes is refused like a damaged one: no save
    // comes near it, and a broken or hostile record must not exhaust memory.
    static constexpr std::size_t MaxMapSize = 64u * 1024u * 1024u;

    explicit PlayerDataPlayFabCompressedDataProvider(Environment environment)
        : PlayerDataPlayFabDataProvider(std::move(environment)) {}

    // Whether this platform compresses: decided on the first question, once per process.
    static bool IsCompressionSupported();
    // Forgets the decision (none) or imposes one; for tests of the other platform.
    static void ResetCompressionSupport(std::optional<bool> decision = std::nullopt);

    // The envelope text of a map: compressed when the platform can, plain when it cannot or
    // the compression fails.
    static std::string EncodeEnvelope(const Data::DataMap& map);

protected:
    std::string EncodeMap(const Data::DataMap& map) override;
    std::optional<Data::DataMap> DecodeMap(const std::string& text) override;
};

}  // namespace Halvoran::PlayFab
