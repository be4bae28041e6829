/*
 * Fills a catalogue product from the plug-in's product object without overwriting details it
 * already has.
 */
#include "services/purchases/android/AndroidProduct.h"

#include <cstdint>

namespace Halvoran::InAppPurchases::Android {

void AndroidProduct::Update(const ::Android::JavaObject& javaProduct) {
    if (Price().empty()) SetPrice(javaProduct.Get<std::string>("price"));
    // Zero or less counts as no amount: 0.0 takes the store's 4.99, and a later 5.99 then changes
    // nothing.
    if (PriceAmount() <= 0.0) SetPriceAmount(javaProduct.Get<double>("priceAmount"));
    if (CurrencyCode().empty()) SetCurrencyCode(javaProduct.Get<std::string>("currencyCode"));
    if (OriginalJson().empty()) SetOriginalJson(javaProduct.Get<std::string>("originalJson"));
    if (Type() == ProductType::None) SetType(ResolveProductType(javaProduct.Get<std::string>("type")));
    SetInitialized(true);
    TrimPrice();
}

}  // namespace Halvoran::InAppPurchases::Android
