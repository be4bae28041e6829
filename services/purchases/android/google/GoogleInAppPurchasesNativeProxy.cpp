#include "services/purchases/android/google/GoogleInAppPurchasesNativeProxy.h"

#include <cstdint>

#include "framework/logging/Log.h"
#include "framework/reflection/EnumDescription.h"
#include "services/purchases/android/google/GoogleFailedPurchase.h"
#include "services/purchases/android/google/GoogleInAppPurchasesService.h"

namespace Halvoran::InAppPurchases::Android::Google {

namespace {
constexpr std::int32_t FailedJavaState = -1;
}

GoogleInAppPurchasesNativeProxy::GoogleInAppPurchasesNativeProxy(
    const std::shared_ptr<GoogleInAppPurchasesService>& service)
    : AndroidInAppPurchasesNativeProxy(std::static_pointer_cast<IAndroidInAppPurchasesService>(service),
                                       JavaServiceClassName, JavaListenerInterfaceName) {
    ImplementReport("AcknowledgeSucceeded", [](auto& proxy, const auto& args) {
        static_cast<GoogleInAppPurchasesNativeProxy&>(proxy).OnAcknowledgeSucceeded(TextArgument(args, 0),
                                                                                   TextArgument(args, 1));
    });
    ImplementReport("AcknowledgeFailed", [](auto& proxy, const auto& args) {
        static_cast<GoogleInAppPurchasesNativeProxy&>(proxy).OnAcknowledgeFailed(TextArgument(args, 0),
                                                                                TextArgument(args, 1));
    });
}

std::shared_ptr<GoogleInAppPurchasesService> GoogleInAppPurchasesNativeProxy::GoogleService() const {
    return std::dynamic_pointer_cast<GoogleInAppPurchasesService>(AttachedService());
}

void GoogleInAppPurchasesNativeProxy::Acknowledge(const std::string& productId, const std::string& purchaseToken) {
    ServiceJavaObject().Call("acknowledge", NewJavaString(productId), NewJavaString(purchaseToken));
}

void GoogleInAppPurchasesNativeProxy::OnPurchaseUpdated(const ::Android::JavaObject& javaPurchase) {
    auto service = GoogleService();
    if (!service || !javaPurchase) return;
    if (javaPurchase.Get<std::int32_t>("state") != FailedJavaState) {
        AndroidInAppPurchasesNativeProxy::OnPurchaseUpdated(javaPurchase);
        return;
    }
    auto failed = std::make_shared<GoogleFailedPurchase>(*service, javaPurchase);
    Log::InfoFormat("{0}::OnPurchaseUpdated State: {1}", ClassName(), Reflection::EnumMemberName(failed->State()));
    Log::InfoFormat("ProductId: {0} BillingResponse: {1} DebugMessage: {2}",
                    failed->Product() ? failed->Product()->Id() : std::string(), failed->BillingResponse(),
                    failed->DebugMessage());
    service->OnPurchaseUpdated(failed);
}

void GoogleInAppPurchasesNativeProxy::OnAcknowledgeSucceeded(const std::string& productId,
                                                             const std::string& purchaseToken) {
    auto service = GoogleService();
    if (!service) return;
    Log::InfoFormat("{0}::OnAcknowledgeSucceeded", ClassName());
    CompleteFinalization(*service, productId, purchaseToken);
}

void GoogleInAppPurchasesNativeProxy::OnAcknowledgeFailed(const std::string& productId, const std::string& error) {
    auto service = GoogleService();
    if (!service) return;
    Log::ErrorFormat("{0}::OnAcknowledgeFailed ProductId: {1} Error: {2}", ClassName(), productId, error);
    service->OnPurchaseFinalizationFailed(service->GetProductId(productId));
}

}  // namespace Halvoran::InAppPurchases::Android::Google
