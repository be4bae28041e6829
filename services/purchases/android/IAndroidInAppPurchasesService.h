#pragma once

#include <memory>

#include "platform/android/JavaObject.h"

namespace Halvoran::InAppPurchases {
class IInAppPurchasesService;
class IPlatformInAppPurchasesService;
}  // namespace Halvoran::InAppPurchases

namespace Halvoran::InAppPurchases::Android {

class AndroidPurchase;

// What the billing bridge needs of the Android purchase service besides the platform contract:
// the service itself, by both of its contracts, and the record made from a plug-in's purchase.
class IAndroidInAppPurchasesService {
public:
    virtual ~IAndroidInAppPurchasesService() = default;

    virtual IInAppPurchasesService& PurchasesService() = 0;
    virtual IPlatformInAppPurchasesService& PlatformService() = 0;
    // The binding's purchase record read from a plug-in's purchase object.
    virtual std::shared_ptr<AndroidPurchase> CreateAndroidPurchase(const ::Android::JavaObject& javaPurchase) = 0;
};

}  // namespace Halvoran::InAppPurchases::Android
