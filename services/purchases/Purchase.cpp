/*
 * Builds purchase records and merges later store answers into them. The constructors that take a
 * service start at Succeeded and look the product up in its catalogue; the failed and pending
 * records then replace that state. The product is shared with the catalogue, so merging product
 * details into it changes what other holders see.
 */
#include "services/purchases/Purchase.h"

#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IProduct.h"
#include "services/purchases/Product.h"

namespace Halvoran::InAppPurchases {

Purchase::Purchase(std::string className) : className_(std::move(className)) {}

Purchase::Purchase(std::string className, const IInAppPurchasesService& service, const std::string& productId)
    : className_(std::move(className)), state_(PurchaseState::Succeeded) {
    // An id the catalogue lacks does not stop construction: the record stays Succeeded with a null
    // Product, so callers must check it.
    Update(service, productId);
}

Purchase::Purchase(std::string className, const IInAppPurchasesService& service,
                   const ProductIdAndToken& productIdAndToken)
    : className_(std::move(className)), state_(PurchaseState::Succeeded), token_(productIdAndToken.second) {
    Update(service, productIdAndToken.first);
}

void Purchase::Update(const IInAppPurchasesService& service, const std::string& productId) {
    const auto* found = productId.empty() ? nullptr : service.Products().Find(productId);
    // An empty id, an absent entry and an entry holding a null pointer all end here, with the old
    // product kept.
    if (!found || !*found) {
        Log::ErrorFormat("{0}::Update No initialized products found with Id={1}, please check the config!", className_,
                         productId);
        return;
    }
    product_ = *found;
}

void Purchase::Update(const Purchase& other) {
    state_ = other.state_;
    if (other.product_) {
        // Qualified because Product alone names the accessor inside this class. A record of
        // another kind gives null and is left unchanged.
        auto* own = dynamic_cast<InAppPurchases::Product*>(product_.get());
        if (!product_)
            product_ = other.product_;
        else if (own && product_ != other.product_)
            own->Update(*other.product_);
    }
    if (!other.token_.empty()) token_ = other.token_;
    if (other.date_ != DateTime::MinValue) date_ = other.date_;
    // Unlike the token and date, this is overwritten even by false.
    restored_ = other.restored_;
    // A store answer that does not know the token was finalized must not undo it: else a
    // consumed or acknowledged purchase would be delivered again.
    finalized_ = finalized_ || other.finalized_;
}

std::string Purchase::Dump() const {
    return Text::FormatWith(
        "{0} dump:\nState={1}\nProduct={2}\nToken={3}\nDate={4}\nRestored={5}\nFinalized={6}\nFailureReason={7}",
        className_, Reflection::EnumMemberName(state_), product_ ? product_->Dump() : std::string(), token_,
        date_.ToString(), restored_, finalized_, Reflection::EnumMemberName(failureReason_));
}

FailedPurchase::FailedPurchase(std::string className, const IInAppPurchasesService& service,
                               const std::string& productId, PurchaseFailureReason reason)
    : Purchase(std::move(className), service, productId) {
    // Must follow the base constructor, which sets Succeeded. AlreadyOwned, for example, ends as
    // Failed with Restored true.
    SetState(PurchaseState::Failed);
    SetFailureReason(reason);
    SetRestored(reason == PurchaseFailureReason::AlreadyOwned);
}

PendingPurchase::PendingPurchase(std::string className, const IInAppPurchasesService& service,
                                 const std::string& productId)
    : Purchase(std::move(className), service, productId) {
    SetState(PurchaseState::Pending);
}

}  // namespace Halvoran::InAppPurchases
