#pragma once

#include <string>

namespace Halvoran::InAppPurchases::Android {

// What an Android store adds to a purchase: the raw purchase data with the store's signature of
// it, which the title checks before it grants anything, and the store's order id.
class IAndroidPurchase {
public:
    virtual ~IAndroidPurchase() = default;

    virtual const std::string& OriginalJson() const = 0;
    virtual const std::string& Signature() const = 0;
    virtual const std::string& OrderId() const = 0;
};

}  // namespace Halvoran::InAppPurchases::Android
