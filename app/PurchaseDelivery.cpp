/*
 * Drives the receipt checks from a frame hook and from the purchase service's events. Step notices
 * a new service and hands it to Start, which subscribes and asks for the catalogue; reported
 * purchases then pass through OnPurchaseUpdated, Validate and OnAnswer up to the service's
 * Finalize. A token sits in validating_ while the title is asked and in finalizing_ once the title
 * has accepted it; Idle reads both together with the three flags. Title callbacks are wrapped by
 * lifetime_, so a change of service can cut off answers meant for the previous one.
 */
#include "app/PurchaseDelivery.h"

#include "app/BillingStandIn.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IProduct.h"
#include "services/purchases/IPurchase.h"
#include "services/purchases/android/IAndroidPurchase.h"

namespace App {

namespace {

using Halvoran::Log;
using Halvoran::InAppPurchases::IInAppPurchasesService;
using Halvoran::InAppPurchases::PurchaseState;

}  // namespace

void PurchaseDelivery::Attach() {
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::BeforeUpdate, [this] { Step(); });
}

// False before the first catalogue request too, so a caller waiting for idle does not take a
// delivery that has not begun for one that has finished.
bool PurchaseDelivery::Idle() const {
    return started_ && !initializing_ && !restoring_ && validating_.empty() && finalizing_.empty();
}

void PurchaseDelivery::Step() {
    const auto service = Core::GetService<IInAppPurchasesService>();
    // A start after a broken patch brings a new service: its catalogue is asked for again.
    if (started_ && service == service_.lock()) return;
    // The old service's state goes even if the new one is not ready yet; with started_ false,
    // later frames skip this block and only wait for the login.
    if (started_) {
        subscriptions_.clear();
        // Receipt answers still out belong to the old service: a late one would change the token
        // sets of the new start.
        lifetime_.Revoke();
        started_ = initializing_ = restoring_ = false;
        validating_.clear();
        finalizing_.clear();
    }
    // The receipts go to the title as the player: the catalogue waits for the login.
    if (!service || !service->IsInitialized() || !PlayFab::PlayFabClientAPI::IsClientLoggedIn()) return;
    Start(service);
}

void PurchaseDelivery::Start(const std::shared_ptr<IInAppPurchasesService>& service) {
    service_ = service;
    started_ = true;
    BillingStandIn::StockConfiguredProducts();
    subscriptions_.push_back(service->ProductsInitializationSucceeded().Subscribe([this] { initializing_ = false; }));
    subscriptions_.push_back(service->ProductsInitializationFailed().Subscribe([this] { initializing_ = false; }));
    subscriptions_.push_back(service->WillRestorePurchases().Subscribe([this] { restoring_ = true; }));
    subscriptions_.push_back(service->RestorePurchasesSucceeded().Subscribe([this] { restoring_ = false; }));
    subscriptions_.push_back(service->RestorePurchasesFailed().Subscribe([this] { restoring_ = false; }));
    subscriptions_.push_back(
        service->PurchaseUpdated().Subscribe([this](const PurchasePtr& purchase) { OnPurchaseUpdated(purchase); }));
    subscriptions_.push_back(service->PurchaseFinalizationSucceeded().Subscribe([this](const PurchasePtr& purchase) {
        if (purchase) finalizing_.erase(purchase->Token());
    }));
    // The string may be a token or a product id, so both are compared. With t1 and t2 both mapped
    // to gems, "t1" removes one entry and "gems" removes both.
    subscriptions_.push_back(
        service->PurchaseFinalizationFailed().Subscribe([this](const std::string& tokenOrProductId) {
            // The store's refusal names the product: every finalization of it is over.
            std::erase_if(finalizing_, [&](const auto& entry) {
                return entry.first == tokenOrProductId || entry.second == tokenOrProductId;
            });
        }));
    // Set before the call and after the subscriptions: an answer raised inside InitializeProducts
    // would otherwise be missed, or be overwritten by this line and leave Idle false.
    initializing_ = true;
    service->InitializeProducts();
}

void PurchaseDelivery::OnPurchaseUpdated(const PurchasePtr& purchase) {
    // The product is required here because Validate and OnAnswer dereference it without another
    // check.
    if (!purchase || purchase->State() != PurchaseState::Succeeded || purchase->Finalized() || !purchase->Product())
        return;
    // A purchase the store reports again while its check is out is checked once.
    if (validating_.contains(purchase->Token()) || finalizing_.contains(purchase->Token())) return;
    Validate(purchase);
}

void PurchaseDelivery::Validate(const PurchasePtr& purchase) {
    // Only the Android purchase type carries the signed receipt; a purchase of another type is
    // left alone and never enters validating_.
    const auto* receipt = dynamic_cast<const Halvoran::InAppPurchases::Android::IAndroidPurchase*>(purchase.get());
    if (!receipt) return;
    PlayFab::ClientModels::ValidateGooglePlayPurchaseRequest request;
    request.ReceiptJson = receipt->OriginalJson();
    request.Signature = receipt->Signature();
    request.ProductId = purchase->Product()->StoreId();
    request.PurchaseToken = purchase->Token();
    // Recorded before the event and the request, so that Idle is already false for subscribers and
    // an immediate answer finds the token to erase.
    validating_.insert(purchase->Token());
    validationSent_(purchase);
    PlayFab::PlayFabClientAPI::ValidateGooglePlayPurchase(
        std::move(request),
        lifetime_.Guard([this, purchase](const ValidationResult& result) { OnAnswer(purchase, result); }),
        lifetime_.Guard([this, purchase](const PlayFab::PlayFabError& error) {
            // With the token gone, a later PurchaseUpdated for the same purchase can send the
            // receipt again.
            validating_.erase(purchase->Token());
            Log::ErrorFormat(
                "PurchaseDelivery: the title could not check the purchase of {0} (token {1}), it is "
                "checked again at the next start: {2}",
                purchase->Product()->Id(), purchase->Token(), error.ErrorMessage);
            titleUnreachable_(purchase, error.ErrorMessage);
        }));
}

void PurchaseDelivery::OnAnswer(const PurchasePtr& purchase, const ValidationResult& result) {
    validating_.erase(purchase->Token());
    titleAnswered_(purchase, result);
    if (!result.Success) {
        Log::ErrorFormat(
            "PurchaseDelivery: the title refused the purchase of {0} (token {1}); it stays unfinalized: {2}",
            purchase->Product()->Id(), purchase->Token(), result.Reason);
        return;
    }
    const auto service = service_.lock();
    // The check took time: the service may be gone by now, or the purchase finalized by another
    // caller.
    if (!service || purchase->Finalized()) return;
    // Entered before Finalize so that an answer given inside the call finds it. The value is the
    // configured id, not the store id sent in the request.
    finalizing_.emplace(purchase->Token(), purchase->Product()->Id());
    service->Finalize(purchase);
}

}  // namespace App
