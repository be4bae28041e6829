#include "app/StartUpRecovery.h"

#include <functional>
#include <vector>

#include "app/BillingStandIn.h"
#include "app/ReportText.h"
#include "backend/IBackendService.h"
#include "backend/store/PlayFabBackendStoreService.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "platform/engine/PlayerLoop.h"
#include "services/purchases/IInAppPurchasesService.h"

namespace App {

namespace {

using Halvoran::Log;
using Halvoran::GameBackend::IBackendStoreService;
using Halvoran::GameBackend::PlayFabBackendStoreService;
using Halvoran::GameBackend::RewardData;
using Halvoran::InAppPurchases::IInAppPurchasesService;
using Halvoran::Text::FormatWith;

// Recoveries begun and not called back, over every instance.
int busyRecoveries = 0;

}  // namespace

StartUpRecovery::~StartUpRecovery() {
    if (busy_) --busyRecoveries;
}

bool StartUpRecovery::Busy() { return busyRecoveries > 0; }

std::string StartUpRecovery::Outcome(bool success, const std::vector<RewardData>* rewards) {
    std::vector<std::string> parts;
    if (rewards)
        for (const auto& reward : *rewards) parts.push_back(FormatWith("{0} x{1}", reward.name, reward.count));
    const std::string gathered = parts.empty() ? std::string("no rewards") : JoinNames(parts);
    if (success) return "delivered " + gathered;
    return rewards ? "failed after " + gathered : std::string("failed");
}

void StartUpRecovery::Attach() {
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::BeforeUpdate, [this] { Step(); });
}

void StartUpRecovery::Step() {
    const auto store = Core::GetService<IBackendStoreService>();
    if (started_ && store == store_.lock()) {
        // The products' answer starts a restore of what the store account owns: the recovery
        // looks its purchase up once that has answered.
        if (busy_ && !recovering_ && productsAnswered_ && !restoring_ && store) Recover(store);
        return;
    }
    if (started_) {
        // The framework started again: what the old module left is the new one's to resume.
        lifetime_.Revoke();
        subscriptions_.clear();
        if (busy_) --busyRecoveries;
        started_ = busy_ = recovering_ = productsAnswered_ = restoring_ = false;
    }
    const auto backend = Core::GetService<Halvoran::GameBackend::IBackendService>();
    const auto platform = Core::GetService<IInAppPurchasesService>();
    const auto module = std::dynamic_pointer_cast<PlayFabBackendStoreService>(store);
    // The grant goes to the title as the player, and the module reads its stored lists once the
    // products have answered.
    if (!backend || !backend->IsReady() || !platform || !platform->IsInitialized() || !module ||
        !module->IsInitialized() || !module->IsStoreInitialized())
        return;
    Start(store);
}

void StartUpRecovery::Start(const std::shared_ptr<IBackendStoreService>& store) {
    store_ = store;
    started_ = busy_ = true;
    ++busyRecoveries;
    // The store's stand-in sells what the title prices once the configuration is in: the products
    // are asked for again, which also restores what the store account owns.
    const auto platform = Core::GetService<IInAppPurchasesService>();
    BillingStandIn::StockConfiguredProducts();
    const auto answered = [this] { productsAnswered_ = true; };
    const auto restored = [this] { restoring_ = false; };
    subscriptions_.push_back(platform->ProductsInitializationSucceeded().Subscribe(answered));
    subscriptions_.push_back(platform->ProductsInitializationFailed().Subscribe(answered));
    subscriptions_.push_back(platform->WillRestorePurchases().Subscribe([this] { restoring_ = true; }));
    subscriptions_.push_back(platform->RestorePurchasesSucceeded().Subscribe(restored));
    subscriptions_.push_back(platform->RestorePurchasesFailed().Subscribe(restored));
    platform->InitializeProducts();
}

void StartUpRecovery::Recover(const std::shared_ptr<IBackendStoreService>& store) {
    subscriptions_.clear();
    recovering_ = true;
    const bool pending = store->HasPendingPurchases();
    const bool deliveries = store->HasNotFinalizedPurchases();
    const std::weak_ptr<IBackendStoreService> weak = store;
    const std::function<void(const std::string&, const std::string&)> finish = lifetime_.Guard(
        [this, pending, deliveries](const std::string& pendingText, const std::string& deliveriesText) {
            busy_ = false;
            --busyRecoveries;
            const std::string text =
                FormatWith("paid purchases {0}: {1}; deliveries {2}: {3}", pending ? "pending" : "none",
                           pendingText, deliveries ? "pending" : "none", deliveriesText);
            if (pending || deliveries) Log::Info("StartUpRecovery " + text);
            finished_.Invoke(text, pending || deliveries);
        });
    // The delivery reads each item's way and rewards from the catalogue: it is loaded first.
    store->GetStoreCatalog(lifetime_.Guard([weak, finish](bool, const std::string&) {
        const auto current = weak.lock();
        if (!current) return;
        current->ConsumePendingPurchase([weak, finish](bool success, const std::vector<RewardData>* rewards) {
            const std::string pendingText = Outcome(success, rewards);
            const auto again = weak.lock();
            if (!again) return;
            again->ConsumeNotFinalizedPurchase(
                [finish, pendingText](bool delivered, const std::vector<RewardData>* gathered) {
                    finish(pendingText, Outcome(delivered, gathered));
                });
        });
    }));
}

}  // namespace App
