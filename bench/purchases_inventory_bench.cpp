// An inventory answer of 200 products through the billing bridge: the catalogue rebuilt from the
// configuration, the query to the stand-in plug-in, its answer on the plug-in's thread, and on
// the main thread every product read and filled in with its store details.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/plugins/BillingPlugin.h"
#include "services/purchases/InAppPurchasesConfigNode.h"
#include "services/purchases/android/google/GoogleInAppPurchasesService.h"

namespace {

using namespace Halvoran::InAppPurchases;
using Halvoran::Utility::ThreadUtility;
using Plugin = ::Android::Plugins::BillingPlugin;

// Measures the time from InitializeProducts to the success event, with one service and one plug-in
// kept for the whole run. Each iteration initializes the service before the clock starts and
// deinitializes it after the clock stops. The benchmark thread has to pump the queued callbacks
// itself, because no frame loop runs here to do it.
constexpr int ProductCount = 200;

class BenchService : public Halvoran::InAppPurchases::Android::Google::GoogleInAppPurchasesService {
public:
    // The benchmark fills node directly, and this override makes it the configuration the base
    // class gets.
    std::shared_ptr<AndroidInAppPurchasesConfigNode> AndroidConfigNode() const override { return node; }
    std::shared_ptr<GooglePlayStoreConfigNode> node = std::make_shared<GooglePlayStoreConfigNode>();
};

void InventoryAnswer(benchmark::State& state) {
    ThreadUtility::SetMainThreadId();
    auto plugin = Plugin::Install();
    auto service = std::make_shared<BenchService>();
    service->node->enableAutomaticPurchaseRestoration = false;
    for (int i = 0; i < ProductCount; ++i) {
        const std::string id = "product_" + std::to_string(i);
        // The store id must be the same in the plug-in and in the node. For i = 5 both use
        // "gp.product_5", priced 5.99 and shown as "€5,99".
        plugin->AddProduct({"gp." + id, "€" + std::to_string(i) + ",99", i + 0.99, "EUR", Plugin::ProductKind::InApp});
        service->node->products.push_back({id, "gp." + id, ProductType::Consumable});
    }
    bool ready = false;
    service->ProductsInitializationSucceeded().Add([&ready] { ready = true; });
    for (auto _ : state) {
        state.PauseTiming();
        service->Initialize();
        plugin->WaitUntilIdle();
        ThreadUtility::InvokeAwaitingCallbacks();
        // Cleared last, so that a success signalled during the set-up cannot end the timed loop
        // before it starts.
        ready = false;
        state.ResumeTiming();

        service->InitializeProducts();
        while (!ready) {
            plugin->WaitUntilIdle();
            ThreadUtility::InvokeAwaitingCallbacks();
        }

        state.PauseTiming();
        service->Deinitialize();
        // Drains what the shutdown queued, so that it does not run inside the next iteration's
        // timing.
        plugin->WaitUntilIdle();
        ThreadUtility::InvokeAwaitingCallbacks();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * ProductCount);
    Plugin::Uninstall();
}

}  // namespace

BENCHMARK(InventoryAnswer)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
