/*
 * Plays a scripted list of purchase steps against the running game and prints what the purchase
 * service, the store module and the title report. Run brings the game to its main state, waits for
 * the start-up recovery, carries out the steps in order and shuts everything down. A frame hook
 * set by Watch calls Listen whenever the service or the store module changes, and the event
 * handlers there print lines and raise counters. RunStep notes a counter, starts an action and
 * lets Await run frames until the counter has moved, so answers are recognised by change and not
 * by content.
 */
#include "app/PurchaseStepsRun.h"

#include <algorithm>
#include <thread>

#include "app/BillingStandIn.h"
#include "app/BootTutorial.h"
#include "app/GameStart.h"
#include "app/MainStateWait.h"
#include "app/RealTimeWait.h"
#include "app/StartUpRecovery.h"
#include "backend/store/PlayFabBackendStoreService.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/reflection/EnumDescription.h"
#include "platform/android/plugins/BillingPlugin.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/playfab/PlayFabClientAPI.h"
#include "platform/playfab/PlayFabSettings.h"
#include "server/purchases/PurchaseCalls.h"
#include "services/purchases/IInAppPurchasesService.h"
#include "services/purchases/IProduct.h"
#include "services/purchases/IPurchase.h"

namespace App {

namespace {

using Android::Plugins::BillingPlugin;
using Engine::Console;
using Halvoran::GameBackend::IBackendStoreService;
using Halvoran::GameBackend::PlayFabBackendStoreService;
using Halvoran::GameBackend::RewardData;
using Halvoran::InAppPurchases::IInAppPurchasesService;
using Halvoran::InAppPurchases::IPurchase;
using Halvoran::InAppPurchases::PurchaseFailureReason;
using Halvoran::InAppPurchases::PurchaseState;
using Halvoran::Reflection::EnumMemberName;
using Halvoran::Text::FormatWith;
using Kind = PurchaseStep::Kind;

std::string ProductIdOf(const IPurchase& purchase) {
    const auto product = purchase.Product();
    return product ? product->Id() : std::string("(no product)");
}

// "bowling_gems_1 Succeeded, paid, finalized (token ...)". Only a paid purchase's line says
// "paid": a crash test stops the run at it.
std::string DescribePurchase(const IPurchase& purchase) {
    // The parts follow a fixed order: product and state, payment or failure reason, restored,
    // finalized, token. A failure reason shows only for states other than Succeeded and Pending,
    // and the finalized part only for Succeeded.
    std::string text = ProductIdOf(purchase) + " " + EnumMemberName(purchase.State());
    switch (purchase.State()) {
        case PurchaseState::Succeeded:
            text += ", paid";
            break;
        case PurchaseState::Pending:
            text += ", awaiting payment";
            break;
        default:
            if (purchase.FailureReason() != PurchaseFailureReason::None)
                text += ": " + EnumMemberName(purchase.FailureReason());
            break;
    }
    if (purchase.Restored()) text += ", restored";
    if (purchase.State() == PurchaseState::Succeeded) text += purchase.Finalized() ? ", finalized" : ", not finalized";
    if (!purchase.Token().empty()) text += " (token " + purchase.Token() + ")";
    return text;
}

// There is no default case; Ok leaves the switch and shares the final return, which also serves as
// the fallback for a value outside the enum.
BillingPlugin::PurchaseOutcome StoreOutcome(PurchaseStep::Outcome outcome) {
    switch (outcome) {
        case PurchaseStep::Outcome::Cancel:
            return BillingPlugin::PurchaseOutcome::Cancel;
        case PurchaseStep::Outcome::Pending:
            return BillingPlugin::PurchaseOutcome::Pending;
        case PurchaseStep::Outcome::Owned:
            return BillingPlugin::PurchaseOutcome::Owned;
        case PurchaseStep::Outcome::Network:
            return BillingPlugin::PurchaseOutcome::Network;
        case PurchaseStep::Outcome::Unavailable:
            return BillingPlugin::PurchaseOutcome::Unavailable;
        case PurchaseStep::Outcome::Ok:
            break;
    }
    return BillingPlugin::PurchaseOutcome::Ok;
}

// A title server URL means the title is reached over the network; without one the local title
// answers within the process, and its delay and records are open to this run.
bool OverHttp() { return !PlayFab::PlayFabSettings::TitleServerUrl().empty(); }

// Null when no store service is registered or when it is of another type; Listen accepts that,
// RunStep reports it and fails the step.
std::shared_ptr<PlayFabBackendStoreService> StoreModule() {
    return std::dynamic_pointer_cast<PlayFabBackendStoreService>(Core::GetService<IBackendStoreService>());
}

}  // namespace

int PurchaseStepsRun::Run(GameStart& start, StartUpRecovery& recovery, const Script& script) {
    PurchaseStepsRun run(recovery);
    // Watching starts before the first frame, so that the events of the start-up are printed and
    // counted as well.
    run.Watch();
    Console::WriteLine("Start-up:");
    // Ends when the main state is up and the tutorial is no longer busy, when the frame limit is
    // reached, or when the loop refuses another frame. The limit is read anew on each pass, so a
    // growing BusyFrames extends it.
    for (int frames = 0; !(MainStateIsUp() && !BootTutorial::Busy()) &&
                         frames < MaxStartFrames + BootTutorial::BusyFrames() && Engine::PlayerLoop::RunFrame();
         ++frames)
        // Over the network each frame gives the answers a moment of wall time, as a real frame would.
        if (OverHttp()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Failure is the default: the code becomes 0 only once the steps are about to run, and goes
    // back to 1 if one of them fails.
    int exitCode = 1;
    if (!MainStateIsUp()) {
        Console::WriteLine("Purchase steps: the game did not reach its main state");
    } else if (!run.Await([] { return true; })) {
        Console::WriteLine(recovery.Started() ? "Purchase steps: start-up: no answer from store"
                                              : "Purchase steps: the purchase service did not start or the login did "
                                                "not succeed");
    } else {
        // The scripted store and title act from the first step on; the start-up is as a device's.
        if (const auto plugin = BillingPlugin::Installed()) plugin->SetAnswerDelay(script.storeDelay);
        // The local title counts its delay in frames, so the time is rounded up to whole ones. If
        // FramePause were 10 ms, a delay of 25 ms would give (25 + 10 - 1) / 10 = 3 frames, and 20
        // ms would give 2.
        if (script.titleDelay.count() > 0 && !OverHttp())
            PlayFab::LocalTitle::SetDelay(
                Server::Purchases::ValidateGooglePlayPurchaseCall,
                static_cast<int>((script.titleDelay + FramePause - std::chrono::milliseconds(1)) / FramePause));
        exitCode = 0;
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            // Steps are numbered from 1 in the output. The first one that fails ends the list,
            // since later steps build on the state it should have left.
            if (run.RunStep(i + 1, script.steps[i])) continue;
            exitCode = 1;
            break;
        }
    }
    // Handlers and hook go before the shutdown, so that its events are not printed as results of a
    // step and the hook cannot subscribe again.
    run.subscriptions_.clear();
    run.hook_.Reset();
    auto& framework = start.Session().Framework();
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();
    // Steps that all succeeded still give 1 when the framework does not report itself
    // deinitialized.
    return framework.Report().deinitialized ? exitCode : 1;
}

void PurchaseStepsRun::Watch() {
    // Before the recovery's hook: the start-up's products and purchases are printed.
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(
        Engine::FramePhase::BeforeUpdate,
        [this] {
            const auto service = Core::GetService<IInAppPurchasesService>();
            const auto store = StoreModule();
            // The store module is compared as well as the service: it may be absent when the
            // service first appears, and its receipt events would then never be subscribed.
            // Nothing happens while there is no service.
            if (service && (service != service_.lock() || store != store_.lock())) Listen(service, store);
        },
        -1);
}

void PurchaseStepsRun::Listen(const std::shared_ptr<IInAppPurchasesService>& service,
                              const std::shared_ptr<PlayFabBackendStoreService>& store) {
    // The old subscriptions go first. When only the store module changed, the service is the same
    // object, and keeping them would print each event twice and count it twice.
    subscriptions_.clear();
    service_ = service;
    store_ = store;
    const auto line = [](const std::string& text) { Console::WriteLine("  " + text); };
    // For events without arguments: prints the name and, if given a counter, raises it. Success
    // and failure share one counter, because a waiting step needs to know that an answer came,
    // whichever it was.
    const auto plain = [&](Halvoran::Event<>& event, std::string name, std::uint64_t* counter = nullptr) {
        subscriptions_.push_back(event.Subscribe([line, name, counter] {
            line(name);
            if (counter) ++*counter;
        }));
    };
    plain(service->WillInitializeProducts(), "WillInitializeProducts");
    plain(service->ProductsInitializationSucceeded(), "ProductsInitializationSucceeded", &productAnswers_);
    plain(service->ProductsInitializationFailed(), "ProductsInitializationFailed", &productAnswers_);
    plain(service->WillRestorePurchases(), "WillRestorePurchases");
    plain(service->RestorePurchasesSucceeded(), "RestorePurchasesSucceeded", &restoreAnswers_);
    plain(service->RestorePurchasesFailed(), "RestorePurchasesFailed", &restoreAnswers_);
    subscriptions_.push_back(
        service->WillPurchase().Subscribe([line](const std::string& id) { line("WillPurchase: " + id); }));
    subscriptions_.push_back(
        service->PurchaseUpdated().Subscribe([this, line](const std::shared_ptr<IPurchase>& purchase) {
            line("PurchaseUpdated: " + (purchase ? DescribePurchase(*purchase) : std::string("none")));
            // Every update counts, even one without a purchase; pending ones are counted
            // separately as well, which lets a buy stop waiting while its payment is still open.
            ++purchaseUpdates_;
            if (purchase && purchase->State() == PurchaseState::Pending) ++pendingUpdates_;
        }));
    subscriptions_.push_back(service->WillFinalizePurchase().Subscribe(
        [line](const std::string& token) { line("WillFinalizePurchase: token " + token); }));
    subscriptions_.push_back(
        service->PurchaseFinalizationSucceeded().Subscribe([line](const std::shared_ptr<IPurchase>& purchase) {
            line("PurchaseFinalizationSucceeded: " + (purchase ? DescribePurchase(*purchase) : std::string("none")));
        }));
    subscriptions_.push_back(service->PurchaseFinalizationFailed().Subscribe(
        [line](const std::string& tokenOrProductId) { line("PurchaseFinalizationFailed: " + tokenOrProductId); }));
    // The service's events are covered even without a store module; only the receipt lines below
    // depend on it.
    if (!store) return;
    subscriptions_.push_back(store->ReceiptSent().Subscribe([line](const std::shared_ptr<IPurchase>& purchase) {
        line(FormatWith("Receipt of {0} sent to the title (token {1})", ProductIdOf(*purchase), purchase->Token()));
    }));
    subscriptions_.push_back(store->ReceiptAnswered().Subscribe(
        [line](const std::shared_ptr<IPurchase>& purchase,
               const PlayFab::ClientModels::ValidateGooglePlayPurchaseResult* result, const std::string& error) {
            // No result means the title gave no answer, and only then is the error text printed. A
            // refusal is an answer, with its reason inside the result.
            if (!result)
                line(FormatWith("Title: not reached for {0} (token {1}): {2}", ProductIdOf(*purchase),
                                purchase->Token(), error));
            else if (result->Success)
                line(FormatWith("Title: valid, {0} grants {1} (order {2}, token {3})", result->ProductId,
                                result->ItemId, result->OrderId, result->PurchaseToken));
            else
                line(FormatWith("Title: refused {0} (token {1}): {2}", ProductIdOf(*purchase), purchase->Token(),
                                result->Reason));
        }));
}

// Besides the caller's condition the recovery has to be done, so a step does not end while
// recovery work is still open. A condition that is always true, as Run passes after the start-up,
// waits for the recovery alone. False means that the wait ended without both holding.
bool PurchaseStepsRun::Await(const std::function<bool()>& done) {
    return RunFramesUntil([&] { return done() && recovery_.Done(); }, MaxStoreWait, FramePause);
}

// Returns false only when the step could not be carried out or got no answer, which stops the run.
// A refused or cancelled purchase is a result like any other: it is printed and the run goes on.
bool PurchaseStepsRun::RunStep(std::size_t index, const PurchaseStep& step) {
    const std::string prefix = FormatWith("Step {0} {1}: ", index, step.text);
    Console::WriteLine(FormatWith("Step {0} {1}", index, step.text));
    const auto service = service_.lock();
    const auto plugin = BillingPlugin::Installed();
    const auto store = store_.lock();
    if (!service || !plugin) {
        Console::WriteLine(prefix + "no purchase service");
        return false;
    }
    if (!store) {
        Console::WriteLine(prefix + "no store module");
        return false;
    }
    // The store module is free again: a settled payment or a restore finished what it started.
    const auto storeFree = [&] { return !store->IsPurchaseInProgress(); };
    const auto awaited = [&](const std::function<bool()>& done) {
        if (Await(done)) return true;
        Console::WriteLine(prefix + "no answer from store");
        return false;
    };
    // Taken before the step acts, so that an update raised inside the call already counts: with 2
    // noted here, a counter of 3 ends the wait.
    const std::uint64_t updates = purchaseUpdates_;
    // Cases that break go on to the list of finalized purchases at the end; those that return true
    // have printed all they have to say.
    switch (step.kind) {
        case Kind::Products: {
            // Noted before the request, as an answer may come inside InitializeProducts. A failed
            // initialization ends the wait too and shows as "not initialized" in the line below.
            const std::uint64_t answers = productAnswers_;
            service->InitializeProducts();
            if (!awaited([&] { return productAnswers_ > answers; })) return false;
            Console::WriteLine(prefix + FormatWith("{0} products{1}", service->Products().Count(),
                                                   service->ProductsInitialized() ? "" : ", not initialized"));
            for (const auto& [id, product] : service->Products()) {
                if (!product) continue;
                Console::WriteLine(prefix + FormatWith("{0} ({1}, {2}): {3}", id, product->StoreId(),
                                                       EnumMemberName(product->Type()),
                                                       product->Initialized()
                                                           ? FormatWith("{0} = {1:0.00} {2}", product->Price(),
                                                                        product->PriceAmount(), product->CurrencyCode())
                                                           : std::string("no store details")));
            }
            return true;
        }
        case Kind::Buy: {
            // The store takes an outcome from its queue only for a flow it runs through: not for a
            // product it does not know, nor one the account owns, nor a buy the store module
            // refuses before asking the platform. One left in the queue would be the next buy's.
            const auto product = service->GetProduct(step.productId);
            const auto ledger = plugin->Ledger();
            // Ledger entries carry the store's id, so they are matched by StoreId and not by the
            // configured id. Their state is not looked at: a pending entry counts as owned too.
            const bool owned = product && std::any_of(ledger.begin(), ledger.end(), [&](const auto& entry) {
                                   return entry.ProductId == product->StoreId();
                               });
            // Read before the purchase call below, which may itself mark a purchase as in
            // progress.
            const bool asksPlatform = store->AreProductsInitialized() && !store->IsPurchaseInProgress();
            if (asksPlatform && product && BillingStandIn::Sells(product->StoreId()) && !owned)
                plugin->QueuePurchaseOutcome(StoreOutcome(step.outcome));
            const std::uint64_t answers = storeAnswers_;
            const std::uint64_t pending = pendingUpdates_;
            // The callback may come long after this step, for instance when a later settle ends a
            // pending buy. It therefore writes only to members of the run and captures none of the
            // locals here.
            store->PurchaseItemForRealMoney(step.productId,
                                            [this](bool success, const std::vector<RewardData>* rewards) {
                                                storeOutcome_ = StartUpRecovery::Outcome(success, rewards);
                                                ++storeAnswers_;
                                            });
            // A pending payment keeps the store module's purchase open until it is settled.
            if (!awaited([&] { return storeAnswers_ > answers || pendingUpdates_ > pending; })) return false;
            // A store answer takes precedence: "awaiting payment" is printed only if the wait
            // ended through a pending update alone.
            Console::WriteLine(prefix + "store: " + (storeAnswers_ > answers ? storeOutcome_ : std::string("awaiting payment")));
            break;
        }
        case Kind::Settle: {
            std::string token;
            // With several pending entries the last one in the ledger is settled.
            for (const auto& entry : plugin->Ledger())
                if (entry.State == BillingPlugin::PendingState) token = entry.PurchaseToken;
            // Nothing to settle is reported but does not fail the run: after a cancelled buy, for
            // example, settle prints this line and the next step follows.
            if (token.empty() || !plugin->Settle(token, step.settleOk)) {
                Console::WriteLine(prefix + "no pending purchase");
                return true;
            }
            const std::uint64_t answers = storeAnswers_;
            // Both conditions are needed: the update shows that the payment's new state has
            // arrived, and a free store module shows that the purchase it held open has been
            // closed.
            if (!awaited([&] { return purchaseUpdates_ > updates && storeFree(); })) return false;
            // The settled payment ends the buy that waited for it.
            if (storeAnswers_ > answers) Console::WriteLine(prefix + "store: " + storeOutcome_);
            break;
        }
        case Kind::Restore: {
            // Both outcomes of a restore raise this counter, so a failed restore also ends the
            // wait; the event line printed by Listen tells which it was.
            const std::uint64_t answers = restoreAnswers_;
            service->RestorePurchases();
            if (!awaited([&] { return restoreAnswers_ > answers && storeFree(); })) return false;
            break;
        }
        case Kind::Show:
            Show(prefix);
            return true;
        case Kind::Hold:
            Console::WriteLine(prefix + "holding until the process is killed");
            while (Engine::PlayerLoop::RunFrame()) std::this_thread::sleep_for(FramePause);
            // Reached only if the player loop itself stops running frames; the step then counts as
            // done.
            return true;
    }
    // What the step left finalized.
    std::vector<std::string> finalized;
    // Covers every purchase the service holds, not just the one this step touched, so a product
    // finalized earlier can appear again.
    for (const auto& [token, purchase] : service->Purchases())
        if (purchase && purchase->Finalized()) finalized.push_back(ProductIdOf(*purchase));
    std::string list;
    for (const auto& id : finalized) list += (list.empty() ? "" : ", ") + id;
    Console::WriteLine(prefix + "finalized: " + (list.empty() ? std::string("none") : list));
    return true;
}

// Prints the same purchases from three sides: the service's objects, the store account's ledger
// and the title's records. The service and the billing plug-in are dereferenced unchecked, because
// RunStep has already turned away a step without them.
void PurchaseStepsRun::Show(const std::string& prefix) const {
    const auto service = service_.lock();
    if (service->Purchases().Empty()) Console::WriteLine(prefix + "service: no purchases");
    for (const auto& [token, purchase] : service->Purchases())
        if (purchase) Console::WriteLine(prefix + "service: " + DescribePurchase(*purchase));
    const auto ledger = BillingPlugin::Installed()->Ledger();
    if (ledger.empty()) Console::WriteLine(prefix + "store account: no unconsumed purchases");
    for (const auto& entry : ledger)
        Console::WriteLine(prefix + FormatWith("store account: {0} {1}{2} (token {3})", entry.ProductId,
                                               entry.State == BillingPlugin::PendingState ? "pending" : "paid",
                                               entry.Acknowledged ? ", acknowledged" : "", entry.PurchaseToken));
    // The title's records can be read only when the title runs in this process; over the network
    // the output ends here.
    if (OverHttp()) {
        Console::WriteLine(prefix + "title: on the title server, not read by the driver");
        return;
    }
    // Records are looked up by the logged-in player's id; without a context the lookup gets an
    // empty id.
    const auto context = PlayFab::PlayFabClientAPI::DefaultAuthenticationContext();
    const auto validated = Server::Purchases::ValidatedPurchases(context ? context->PlayFabId : std::string());
    if (validated.empty()) Console::WriteLine(prefix + "title: no validated purchases");
    for (const auto& record : validated)
        Console::WriteLine(prefix + FormatWith("title: {0} granted {1} once (order {2}, token {3}), repeated {4} times",
                                               record.ProductId, record.ItemId, record.OrderId, record.PurchaseToken,
                                               record.Repeats));
}

}  // namespace App
