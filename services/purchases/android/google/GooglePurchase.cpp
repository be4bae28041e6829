#include "services/purchases/android/google/GooglePurchase.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "base/text/Format.h"
#include "base/time/DateTime.h"
#include "framework/serialization/json/JsonObjectType.h"
#include "framework/serialization/json/JsonParser.h"
#include "framework/serialization/json/JsonProperty.h"

namespace Halvoran::InAppPurchases::Android::Google {

GooglePurchase::GooglePurchase(const IInAppPurchasesService& service, const ::Android::JavaObject& javaPurchase)
    : AndroidPurchase("GooglePurchase") {
    FillFrom(service, javaPurchase);
    acknowledged_ = ReadAcknowledged(OriginalJson());
    if (acknowledged_ && Restored()) SetFinalized(true);
    const auto purchaseTime = javaPurchase.Get<std::int64_t>("purchaseTime");
    SetDate(purchaseTime > 0 ? DateTime::UnixEpoch.AddMilliseconds(static_cast<double>(purchaseTime))
                             : DateTime::MinValue);
}

PurchaseState GooglePurchase::ResolveState(std::int32_t javaState) {
    switch (javaState) {
        case -1:
            return PurchaseState::Failed;
        case 1:
            return PurchaseState::Succeeded;
        case 2:
            return PurchaseState::Pending;
        default:
            return PurchaseState::Unspecified;
    }
}

bool GooglePurchase::ReadAcknowledged(const std::string& originalJson) {
    if (originalJson.empty()) return false;
    std::shared_ptr<PropertyTree> tree;
    try {
        std::size_t end = 0;
        tree = Serialization::Json::JsonParser::ParseJsonToPropertyTree(originalJson, 0, end);
    } catch (const std::exception&) {
        return false;
    }
    const auto leaf = tree ? tree->GetProperty("acknowledged") : nullptr;
    if (!leaf) return false;
    // The store writes a JSON boolean; older receipts carry the text.
    if (const auto* json = dynamic_cast<const Serialization::Json::JsonProperty*>(leaf.get())) {
        const auto type = json->ObjectType();
        if (type != Serialization::Json::JsonObjectType::String && type != Serialization::Json::JsonObjectType::Boolean)
            return false;
    }
    std::string text = leaf->Value();
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

void GooglePurchase::Update(const Purchase& other) {
    AndroidPurchase::Update(other);
    if (const auto* google = dynamic_cast<const GooglePurchase*>(&other)) acknowledged_ = acknowledged_ || google->acknowledged_;
}

std::string GooglePurchase::Dump() const {
    return Text::FormatWith("{0}\nAcknowledged={1}", AndroidPurchase::Dump(), acknowledged_);
}

}  // namespace Halvoran::InAppPurchases::Android::Google
