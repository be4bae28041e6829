#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/config/ITksdkConfigurationImporter.h"
#include "framework/config/SelectorAttribute.h"
#include "framework/reflection/FieldList.h"
#include "services/purchases/PurchaseTypes.h"

namespace Halvoran::InAppPurchases {

// Marks a configuration field that holds a product id, so the tooling offers the catalogue's ids.
class ProductIdSelectorAttribute : public Config::SelectorAttribute {
public:
    explicit ProductIdSelectorAttribute(ProductType type = ProductType::None) : type_(type) {}
    // The running game has no catalogue to offer.
    std::vector<std::string> Elements() const override { return {}; }
    ProductType Type() const { return type_; }

private:
    ProductType type_;
};

// One catalogue entry: the game's product id, its id in the store and its kind.
struct ProductDefinition {
    std::string productId;
    std::string storeProductId;
    ProductType productType = ProductType::Consumable;

    HALVORAN_FIELDS(ProductDefinition) {
        HALVORAN_FIELD(productId);
        HALVORAN_FIELD(storeProductId);
        HALVORAN_FIELD(productType);
    }
};

// Subscription products that belong together.
struct SubscriptionGroupDefinition {
    std::vector<std::string> productIds;

    HALVORAN_FIELDS(SubscriptionGroupDefinition) { HALVORAN_FIELD(productIds); }
};

// The purchase service's node: the catalogue, the subscription groups and whether succeeded
// purchases are finalized by the service itself before they are reported.
class InAppPurchasesConfigNode : public Config::ConfigNode, public Config::ITksdkConfigurationImportingConfigNode {
public:
    // Fills the lists from the SDK settings file (the configuration tooling's; the running game
    // never calls it). A list the import finds nothing for stays as it was.
    bool ImportConfigurationFromTksdk(const Config::ITksdkConfigurationImporter& importer) override;

    // Comma-separated settings keys that name consumable products; read only by the import.
    std::string plistImportSupportingData;
    std::vector<ProductDefinition> products;
    std::vector<SubscriptionGroupDefinition> subscriptionGroups;
    bool shouldFinalizePurchasesAutomatically = true;

    HALVORAN_FIELDS(InAppPurchasesConfigNode) {
        HALVORAN_FIELD(plistImportSupportingData);
        HALVORAN_FIELD(products);
        HALVORAN_FIELD(subscriptionGroups);
        HALVORAN_FIELD(shouldFinalizePurchasesAutomatically);
    }

protected:
    explicit InAppPurchasesConfigNode(std::string name) : ConfigNode(std::move(name)) {}

    virtual bool PlistContainsKey(const Config::ITksdkConfigurationImporter& importer, const std::string& key) const = 0;
    virtual std::string GetPlistValue(const Config::ITksdkConfigurationImporter& importer,
                                      const std::string& key) const = 0;
};

// The Android layer adds whether owned purchases are restored after the first catalogue answer.
class AndroidInAppPurchasesConfigNode : public InAppPurchasesConfigNode {
public:
    // The base import, then "PM_FORCE_MANUAL_IAP_RESTORE": "true" in any case turns automatic
    // restoration off, any other value turns it on.
    bool ImportConfigurationFromTksdk(const Config::ITksdkConfigurationImporter& importer) override;

    bool enableAutomaticPurchaseRestoration = true;

    HALVORAN_FIELDS(AndroidInAppPurchasesConfigNode) { HALVORAN_FIELD(enableAutomaticPurchaseRestoration); }

protected:
    using InAppPurchasesConfigNode::InAppPurchasesConfigNode;
};

// Node "iapsAndroidGooglePlayStore", the one the running game reads.
class GooglePlayStoreConfigNode : public AndroidInAppPurchasesConfigNode {
public:
    static constexpr const char* ConfigKey = "iapsAndroidGooglePlayStore";
    static constexpr const char* DefaultNodeFileName = "Google Play Store Config Node";

    GooglePlayStoreConfigNode() : AndroidInAppPurchasesConfigNode(DefaultNodeFileName) {}
    std::string Key() const override { return ConfigKey; }

protected:
    bool PlistContainsKey(const Config::ITksdkConfigurationImporter& importer, const std::string& key) const override {
        return importer.ContainsKeyAndroid(key);
    }
    std::string GetPlistValue(const Config::ITksdkConfigurationImporter& importer,
                              const std::string& key) const override {
        return importer.GetValueAndroid(key);
    }
};

}  // namespace Halvoran::InAppPurchases
