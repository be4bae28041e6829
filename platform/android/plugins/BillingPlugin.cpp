#include "platform/android/plugins/BillingPlugin.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/InstalledPlugin.h"
#include "platform/android/plugins/JavaArrays.h"

namespace Android::Plugins {

namespace {


std::shared_ptr<BillingPlugin> AliveBilling(const std::weak_ptr<BillingPlugin>& plugin) {
    auto alive = plugin.lock();
    if (!alive) throw JavaException("java.lang.IllegalStateException: the billing plug-in is gone");
    return alive;
}

std::string ResponseName(std::int32_t code) {
    switch (code) {
        case BillingPlugin::ServiceDisconnected: return "SERVICE_DISCONNECTED";
        case BillingPlugin::Ok: return "OK";
        case BillingPlugin::UserCanceled: return "USER_CANCELED";
        case BillingPlugin::ItemUnavailable: return "ITEM_UNAVAILABLE";
        case BillingPlugin::Error: return "ERROR";
        case BillingPlugin::ItemAlreadyOwned: return "ITEM_ALREADY_OWNED";
        case BillingPlugin::ItemNotOwned: return "ITEM_NOT_OWNED";
        default: return "UNKNOWN";
    }
}

std::string ArgumentText(const JavaValue& value) {
    if (value.IsNull()) return "null";
    const auto type = value.TypeName();
    if (type == "java.lang.String") return value.As<std::string>();
    if (type == "boolean") return value.As<bool>() ? "true" : "false";
    if (type == "int" || type == "long") return std::to_string(value.As<std::int64_t>());
    if (type == "double") return std::to_string(value.As<double>());
    auto object = value.As<JavaValue::ObjectPtr>();
    if (auto array = std::dynamic_pointer_cast<JavaArray>(object)) {
        std::string text = "[";
        bool first = true;
        for (const auto& element : array->Elements()) {
            if (!first) text += ",";
            text += ArgumentText(element);
            first = false;
        }
        return text + "]";
    }
    return object->ClassName();
}

std::vector<std::string> StringArray(const JavaArgs& args, std::size_t index, std::string_view method) {
    if (index >= args.size())
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(method) + " takes two String[]");
    std::vector<std::string> result;
    if (args[index].IsNull()) return result;
    auto array = std::dynamic_pointer_cast<JavaArray>(args[index].As<JavaValue::ObjectPtr>());
    if (!array || array->ElementClassName() != JavaStringClassName)
        throw JavaException("java.lang.ClassCastException: " + args[index].TypeName() + " cannot be cast to java.lang.String[]");
    for (const auto& element : array->Elements()) result.push_back(element.As<std::string>());
    return result;
}

std::string StringArgument(const JavaArgs& args, std::size_t index, std::string_view method) {
    if (index >= args.size())
        throw JavaException("java.lang.IllegalArgumentException: " + std::string(method) + " is missing an argument");
    return args[index].As<std::string>();
}

std::int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

BillingPlugin::BillingPlugin(std::optional<std::filesystem::path> ledgerPath, ErrorLog errorLog)
    : ledgerPath_(std::move(ledgerPath)), errorLog_(std::move(errorLog)), random_(std::random_device{}()),
      thread_("Billing") {}

BillingPlugin::~BillingPlugin() = default;

std::shared_ptr<BillingPlugin> BillingPlugin::Install(std::optional<std::filesystem::path> ledgerPath, ErrorLog errorLog) {
    std::shared_ptr<BillingPlugin> plugin(new BillingPlugin(std::move(ledgerPath), std::move(errorLog)));
    plugin->LoadLedger();
    plugin->DefineObject();
    DefineJavaArrayClasses();
    auto entryClass = JavaRuntime::DefineClass(std::string(EntryClassName));
    std::weak_ptr<BillingPlugin> weak = plugin;
    entryClass->DefineMethod(std::string(GetInstanceMethod), [weak](const JavaArgs&) {
        auto alive = AliveBilling(weak);
        std::lock_guard lock(alive->mutex_);
        return JavaValue(alive->object_);
    });
    InstalledPlugin<BillingPlugin>::Exchange(plugin);
    return plugin;
}

void BillingPlugin::Uninstall() {
    JavaRuntime::RemoveClass(EntryClassName);
    InstalledPlugin<BillingPlugin>::Exchange(nullptr);
}

std::shared_ptr<BillingPlugin> BillingPlugin::Installed() {
    return InstalledPlugin<BillingPlugin>::Get();
}

void BillingPlugin::Record(std::string_view method, const JavaArgs& args) {
    Call call{std::string(method), {}};
    for (const auto& argument : args) call.Arguments.push_back(ArgumentText(argument));
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
}

BillingPlugin::Due BillingPlugin::Take(Operation operation) {
    std::lock_guard lock(mutex_);
    auto& script = answers_[operation];
    Answer answer = script.answer;
    if (answer == Answer::Fail && --script.failuresLeft <= 0) script.answer = Answer::Succeed;
    return Due{answer, delay_, listener_};
}

void BillingPlugin::Post(std::chrono::milliseconds delay, std::function<void()> task) {
    thread_.Post(std::move(task), delay);
}

void BillingPlugin::Report(const std::shared_ptr<JavaInstance>& listener, std::string_view callback, JavaArgs args) {
    if (listener) listener->Call(callback, args);
}

void BillingPlugin::DefineObject() {
    auto object = std::make_shared<JavaInstance>(std::string(EntryClassName));
    std::weak_ptr<BillingPlugin> weak = weak_from_this();

    object->DefineMethod(std::string(SetEngineProxyListenerMethod), [weak](const JavaArgs& args) {
        auto alive = AliveBilling(weak);
        alive->Record(SetEngineProxyListenerMethod, args);
        auto listener = args.empty() ? nullptr : args[0].As<JavaValue::ObjectPtr>();
        std::lock_guard lock(alive->mutex_);
        alive->listener_ = std::move(listener);
        return JavaValue();
    });

    object->DefineMethod(std::string(InitializeMethod), [weak](const JavaArgs& args) {
        auto alive = AliveBilling(weak);
        alive->Record(InitializeMethod, args);
        auto due = alive->Take(Operation::Initialize);
        if (due.answer == Answer::Silent) return JavaValue();
        alive->Post(due.delay, [weak, due] {
            auto plugin = weak.lock();
            if (!plugin) return;
            {
                std::lock_guard lock(plugin->mutex_);
                plugin->connected_ = due.answer == Answer::Succeed;
            }
            if (due.answer == Answer::Succeed)
                Report(due.listener, InitializeSucceededCallback);
            else
                Report(due.listener, InitializeFailedCallback, {JavaValue("BILLING_UNAVAILABLE")});
        });
        return JavaValue();
    });

    object->DefineMethod(std::string(DestroyMethod), [weak](const JavaArgs& args) {
        auto alive = AliveBilling(weak);
        alive->Record(DestroyMethod, args);
        std::lock_guard lock(alive->mutex_);
        alive->connected_ = false;
        alive->listener_ = nullptr;
        return JavaValue();
    });

    object->DefineMethod(std::string(QueryInventoryMethod), [weak](const JavaArgs& args) {
        auto alive = AliveBilling(weak);
        alive->Record(QueryInventoryMethod, args);
        auto ids = StringArray(args, 0, QueryInventoryMethod);
        auto subscriptionIds = StringArray(args, 1, QueryInventoryMethod);
        ids.insert(ids.end(), subscriptionIds.begin(), subscriptionIds.end());
        auto due = alive->Take(Operation::QueryInventory);
        if (due.answer == Answer::Silent) return JavaValue();
        alive->Post(due.delay, [weak, due, ids = std::move(ids)] {
            auto plugin = weak.lock();
            if (!plugin) return;
            const std::string error = plugin->AnswerUnlessRefused(due.answer, [&plugin, &ids] {
                plugin->inventory_.clear();
                for (const auto& id : ids)
                    if (auto it = plugin->products_.find(id); it != plugin->products_.end())
                        plugin->inventory_.push_back(plugin->MakeProduct(it->second));
                return std::string();
            });
            if (error.empty())
                Report(due.listener, QueryInventorySucceededCallback);
            else
                Report(due.listener, QueryInventoryFailedCallback, {JavaValue(error)});
        });
        return JavaValue();
    });

    object->DefineMethod(std::string(GetInventoryMethod), [weak](const JavaArgs& args) {
        auto alive = AliveBilling(weak);
        alive->Record(GetInventoryMethod, args);
        std::lock_guard lock(alive->mutex_);
        return JavaValue(MakeList(alive->inventory_));
    });

    object->DefineMethod(std::string(QueryPurchasesMethod), [weak](const JavaArgs& args) {
        auto alive = AliveBilling(weak);
        alive->Record(QueryPurchasesMethod, args);
        auto due = alive->Take(Operation::QueryPurchases);
        if (due.answer == Answer::Silent) return JavaValue();
        alive->Post(due.delay, [weak, due] {
            auto plugin = weak.lock();
            if (!plugin) return;
            Report(due.listener, QueryPurchasesStartedCallback);
            const std::string error = plugin->AnswerUnlessRefused(due.answer, [&plugin] {
                plugin->purchases_.clear();
                for (const auto& entry : plugin->ledger_) plugin->purchases_.push_back(plugin->MakePurchase(entry, true));
                return std::string();
            });
            if (error.empty())
                Report(due.listener, QueryPurchasesSucceededCallback);
            else
                Report(due.listener, QueryPurchasesFailedCallback, {JavaValue(error)});
        });
        return JavaValue();
    });

    object->DefineMethod(std::string(GetPurchasesMethod), [weak](const JavaArgs& args) {
        auto alive = AliveBilling(weak);
        alive->Record(GetPurchasesMethod, args);
        std::lock_guard lock(alive->mutex_);
        return JavaValue(MakeList(alive->purchases_));
    });

    object->DefineMethod(std::string(PurchaseMethod), [weak](const JavaArgs& args) {
        auto alive = AliveBilling(weak);
        if (args.size() != 1 && args.size() != 3)
            throw JavaException("java.lang.IllegalArgumentException: purchase takes one or three Strings");
        alive->Record(PurchaseMethod, args);
        alive->StartPurchase(StringArgument(args, 0, PurchaseMethod));
        return JavaValue();
    });

    // consume and acknowledge differ only in what they do to the ledger entry.
    for (const bool consume : {true, false}) {
        const auto method = consume ? ConsumeMethod : AcknowledgeMethod;
        object->DefineMethod(std::string(method), [weak, consume, method](const JavaArgs& args) {
            auto alive = AliveBilling(weak);
            alive->Record(method, args);
            auto productId = StringArgument(args, 0, method);
            auto token = StringArgument(args, 1, method);
            auto due = alive->Take(consume ? Operation::Consume : Operation::Acknowledge);
            if (due.answer == Answer::Silent) return JavaValue();
            alive->Post(due.delay, [weak, due, consume, productId, token] {
                auto plugin = weak.lock();
                if (!plugin) return;
                const std::string error = plugin->AnswerUnlessRefused(due.answer, [&plugin, consume, &productId, &token] {
                    auto& ledger = plugin->ledger_;
                    auto it = std::find_if(ledger.begin(), ledger.end(), [&](const LedgerEntry& entry) {
                        return entry.PurchaseToken == token && entry.ProductId == productId;
                    });
                    if (it == ledger.end() || it->State != PurchasedState) return ResponseName(ItemNotOwned);
                    if (consume)
                        ledger.erase(it);
                    else
                        it->Acknowledged = true;
                    plugin->SaveLedger();
                    return std::string();
                });
                if (error.empty())
                    Report(due.listener, consume ? ConsumeSucceededCallback : AcknowledgeSucceededCallback,
                           {JavaValue(productId), JavaValue(token)});
                else
                    Report(due.listener, consume ? ConsumeFailedCallback : AcknowledgeFailedCallback,
                           {JavaValue(productId), JavaValue(error)});
            });
            return JavaValue();
        });
    }
    object_ = std::move(object);
}

void BillingPlugin::StartPurchase(const std::string& storeId) {
    std::chrono::milliseconds delay;
    std::shared_ptr<JavaInstance> listener;
    {
        std::lock_guard lock(mutex_);
        delay = delay_;
        listener = listener_;
    }
    std::weak_ptr<BillingPlugin> weak = weak_from_this();
    Post(delay, [weak, storeId, listener] {
        auto plugin = weak.lock();
        if (!plugin) return;
        std::shared_ptr<JavaInstance> answer;
        {
            std::lock_guard lock(plugin->mutex_);
            const bool owned = std::any_of(plugin->ledger_.begin(), plugin->ledger_.end(),
                                           [&](const LedgerEntry& entry) { return entry.ProductId == storeId; });
            if (!plugin->connected_)
                answer = plugin->MakeFailedPurchase(storeId, ServiceDisconnected, "Billing service is not connected.");
            else if (!plugin->products_.contains(storeId))
                answer = plugin->MakeFailedPurchase(storeId, ItemUnavailable, "The item is not sold.");
            else if (owned)
                answer = plugin->MakeFailedPurchase(storeId, ItemAlreadyOwned, "The item is already owned.");
            else {
                PurchaseOutcome outcome = PurchaseOutcome::Ok;
                if (!plugin->outcomes_.empty()) {
                    outcome = plugin->outcomes_.front();
                    plugin->outcomes_.pop_front();
                }
                switch (outcome) {
                    case PurchaseOutcome::Ok:
                    case PurchaseOutcome::Pending: {
                        LedgerEntry entry{storeId, plugin->NewToken(), plugin->NewOrderId(), 0,
                                          outcome == PurchaseOutcome::Ok ? PurchasedState : PendingState, false};
                        entry.PurchaseTime = std::max(NowMilliseconds(), plugin->lastPurchaseTime_ + 1);
                        plugin->lastPurchaseTime_ = entry.PurchaseTime;
                        plugin->ledger_.push_back(entry);
                        plugin->SaveLedger();
                        answer = plugin->MakePurchase(entry, false);
                        break;
                    }
                    case PurchaseOutcome::Cancel:
                        answer = plugin->MakeFailedPurchase(storeId, UserCanceled, "The user canceled.");
                        break;
                    case PurchaseOutcome::Owned:
                        answer = plugin->MakeFailedPurchase(storeId, ItemAlreadyOwned, "The item is already owned.");
                        break;
                    case PurchaseOutcome::Network:
                        answer = plugin->MakeFailedPurchase(storeId, ServiceDisconnected, "The connection was lost.");
                        break;
                    case PurchaseOutcome::Unavailable:
                        answer = plugin->MakeFailedPurchase(storeId, ItemUnavailable, "The item is not available.");
                        break;
                }
            }
        }
        Report(listener, PurchaseUpdatedCallback, {JavaValue(answer)});
    });
}

bool BillingPlugin::Settle(std::string_view purchaseToken, bool ok) {
    std::chrono::milliseconds delay;
    std::shared_ptr<JavaInstance> listener;
    std::shared_ptr<JavaInstance> answer;
    {
        std::lock_guard lock(mutex_);
        auto it = std::find_if(ledger_.begin(), ledger_.end(), [&](const LedgerEntry& entry) {
            return entry.PurchaseToken == purchaseToken && entry.State == PendingState;
        });
        if (it == ledger_.end()) return false;
        if (ok) {
            it->State = PurchasedState;
            answer = MakePurchase(*it, false);
        } else {
            answer = MakeFailedPurchase(it->ProductId, Error, "The pending payment was declined.");
            ledger_.erase(it);
        }
        SaveLedger();
        delay = delay_;
        listener = listener_;
    }
    Post(delay, [listener, answer] { Report(listener, PurchaseUpdatedCallback, {JavaValue(answer)}); });
    return true;
}

std::string BillingPlugin::ReceiptOf(const LedgerEntry& entry) const {
    std::lock_guard lock(mutex_);
    return ReceiptText(entry);
}

std::string BillingPlugin::ReceiptText(const LedgerEntry& entry) const {
    nlohmann::ordered_json receipt;
    receipt["orderId"] = entry.OrderId;
    receipt["packageName"] = packageName_;
    receipt["productId"] = entry.ProductId;
    receipt["purchaseTime"] = entry.PurchaseTime;
    receipt["purchaseState"] = entry.State;
    receipt["purchaseToken"] = entry.PurchaseToken;
    receipt["acknowledged"] = entry.Acknowledged;
    return receipt.dump();
}

std::shared_ptr<JavaInstance> BillingPlugin::MakePurchase(const LedgerEntry& entry, bool restored) const {
    auto purchase = std::make_shared<JavaInstance>(std::string(PurchaseClassName));
    const auto receipt = ReceiptText(entry);
    purchase->DefineField("state", JavaValue(entry.State));
    purchase->DefineField("purchaseToken", JavaValue(entry.PurchaseToken));
    purchase->DefineField("restored", JavaValue(restored));
    purchase->DefineField("originalJson", JavaValue(receipt));
    purchase->DefineField("signature", JavaValue(signer_ ? signer_->Sign(receipt) : std::string()));
    purchase->DefineField("orderId", JavaValue(entry.OrderId));
    purchase->DefineField("productId", JavaValue(entry.ProductId));
    purchase->DefineField("purchaseTime", JavaValue(entry.PurchaseTime));
    purchase->DefineField("billingResponseCode", JavaValue(Ok));
    purchase->DefineField("billingResponse", JavaValue(ResponseName(Ok)));
    purchase->DefineField("debugMessage", JavaValue(std::string()));
    return purchase;
}

std::shared_ptr<JavaInstance> BillingPlugin::MakeFailedPurchase(const std::string& storeId, std::int32_t code,
                                                                std::string debugMessage) const {
    auto purchase = std::make_shared<JavaInstance>(std::string(PurchaseClassName));
    purchase->DefineField("state", JavaValue(FailedState));
    purchase->DefineField("purchaseToken", JavaValue(std::string()));
    purchase->DefineField("restored", JavaValue(code == ItemAlreadyOwned));
    purchase->DefineField("originalJson", JavaValue(std::string()));
    purchase->DefineField("signature", JavaValue(std::string()));
    purchase->DefineField("orderId", JavaValue(std::string()));
    purchase->DefineField("productId", JavaValue(storeId));
    purchase->DefineField("purchaseTime", JavaValue(std::int64_t{0}));
    purchase->DefineField("billingResponseCode", JavaValue(code));
    purchase->DefineField("billingResponse", JavaValue(ResponseName(code)));
    purchase->DefineField("debugMessage", JavaValue(std::move(debugMessage)));
    return purchase;
}

std::shared_ptr<JavaInstance> BillingPlugin::MakeProduct(const StoreProduct& product) const {
    auto object = std::make_shared<JavaInstance>(std::string(ProductClassName));
    const std::string type = product.Kind == ProductKind::Subscription ? "subscription" : "iap";
    nlohmann::ordered_json json;
    json["productId"] = product.StoreId;
    json["type"] = product.Kind == ProductKind::Subscription ? "subs" : "inapp";
    json["price"] = product.PriceText;
    json["price_amount_micros"] = static_cast<std::int64_t>(product.PriceAmount * 1'000'000 + 0.5);
    json["price_currency_code"] = product.CurrencyCode;
    object->DefineField("productId", JavaValue(product.StoreId));
    object->DefineField("price", JavaValue(product.PriceText));
    object->DefineField("priceAmount", JavaValue(product.PriceAmount));
    object->DefineField("currencyCode", JavaValue(product.CurrencyCode));
    object->DefineField("originalJson", JavaValue(json.dump()));
    object->DefineField("type", JavaValue(type));
    return object;
}

std::shared_ptr<JavaInstance> BillingPlugin::MakeList(std::vector<std::shared_ptr<JavaInstance>> items) {
    auto list = std::make_shared<JavaInstance>(std::string(ListClassName));
    const auto size = static_cast<std::int32_t>(items.size());
    list->DefineMethod("size", [size](const JavaArgs&) { return JavaValue(size); });
    list->DefineMethod("get", [items = std::move(items)](const JavaArgs& args) {
        const auto index = args.empty() ? -1 : args[0].As<std::int32_t>();
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            throw JavaException("java.lang.IndexOutOfBoundsException: Index: " + std::to_string(index) +
                                ", Size: " + std::to_string(items.size()));
        return JavaValue(items[static_cast<std::size_t>(index)]);
    });
    return list;
}

std::string BillingPlugin::NewToken() {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyz";
    std::string token;
    for (int i = 0; i < 40; ++i) token += letters[random_() % 26];
    return token;
}

std::string BillingPlugin::NewOrderId() {
    auto digits = [this](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + random_() % 10);
        return text;
    };
    return "GPA." + digits(4) + "-" + digits(4) + "-" + digits(4) + "-" + digits(5);
}

void BillingPlugin::LogError(const std::string& line) const {
    if (errorLog_)
        errorLog_(line);
    else
        std::cerr << line << "\n";
}

void BillingPlugin::LoadLedger() {
    if (!ledgerPath_) return;
    std::error_code error;
    if (!std::filesystem::exists(*ledgerPath_, error)) return;
    std::ifstream in(*ledgerPath_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<LedgerEntry> entries;
    std::string problem;
    try {
        const auto json = nlohmann::json::parse(text.str());
        for (const auto& item : json.at("purchases")) {
            LedgerEntry entry;
            entry.ProductId = item.at("productId").get<std::string>();
            entry.PurchaseToken = item.at("purchaseToken").get<std::string>();
            entry.OrderId = item.at("orderId").get<std::string>();
            entry.PurchaseTime = item.at("purchaseTime").get<std::int64_t>();
            entry.State = item.at("state").get<std::int32_t>();
            entry.Acknowledged = item.at("acknowledged").get<bool>();
            if (entry.ProductId.empty() || entry.PurchaseToken.empty() ||
                (entry.State != PurchasedState && entry.State != PendingState))
                throw std::invalid_argument("an entry without product, token or a purchase state");
            lastPurchaseTime_ = std::max(lastPurchaseTime_, entry.PurchaseTime);
            entries.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (problem.empty()) {
        ledger_ = std::move(entries);
        return;
    }
    auto aside = *ledgerPath_;
    aside += ".unreadable";
    std::filesystem::rename(*ledgerPath_, aside, error);
    LogError("Error: the billing ledger " + ledgerPath_->string() + " does not parse (" + problem + "); moved aside to " +
             aside.string() + (error ? " failed: " + error.message() : std::string()) + ", the account starts empty");
}

void BillingPlugin::SaveLedger() {
    if (!ledgerPath_) return;
    nlohmann::json purchases = nlohmann::json::array();
    for (const auto& entry : ledger_)
        purchases.push_back({{"productId", entry.ProductId},
                             {"purchaseToken", entry.PurchaseToken},
                             {"orderId", entry.OrderId},
                             {"purchaseTime", entry.PurchaseTime},
                             {"state", entry.State},
                             {"acknowledged", entry.Acknowledged}});
    const nlohmann::json json{{"purchases", purchases}};
    auto temporary = *ledgerPath_;
    temporary += ".tmp";
    std::error_code error;
    if (ledgerPath_->has_parent_path()) std::filesystem::create_directories(ledgerPath_->parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << json.dump();
        out.flush();
        if (!out) {
            LogError("Error: the billing ledger " + temporary.string() + " could not be written");
            return;
        }
    }
    std::filesystem::rename(temporary, *ledgerPath_, error);
    if (error) LogError("Error: the billing ledger " + ledgerPath_->string() + " could not be replaced: " + error.message());
}

void BillingPlugin::AddProduct(StoreProduct product) {
    std::lock_guard lock(mutex_);
    auto id = product.StoreId;
    products_.insert_or_assign(std::move(id), std::move(product));
}

void BillingPlugin::ClearProducts() {
    std::lock_guard lock(mutex_);
    products_.clear();
}

void BillingPlugin::QueuePurchaseOutcome(PurchaseOutcome outcome) {
    std::lock_guard lock(mutex_);
    outcomes_.push_back(outcome);
}

void BillingPlugin::SetAnswer(Operation operation, Answer answer, int times) {
    std::lock_guard lock(mutex_);
    answers_[operation] = Script{answer, answer == Answer::Fail ? std::max(times, 1) : 0};
}

void BillingPlugin::SetAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    delay_ = delay;
}

void BillingPlugin::SetSigningKey(std::string_view privateKeyPem) {
    auto signer = std::make_unique<ReceiptSigner>(privateKeyPem);
    std::lock_guard lock(mutex_);
    signer_ = std::move(signer);
}

void BillingPlugin::SetPackageName(std::string packageName) {
    std::lock_guard lock(mutex_);
    packageName_ = std::move(packageName);
}

std::vector<BillingPlugin::Call> BillingPlugin::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<std::string> BillingPlugin::CalledMethods() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> methods;
    for (const auto& call : calls_) methods.push_back(call.Method);
    return methods;
}

bool BillingPlugin::HasListener() const {
    std::lock_guard lock(mutex_);
    return listener_ != nullptr;
}

std::vector<BillingPlugin::LedgerEntry> BillingPlugin::Ledger() const {
    std::lock_guard lock(mutex_);
    return ledger_;
}

// An answer's refusal: the store is not connected, or the script fails the call; else the call's
// own work under the lock, which names its own refusal or none.
std::string BillingPlugin::AnswerUnlessRefused(Answer answer, const std::function<std::string()>& act) {
    std::lock_guard lock(mutex_);
    if (!connected_) return ResponseName(ServiceDisconnected);
    if (answer == Answer::Fail) return ResponseName(Error);
    return act();
}

}  // namespace Android::Plugins
