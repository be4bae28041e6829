#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"
#include "platform/android/PluginThread.h"
#include "platform/android/plugins/ReceiptSigner.h"

namespace Android::Plugins {

// Stand-in of the native billing plug-in, reached through the Android bridge under its entry
// class. What the game can call on the billing object:
//   static getInstance()                         -> the one billing object
//   setEngineProxyListener(listener)             -> the listener that receives every report
//   initialize()                                 -> InitializeSucceeded | InitializeFailed(error)
//   destroy()                                    -> ends the connection; no later call answers
//   queryInventory(String[] oneTime, String[] subscriptions)
//                                                -> QueryInventorySucceeded | QueryInventoryFailed(error)
//   getInventory()                               -> list ("size", "get(int)") of the last answer's products
//   queryPurchases()                             -> QueryPurchasesStarted, then
//                                                   QueryPurchasesSucceeded | QueryPurchasesFailed(error)
//   getPurchases()                               -> list of the last answer's purchases (all "restored")
//   purchase(String productId)                   -> PurchaseUpdated(purchase)
//   purchase(String new, String replaced, String replacedToken) -> PurchaseUpdated(purchase)
//   consume(String productId, String token)      -> ConsumeSucceeded(productId, token) | ConsumeFailed(productId, error)
//   acknowledge(String productId, String token)  -> AcknowledgeSucceeded(productId, token) | AcknowledgeFailed(productId, error)
// Product fields: "productId", "price", "priceAmount" (double), "currencyCode", "originalJson", "type"
// ("iap" or "subscription"). Purchase fields: "state" (int: -1 failed, 1 purchased, 2 pending),
// "purchaseToken", "restored", "originalJson", "signature", "orderId", "productId", "purchaseTime"
// (long, ms since 1970), "billingResponseCode" (int), "billingResponse", "debugMessage".
//
// Every answer comes on the plug-in's own thread, never inside the call, after the scripted delay.
// An answer already on its way when destroy() is called still reaches the listener it was meant for.
//
// The account's purchases (paid or pending, not yet consumed) live in a ledger file, rewritten
// whole through a temporary file and a rename at every change, so that a run killed after payment
// leaves the purchase for the next run's queryPurchases. A ledger that does not parse is moved
// aside (".unreadable") with an Error line and the account starts empty.
//
// Receipts ("originalJson" of a purchase) are the store's JSON {"orderId", "packageName",
// "productId", "purchaseTime", "purchaseState", "purchaseToken", "acknowledged"} and "signature"
// is Base64 of the RSA PKCS #1 v1.5 SHA-256 signature over those exact bytes, made with the
// signing key the host gives (SetSigningKey); without one the signature is empty.
class BillingPlugin : public std::enable_shared_from_this<BillingPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.halvoran.inapppurchases.google.InAppPurchases";
    static constexpr std::string_view ListenerInterfaceName = "com.halvoran.inapppurchases.google.EngineProxyListener";
    static constexpr std::string_view ListClassName = "java.util.ArrayList";
    static constexpr std::string_view ProductClassName = "com.halvoran.inapppurchases.google.Product";
    static constexpr std::string_view PurchaseClassName = "com.halvoran.inapppurchases.google.Purchase";

    static constexpr std::string_view GetInstanceMethod = "getInstance";
    static constexpr std::string_view SetEngineProxyListenerMethod = "setEngineProxyListener";
    static constexpr std::string_view InitializeMethod = "initialize";
    static constexpr std::string_view DestroyMethod = "destroy";
    static constexpr std::string_view QueryInventoryMethod = "queryInventory";
    static constexpr std::string_view GetInventoryMethod = "getInventory";
    static constexpr std::string_view QueryPurchasesMethod = "queryPurchases";
    static constexpr std::string_view GetPurchasesMethod = "getPurchases";
    static constexpr std::string_view PurchaseMethod = "purchase";
    static constexpr std::string_view ConsumeMethod = "consume";
    static constexpr std::string_view AcknowledgeMethod = "acknowledge";

    static constexpr std::string_view InitializeSucceededCallback = "InitializeSucceeded";
    static constexpr std::string_view InitializeFailedCallback = "InitializeFailed";
    static constexpr std::string_view QueryInventorySucceededCallback = "QueryInventorySucceeded";
    static constexpr std::string_view QueryInventoryFailedCallback = "QueryInventoryFailed";
    static constexpr std::string_view QueryPurchasesStartedCallback = "QueryPurchasesStarted";
    static constexpr std::string_view QueryPurchasesSucceededCallback = "QueryPurchasesSucceeded";
    static constexpr std::string_view QueryPurchasesFailedCallback = "QueryPurchasesFailed";
    static constexpr std::string_view PurchaseUpdatedCallback = "PurchaseUpdated";
    static constexpr std::string_view ConsumeSucceededCallback = "ConsumeSucceeded";
    static constexpr std::string_view ConsumeFailedCallback = "ConsumeFailed";
    static constexpr std::string_view AcknowledgeSucceededCallback = "AcknowledgeSucceeded";
    static constexpr std::string_view AcknowledgeFailedCallback = "AcknowledgeFailed";

    // Purchase states of the "state" field.
    static constexpr std::int32_t FailedState = -1;
    static constexpr std::int32_t PurchasedState = 1;
    static constexpr std::int32_t PendingState = 2;

    // The store's billing response codes the stand-in answers with.
    static constexpr std::int32_t ServiceDisconnected = -1;
    static constexpr std::int32_t Ok = 0;
    static constexpr std::int32_t UserCanceled = 1;
    static constexpr std::int32_t ItemUnavailable = 4;
    static constexpr std::int32_t Error = 6;
    static constexpr std::int32_t ItemAlreadyOwned = 7;
    static constexpr std::int32_t ItemNotOwned = 8;

    enum class ProductKind { InApp, Subscription };
    struct StoreProduct {
        std::string StoreId;
        std::string PriceText;  // as the store shows it, "€0.99"
        double PriceAmount = 0;
        std::string CurrencyCode;
        ProductKind Kind = ProductKind::InApp;
    };

    // What the store does with the next purchase flow. Ok: paid (state 1). Cancel: the user
    // closed the dialog (1). Pending: paid later (state 2, see Settle). Owned: already owned (7).
    // Network: no connection (-1). Unavailable: not sold (4).
    enum class PurchaseOutcome { Ok, Cancel, Pending, Owned, Network, Unavailable };

    // How the plug-in answers the other requests. Fail answers with the failure callback for the
    // given number of requests, then Succeed again. Silent: never answers (a hang).
    enum class Answer { Succeed, Fail, Silent };
    enum class Operation { Initialize, QueryInventory, QueryPurchases, Consume, Acknowledge };

    // One purchase of the account.
    struct LedgerEntry {
        std::string ProductId;
        std::string PurchaseToken;
        std::string OrderId;
        std::int64_t PurchaseTime = 0;
        std::int32_t State = PurchasedState;
        bool Acknowledged = false;
        friend bool operator==(const LedgerEntry&, const LedgerEntry&) = default;
    };

    // One call the game made, with its arguments as text (arrays as "[a,b]", objects by class).
    struct Call {
        std::string Method;
        std::vector<std::string> Arguments;
        friend bool operator==(const Call&, const Call&) = default;
    };

    using ErrorLog = std::function<void(const std::string& line)>;

    // Puts a new plug-in under its entry class, replacing one installed before; its account is
    // kept in the ledger file at ledgerPath (none: in memory only).
    static std::shared_ptr<BillingPlugin> Install(std::optional<std::filesystem::path> ledgerPath = std::nullopt,
                                                  ErrorLog errorLog = {});
    // Takes the plug-in away; handles the game still holds then answer with a JavaException.
    static void Uninstall();
    static std::shared_ptr<BillingPlugin> Installed();

    ~BillingPlugin();

    // --- The store side, scripted --------------------------------------------------------------
    // A product of the store; a later one with the same store id replaces it.
    void AddProduct(StoreProduct product);
    void ClearProducts();
    // Appended to the queue of purchase outcomes; a flow finding the queue empty is Ok. A flow
    // for a product the account owns unconsumed answers Owned without taking from the queue;
    // one for a product the store does not sell answers Unavailable.
    void QueuePurchaseOutcome(PurchaseOutcome outcome);
    void SetAnswer(Operation operation, Answer answer, int times = 1);
    void SetAnswerDelay(std::chrono::milliseconds delay);
    // Settles a pending purchase: ok pays it (PurchaseUpdated with state 1), otherwise the store
    // declines it (PurchaseUpdated with state -1, code 6) and it leaves the account. False when
    // the token names no pending purchase.
    bool Settle(std::string_view purchaseToken, bool ok);
    void SetSigningKey(std::string_view privateKeyPem);
    void SetPackageName(std::string packageName);

    PluginThread& Thread() { return thread_; }
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return thread_.WaitUntilIdle(timeout);
    }

    // --- What the game asked for ----------------------------------------------------------------
    std::vector<Call> Calls() const;
    std::vector<std::string> CalledMethods() const;
    bool HasListener() const;
    std::vector<LedgerEntry> Ledger() const;

    // The receipt of a ledger entry as the store writes it, and its signature.
    std::string ReceiptOf(const LedgerEntry& entry) const;

private:
    BillingPlugin(std::optional<std::filesystem::path> ledgerPath, ErrorLog errorLog);
    void DefineObject();
    void Record(std::string_view method, const JavaArgs& args);
    // The scripted answer of one request, counting down a Fail; with the delay and the listener
    // the answer goes to.
    struct Due {
        Answer answer;
        std::chrono::milliseconds delay;
        std::shared_ptr<JavaInstance> listener;
    };
    Due Take(Operation operation);
    std::string AnswerUnlessRefused(Answer answer, const std::function<std::string()>& act);
    void Post(std::chrono::milliseconds delay, std::function<void()> task);
    static void Report(const std::shared_ptr<JavaInstance>& listener, std::string_view callback, JavaArgs args = {});

    std::string ReceiptText(const LedgerEntry& entry) const;  // under mutex_
    void StartPurchase(const std::string& storeId);
    std::shared_ptr<JavaInstance> MakePurchase(const LedgerEntry& entry, bool restored) const;
    std::shared_ptr<JavaInstance> MakeFailedPurchase(const std::string& storeId, std::int32_t code,
                                                     std::string debugMessage) const;
    std::shared_ptr<JavaInstance> MakeProduct(const StoreProduct& product) const;
    static std::shared_ptr<JavaInstance> MakeList(std::vector<std::shared_ptr<JavaInstance>> items);
    std::string NewToken();
    std::string NewOrderId();

    void LoadLedger();
    void SaveLedger();  // under mutex_
    void LogError(const std::string& line) const;

    mutable std::mutex mutex_;
    std::shared_ptr<JavaInstance> object_;  // what getInstance returns
    std::shared_ptr<JavaInstance> listener_;
    std::optional<std::filesystem::path> ledgerPath_;
    ErrorLog errorLog_;
    std::map<std::string, StoreProduct> products_;
    std::deque<PurchaseOutcome> outcomes_;
    struct Script {
        Answer answer = Answer::Succeed;
        int failuresLeft = 0;
    };
    std::map<Operation, Script> answers_;
    std::chrono::milliseconds delay_{0};
    std::vector<LedgerEntry> ledger_;
    std::vector<std::shared_ptr<JavaInstance>> inventory_;  // the last inventory answer
    std::vector<std::shared_ptr<JavaInstance>> purchases_;  // the last purchases answer
    std::vector<Call> calls_;
    std::unique_ptr<ReceiptSigner> signer_;
    std::string packageName_ = "com.halvoran.bowling";
    bool connected_ = false;
    std::mt19937_64 random_;
    std::int64_t lastPurchaseTime_ = 0;
    PluginThread thread_;  // last: stopped before the state above goes
};

}  // namespace Android::Plugins
