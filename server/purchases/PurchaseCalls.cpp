#include "server/purchases/PurchaseCalls.h"

#include <mutex>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "server/purchases/GooglePlayReceipt.h"
#include "server/title/SqliteTitleStore.h"

namespace Server::Purchases {

namespace {

// Validated tokens are kept title-wide, one record per token under this owner, so that a token
// is granted once whoever presents it.
constexpr const char* PurchaseTokenOwner = "#googlePlayPurchaseTokens";

struct PurchaseSettings {
    std::mutex mutex;
    std::string publicKey;
    std::map<std::string, RealMoneyProduct, std::less<>> products;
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
        const auto record = nlohmann::json::parse(*kept);
        if (record.at("playerId").get<std::string>() != call.PlayerId)
            return RefusePurchase("The purchase token belongs to another player.");
        return FunctionResult::Answer(record.at("answer"));
    }
    const nlohmann::json answer{{"success", true},
                                {"reason", ""},
                                {"productId", receipt.ProductId},
                                {"itemId", product->ItemId},
                                {"purchaseToken", receipt.PurchaseToken},
                                {"orderId", receipt.OrderId}};
    call.Store.PutRecord(PurchaseTokenOwner, receipt.PurchaseToken,
                         nlohmann::json{{"playerId", call.PlayerId}, {"answer", answer}}.dump());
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
    settings.products.clear();
    for (auto& [id, product] : products) settings.products.emplace(id, std::move(product));
}

std::optional<RealMoneyProduct> GooglePlaySettings::FindRealMoneyProduct(std::string_view storeProductId) {
    auto& settings = ThePurchaseSettings();
    std::lock_guard lock(settings.mutex);
    const auto found = settings.products.find(storeProductId);
    if (found == settings.products.end() || found->second.RealMoneyPrice == 0) return std::nullopt;
    return found->second;
}

void GooglePlaySettings::Reset() {
    auto& settings = ThePurchaseSettings();
    std::lock_guard lock(settings.mutex);
    settings.publicKey.clear();
    settings.products.clear();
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
        return ValidateGooglePlayPurchaseResult{false, "Invalid parameters", {}, {}, {}, {}};  // not UTF-8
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
    return result;
}

}  // namespace Server::Purchases

namespace Server {

void RegisterPurchaseCalls(FunctionHost& host) {
    host.Register(std::string(Purchases::ValidateGooglePlayPurchaseCall), Purchases::Validate);
}

}  // namespace Server
