#include "framework/utility/CryptographyUtility.h"

#include <openssl/evp.h>

#include "framework/core/ExceptionTypes.h"

namespace Halvoran::Utility {

std::string CryptographyUtility::MD5(std::string_view text) {
    return MD5(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string CryptographyUtility::MD5(std::span<const std::uint8_t> bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A build of the library that offers no MD5 (a FIPS-only configuration) must not pass for
    // an empty digest.
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1 || length != 16)
        throw InvalidOperationException("The MD5 digest is not available.");
    constexpr char kHex[] = "0123456789abcdef";
    std::string text(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        text[2 * i] = kHex[digest[i] >> 4];
        text[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return text;
}

}  // namespace Halvoran::Utility
