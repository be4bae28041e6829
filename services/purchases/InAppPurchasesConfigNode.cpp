/*
 * Fills the purchase catalogue and the subscription groups from the SDK settings. Keys are
 * collected from the consumable list, then the two kind lists, then the groups, and each key that
 * has a setting of its own becomes a product. The results gather in local containers and replace
 * the node's lists only at the end, and only where something was found. The Android layer then
 * adds its restoration switch.
 */
#include "services/purchases/InAppPurchasesConfigNode.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>

#include "base/OrderedMap.h"

namespace Halvoran::InAppPurchases {

namespace {

// Keeps empty pieces: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return pieces;
        start = at + 1;
    }
}

// The cast is needed because std::isspace is undefined for negative values, which a plain char can
// hold for non-ASCII bytes.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::string Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

bool InAppPurchasesConfigNode::ImportConfigurationFromTksdk(const Config::ITksdkConfigurationImporter& importer) {
    // A later definition under an id replaces the earlier one in the id's first position.
    OrderedMap<std::string, ProductDefinition> found;
    std::vector<SubscriptionGroupDefinition> groups;
    const auto present = [&](const std::string& key) { return PlistContainsKey(importer, key); };
    const auto put = [&](const std::string& key, ProductType type) {
        // The settings key serves as the game's product id and the setting's value as the store's
        // id. As later calls win, a key listed as consumable and again under SubscriptionIaps ends
        // up as a subscription but keeps its earlier place in the order.
        found.Set(key, ProductDefinition{key, GetPlistValue(importer, key), type});
    };

    for (const auto& piece : Split(plistImportSupportingData, ',')) {
        const std::string key = Trim(piece);
        if (!key.empty() && present(key)) put(key, ProductType::Consumable);
    }
    // The pieces of these two lists are taken as written, spaces and all.
    for (const auto& [listKey, type] : {std::pair{"NonconsumableIaps", ProductType::NonConsumable},
                                        std::pair{"SubscriptionIaps", ProductType::Subscription}}) {
        if (!present(listKey)) continue;
        for (const auto& piece : Split(GetPlistValue(importer, listKey), ';'))
            if (present(piece)) put(piece, type);
    }
    for (const char* groupsKey : {"Subscriptions", "SubscriptionGroups"}) {
        if (!present(groupsKey)) continue;
        // Semicolons part the groups and commas the ids within one: "a,b;c" gives the groups {a,
        // b} and {c}.
        for (const auto& groupText : Split(GetPlistValue(importer, groupsKey), ';')) {
            SubscriptionGroupDefinition group;
            for (const auto& id : Split(groupText, ',')) {
                group.productIds.push_back(id);
                // An id without a setting stays in its group but gets no product entry.
                if (present(id)) put(id, ProductType::Subscription);
            }
            if (!group.productIds.empty()) groups.push_back(std::move(group));
        }
    }

    // The catalogue is replaced whole, not merged, so entries made by hand are lost as soon as the
    // import finds a single product.
    if (!found.Empty()) {
        products.clear();
        for (const auto& [id, definition] : found) products.push_back(definition);
    }
    if (!groups.empty()) subscriptionGroups = std::move(groups);
    // True even when nothing was found, so the result does not tell whether the lists changed.
    return true;
}

bool AndroidInAppPurchasesConfigNode::ImportConfigurationFromTksdk(const Config::ITksdkConfigurationImporter& importer) {
    InAppPurchasesConfigNode::ImportConfigurationFromTksdk(importer);
    constexpr const char* ManualRestoreKey = "PM_FORCE_MANUAL_IAP_RESTORE";
    // Without the key the flag keeps its present value. "TRUE" is lowered to "true" and sets the
    // flag to false.
    if (PlistContainsKey(importer, ManualRestoreKey))
        enableAutomaticPurchaseRestoration = Lower(GetPlistValue(importer, ManualRestoreKey)) != "true";
    return true;
}

}  // namespace Halvoran::InAppPurchases
