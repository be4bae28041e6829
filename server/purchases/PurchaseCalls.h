#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "server/FunctionHost.h"
#include "server/title/Title.h"

namespace Server {

namespace Purchases {

inline constexpr std::string_view ValidateGooglePlayPurchaseCall = "ValidateGooglePlayPurchase";
// The title setting that holds the store's public key: Base64 of its DER SubjectPublicKeyInfo.
inline constexpr std::string_view GooglePlayPublicKeySetting = "googlePlayPublicKey";

// A product of the store that the title sells for real money: a catalogue item with an "RM" price.
struct RealMoneyProduct {
    std::string ItemId;
    std::uint32_t RealMoneyPrice = 0;
};

// The title's settings of real-money purchases, set by the driver and by tests; a restart of the
// title keeps them, Reset forgets them (no key, nothing sold).
class GooglePlaySettings {
public:
    static void SetPublicKey(std::string publicKeyBase64);
    static std::string PublicKey();
    // By store product id (the receipt's "productId").
    static void SetRealMoneyProducts(std::map<std::string, RealMoneyProduct> products);
    static std::optional<RealMoneyProduct> FindRealMoneyProduct(std::string_view storeProductId);
    static void Reset();
};

// The device's request: the store's receipt and signature as the store gave them, and the
// purchase it claims them for.
struct ValidateGooglePlayPurchaseRequest {
    std::string ReceiptJson;
    std::string Signature;
    std::string ProductId;      // store product id
    std::string PurchaseToken;
};

// The title's answer. A refused receipt answers Success false with a one-line Reason and keeps
// nothing; a token validated before answers what it answered the first time.
struct ValidateGooglePlayPurchaseResult {
    bool Success = false;
    std::string Reason;
    std::string ProductId;
    std::string ItemId;
    std::string PurchaseToken;
    std::string OrderId;
};

TitleOutcome<ValidateGooglePlayPurchaseResult> ValidateGooglePlayPurchase(
    const std::string& sessionTicket, const ValidateGooglePlayPurchaseRequest& request);

}  // namespace Purchases

// Registers the receipt check on the title's host of PlayFab calls.
void RegisterPurchaseCalls(FunctionHost& host);

}  // namespace Server
