/*
 * Puts the store's billing plug-in in place for a headless run and then stocks it. Install comes
 * first: it prepares the ledger's folder, the plug-in and the signing key pair, whose private half
 * goes to the plug-in and public half to the title. StockConfiguredProducts later fetches the
 * plug-in again and joins the configured product list with the title's price table, so a product
 * needs an entry in both.
 */
#include "app/BillingStandIn.h"

#include <filesystem>
#include <stdexcept>

#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/config/Config.h"
#include "platform/android/plugins/BillingPlugin.h"
#include "platform/android/plugins/ReceiptSigner.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "server/purchases/PurchaseCalls.h"
#include "services/purchases/InAppPurchasesConfigNode.h"

namespace App {

namespace {

using Android::Plugins::BillingPlugin;
using Android::Plugins::ReceiptSigner;
using Halvoran::Text::FormatWith;

std::filesystem::path UnderPersistentData(const char* file) {
    return std::filesystem::path(Engine::Runtime::PersistentDataPath()) / file;
}

}  // namespace

bool BillingStandIn::Install() {
    const auto ledger = UnderPersistentData(LedgerFile);
    std::error_code error;
    // The error_code overload reports a failure instead of throwing. A folder that cannot be made
    // is logged and the installation goes on.
    std::filesystem::create_directories(ledger.parent_path(), error);
    if (error)
        Engine::Debug::LogError(
            FormatWith("Billing: cannot make the folder '{0}': {1}", ledger.parent_path().string(), error.message()));
    const auto plugin = BillingPlugin::Install(ledger, [](const std::string& line) { Engine::Debug::LogError(line); });
    try {
        const auto pair = ReceiptSigner::LoadOrCreateKeyPair(UnderPersistentData(SigningKeyFile));
        plugin->SetSigningKey(pair.PrivateKeyPem);
        // The embedded title checks the store's receipts with the store's public key.
        Server::Purchases::GooglePlaySettings::SetPublicKey(pair.PublicKeyBase64);
    } catch (const std::exception& failure) {
        // When the pair cannot be loaded, neither half has been handed on; the plug-in stays
        // installed, without a signing key.
        Engine::Debug::LogError(FormatWith("Billing: no signing key: {0}", failure.what()));
        return false;
    }
    return true;
}

bool BillingStandIn::Sells(const std::string& storeProductId) {
    return Server::Purchases::GooglePlaySettings::FindRealMoneyProduct(storeProductId).has_value();
}

// Integer division gives the euros and the remainder is padded to two digits: 1205 cents give 12
// and 5, so "€12.05".
std::string BillingStandIn::PriceText(unsigned cents) { return FormatWith("€{0}.{1:D2}", cents / 100, cents % 100); }

void BillingStandIn::StockConfiguredProducts() {
    const auto plugin = BillingPlugin::Installed();
    const auto config = Core::Config();
    if (!plugin || !config) return;
    const auto node = config->GetDeserializedPropertyTree<Halvoran::InAppPurchases::GooglePlayStoreConfigNode>(
        Halvoran::InAppPurchases::GooglePlayStoreConfigNode::ConfigKey);
    if (!node) return;
    const auto priced = Server::Purchases::GooglePlaySettings::RealMoneyProducts();
    for (const auto& definition : node->products) {
        const auto found = priced.find(definition.storeProductId);
        if (found == priced.end()) continue;
        const unsigned cents = found->second.RealMoneyPrice;
        // Dividing by 100.0 keeps the fraction: 1205 cents become 12.05.
        plugin->AddProduct({definition.storeProductId, PriceText(cents), cents / 100.0, "EUR",
                            definition.productType == Halvoran::InAppPurchases::ProductType::Subscription
                                ? BillingPlugin::ProductKind::Subscription
                                : BillingPlugin::ProductKind::InApp});
    }
}

}  // namespace App
