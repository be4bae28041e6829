#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"

namespace Halvoran::InAppPurchases::Android {

class IAndroidInAppPurchasesService;

// The two-way bridge to the billing plug-in. Towards the plug-in it holds the billing object and
// calls it; towards the game it is the listener the plug-in reports to, on a thread of its own.
// Each report only captures its arguments and goes to the main thread, where its handler reads
// the plug-in's lists and objects and calls the service. The service is held weakly: a report
// that arrives after the service is gone, or after Deinitialize, does nothing.
class AndroidInAppPurchasesNativeProxy : public ::Android::JavaProxy,
                                         public std::enable_shared_from_this<AndroidInAppPurchasesNativeProxy> {
public:
    ~AndroidInAppPurchasesNativeProxy() override = default;

    // Obtains the billing object, registers this proxy as its listener and starts the plug-in.
    virtual void Initialize();
    // Stops the plug-in and releases the billing object; later reports are ignored.
    void Deinitialize();

    void QueryInventory(const std::vector<std::string>& oneTimeProductIds,
                        const std::vector<std::string>& subscriptionProductIds);
    void QueryPurchases();
    // Store product ids.
    void Purchase(const std::string& productId);
    void Purchase(const std::string& newProductId, const std::string& replacedProductId,
                  const std::string& replacedPurchaseToken);
    void Consume(const std::string& productId, const std::string& purchaseToken);

    const ::Android::JavaObject& ServiceJavaObject() const { return serviceJavaObject_; }
    // The plug-in reported that it could not start; the store cannot be reached this run.
    bool InitializeFailed() const { return initializeFailed_; }
    // The owning service while it lives, else null.
    std::shared_ptr<IAndroidInAppPurchasesService> AndroidService() const { return weakService_.lock(); }

    // The concrete proxy's name, as the log lines show it.
    virtual std::string ClassName() const = 0;

protected:
    AndroidInAppPurchasesNativeProxy(std::weak_ptr<IAndroidInAppPurchasesService> service,
                                     std::string serviceJavaClassName, std::string javaListenerInterfaceName);

    // Handlers of the plug-in's reports, on the main thread.
    void OnInitializeSucceeded();
    void OnInitializeFailed(const std::string& error);
    void OnQueryInventorySucceeded();
    void OnQueryInventoryFailed(const std::string& error);
    void OnQueryPurchasesStarted();
    void OnQueryPurchasesSucceeded();
    void OnQueryPurchasesFailed(const std::string& error);
    // The purchase flow's answer.
    virtual void OnPurchaseUpdated(const ::Android::JavaObject& javaPurchase);
    void OnConsumeSucceeded(const std::string& productId, const std::string& purchaseToken);
    void OnConsumeFailed(const std::string& productId, const std::string& error);

    // Marks the cached purchase under the token finalized (one made from the answer when none is
    // cached) and reports the finalization: the common end of a consume or acknowledge answer.
    void CompleteFinalization(IAndroidInAppPurchasesService& service, const std::string& productId,
                              const std::string& purchaseToken);

    // Declares a report of the listener interface: its handler runs on the main thread with this
    // proxy, when the proxy is still alive and not deinitialized.
    using Handler = std::function<void(AndroidInAppPurchasesNativeProxy& proxy, const ::Android::JavaArgs& args)>;
    void ImplementReport(std::string callback, Handler handler);
    // A report's argument as text or object; a missing one reads as empty.
    static std::string TextArgument(const ::Android::JavaArgs& args, std::size_t index);
    static ::Android::JavaObject ObjectArgument(const ::Android::JavaArgs& args, std::size_t index);

    // The Java side's String and String[] values.
    static ::Android::JavaValue NewJavaString(const std::string& text);
    static ::Android::JavaValue NewJavaStringArray(const std::vector<std::string>& texts);

    // The live service when the proxy is still attached to the plug-in.
    std::shared_ptr<IAndroidInAppPurchasesService> AttachedService() const;

private:
    // The store-id-less path of a purchase answer's record, with the Error line for a paid one.
    static void ReportUnknownProduct(const std::string& handler, const ::Android::JavaObject& javaPurchase,
                                     const std::string& className);

    ::Android::JavaObject serviceJavaObject_;
    std::weak_ptr<IAndroidInAppPurchasesService> weakService_;
    std::string serviceJavaClassName_;
    bool initializeFailed_ = false;
};

}  // namespace Halvoran::InAppPurchases::Android
