#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/FunctionHost.h"
#include "server/api/ClientModels.h"
#include "server/title/Title.h"

namespace Server {

namespace Purchases {

inline constexpr std::string_view ValidateGooglePlayPurchaseCall = "ValidateGooglePlayPurchase";
// The title setting that holds the store's public key: Base64 of its DER SubjectPublicKeyInfo.
inline constexpr std::string_view GooglePlayPublicKeySetting = "googlePlayPublicKey";

// A product of the store that the title sells for real money: a catalogue item with an "RM" price
// (in cents).
struct RealMoneyProduct {
    std::string ItemId;
    std::uint32_t RealMoneyPrice = 0;
};

// The title's settings of real-money purchases: the store's public key, set by the driver, the
// title server and tests (none: every receipt is refused), and the products sold: the catalogue's
// items with an "RM" price that the platform's store sells, unless a test set others. A restart of
// the title keeps them; Reset goes back to no key and the catalogue's products.
class GooglePlaySettings {
public:
    static void SetPublicKey(std::string publicKeyBase64);
    static std::string PublicKey();
    // By store product id (the receipt's "productId").
    static void SetRealMoneyProducts(std::map<std::string, RealMoneyProduct> products);
    static std::map<std::string, RealMoneyProduct> RealMoneyProducts();
    static std::optional<RealMoneyProduct> FindRealMoneyProduct(std::string_view storeProductId);
    static void Reset();
};

// The title's side of the device's call. A refused receipt answers Success false with a one-line
// Reason and keeps nothing; a valid one with a new token grants the product's catalogue item
// (Store::GrantItem: its instance and what buying it gives) and answers the granted instances; a
// token validated before answers what it answered the first time and grants nothing.
// Errors are the call's own (no session, the storage failed).
TitleOutcome<PlayFab::ClientModels::ValidateGooglePlayPurchaseResult> ValidateGooglePlayPurchase(
    const std::string& sessionTicket, const PlayFab::ClientModels::ValidateGooglePlayPurchaseRequest& request);

// A purchase the title validated, as its token's record keeps it.
struct ValidatedPurchase {
    std::string PurchaseToken, ProductId, ItemId, OrderId;
    // How often the purchase was validated again and answered with its first answer.
    int Repeats = 0;
};

// The purchases validated for the player, in the order of their first validation; read only. A
// title whose storage cannot be read answers none, with a line in the title's error log.
std::vector<ValidatedPurchase> ValidatedPurchases(const std::string& playerId);

}  // namespace Purchases

// Registers the receipt check on the title's host of PlayFab calls.
void RegisterPurchaseCalls(FunctionHost& host);

}  // namespace Server
