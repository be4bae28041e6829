/*
 * Gives purchase tests a service without a real store, plus a recorder for the events it raises.
 * RecordingStoreService passes each operation to the base service, writes the store call as text
 * into storeCalls and leaves the outcome to the test. The test then plays the store with Deliver
 * for prices, Cache for a finished purchase, or a notification. EventLog subscribes when it is
 * built, so it has to exist before the action whose events are wanted. Comparing storeCalls with
 * the logged events shows both what was asked of the store and what subscribers were told.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/logging/Log.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/InAppPurchasesService.h"
#include "services/purchases/Product.h"
#include "services/purchases/Purchase.h"

namespace PurchaseTests {

using namespace Halvoran::InAppPurchases;

// Has no store data of its own, so what a test reads from it comes from Product.
class TestProduct : public Product {
public:
    TestProduct() = default;
    TestProduct(std::string productId, std::string storeProductId, ProductType type = ProductType::Consumable)
        : Product(std::move(productId), std::move(storeProductId), type) {}
    std::string ClassName() const override { return "TestProduct"; }
};

// The constructors differ in how much is known: nothing, a product id, or an id with the store's
// token.
class TestPurchase : public Purchase {
public:
    TestPurchase() : Purchase("TestPurchase") {}
    TestPurchase(const IInAppPurchasesService& service, const std::string& productId)
        : Purchase("TestPurchase", service, productId) {}
    TestPurchase(const IInAppPurchasesService& service, const ProductIdAndToken& idAndToken)
        : Purchase("TestPurchase", service, idAndToken) {}
};

// Takes a reason but no token, since a failed purchase has nothing to look up at the store.
class TestFailedPurchase : public FailedPurchase {
public:
    TestFailedPurchase(const IInAppPurchasesService& service, const std::string& productId, PurchaseFailureReason reason)
        : FailedPurchase("TestFailedPurchase", service, productId, reason) {}
};

// A store binding that records the store calls it would make and answers nothing by itself: the
// test plays the store through the On... notifications.
class RecordingStoreService : public InAppPurchasesService {
public:
    // The node exists as soon as the service does, so a test can fill in the catalogue and flags
    // before Initialize.
    RecordingStoreService() : InAppPurchasesService("RecordingStoreService") {
        node = std::make_shared<GooglePlayStoreConfigNode>();
    }

    // Hands out the same object as the public node, so a setting changed between two operations is
    // visible the next time the node is read.
    std::shared_ptr<InAppPurchasesConfigNode> ConfigNode() const override { return node; }
    bool TestMode() const override { return false; }

    std::shared_ptr<Product> CreateProduct(const std::string& productId, const std::string& storeProductId,
                                           ProductType productType) override {
        return std::make_shared<TestProduct>(productId, storeProductId, productType);
    }
    // The return type is written in full because inside this class the plain name Purchase means
    // the method, which hides the type.
    std::shared_ptr<Halvoran::InAppPurchases::Purchase> CreatePurchase(const std::string& productId) override {
        return std::make_shared<TestPurchase>(*this, productId);
    }
    std::shared_ptr<Halvoran::InAppPurchases::Purchase> CreatePurchase(const ProductIdAndToken& idAndToken) override {
        return std::make_shared<TestPurchase>(*this, idAndToken);
    }
    std::shared_ptr<Halvoran::InAppPurchases::Purchase> CreateFailedPurchase(const std::string& productId,
                                                                             PurchaseFailureReason reason) override {
        return std::make_shared<TestFailedPurchase>(*this, productId, reason);
    }

    // Reports success within the call, as there is no plug-in to wait for; the base has to run
    // first.
    void Initialize() override {
        InAppPurchasesService::Initialize();
        OnInitializationSucceeded();
    }
    // The base gives no result to check, so the text is recorded for an unknown product id too,
    // unless the base throws.
    void Purchase(const std::string& productId) override {
        InAppPurchasesService::Purchase(productId);
        storeCalls.push_back("purchase " + productId);
    }
    void Finalize(const std::shared_ptr<IPurchase>& purchase) override {
        // A refused purchase leaves no "finalize" entry, so a missing entry in storeCalls shows
        // that the check stopped it.
        if (!PreflightFinalization(purchase)) return;
        storeCalls.push_back("finalize " + purchase->Token());
    }
    using InAppPurchasesService::Finalize;
    // The flag goes to the base alone; the recorded text is the same for true and false.
    void RestorePurchases(bool shouldConsume) override {
        InAppPurchasesService::RestorePurchases(shouldConsume);
        storeCalls.push_back("queryPurchases");
    }
    using InAppPurchasesService::RestorePurchases;

    // The store's details for a product, as a bridge would fill them in.
    void Deliver(const std::string& productId, const std::string& price, double amount = 0.99) {
        // The product must already be in the service's catalogue, because the cast result is used
        // unchecked. Price text and amount are independent: passing just "€1,99" leaves the amount
        // at 0.99. TrimPrice comes after SetPrice, since it works on the price already stored.
        auto product = std::dynamic_pointer_cast<Product>(GetProduct(productId));
        product->SetPrice(price);
        product->SetPriceAmount(amount);
        product->SetCurrencyCode("EUR");
        product->SetInitialized(true);
        product->TrimPrice();
    }
    // A succeeded purchase of a catalogue product, cached under its token as a bridge does.
    std::shared_ptr<TestPurchase> Cache(const std::string& productId, const std::string& token) {
        // The cache key and the purchase's own token are the same string, so a lookup by the
        // purchase's token finds this record. Nothing is added to storeCalls.
        auto purchase = std::make_shared<TestPurchase>(*this, ProductIdAndToken{productId, token});
        PurchaseCache().Set(token, purchase);
        return purchase;
    }

    std::shared_ptr<GooglePlayStoreConfigNode> node;
    // Grows for the life of the service. Purchases are recorded by product id, as in "purchase
    // bowling_gems_1", but finalizations by token.
    std::vector<std::string> storeCalls;

protected:
    bool ShouldAutomaticallyRestorePurchases() const override { return node->enableAutomaticPurchaseRestoration; }
    // Leaves the query open after recording it; the products stay without prices until the test
    // delivers them.
    void QueryInventory() override {
        InAppPurchasesService::QueryInventory();
        storeCalls.push_back("queryInventory");
    }
};

// Every event of the service, in the order raised, as short texts: "PurchaseUpdated Failed
// bowling_gems_1", "WillPurchase bowling_gems_1".
class EventLog {
public:
    // The callbacks capture this, so the log must stay where it was built while the service can
    // still raise events.
    explicit EventLog(IInAppPurchasesService& service) {
        // There is one helper for each kind of payload: none, a text, or a purchase. The inner
        // callbacks copy the name because the helper's parameter is gone by the time an event is
        // raised.
        const auto plain = [this](Halvoran::Event<>& event, std::string name) {
            subscriptions_.push_back(event.Subscribe([this, name] { events.push_back(name); }));
        };
        const auto text = [this](Halvoran::Event<const std::string&>& event, std::string name) {
            subscriptions_.push_back(
                event.Subscribe([this, name](const std::string& value) { events.push_back(name + " " + value); }));
        };
        const auto record = [this](Halvoran::Event<const std::shared_ptr<IPurchase>&>& event, std::string name) {
            subscriptions_.push_back(event.Subscribe([this, name](const std::shared_ptr<IPurchase>& purchase) {
                purchases.push_back(purchase);
                const auto product = purchase ? purchase->Product() : nullptr;
                // The state is read while the event is raised, so later changes to the purchase do
                // not alter the text. A purchase without a product ends in "-", as in
                // "PurchaseUpdated Failed -".
                events.push_back(name + " " + Halvoran::Reflection::EnumMemberName(purchase->State()) + " " +
                                 (product ? product->Id() : std::string("-")));
            }));
        };
        plain(service.WillInitialize(), "WillInitialize");
        plain(service.InitializationSucceeded(), "InitializationSucceeded");
        plain(service.InitializationFailed(), "InitializationFailed");
        plain(service.WillDeinitialize(), "WillDeinitialize");
        plain(service.Deinitialized(), "Deinitialized");
        plain(service.WillInitializeProducts(), "WillInitializeProducts");
        plain(service.ProductsInitializationSucceeded(), "ProductsInitializationSucceeded");
        plain(service.ProductsInitializationFailed(), "ProductsInitializationFailed");
        plain(service.WillRestorePurchases(), "WillRestorePurchases");
        plain(service.RestorePurchasesSucceeded(), "RestorePurchasesSucceeded");
        plain(service.RestorePurchasesFailed(), "RestorePurchasesFailed");
        text(service.WillPurchase(), "WillPurchase");
        record(service.PurchaseUpdated(), "PurchaseUpdated");
        text(service.WillFinalizePurchase(), "WillFinalizePurchase");
        record(service.PurchaseFinalizationSucceeded(), "PurchaseFinalizationSucceeded");
        text(service.PurchaseFinalizationFailed(), "PurchaseFinalizationFailed");
    }

    // Empties the log as it hands it over, so the next call returns just what was raised since.
    // The purchases vector is not cleared and keeps growing.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    std::vector<std::shared_ptr<IPurchase>> purchases;

private:
    // Declared last and therefore destroyed first, before the vectors that the callbacks write to.
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace PurchaseTests
