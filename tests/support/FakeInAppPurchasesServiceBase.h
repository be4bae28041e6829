#pragma once

#include <memory>
#include <string>

#include "base/Event.h"
#include "framework/services/CoreService.h"
#include "services/purchases/IInAppPurchasesService.h"

namespace TestSupport {

// The in-app purchase service's events and maps, for the fakes of tests that script a store: it
// starts at once, its products are initialized, and its events fire only when the test or the
// fake raises them. A fake gives the calls it answers.
class FakeInAppPurchasesServiceBase : public Halvoran::AsyncCoreService,
                                      public Halvoran::InAppPurchases::IInAppPurchasesService {
public:
    using IPurchase = Halvoran::InAppPurchases::IPurchase;

    const Halvoran::InAppPurchases::ProductMap& Products() const override { return products_; }
    const Halvoran::InAppPurchases::PurchaseMap& Purchases() const override { return purchases_; }
    bool ProductsInitialized() const override { return true; }
    bool TestMode() const override { return true; }
    Halvoran::Event<>& WillInitializeProducts() override { return events_[0]; }
    Halvoran::Event<>& ProductsInitializationSucceeded() override { return events_[1]; }
    Halvoran::Event<>& ProductsInitializationFailed() override { return events_[2]; }
    Halvoran::Event<>& WillRestorePurchases() override { return events_[3]; }
    Halvoran::Event<>& RestorePurchasesSucceeded() override { return events_[4]; }
    Halvoran::Event<>& RestorePurchasesFailed() override { return events_[5]; }
    Halvoran::Event<const std::string&>& WillPurchase() override { return texts_[0]; }
    Halvoran::Event<const std::shared_ptr<IPurchase>&>& PurchaseUpdated() override { return purchaseEvents_[0]; }
    Halvoran::Event<const std::string&>& WillFinalizePurchase() override { return texts_[1]; }
    Halvoran::Event<const std::shared_ptr<IPurchase>&>& PurchaseFinalizationSucceeded() override {
        return purchaseEvents_[1];
    }
    Halvoran::Event<const std::string&>& PurchaseFinalizationFailed() override { return texts_[2]; }

protected:
    void OnInitialize(InitializeCallback callback) override {
        if (callback) callback(true);
    }
    void OnDeinitialize(DeinitializeCallback callback) override {
        if (callback) callback();
    }

private:
    Halvoran::InAppPurchases::ProductMap products_;
    Halvoran::InAppPurchases::PurchaseMap purchases_;
    Halvoran::Event<> events_[6];
    Halvoran::Event<const std::string&> texts_[3];
    Halvoran::Event<const std::shared_ptr<IPurchase>&> purchaseEvents_[2];
};

}  // namespace TestSupport
