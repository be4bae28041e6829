#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Halvoran::Utility {

class CryptographyUtility {
public:
    // The MD5 digest (RFC 1321) as 32 lowercase hexadecimal digits: of the text's UTF-8 bytes,
    // or of the bytes.
    static std::string MD5(std::string_view text);
    static std::string MD5(std::span<const std::uint8_t> bytes);
};

}  // namespace Halvoran::Utility
