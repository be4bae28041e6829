#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/BackendStepsRun.h"
#include "app/BillingStandIn.h"
#include "app/ReportText.h"
#include "app/StartUpRecovery.h"
#include "backend/IBackendService.h"
#include "backend/currency/ICurrencyService.h"
#include "backend/store/IBackendStoreService.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "platform/engine/Debug.h"
#include "platform/android/plugins/BillingPlugin.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "server/purchases/PurchaseCalls.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IPurchase.h"
#include "services/purchases/PurchaseTypes.h"

// The store steps: a catalogue item bought for virtual currency at its catalogue price, a product
// bought for real money through the store's stand-in, a crash at a point of the next purchase's
// delivery (the process ends there, as a killed device would), and the start-up recovery. Each
// prints the rewards, then the title's wallet beside the client's.

namespace App {

namespace {

using Engine::Console;
using Halvoran::GameBackend::IBackendStoreService;
using Halvoran::GameBackend::ICurrencyService;
using Halvoran::GameBackend::RewardData;
using Halvoran::InAppPurchases::IInAppPurchasesService;
using Halvoran::InAppPurchases::IPurchase;
using Halvoran::InAppPurchases::PurchaseState;
using Halvoran::Text::FormatWith;

namespace StoreText {

std::string Rewards(const std::vector<RewardData>& rewards) {
    std::vector<std::string> parts;
    for (const auto& reward : rewards) parts.push_back(FormatWith("{0} x{1}", reward.name, reward.count));
    return parts.empty() ? std::string("no rewards") : JoinNames(parts);
}

std::string Outcome(bool success, const std::vector<RewardData>* rewards) {
    if (success) return "delivered " + (rewards ? Rewards(*rewards) : std::string("no rewards"));
    return rewards ? "failed after " + Rewards(*rewards) : std::string("failed");
}

std::string Wallet(const std::map<std::string, std::int64_t>& wallet) {
    std::vector<std::string> parts;
    for (const auto& [code, amount] : wallet) parts.push_back(FormatWith("{0} {1}", code, amount));
    return parts.empty() ? std::string("empty") : JoinNames(parts);
}

}  // namespace StoreText

// Ends the process at once, with what it printed: nothing after this point runs, not a save, not
// a shutdown.
[[noreturn]] void Die(const std::string& line) {
    Console::WriteLine(line);
    std::cout.flush();
    std::fflush(stdout);
    std::_Exit(0);
}

// Ends the process at the named point of the purchase that runs now; it stays armed until the
// point comes or the run ends. Where the point is a save, the process ends once the save is on
// disk, the answer that would follow being held back meanwhile: the next start finds what a device
// killed just after that save would keep.
class CrashPoint {
public:
    static void Arm(const std::string& point, const std::string& stepText) {
        auto& armed = Instance();
        armed.subscriptions.clear();
        const std::string line = FormatWith("Step {0}: killed at the {1}", stepText, Description(point));
        const auto platform = Core::GetService<IInAppPurchasesService>();
        if (point == "paid" && platform) {
            // The paid token is stored; the title's grant waits until the process is gone.
            PlayFab::LocalTitle::SetDelay(Server::Purchases::ValidateGooglePlayPurchaseCall, HeldBackPumps);
            armed.subscriptions.push_back(
                platform->PurchaseUpdated().Subscribe([line](const std::shared_ptr<IPurchase>& purchase) {
                    if (purchase && purchase->State() == PurchaseState::Succeeded && !purchase->Finalized())
                        DieOnceSaved(line);
                }));
        } else if (point == "grant" && platform) {
            // The granted items are stored; the store's finalization answers after the process is gone.
            armed.subscriptions.push_back(platform->WillFinalizePurchase().Subscribe([line](const std::string&) {
                if (const auto plugin = Android::Plugins::BillingPlugin::Installed())
                    plugin->SetAnswerDelay(std::chrono::seconds(30));
                DieOnceSaved(line);
            }));
        } else if (const auto backend = Core::GetService<Halvoran::GameBackend::IBackendService>()) {
            // An item's rewards are broadcast; its removal from the pending deliveries is not saved.
            armed.subscriptions.push_back(
                backend->RewardsReceived().Subscribe([line](const std::vector<RewardData>&, const std::string& source) {
                    if (source == "store") Die(line);
                }));
        }
    }
    static void Disarm() {
        Instance().subscriptions.clear();
        Instance().hook.Reset();
        PlayFab::LocalTitle::SetDelay(Server::Purchases::ValidateGooglePlayPurchaseCall, 0);
    }
    static std::string Description(const std::string& point) {
        if (point == "paid") return "platform's success, before the grant";
        if (point == "grant") return "grant, before the finalization";
        return "first consumption, before the next";
    }

private:
    // Far more pumps than a save of the player data takes.
    static constexpr int HeldBackPumps = 100000;

    static CrashPoint& Instance() {
        static CrashPoint armed;
        return armed;
    }
    // The player data is serialized off the main thread and written at a later pump: the process
    // ends once that has had its frames and its wall time.
    static void DieOnceSaved(const std::string& line) {
        auto frames = std::make_shared<int>(0);
        const auto since = std::chrono::steady_clock::now();
        Instance().hook = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterLateUpdate, [line, frames, since] {
            if (++*frames >= SaveFrames && std::chrono::steady_clock::now() - since >= SaveTime) Die(line);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        });
    }
    static constexpr int SaveFrames = 30;
    static constexpr std::chrono::milliseconds SaveTime{300};

    Halvoran::ScopedSubscription hook;
    std::vector<Halvoran::ScopedSubscription> subscriptions;
};

}  // namespace

bool BackendStepsRun::PrepareStore(std::size_t index, const BackendStep& step) {
    const auto store = Core::GetService<IBackendStoreService>();
    const auto platform = Core::GetService<IInAppPurchasesService>();
    if (!store || !platform) return true;
    // The start-up recovery holds the store module until it has called back.
    if (!RunFramesForAnswer([] { return !StartUpRecovery::Busy(); })) {
        Console::WriteLine(FormatWith("Step {0} {1}: the start-up recovery did not call back", index, step.text));
        return false;
    }
    // The store's stand-in sells what the title prices; the products are asked for again when the
    // start's query found none.
    if (!store->AreProductsInitialized()) {
        BillingStandIn::StockConfiguredProducts();
        auto answered = std::make_shared<bool>(false);
        const auto succeeded = platform->ProductsInitializationSucceeded().Subscribe([answered] { *answered = true; });
        const auto failed = platform->ProductsInitializationFailed().Subscribe([answered] { *answered = true; });
        platform->InitializeProducts();
        if (!AwaitAnswer(answered)) {
            Console::WriteLine(FormatWith("Step {0} {1}: the store's products did not answer", index, step.text));
            return false;
        }
    }
    if (store->CatalogItemsData().empty()) {
        auto answered = std::make_shared<bool>(false);
        store->GetStoreCatalog([answered](bool, const std::string&) { *answered = true; });
        if (!AwaitAnswer(answered)) {
            Console::WriteLine(FormatWith("Step {0} {1}: the catalogue did not answer", index, step.text));
            return false;
        }
    }
    return true;
}

bool BackendStepsRun::PrintWallets(std::size_t index, const BackendStep& step) {
    auto answered = std::make_shared<bool>(false);
    auto title = std::make_shared<std::string>();
    ::PlayFab::PlayFabClientAPI::GetUserInventory(
        {},
        [answered, title](const ::PlayFab::ClientModels::GetUserInventoryResult& result) {
            std::map<std::string, std::int64_t> wallet(result.VirtualCurrency.begin(), result.VirtualCurrency.end());
            *title = StoreText::Wallet(wallet);
            *answered = true;
        },
        [answered, title](const ::PlayFab::PlayFabError& error) {
            *title = "not read (" + error.ErrorMessage + ")";
            *answered = true;
        });
    if (!AwaitAnswer(answered)) {
        Console::WriteLine(FormatWith("Step {0} {1}: the title's wallet did not answer", index, step.text));
        return false;
    }
    std::map<std::string, std::int64_t> client;
    if (const auto currency = Core::GetService<ICurrencyService>())
        if (const auto& wallet = currency->VirtualCurrencies())
            for (const auto& [code, entry] : *wallet) client[code] = entry.amount;
    Console::WriteLine(FormatWith("Step {0} {1}: title wallet {2}; client wallet {3}", index, step.text, *title,
                                  StoreText::Wallet(client)));
    return true;
}

bool BackendStepsRun::RunStoreStep(std::size_t index, const BackendStep& step, const BackendModulesState& before) {
    const auto store = Core::GetService<IBackendStoreService>();
    if (!store) return PrintMissing(index, step, "store", before);
    using Kind = BackendStep::Kind;
    if (step.kind == Kind::Crash) {
        // The point was armed by the purchase before it and did not come.
        CrashPoint::Disarm();
        PrintOutcome(index, step, FormatWith("the {0} did not come", CrashPoint::Description(step.id)), before);
        return true;
    }
    if (!PrepareStore(index, step)) return false;
    if (index < steps_.size() && steps_[index].kind == Kind::Crash)
        CrashPoint::Arm(steps_[index].id, FormatWith("{0} {1}", index + 1, steps_[index].text));
    auto answered = std::make_shared<bool>(false);
    auto text = std::make_shared<std::string>();
    const auto into = [answered, text](bool success, const std::vector<RewardData>* rewards) {
        *text = StoreText::Outcome(success, rewards);
        *answered = true;
    };
    switch (step.kind) {
        case Kind::Buy: {
            const auto* item = store->GetCatalogItemData(step.id);
            if (!item) {
                PrintOutcome(index, step, "refused (not in the catalogue)", before);
                return true;
            }
            // The first wallet price of the catalogue, as the shop tile shows it.
            std::string currency;
            int price = 0;
            for (const auto& [code, amount] : item->virtualCurrencyPrices)
                if (code != "RM" && currency.empty()) {
                    currency = code;
                    price = static_cast<int>(amount);
                }
            if (currency.empty()) {
                PrintOutcome(index, step, "refused (sold for real money only)", before);
                return true;
            }
            store->PurchaseItem(step.id, currency, price, into);
            if (!PrintAnswer(index, step, answered, text, before, FormatWith("{0} {1}: ", currency, price))) return false;
            break;
        }
        case Kind::BuyRealMoney:
            store->PurchaseItemForRealMoney(step.id, into);
            if (!PrintAnswer(index, step, answered, text, before)) return false;
            break;
        case Kind::Recover: {
            // As the loading step does: the paid purchases not granted, then the deliveries not done.
            auto pendingText = std::make_shared<std::string>();
            const bool pending = store->HasPendingPurchases();
            const bool deliveries = store->HasNotFinalizedPurchases();
            store->ConsumePendingPurchase(
                [store, into, pendingText](bool success, const std::vector<RewardData>* rewards) {
                    *pendingText = StoreText::Outcome(success, rewards);
                    store->ConsumeNotFinalizedPurchase(into);
                });
            if (!AwaitAnswer(answered)) {
                Console::WriteLine(FormatWith("Step {0} {1}: no answer within {2} frames", index, step.text, MaxAnswerFrames));
                return false;
            }
            PrintOutcome(index, step,
                         FormatWith("paid purchases {0}: {1}; deliveries {2}: {3}", pending ? "pending" : "none",
                                    *pendingText, deliveries ? "pending" : "none", *text),
                         before);
            break;
        }
        default:
            return true;
    }
    CrashPoint::Disarm();
    return PrintWallets(index, step);
}

}  // namespace App
