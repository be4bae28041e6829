#pragma once

#include <memory>
#include <string>

namespace Android::Plugins {
class BillingPlugin;
}

namespace App {

// The headless device's billing plug-in: the store's stand-in, installed at start as the other
// plug-ins are. The store account's purchases live in a ledger under the root's persistent data,
// so that a purchase a killed run paid for is still owned at the next start; the store's signing
// key pair is made under the root at the first start and kept, and the embedded title is given
// its public half to check receipts with.
class BillingStandIn {
public:
    // Ledger and key file, below the persistent-data folder.
    static constexpr const char* LedgerFile = "billing/ledger.json";
    static constexpr const char* SigningKeyFile = "billing/signing_key.pem";

    // Installs the plug-in; the ledger's and the key's troubles are Error lines of the engine log.
    // False when the key file is there but holds no key (the store then signs nothing).
    static bool Install();
    // The store sells the products the configuration lists that the title sells for real money,
    // at the title's prices ("€0.99", 0.99, "EUR"). Products the title does not price are not
    // sold. Called once the configuration is loaded.
    static void StockConfiguredProducts();
    // The store sells the product (one the title prices).
    static bool Sells(const std::string& storeProductId);
    // "€0.99" for 99 cents.
    static std::string PriceText(unsigned cents);
};

}  // namespace App
