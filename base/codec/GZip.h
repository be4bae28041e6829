#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/ExceptionTypes.h"

namespace Halvoran {

// A compressed stream that is damaged, cut short, not gzip at all or larger than its reader allows.
HALVORAN_DECLARE_EXCEPTION(InvalidDataException, SystemException, "System.IO.InvalidDataException")

namespace Codec {

// gzip streams (RFC 1952) of byte texts, through zlib. Exactly one whole stream is read: a
// stream cut short or followed by other bytes is refused, and so is one that inflates past the
// bound its reader gives, so that a hostile or broken stream cannot exhaust memory.
class GZip {
public:
    // Streams are written and read a block of this many bytes at a time.
    static constexpr std::size_t BlockSize = 4096;

    // Whether this platform can decompress at all: a decompression stream is opened over
    // nothing and closed again.
    static bool IsAvailable();
    // IOException when the compression library fails.
    static std::vector<std::uint8_t> Compress(std::string_view bytes);
    // The bytes of the stream, at most maxSize of them; an InvalidDataException that says why
    // otherwise.
    static std::string Decompress(std::span<const std::uint8_t> stream, std::size_t maxSize);
    // The same, none where Decompress throws.
    static std::optional<std::string> TryDecompress(std::span<const std::uint8_t> stream, std::size_t maxSize);
};

}  // namespace Codec

}  // namespace Halvoran
