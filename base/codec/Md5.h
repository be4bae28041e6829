#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Halvoran::Codec {

// The MD5 digest of the bytes as 32 lowercase hexadecimal digits. Throws
// InvalidOperationException when the crypto library offers no MD5 (a FIPS-only configuration),
// so that a missing digest never passes for an empty one.
std::string Md5Hex(std::span<const std::uint8_t> bytes);

}  // namespace Halvoran::Codec
