#include "services/purchases/android/google/GoogleProduct.h"

#include <algorithm>
#include <cctype>

namespace Halvoran::InAppPurchases::Android::Google {

ProductType GoogleProduct::ResolveProductType(const std::string& storeProductType) const {
    std::string upper = storeProductType;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "IAP") return ProductType::Consumable;
    if (upper == "SUBSCRIPTION") return ProductType::Subscription;
    return ProductType::None;
}

}  // namespace Halvoran::InAppPurchases::Android::Google
