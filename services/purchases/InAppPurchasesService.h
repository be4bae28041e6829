#pragma once

#include <memory>
#include <string>

#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IPlatformInAppPurchasesService.h"

namespace Halvoran::InAppPurchases {

// The store-independent core of real-money purchases: the catalogue, the purchase cache keyed by
// token and the subscription group table, with every step reported through events. It knows no
// store: a binding derives from it, supplies the configuration node, the record factories and
// the store calls, and reports the store's answers through the On... notifications.
//
// Operations a binding overrides start with the base part here (the log line and the "Will"
// event). A binding that overrides one overload of Finalize, Purchase or RestorePurchases brings
// the others back with a using-declaration.
class InAppPurchasesService : public virtual IInAppPurchasesService, public IPlatformInAppPurchasesService {
public:
    ~InAppPurchasesService() override = default;

    // Base part: the log line and WillInitialize; the binding starts its store and then calls
    // OnInitializationSucceeded or OnInitializationFailed.
    void Initialize() override;
    // Empties the caches and the group table, then OnDeinitialized.
    void Deinitialize() override;
    bool IsInitialized() const override { return isInitialized_; }

    void InitializeProducts() override;
    void Purchase(const std::string& productId) override;
    void Finalize(const std::string& purchaseToken) override;
    using IInAppPurchasesService::Finalize;
    void RestorePurchases() override { RestorePurchases(true); }
    void RestorePurchases(bool shouldConsume) override;

    std::shared_ptr<IProduct> GetProduct(const std::string& productId) const override;
    std::shared_ptr<IPurchase> GetPurchase(const std::string& purchaseToken) const override;
    const ProductMap& Products() const override { return productCache_; }
    const PurchaseMap& Purchases() const override { return purchaseCache_; }
    bool ProductsInitialized() const override { return productsInitialized_; }

    ProductMap& ProductCache() override { return productCache_; }
    PurchaseMap& PurchaseCache() override { return purchaseCache_; }
    SubscriptionMap& SubscriptionCache() override { return subscriptionCache_; }
    // Base part: the log line; the binding consumes.
    void ConsumeAll() override;
    std::string GetProductId(const std::string& storeProductId) const override;

    void OnWillInitialize() override;
    void OnInitializationSucceeded() override;
    void OnInitializationFailed() override;
    void OnWillDeinitialize() override;
    void OnDeinitialized() override;
    void OnProductsInitializationSucceeded() override;
    void OnProductsInitializationFailed() override;
    void OnQueryInventorySucceeded() override;
    void OnQueryInventoryFailed() override;
    void OnRestorePurchasesStarted() override;
    void OnRestorePurchasesSucceeded() override;
    void OnRestorePurchasesFailed() override;
    void OnPurchaseUpdated(const std::shared_ptr<IPurchase>& purchase) override;
    void OnPurchaseFinalizationSucceeded(const std::shared_ptr<IPurchase>& purchase) override;
    void OnPurchaseFinalizationFailed(const std::string& productId) override;

    void InvokePurchaseUpdated(const std::shared_ptr<IPurchase>& purchase) override { purchaseUpdated_(purchase); }
    void InvokePurchaseFinalizationSucceeded(const std::shared_ptr<IPurchase>& purchase) override {
        purchaseFinalizationSucceeded_(purchase);
    }
    void InvokePurchaseFinalizationFailed(const std::string& purchaseToken) override {
        purchaseFinalizationFailed_(purchaseToken);
    }

    Event<>& WillInitialize() override { return willInitialize_; }
    Event<>& InitializationSucceeded() override { return initializationSucceeded_; }
    Event<>& InitializationFailed() override { return initializationFailed_; }
    Event<>& WillDeinitialize() override { return willDeinitialize_; }
    Event<>& Deinitialized() override { return deinitialized_; }
    Event<>& WillInitializeProducts() override { return willInitializeProducts_; }
    Event<>& ProductsInitializationSucceeded() override { return productsInitializationSucceeded_; }
    Event<>& ProductsInitializationFailed() override { return productsInitializationFailed_; }
    Event<>& WillRestorePurchases() override { return willRestorePurchases_; }
    Event<>& RestorePurchasesSucceeded() override { return restorePurchasesSucceeded_; }
    Event<>& RestorePurchasesFailed() override { return restorePurchasesFailed_; }
    Event<const std::string&>& WillPurchase() override { return willPurchase_; }
    Event<const std::shared_ptr<IPurchase>&>& PurchaseUpdated() override { return purchaseUpdated_; }
    Event<const std::string&>& WillFinalizePurchase() override { return willFinalizePurchase_; }
    Event<const std::shared_ptr<IPurchase>&>& PurchaseFinalizationSucceeded() override {
        return purchaseFinalizationSucceeded_;
    }
    Event<const std::string&>& PurchaseFinalizationFailed() override { return purchaseFinalizationFailed_; }

    // The concrete class's name, as the log lines show it.
    const std::string& ClassName() const { return className_; }

protected:
    explicit InAppPurchasesService(std::string className) : className_(std::move(className)) {}

    // Supplied by the binding: whether owned purchases are restored after the first successful
    // catalogue answer.
    virtual bool ShouldAutomaticallyRestorePurchases() const = 0;
    // Asks the store for the details of the catalogue; the base only logs.
    virtual void QueryInventory();
    // The common start of a binding's Finalize(purchase): true when the purchase has a product and
    // is not finalized yet; otherwise the failure is logged and raised.
    bool PreflightFinalization(const std::shared_ptr<IPurchase>& purchase);

private:
    bool ShouldFinalizePurchasesAutomatically() const;
    // Whether the definition may join the catalogue: its store id is not another product's.
    bool AcceptsDefinition(const std::string& productId, const std::string& storeProductId) const;

    std::string className_;
    ProductMap productCache_;
    PurchaseMap purchaseCache_;
    SubscriptionMap subscriptionCache_;
    bool isInitialized_ = false;
    bool productsInitialized_ = false;

    Event<> willInitialize_;
    Event<> initializationSucceeded_;
    Event<> initializationFailed_;
    Event<> willDeinitialize_;
    Event<> deinitialized_;
    Event<> willInitializeProducts_;
    Event<> productsInitializationSucceeded_;
    Event<> productsInitializationFailed_;
    Event<> willRestorePurchases_;
    Event<> restorePurchasesSucceeded_;
    Event<> restorePurchasesFailed_;
    Event<const std::string&> willPurchase_;
    Event<const std::shared_ptr<IPurchase>&> purchaseUpdated_;
    Event<const std::string&> willFinalizePurchase_;
    Event<const std::shared_ptr<IPurchase>&> purchaseFinalizationSucceeded_;
    Event<const std::string&> purchaseFinalizationFailed_;
};

}  // namespace Halvoran::InAppPurchases
