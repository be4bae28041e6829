/*
 * Both overloads end in Md5Hex; the text form only views its bytes as unsigned, without copying or
 * converting them.
 */
#include "framework/utility/CryptographyUtility.h"

#include "base/codec/Md5.h"

namespace Halvoran::Utility {

std::string CryptographyUtility::MD5(std::string_view text) {
    return MD5(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string CryptographyUtility::MD5(std::span<const std::uint8_t> bytes) { return Halvoran::Codec::Md5Hex(bytes); }

}  // namespace Halvoran::Utility
