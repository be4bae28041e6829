#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace Server::Purchases {

// What a Google Play receipt ("originalJson" of a purchase) says, once its signature holds.
struct GooglePlayReceipt {
    std::string OrderId;
    std::string PackageName;
    std::string ProductId;
    std::int64_t PurchaseTime = 0;
    std::int32_t PurchaseState = 0;
    std::string PurchaseToken;
    bool Acknowledged = false;
};

// The store's purchase state of a paid purchase.
inline constexpr std::int32_t PurchasedState = 1;

// Why a receipt was refused: one line for the device's log.
struct ReceiptRefusal {
    std::string Reason;
};

// Whether the text is Base64 of the DER SubjectPublicKeyInfo of an RSA key, the form of the title's
// setting of the store's key.
bool IsGooglePlayPublicKey(std::string_view publicKeyBase64);

// Checks a receipt against the store's public key (Base64 of the DER SubjectPublicKeyInfo of an
// RSA key): the signature (Base64) must be RSA PKCS #1 v1.5 over SHA-256 of the receipt's exact
// bytes, the receipt a JSON object with the store's fields, the purchase paid, its token and its
// product those the caller names.
std::variant<GooglePlayReceipt, ReceiptRefusal> CheckGooglePlayReceipt(std::string_view publicKeyBase64,
                                                                       std::string_view receiptJson,
                                                                       std::string_view signatureBase64,
                                                                       std::string_view expectedToken,
                                                                       std::string_view expectedProductId);

}  // namespace Server::Purchases
