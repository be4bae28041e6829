#pragma once

#include <cstdint>
#include <string>

namespace Halvoran::InAppPurchases::Android::Google {

// What the Google Play store says about a failed purchase attempt.
class IGooglePlayStoreFailedPurchase {
public:
    virtual ~IGooglePlayStoreFailedPurchase() = default;

    // The Google Play Billing response code of the failure.
    virtual std::int32_t BillingResponseCode() const = 0;
    // The plug-in's name for that code.
    virtual const std::string& BillingResponse() const = 0;
    virtual const std::string& DebugMessage() const = 0;
};

}  // namespace Halvoran::InAppPurchases::Android::Google
