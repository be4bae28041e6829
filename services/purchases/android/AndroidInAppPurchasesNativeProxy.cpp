/*
 * Carries the purchase service's requests to the Java billing object and the plug-in's reports
 * back to the service. The constructor ties report names to handlers, and ImplementReport moves
 * their work to the main thread, where they read the plug-in's lists and update the product and
 * purchase caches. Queries, purchases and consumes return nothing; their results come later as
 * reports. Initialize must run first, since it obtains the Java object that requests are made on.
 * Purchase records are matched by token, so a token finalized in the cache stays finalized in
 * later records.
 */
#include "services/purchases/android/AndroidInAppPurchasesNativeProxy.h"

#include <cstdint>

#include "framework/logging/Log.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/JavaRuntime.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IPlatformInAppPurchasesService.h"
#include "services/purchases/android/AndroidProduct.h"
#include "services/purchases/android/AndroidPurchase.h"
#include "services/purchases/android/IAndroidInAppPurchasesService.h"

namespace Halvoran::InAppPurchases::Android {

namespace {
constexpr const char* JavaStringClass = "java.lang.String";
constexpr const char* JavaArrayClass = "java.lang.reflect.Array";
}  // namespace

AndroidInAppPurchasesNativeProxy::AndroidInAppPurchasesNativeProxy(std::weak_ptr<IAndroidInAppPurchasesService> service,
                                                                   std::string serviceJavaClassName,
                                                                   std::string javaListenerInterfaceName)
    : JavaProxy(std::move(javaListenerInterfaceName)),
      weakService_(std::move(service)),
      serviceJavaClassName_(std::move(serviceJavaClassName)) {
    // The names must match the callbacks of the Java listener interface, and the argument
    // positions the order in which the plug-in passes them. Handlers get the proxy as a parameter
    // rather than capturing it, so a queued report does not keep it alive.
    ImplementReport("InitializeSucceeded", [](auto& proxy, const auto&) { proxy.OnInitializeSucceeded(); });
    ImplementReport("InitializeFailed",
                    [](auto& proxy, const auto& args) { proxy.OnInitializeFailed(TextArgument(args, 0)); });
    ImplementReport("QueryInventorySucceeded", [](auto& proxy, const auto&) { proxy.OnQueryInventorySucceeded(); });
    ImplementReport("QueryInventoryFailed",
                    [](auto& proxy, const auto& args) { proxy.OnQueryInventoryFailed(TextArgument(args, 0)); });
    ImplementReport("QueryPurchasesStarted", [](auto& proxy, const auto&) { proxy.OnQueryPurchasesStarted(); });
    ImplementReport("QueryPurchasesSucceeded", [](auto& proxy, const auto&) { proxy.OnQueryPurchasesSucceeded(); });
    ImplementReport("QueryPurchasesFailed",
                    [](auto& proxy, const auto& args) { proxy.OnQueryPurchasesFailed(TextArgument(args, 0)); });
    ImplementReport("PurchaseUpdated",
                    [](auto& proxy, const auto& args) { proxy.OnPurchaseUpdated(ObjectArgument(args, 0)); });
    ImplementReport("ConsumeSucceeded", [](auto& proxy, const auto& args) {
        proxy.OnConsumeSucceeded(TextArgument(args, 0), TextArgument(args, 1));
    });
    // The second argument is the error text here, where ConsumeSucceeded has the purchase token,
    // so a failed consume is traced by product id only.
    ImplementReport("ConsumeFailed", [](auto& proxy, const auto& args) {
        proxy.OnConsumeFailed(TextArgument(args, 0), TextArgument(args, 1));
    });
}

void AndroidInAppPurchasesNativeProxy::ImplementReport(std::string callback, Handler handler) {
    // Runs on the plug-in's thread: nothing but the arguments and the dispatcher are touched here.
    Implement(std::move(callback), [this, handler = std::move(handler)](const ::Android::JavaArgs& args) {
        // The weak pointer is taken when a report arrives, not in the constructor, where no
        // shared_ptr owns the proxy yet and it would be empty. The handler and arguments are
        // copied into the task, because the plug-in's call may have returned before the main
        // thread runs it.
        Utility::ThreadUtility::ExecuteOnMainThread([proxy = weak_from_this(), handler, args] {
            auto alive = proxy.lock();
            // Tested when the task runs, not when the report came: a Deinitialize in between
            // empties the Java object and the report is dropped. The locked pointer keeps the
            // proxy alive while the handler runs.
            if (!alive || !alive->serviceJavaObject_) return;
            handler(*alive, args);
        });
    });
}

std::string AndroidInAppPurchasesNativeProxy::TextArgument(const ::Android::JavaArgs& args, std::size_t index) {
    // The bounds check covers a position the plug-in left out: with one argument, index 1 gives an
    // empty text instead of reading past the end.
    return index < args.size() ? args[index].As<std::string>() : std::string();
}

::Android::JavaObject AndroidInAppPurchasesNativeProxy::ObjectArgument(const ::Android::JavaArgs& args,
                                                                      std::size_t index) {
    return index < args.size() ? ::Android::JavaObject(args[index]) : ::Android::JavaObject();
}

::Android::JavaValue AndroidInAppPurchasesNativeProxy::NewJavaString(const std::string& text) {
    return ::Android::JavaClass(JavaStringClass)
        .CallStatic<::Android::JavaValue>(::Android::JavaRuntime::ConstructorName, text);
}

::Android::JavaValue AndroidInAppPurchasesNativeProxy::NewJavaStringArray(const std::vector<std::string>& texts) {
    ::Android::JavaClass arrayClass(JavaArrayClass);
    // The length is fixed at creation, so it is passed before the elements are set. For the ids
    // "a" and "b" this makes a String[2] and then fills 0 and 1; an empty list gives an array of
    // length 0, not null.
    auto array = arrayClass.CallStatic<::Android::JavaValue>("newInstance", JavaStringClass,
                                                             static_cast<std::int32_t>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        arrayClass.CallStatic("set", array, static_cast<std::int32_t>(i), NewJavaString(texts[i]));
    return array;
}

std::shared_ptr<IAndroidInAppPurchasesService> AndroidInAppPurchasesNativeProxy::AttachedService() const {
    // Null before Initialize, after Deinitialize and after a start that threw. Handlers keep the
    // returned pointer to their end, so the service cannot be destroyed while they work with its
    // caches.
    return serviceJavaObject_ ? AndroidService() : nullptr;
}

void AndroidInAppPurchasesNativeProxy::Initialize() {
    initializeFailed_ = false;
    try {
        ::Android::JavaClass serviceClass(serviceJavaClassName_);
        serviceJavaObject_ = serviceClass.CallStatic<::Android::JavaObject>("getInstance");
        serviceClass.Dispose();
        // The listener is set before the start, so a report sent during initialize has a receiver.
        // shared_from_this needs a shared_ptr that already owns the proxy, which is why this
        // cannot move to the constructor.
        serviceJavaObject_.Call("setEngineProxyListener", ::Android::JavaValue(shared_from_this()));
        serviceJavaObject_.Call("initialize");
    } catch (const ::Android::JavaException& exception) {
        // A package without the plug-in: the same as a plug-in that reports a failed start.
        serviceJavaObject_.Dispose();
        // Called directly rather than queued as a report: with the Java object released, a queued
        // report would be dropped and the failure flag would stay false.
        OnInitializeFailed(exception.what());
    }
}

void AndroidInAppPurchasesNativeProxy::Deinitialize() {
    if (!serviceJavaObject_) return;
    try {
        serviceJavaObject_.Call("destroy");
    } catch (const ::Android::JavaException& exception) {
        // The plug-in is gone already; the handle is released all the same.
        Log::ErrorFormat("{0}::Deinitialize Error: {1}", ClassName(), exception.Message());
    }
    // Runs whether or not destroy threw. From here AttachedService gives null, and reports still
    // waiting for the main thread do nothing.
    serviceJavaObject_.Dispose();
}

void AndroidInAppPurchasesNativeProxy::QueryInventory(const std::vector<std::string>& oneTimeProductIds,
                                                      const std::vector<std::string>& subscriptionProductIds) {
    // One-time ids go first and subscription ids second; only the position tells the two arrays
    // apart. The Java object is not tested here, so the service goes through ReachableProxy before
    // it calls this or the other requests.
    serviceJavaObject_.Call("queryInventory", NewJavaStringArray(oneTimeProductIds),
                            NewJavaStringArray(subscriptionProductIds));
}

void AndroidInAppPurchasesNativeProxy::QueryPurchases() { serviceJavaObject_.Call("queryPurchases"); }

void AndroidInAppPurchasesNativeProxy::Purchase(const std::string& productId) {
    serviceJavaObject_.Call("purchase", NewJavaString(productId));
}

void AndroidInAppPurchasesNativeProxy::Purchase(const std::string& newProductId, const std::string& replacedProductId,
                                                const std::string& replacedPurchaseToken) {
    // All three values are plain texts, so a swapped pair would still compile: new id, replaced
    // id, then the token of the replaced purchase.
    serviceJavaObject_.Call("purchase", NewJavaString(newProductId), NewJavaString(replacedProductId),
                            NewJavaString(replacedPurchaseToken));
}

void AndroidInAppPurchasesNativeProxy::Consume(const std::string& productId, const std::string& purchaseToken) {
    serviceJavaObject_.Call("consume", NewJavaString(productId), NewJavaString(purchaseToken));
}

void AndroidInAppPurchasesNativeProxy::OnInitializeSucceeded() {
    Log::InfoFormat("{0}::OnInitializeSucceeded", ClassName());
}

void AndroidInAppPurchasesNativeProxy::OnInitializeFailed(const std::string& error) {
    // Kept apart from the Java object, which stays set when the plug-in itself reports the
    // failure; ReachableProxy tests both.
    initializeFailed_ = true;
    Log::ErrorFormat("{0}::OnInitializeFailed Error: {1}", ClassName(), error);
}

void AndroidInAppPurchasesNativeProxy::OnQueryInventorySucceeded() {
    auto service = AttachedService();
    if (!service) return;
    Log::InfoFormat("{0}::OnQueryInventorySucceeded", ClassName());
    auto inventory = serviceJavaObject_.Call<::Android::JavaObject>("getInventory");
    // A null list counts as zero entries, so the query still ends with the success call below and
    // whoever waits for it gets an answer.
    const auto size = inventory ? inventory.Call<std::int32_t>("size") : 0;
    Log::InfoFormat("{0}::OnQueryInventorySucceeded received {1} entries", ClassName(), size);
    auto& platform = service->PlatformService();
    for (std::int32_t index = 0; index < size; ++index) {
        auto javaProduct = inventory.Call<::Android::JavaObject>("get", index);
        if (!javaProduct) continue;
        const auto storeProductId = javaProduct.Get<std::string>("productId");
        // The cache is keyed by catalogue id but the plug-in names products by store id, so the
        // values are scanned: an entry "shop.gold" finds the product cached as "gold" whose
        // StoreId is "shop.gold". The scan stops at the first match, and an entry without one
        // changes nothing.
        for (const auto& [id, product] : platform.ProductCache()) {
            if (!product || product->StoreId() != storeProductId) continue;
            if (auto android = std::dynamic_pointer_cast<AndroidProduct>(product)) android->Update(javaProduct);
            break;
        }
        javaProduct.Dispose();
    }
    // Called after the loop, so that listeners find the store details already filled in.
    platform.OnQueryInventorySucceeded();
    inventory.Dispose();
}

void AndroidInAppPurchasesNativeProxy::OnQueryInventoryFailed(const std::string& error) {
    auto service = AttachedService();
    if (!service) return;
    Log::ErrorFormat("{0}::OnQueryInventoryFailed Error: {1}", ClassName(), error);
    service->PlatformService().OnQueryInventoryFailed();
}

void AndroidInAppPurchasesNativeProxy::OnQueryPurchasesStarted() {
    auto service = AttachedService();
    if (!service) return;
    Log::InfoFormat("{0}::OnQueryPurchasesStarted", ClassName());
    service->PlatformService().OnRestorePurchasesStarted();
}

void AndroidInAppPurchasesNativeProxy::ReportUnknownProduct(const std::string& handler,
                                                           const ::Android::JavaObject& javaPurchase,
                                                           const std::string& className) {
    // The store took the money for a product the catalogue does not know: it can be neither
    // delivered nor finalized here, so it must not disappear without a trace.
    Log::ErrorFormat("{0}::{1} Paid purchase of a product missing from the catalogue: StoreProductId: {2} "
                     "PurchaseToken: {3}",
                     className, handler, javaPurchase.Get<std::string>("productId"),
                     javaPurchase.Get<std::string>("purchaseToken"));
}

void AndroidInAppPurchasesNativeProxy::OnQueryPurchasesSucceeded() {
    auto service = AttachedService();
    if (!service) return;
    Log::InfoFormat("{0}::OnQueryPurchasesSucceeded", ClassName());
    auto purchases = serviceJavaObject_.Call<::Android::JavaObject>("getPurchases");
    const auto size = purchases ? purchases.Call<std::int32_t>("size") : 0;
    Log::InfoFormat("{0}::OnQueryPurchasesSucceeded Retrieved {1} purchases", ClassName(), size);
    auto& platform = service->PlatformService();
    for (std::int32_t index = 0; index < size; ++index) {
        auto javaPurchase = purchases.Call<::Android::JavaObject>("get", index);
        if (!javaPurchase) continue;
        auto purchase = service->CreateAndroidPurchase(javaPurchase);
        // A record without a product goes to neither the cache nor the subscribers; only a paid
        // one leaves an Error line. That line reads its ids from the Java object, so it must be
        // written before the Dispose.
        if (!purchase || !purchase->Product()) {
            if (purchase && purchase->State() == PurchaseState::Succeeded)
                ReportUnknownProduct("OnQueryPurchasesSucceeded", javaPurchase, ClassName());
            javaPurchase.Dispose();
            continue;
        }
        auto& cache = platform.PurchaseCache();
        auto* cached = cache.Find(purchase->Token());
        // Purchase is qualified because inside this class the bare name means the method. The
        // result is null for an unknown token and for an entry of another kind; both then take the
        // path that stores the new record.
        auto cachedRecord = cached ? std::dynamic_pointer_cast<InAppPurchases::Purchase>(*cached) : nullptr;
        if (cachedRecord) {
            // The subscribers get the new record: it must not read as open when the token was
            // finalized before, or the purchase would be delivered again.
            if (cachedRecord->Finalized()) purchase->SetFinalized(true);
            // Comes after SetFinalized, so the merge works from the corrected record. The cached
            // object keeps its place and takes the new data; for an AndroidPurchase the virtual
            // Update also carries over raw data, signature and order id.
            cachedRecord->Update(static_cast<const InAppPurchases::Purchase&>(*purchase));
        } else if (!purchase->Token().empty())
            cache.Set(purchase->Token(), purchase);
        Log::InfoFormat("ProductId: {0,-30} PurchaseToken: {1} Restored: {2}", purchase->Product()->Id(),
                        purchase->Token(), purchase->Restored());
        // The record just built is reported, not the cached one, and the loop finishes these calls
        // before OnRestorePurchasesSucceeded ends the restore.
        platform.OnPurchaseUpdated(purchase);
        javaPurchase.Dispose();
    }
    purchases.Dispose();
    platform.OnRestorePurchasesSucceeded();
}

void AndroidInAppPurchasesNativeProxy::OnQueryPurchasesFailed(const std::string& error) {
    auto service = AttachedService();
    if (!service) return;
    Log::ErrorFormat("{0}::OnQueryPurchasesFailed Error: {1}", ClassName(), error);
    service->PlatformService().OnRestorePurchasesFailed();
}

void AndroidInAppPurchasesNativeProxy::OnPurchaseUpdated(const ::Android::JavaObject& javaPurchase) {
    auto service = AttachedService();
    if (!service || !javaPurchase) return;
    auto purchase = service->CreateAndroidPurchase(javaPurchase);
    if (!purchase || !purchase->Product()) {
        if (purchase && purchase->State() == PurchaseState::Succeeded)
            ReportUnknownProduct("OnPurchaseUpdated", javaPurchase, ClassName());
        return;
    }
    Log::InfoFormat("{0}::OnPurchaseUpdated State: {1}", ClassName(), Reflection::EnumMemberName(purchase->State()));
    auto& platform = service->PlatformService();
    // A record without a token is reported but not cached: such records would share the empty key
    // and overwrite one another.
    if (!purchase->Token().empty()) {
        auto& cache = platform.PurchaseCache();
        // A repeated answer about a token replaces the record, but a token once consumed or
        // acknowledged stays finalized: else the purchase would be delivered again.
        if (const auto* cached = cache.Find(purchase->Token()); cached && *cached && (*cached)->Finalized())
            purchase->SetFinalized(true);
        // Stored before the report, so that when a subscriber finalizes at once,
        // CompleteFinalization can find the record by its token.
        cache.Set(purchase->Token(), purchase);
    }
    Log::InfoFormat("ProductId: {0} PurchaseToken: {1} Restored: {2}", purchase->Product()->Id(), purchase->Token(),
                    purchase->Restored());
    platform.OnPurchaseUpdated(purchase);
}

void AndroidInAppPurchasesNativeProxy::CompleteFinalization(IAndroidInAppPurchasesService& service,
                                                            const std::string& productId,
                                                            const std::string& purchaseToken) {
    auto& platform = service.PlatformService();
    auto& cache = platform.PurchaseCache();
    std::shared_ptr<InAppPurchases::Purchase> purchase;
    if (const auto* cached = cache.Find(purchaseToken)) purchase = std::dynamic_pointer_cast<InAppPurchases::Purchase>(*cached);
    if (!purchase) {
        // With nothing cached, the record is made from the two values the answer carries. Storing
        // it lets a later restore of the same token find it finalized.
        purchase = platform.CreatePurchase(ProductIdAndToken{platform.GetProductId(productId), purchaseToken});
        if (!purchaseToken.empty()) cache.Set(purchaseToken, purchase);
    }
    // Set before the report, so listeners already read the purchase as finalized.
    purchase->SetFinalized(true);
    platform.OnPurchaseFinalizationSucceeded(purchase);
}

void AndroidInAppPurchasesNativeProxy::OnConsumeSucceeded(const std::string& productId,
                                                          const std::string& purchaseToken) {
    auto service = AttachedService();
    if (!service) return;
    Log::InfoFormat("{0}::OnConsumeSucceeded", ClassName());
    CompleteFinalization(*service, productId, purchaseToken);
}

void AndroidInAppPurchasesNativeProxy::OnConsumeFailed(const std::string& productId, const std::string& error) {
    auto service = AttachedService();
    if (!service) return;
    Log::ErrorFormat("{0}::OnConsumeFailed ProductId: {1} Error: {2}", ClassName(), productId, error);
    auto& platform = service->PlatformService();
    // The plug-in's id is mapped first, because the service is told of failures by catalogue id,
    // as in its own Finalize.
    platform.OnPurchaseFinalizationFailed(platform.GetProductId(productId));
}

}  // namespace Halvoran::InAppPurchases::Android
