#include "server/purchases/PurchaseCalls.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "server/api/WireCodecs.h"
#include "server/purchases/GooglePlayReceipt.h"
#include "server/store/StoreItems.h"
#include "server/title/TitleTables.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleStorage.h"

namespace Server::Purchases {

namespace {

using PlayFab::ClientModels::ValidateGooglePlayPurchaseRequest;
using PlayFab::ClientModels::ValidateGooglePlayPurchaseResult;

// Validated tokens are kept title-wide, one record per token under this owner, so that a token
// is granted once whoever presents it. A record holds the player it was granted to, the first
// answer, when it was first validated (the title's counter below) and how often it was repeated.
constexpr const char* PurchaseTokenOwner = "#googlePlayPurchaseTokens";
constexpr const char* ValidationCounter = "googlePlayPurchases.validated";

using ProductTable = std::map<std::string, RealMoneyProduct, std::less<>>;

// The catalogue's items with an "RM" price that the platform's store sells, by store product id;
// what the title sells while no other products were set.
ProductTable CatalogueRealMoneyProducts() {
    ProductTable products;
    const auto tables = TitleTables::Current();
    for (const auto& [storeProductId, itemId] : tables->store.storeProducts)
        if (const StoreItem* item = tables->store.Item(itemId))
            products.emplace(storeProductId, RealMoneyProduct{item->itemId, item->Price(Store::RealMoney).value_or(0)});
    return products;
}

struct PurchaseSettings {
    std::mutex mutex;
    std::string publicKey;
    // None: the catalogue's products.
    std::optional<ProductTable> products;

    ProductTable Products() const { return products ? *products : CatalogueRealMoneyProducts(); }
};

PurchaseSettings& ThePurchaseSettings() {
    static PurchaseSettings settings;
    return settings;
}

FunctionResult RefusePurchase(std::string reason) {
    return FunctionResult::Refusal(nlohmann::json{{"success", false}, {"reason", std::move(reason)}});
}

std::optional<std::string> PurchaseTextOf(const nlohmann::json& parameter, const char* key) {
    if (!parameter.is_object()) return std::nullopt;
    const auto found = parameter.find(key);
    if (found == parameter.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

FunctionResult Validate(const FunctionCall& call) {
    const auto receiptJson = PurchaseTextOf(call.Parameter, "ReceiptJson");
    const auto signature = PurchaseTextOf(call.Parameter, "Signature");
    const auto productId = PurchaseTextOf(call.Parameter, "ProductId");
    const auto token = PurchaseTextOf(call.Parameter, "PurchaseToken");
    if (!receiptJson || !signature || !productId || !token || token->empty()) return RefusePurchase("Invalid parameters");

    auto checked = CheckGooglePlayReceipt(GooglePlaySettings::PublicKey(), *receiptJson, *signature, *token, *productId);
    if (auto* refusal = std::get_if<ReceiptRefusal>(&checked)) return RefusePurchase(refusal->Reason);
    const auto& receipt = std::get<GooglePlayReceipt>(checked);
    const auto product = GooglePlaySettings::FindRealMoneyProduct(receipt.ProductId);
    if (!product) return RefusePurchase("The product is not sold for real money.");

    if (const auto kept = call.Store.GetRecord(PurchaseTokenOwner, receipt.PurchaseToken)) {
        auto record = nlohmann::json::parse(*kept);
        if (record.at("playerId").get<std::string>() != call.PlayerId)
            return RefusePurchase("The purchase token belongs to another player.");
        // A repeat grants nothing; it is counted, so that a device that keeps sending one shows.
        record["repeats"] = record.value("repeats", 0) + 1;
        call.Store.PutRecord(PurchaseTokenOwner, receipt.PurchaseToken, record.dump());
        return FunctionResult::Answer(record.at("answer"));
    }
    // The grant, once per token: the item's instance and what buying it gives.
    const auto tables = call.Store.Tables();
    const StoreItem* item = tables->store.Item(product->ItemId);
    const nlohmann::json instance =
        item ? Store::GrantItem(call.Store, call.PlayerId, *tables, *item, Store::RealMoney, product->RealMoneyPrice)
             : Store::GrantBareItem(call.Store, call.PlayerId, product->ItemId, Store::RealMoney, product->RealMoneyPrice);
    const nlohmann::json answer{{"success", true},
                                {"reason", ""},
                                {"productId", receipt.ProductId},
                                {"itemId", product->ItemId},
                                {"purchaseToken", receipt.PurchaseToken},
                                {"orderId", receipt.OrderId},
                                {"items", nlohmann::json::array({instance})}};
    const nlohmann::json record{{"playerId", call.PlayerId},
                                {"answer", answer},
                                {"order", call.Store.TakeCounter(ValidationCounter)},
                                {"repeats", 0}};
    call.Store.PutRecord(PurchaseTokenOwner, receipt.PurchaseToken, record.dump());
    return FunctionResult::Answer(answer);
}

}  // namespace

void GooglePlaySettings::SetPublicKey(std::string publicKeyBase64) {
    auto& settings = ThePurchaseSettings();
    std::lock_guard lock(settings.mutex);
    settings.publicKey = std::move(publicKeyBase64);
}

std::string GooglePlaySettings::PublicKey() {
    auto& settings = ThePurchaseSettings();
    std::lock_guard lock(settings.mutex);
    return settings.publicKey;
}

void GooglePlaySettings::SetRealMoneyProducts(std::map<std::string, RealMoneyProduct> products) {
    auto& settings = ThePurchaseSettings();
    std::lock_guard lock(settings.mutex);
    settings.products.emplace();
    for (auto& [id, product] : products) settings.products->emplace(id, std::move(product));
}

std::map<std::string, RealMoneyProduct> GooglePlaySettings::RealMoneyProducts() {
    auto& settings = ThePurchaseSettings();
    std::lock_guard lock(settings.mutex);
    const auto products = settings.Products();
    return {products.begin(), products.end()};
}

std::optional<RealMoneyProduct> GooglePlaySettings::FindRealMoneyProduct(std::string_view storeProductId) {
    auto& settings = ThePurchaseSettings();
    std::lock_guard lock(settings.mutex);
    const auto products = settings.Products();
    const auto found = products.find(storeProductId);
    if (found == products.end() || found->second.RealMoneyPrice == 0) return std::nullopt;
    return found->second;
}

void GooglePlaySettings::Reset() {
    auto& settings = ThePurchaseSettings();
    std::lock_guard lock(settings.mutex);
    settings.publicKey.clear();
    settings.products.reset();
}

TitleOutcome<ValidateGooglePlayPurchaseResult> ValidateGooglePlayPurchase(
    const std::string& sessionTicket, const ValidateGooglePlayPurchaseRequest& request) {
    const nlohmann::json parameter{{"ReceiptJson", request.ReceiptJson},
                                   {"Signature", request.Signature},
                                   {"ProductId", request.ProductId},
                                   {"PurchaseToken", request.PurchaseToken}};
    std::string text;
    try {
        text = parameter.dump();
    } catch (const nlohmann::json::exception&) {
        return ValidateGooglePlayPurchaseResult{false, "Invalid parameters", {}, {}, {}, {}, {}};  // not UTF-8
    }
    auto outcome = SqliteTitleStore::ExecuteCall(sessionTicket, std::string(ValidateGooglePlayPurchaseCall), text);
    if (auto* error = std::get_if<PlayFab::PlayFabError>(&outcome)) return std::move(*error);
    const auto answer = nlohmann::json::parse(std::get<std::string>(outcome));
    ValidateGooglePlayPurchaseResult result;
    result.Success = answer.value("success", false);
    result.Reason = answer.value("reason", std::string());
    result.ProductId = answer.value("productId", std::string());
    result.ItemId = answer.value("itemId", std::string());
    result.PurchaseToken = answer.value("purchaseToken", std::string());
    result.OrderId = answer.value("orderId", std::string());
    // The instances in PlayFab's wire form.
    for (const auto& instance : answer.value("items", nlohmann::json::array()))
        result.Items.push_back(nlohmann::ordered_json::parse(instance.dump()).get<PlayFab::ClientModels::ItemInstance>());
    return result;
}

std::vector<ValidatedPurchase> ValidatedPurchases(const std::string& playerId) {
    auto& state = TitleStorage::State();
    std::lock_guard lock(state.mutex);
    sqlite3* db = state.Database();
    if (!db) return {};
    struct Kept {
        std::int64_t order = 0;
        ValidatedPurchase purchase;
    };
    std::vector<Kept> kept;
    try {
        SqliteTitleStore store(db);
        for (const auto& token : store.RecordKeys(PurchaseTokenOwner)) {
            const auto text = store.GetRecord(PurchaseTokenOwner, token);
            const auto record = nlohmann::json::parse(text.value_or(""), nullptr, false);
            if (!record.is_object() || record.value("playerId", std::string()) != playerId) continue;
            const auto answer = record.value("answer", nlohmann::json::object());
            kept.push_back({record.value("order", std::int64_t{0}),
                            {token, answer.value("productId", std::string()), answer.value("itemId", std::string()),
                             answer.value("orderId", std::string()), record.value("repeats", 0)}});
        }
    } catch (const std::exception& failure) {
        state.LogError(std::string("Title: the validated purchases could not be read (") + failure.what() + ").");
        return {};
    }
    // Records are listed by token; equal orders (records of an older title) keep that order.
    std::stable_sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.order < b.order; });
    std::vector<ValidatedPurchase> purchases;
    for (auto& entry : kept) purchases.push_back(std::move(entry.purchase));
    return purchases;
}

}  // namespace Server::Purchases

namespace Server {

void RegisterPurchaseCalls(FunctionHost& host) {
    host.Register(std::string(Purchases::ValidateGooglePlayPurchaseCall), Purchases::Validate);
}

}  // namespace Server
