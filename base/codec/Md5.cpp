/*
 * Hashes the bytes in one call to OpenSSL and spells each digest byte as two hex digits, the high
 * half first, so 0xD4 becomes "d4".
 */
#include "base/codec/Md5.h"

#include <openssl/evp.h>

#include "base/ExceptionTypes.h"

namespace Halvoran::Codec {

std::string Md5Hex(std::span<const std::uint8_t> bytes) {
    // Sized for the largest digest OpenSSL has, since EVP_Digest is not told the buffer's length.
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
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

}  // namespace Halvoran::Codec
