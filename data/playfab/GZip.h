#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ExceptionTypes.h"

namespace Halvoran::PlayFab {

// A compressed stream that is damaged, cut short or not gzip at all.
HALVORAN_DECLARE_EXCEPTION(InvalidDataException, SystemException, "System.IO.InvalidDataException")

// gzip streams (RFC 1952) of byte texts, as the compressed save records carry them.
class GZip {
public:
    // Decompression reads the stream in blocks of this many bytes.
    static constexpr std::size_t BlockSize = 4096;

    // Whether this platform can decompress at all: a decompression stream is opened over
    // nothing and closed again.
    static bool IsAvailable();
    // IOException when the compression library fails.
    static std::vector<std::uint8_t> Compress(std::string_view bytes);
    // The bytes the stream holds. A stream that is not gzip, damaged, cut short or followed by
    // other bytes is an InvalidDataException.
    static std::string Decompress(std::span<const std::uint8_t> stream);
};

}  // namespace Halvoran::PlayFab
