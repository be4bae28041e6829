#pragma once

#include <memory>
#include <string>
#include <utility>

#include "services/purchases/IPurchase.h"

namespace Halvoran::InAppPurchases {

class IInAppPurchasesService;

// A product id with the store's purchase token.
using ProductIdAndToken = std::pair<std::string, std::string>;

// The store-independent purchase record: one store transaction, keyed by its token. It refers to
// the catalogue's product record, never a copy. Store bindings derive their own records; each
// derived class gives its name to the protected constructors, for the record's log lines and dump.
class Purchase : public IPurchase {
public:
    ~Purchase() override = default;

    PurchaseState State() const override { return state_; }
    std::shared_ptr<IProduct> Product() const override { return product_; }
    const std::string& Token() const override { return token_; }
    DateTime Date() const override { return date_; }
    bool Restored() const override { return restored_; }
    bool Consumed() const override { return finalized_; }
    bool Finalized() const override { return finalized_; }
    PurchaseFailureReason FailureReason() const override { return failureReason_; }
    // The class name and " dump:", one "Field=value" line per field, the product's dump inside.
    std::string Dump() const override;

    void SetState(PurchaseState value) { state_ = value; }
    void SetProduct(std::shared_ptr<IProduct> value) { product_ = std::move(value); }
    void SetToken(std::string value) { token_ = std::move(value); }
    void SetDate(DateTime value) { date_ = value; }
    void SetRestored(bool value) { restored_ = value; }
    void SetFinalized(bool value) { finalized_ = value; }
    void SetFailureReason(PurchaseFailureReason value) { failureReason_ = value; }

    // Takes the catalogue's product under the id; a missing id is logged and leaves Product.
    void Update(const IInAppPurchasesService& service, const std::string& productId);
    // Merges another record of the same transaction. Finalized is never cleared: a token once
    // consumed or acknowledged stays so, whatever a later store answer about it says.
    virtual void Update(const Purchase& other);

    const std::string& ClassName() const { return className_; }

protected:
    explicit Purchase(std::string className);
    Purchase(std::string className, const IInAppPurchasesService& service, const std::string& productId);
    Purchase(std::string className, const IInAppPurchasesService& service, const ProductIdAndToken& productIdAndToken);

private:
    std::string className_;
    PurchaseState state_ = PurchaseState::Unspecified;
    std::shared_ptr<IProduct> product_;
    std::string token_;
    DateTime date_ = DateTime::MinValue;
    bool restored_ = false;
    bool finalized_ = false;
    PurchaseFailureReason failureReason_ = PurchaseFailureReason::None;
};

// A purchase attempt that failed; never cached. Its token stays empty.
class FailedPurchase : public Purchase {
protected:
    // Restored exactly when the reason is AlreadyOwned.
    FailedPurchase(std::string className, const IInAppPurchasesService& service, const std::string& productId,
                   PurchaseFailureReason reason);
};

// A purchase the store holds back until it is paid; a later answer brings its outcome.
class PendingPurchase : public Purchase {
public:
    PendingPurchase(const IInAppPurchasesService& service, const std::string& productId)
        : PendingPurchase("PendingPurchase", service, productId) {}

protected:
    PendingPurchase(std::string className, const IInAppPurchasesService& service, const std::string& productId);
};

}  // namespace Halvoran::InAppPurchases
