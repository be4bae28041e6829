/*
 * Gives the tests a throwaway RSA key pair and receipts to sign with it. Receipt builds the JSON
 * text, Sign returns its signature and PublicKeyBase64 the key that verifies it, both as Base64.
 * The signature covers the exact bytes, so a test has to send the very string it signed.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/codec/Base64.h"

namespace ServerTests {

// A store key pair of the test's own: signs receipts as the store does.
class StoreKey {
public:
    StoreKey() {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr),
                                                                           EVP_PKEY_CTX_free);
        // Null makes EVP_PKEY_keygen allocate the key; key_ then owns and frees it.
        EVP_PKEY* raw = nullptr;
        EVP_PKEY_keygen_init(context.get());
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), 2048);
        EVP_PKEY_keygen(context.get(), &raw);
        key_.reset(raw);
    }
    std::string PublicKeyBase64() const {
        // With a null pointer i2d_PUBKEY allocates the DER buffer itself, so it must be released
        // with OPENSSL_free after encoding.
        unsigned char* der = nullptr;
        const int length = i2d_PUBKEY(key_.get(), &der);
        auto text = Halvoran::Codec::Base64::Encode(std::string_view(reinterpret_cast<char*>(der), static_cast<std::size_t>(length)));
        OPENSSL_free(der);
        return text;
    }
    std::string Sign(const std::string& data) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        std::size_t length = 0;
        EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key_.get());
        // The null output asks for the signature's size; the next call writes it and sets length
        // to the bytes written.
        EVP_DigestSign(context.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()), data.size());
        std::string signature(length, '\0');
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       reinterpret_cast<const unsigned char*>(data.data()), data.size());
        signature.resize(length);
        return Halvoran::Codec::Base64::Encode(signature);
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_{nullptr, EVP_PKEY_free};
};

// One key for a whole test program: making an RSA key takes a while.
inline const StoreKey& TheStoreKey() {
    // Made on first use and shared by every source file that includes this header.
    static const StoreKey key;
    return key;
}

// A receipt ("originalJson") in the store's field order.
inline std::string Receipt(const std::string& productId, const std::string& token, int state = 1,
                           const nlohmann::json& acknowledged = false) {
    // The ordered type keeps insertion order; plain json would sort the fields by name.
    nlohmann::ordered_json receipt;
    receipt["orderId"] = "GPA.1234-5678-9012-34567";
    receipt["packageName"] = "com.halvoran.bowling";
    receipt["productId"] = productId;
    receipt["purchaseTime"] = 1767052800000;
    receipt["purchaseState"] = state;
    receipt["purchaseToken"] = token;
    // Taken as JSON so a test can write a boolean, a text or a number here.
    receipt["acknowledged"] = acknowledged;
    return receipt.dump();
}

}  // namespace ServerTests
