#pragma once

#include <memory>
#include <string>

#include "services/purchases/android/AndroidInAppPurchasesNativeProxy.h"

namespace Halvoran::InAppPurchases::Android::Google {

class GoogleInAppPurchasesService;

// The bridge to the Google Play billing plug-in: the Android bridge with the plug-in's class
// names, acknowledgement, and failed purchase attempts (state -1) as failed purchases.
class GoogleInAppPurchasesNativeProxy : public AndroidInAppPurchasesNativeProxy {
public:
    static constexpr const char* JavaServiceClassName = "com.halvoran.inapppurchases.google.InAppPurchases";
    static constexpr const char* JavaListenerInterfaceName = "com.halvoran.inapppurchases.google.EngineProxyListener";

    explicit GoogleInAppPurchasesNativeProxy(const std::shared_ptr<GoogleInAppPurchasesService>& service);

    // Store product id and token.
    void Acknowledge(const std::string& productId, const std::string& purchaseToken);

    // The owning service while it lives, else null.
    std::shared_ptr<GoogleInAppPurchasesService> GoogleService() const;

    std::string ClassName() const override { return "GoogleInAppPurchasesNativeProxy"; }

protected:
    void OnPurchaseUpdated(const ::Android::JavaObject& javaPurchase) override;
    void OnAcknowledgeSucceeded(const std::string& productId, const std::string& purchaseToken);
    void OnAcknowledgeFailed(const std::string& productId, const std::string& error);
};

}  // namespace Halvoran::InAppPurchases::Android::Google
