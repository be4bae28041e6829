/*
 * Checks a Google Play receipt against the title's public key and against the purchase the caller
 * names. The signature is verified over the receipt's raw text first, and only a text that passes
 * is parsed and has its fields compared. The outcome is either the filled receipt or a refusal
 * with its reason; malformed JSON also ends as a refusal, not as an exception. The parsed key is
 * kept per thread, so repeated checks with the same setting skip the decoding.
 */
#include "server/purchases/GooglePlayReceipt.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "base/codec/Base64.h"

namespace Server::Purchases {

namespace {

// Lets unique_ptr release OpenSSL's objects with their own free functions on each early return.
struct PublicKeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct VerifyContextDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

// Null for a text that is no RSA public key.
std::unique_ptr<EVP_PKEY, PublicKeyDeleter> ReadPublicKey(std::string_view publicKeyBase64) {
    // The setting is the bare Base64 of the DER key, without the header and footer lines of a PEM
    // file.
    const auto der = Halvoran::Codec::Base64::TryDecode(publicKeyBase64);
    if (!der || der->empty()) return nullptr;
    // d2i_PUBKEY moves the pointer it is given past the bytes it read, so it gets a separate
    // cursor.
    const unsigned char* cursor = der->data();
    std::unique_ptr<EVP_PKEY, PublicKeyDeleter> key(d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der->size())));
    // Keys of other kinds, such as elliptic curve ones, parse without error and have to be turned
    // away by type.
    if (!key || EVP_PKEY_base_id(key.get()) != EVP_PKEY_RSA) return nullptr;
    return key;
}

// The title's key, read once per thread for as long as the setting's text stays the same:
// reading the DER key costs more than the check itself.
EVP_PKEY* PublicKeyOf(std::string_view publicKeyBase64) {
    thread_local std::string cachedText;
    thread_local std::unique_ptr<EVP_PKEY, PublicKeyDeleter> cachedKey;
    // Tells "nothing read yet" apart from "read and found invalid", so a bad key text is
    // remembered too and not decoded again on each call.
    thread_local bool cached = false;
    // The cache keeps ownership: the caller must not free the key, and it holds only until this
    // thread asks with a different text, which replaces and frees it.
    if (cached && cachedText == publicKeyBase64) return cachedKey.get();
    cachedText = std::string(publicKeyBase64);
    cachedKey = ReadPublicKey(publicKeyBase64);
    cached = true;
    return cachedKey.get();
}

ReceiptRefusal RefuseReceipt(std::string reason) { return ReceiptRefusal{std::move(reason)}; }

}  // namespace

// Reads the key afresh and not through PublicKeyOf, so testing a text does not displace the key
// this thread has cached.
bool IsGooglePlayPublicKey(std::string_view publicKeyBase64) { return ReadPublicKey(publicKeyBase64) != nullptr; }

std::variant<GooglePlayReceipt, ReceiptRefusal> CheckGooglePlayReceipt(std::string_view publicKeyBase64,
                                                                       std::string_view receiptJson,
                                                                       std::string_view signatureBase64,
                                                                       std::string_view expectedToken,
                                                                       std::string_view expectedProductId) {
    EVP_PKEY* key = PublicKeyOf(publicKeyBase64);
    if (!key) return RefuseReceipt("The title has no valid Google Play public key.");

    const auto signature = Halvoran::Codec::Base64::TryDecode(signatureBase64);
    if (!signature || signature->empty()) return RefuseReceipt("The signature is not Base64.");
    std::unique_ptr<EVP_MD_CTX, VerifyContextDeleter> context(EVP_MD_CTX_new());
    // The comparison is with 1 because OpenSSL reports a mismatch as 0 and other failures possibly
    // as negative values, which a plain truth test would take for success. The signature covers
    // the exact bytes, so the same JSON with different spacing or key order is refused.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key) != 1 ||
        EVP_DigestVerify(context.get(), signature->data(), signature->size(),
                         reinterpret_cast<const unsigned char*>(receiptJson.data()), receiptJson.size()) != 1)
        return RefuseReceipt("The signature does not match the receipt.");

    GooglePlayReceipt receipt;
    try {
        const auto json = nlohmann::json::parse(receiptJson);
        if (!json.is_object()) return RefuseReceipt("The receipt is not a JSON object.");
        // value() lets the order id and package name be absent and leaves them empty, while at()
        // throws for a missing field below. A field of the wrong type throws in both forms, and
        // the catch turns that into a refusal.
        receipt.OrderId = json.value("orderId", std::string());
        receipt.PackageName = json.value("packageName", std::string());
        receipt.ProductId = json.at("productId").get<std::string>();
        receipt.PurchaseTime = json.at("purchaseTime").get<std::int64_t>();
        receipt.PurchaseState = json.at("purchaseState").get<std::int32_t>();
        receipt.PurchaseToken = json.at("purchaseToken").get<std::string>();
        // Accepts the boolean true or the text "true"; a number, null or any other text counts as
        // not acknowledged.
        const auto& acknowledged = json.value("acknowledged", nlohmann::json(false));
        receipt.Acknowledged = acknowledged.is_boolean() ? acknowledged.get<bool>()
                                                         : acknowledged.is_string() && acknowledged.get<std::string>() == "true";
    } catch (const nlohmann::json::exception&) {
        return RefuseReceipt("The receipt is not valid JSON with the store's fields.");
    }
    if (receipt.PurchaseState != PurchasedState) return RefuseReceipt("The purchase is not paid.");
    // The empty test stands on its own so that an empty token in the receipt cannot match an empty
    // expected one.
    if (receipt.PurchaseToken.empty() || receipt.PurchaseToken != expectedToken)
        return RefuseReceipt("The receipt's purchase token is not the one named.");
    if (receipt.ProductId != expectedProductId) return RefuseReceipt("The receipt's product is not the one named.");
    return receipt;
}

}  // namespace Server::Purchases
