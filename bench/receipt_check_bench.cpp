// The title's receipt check of a real-money purchase, per call: the RSA-2048 signature over the
// store's receipt and the receipt's fields alone, then the whole "ValidateGooglePlayPurchase"
// call through the title's host (a repeated token: the check and the lookup of the first answer).

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <string>
#include <variant>

#include "platform/android/plugins/ReceiptSigner.h"
#include "server/FakeTitleStore.h"
#include "server/FunctionHost.h"
#include "server/TitleFunctions.h"
#include "server/purchases/GooglePlayReceipt.h"
#include "server/purchases/PurchaseCalls.h"

namespace {

// Holds one key pair and one receipt signed with it, shared by both benchmarks so that generating
// the key and signing stay out of the timed loops. BM_ReceiptCheck passes the receipt, signature
// and public key straight to the check. BM_ValidateGooglePlayPurchaseCall sends the same receipt
// and signature through a function host backed by an in-memory-style test store. The signer is
// built from keys, so keys must stay declared before it. The signature covers the exact text in
// receipt, which therefore must not be changed or dumped again after signing.
struct Fixture {
    Fixture() : keys(Android::Plugins::ReceiptSigner::GenerateKeyPair()), signer(keys.PrivateKeyPem) {
        nlohmann::ordered_json json{{"orderId", "GPA.1234-5678-9012-34567"},
                                    {"packageName", "com.halvoran.bowling"},
                                    {"productId", "gp.bowling_gems_1"},
                                    {"purchaseTime", 1767052800000},
                                    {"purchaseState", 1},
                                    {"purchaseToken", "abcdefghijklmnopqrstuvwxyzabcdefghijklmn"},
                                    {"acknowledged", false}};
        receipt = json.dump();
        signature = signer.Sign(receipt);
    }
    Android::Plugins::ReceiptKeyPair keys;
    Android::Plugins::ReceiptSigner signer;
    std::string receipt;
    std::string signature;
};

// Built on the first call, which both benchmarks make before their loops begin.
Fixture& TheFixture() {
    static Fixture fixture;
    return fixture;
}

void BM_ReceiptCheck(benchmark::State& state) {
    auto& fixture = TheFixture();
    for (auto _ : state) {
        // The token and product id must repeat the receipt's own values, as the check is given
        // both to compare.
        auto checked = Server::Purchases::CheckGooglePlayReceipt(fixture.keys.PublicKeyBase64, fixture.receipt,
                                                                 fixture.signature,
                                                                 "abcdefghijklmnopqrstuvwxyzabcdefghijklmn",
                                                                 "gp.bowling_gems_1");
        // The result is a variant, and any alternative other than a parsed receipt counts as a
        // refusal.
        if (!std::holds_alternative<Server::Purchases::GooglePlayReceipt>(checked)) state.SkipWithError("refused");
        benchmark::DoNotOptimize(checked);
    }
}
BENCHMARK(BM_ReceiptCheck)->Unit(benchmark::kMicrosecond);

void BM_ValidateGooglePlayPurchaseCall(benchmark::State& state) {
    auto& fixture = TheFixture();
    Server::FunctionHost host;
    Server::RegisterTitleCalls(host);
    Server::Testing::FakeTitleStore store;
    // The calls below run as "P1", so the account is added before the first of them.
    store.AddAccount("P1");
    Server::Purchases::GooglePlaySettings::SetPublicKey(fixture.keys.PublicKeyBase64);
    Server::Purchases::GooglePlaySettings::SetRealMoneyProducts({{"gp.bowling_gems_1", {"bowling_gems_1", 99}}});
    // The receipt travels as a string inside this JSON, not as a nested object. Its quotes are
    // escaped here and restored on parsing, so the signed text comes back byte for byte.
    const auto parameter = nlohmann::json{{"ReceiptJson", fixture.receipt},
                                          {"Signature", fixture.signature},
                                          {"ProductId", "gp.bowling_gems_1"},
                                          {"PurchaseToken", "abcdefghijklmnopqrstuvwxyzabcdefghijklmn"}}
                               .dump();
    // The store outlives the loop, so only the first iteration brings a new token and the later
    // ones repeat it.
    for (auto _ : state) {
        auto outcome = host.Execute(store, "P1", "ValidateGooglePlayPurchase", parameter);
        if (!std::holds_alternative<std::string>(outcome)) state.SkipWithError("error");
        benchmark::DoNotOptimize(outcome);
    }
    // The settings are static and would otherwise outlast this benchmark.
    Server::Purchases::GooglePlaySettings::Reset();
}
BENCHMARK(BM_ValidateGooglePlayPurchaseCall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
