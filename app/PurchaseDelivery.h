#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "server/api/ClientModels.h"

namespace Halvoran::InAppPurchases {
class IInAppPurchasesService;
class IPurchase;
}  // namespace Halvoran::InAppPurchases

namespace App {

// The driver's delivery of real-money purchases, in every run: once the purchase service is up
// and the player is logged in, the catalogue is initialized (which restores what the store
// account owns), and every succeeded purchase that is not finalized goes to the title's receipt
// check. A valid receipt, or one the title validated before, finalizes the purchase at the store;
// a refused one stays unfinalized with an Error line, and one the title could not be asked about
// stays for the next start.
class PurchaseDelivery {
public:
    using ValidationResult = PlayFab::ClientModels::ValidateGooglePlayPurchaseResult;
    using PurchasePtr = std::shared_ptr<Halvoran::InAppPurchases::IPurchase>;

    PurchaseDelivery() = default;
    PurchaseDelivery(const PurchaseDelivery&) = delete;
    PurchaseDelivery& operator=(const PurchaseDelivery&) = delete;

    // Watches every frame from now on.
    void Attach();
    // The catalogue was asked for with the service of this start.
    bool Started() const { return started_; }
    // Nothing is awaited: the catalogue and the restore have answered, and no receipt check or
    // finalization is out.
    bool Idle() const;

    // The receipt went to the title.
    Halvoran::Event<const PurchasePtr&>& ValidationSent() { return validationSent_; }
    // The title's answer (valid, repeated or refused).
    Halvoran::Event<const PurchasePtr&, const ValidationResult&>& TitleAnswered() { return titleAnswered_; }
    // The title could not be asked (no session, no connection): the error's text.
    Halvoran::Event<const PurchasePtr&, const std::string&>& TitleUnreachable() { return titleUnreachable_; }

private:
    void Step();
    void Start(const std::shared_ptr<Halvoran::InAppPurchases::IInAppPurchasesService>& service);
    void OnPurchaseUpdated(const PurchasePtr& purchase);
    void Validate(const PurchasePtr& purchase);
    void OnAnswer(const PurchasePtr& purchase, const ValidationResult& result);

    std::weak_ptr<Halvoran::InAppPurchases::IInAppPurchasesService> service_;
    bool started_ = false;
    bool initializing_ = false;
    bool restoring_ = false;
    // Tokens at the title; tokens being finalized, with their product ids (the store's refusal
    // names the product only).
    std::set<std::string> validating_;
    std::map<std::string, std::string> finalizing_;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
    Halvoran::ScopedSubscription hook_;
    Halvoran::LifetimeGuard lifetime_;
    Halvoran::Event<const PurchasePtr&> validationSent_;
    Halvoran::Event<const PurchasePtr&, const ValidationResult&> titleAnswered_;
    Halvoran::Event<const PurchasePtr&, const std::string&> titleUnreachable_;
};

}  // namespace App
