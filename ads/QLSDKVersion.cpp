/*
 * Builds one ordered table of module and application entries on first use and answers every
 * version lookup from that same table, so the bundle version and identifier stay as the engine
 * reported them at the first call.
 */
#include "ads/QLSDKVersion.h"

#include "platform/engine/Runtime.h"

namespace Tarvosk::Quillora {

namespace {
// The build's in-house modules and their channel; the application's own three entries follow.
constexpr std::string_view BuildModuleVersion = "1.0.0.0/beta";
constexpr std::string_view ProductName = "Bowling";
}  // namespace

const Halvoran::OrderedMap<std::string, std::string>& QLCoreModules::Modules() {
    static const Halvoran::OrderedMap<std::string, std::string> modules = [] {
        Halvoran::OrderedMap<std::string, std::string> rows;
        for (const char* module : {"QLCore", "QLConsent", "QLAnalytics", "QLInAppPurchase", "QLInAppPurchaseGooglePlay",
                                   "QLAdvertisements", "QLCrossPromo", "QLZompConnector", "QLSocial"}) {
            rows.Set(module, std::string(BuildModuleVersion));
        }
        rows.Set("BundleVersion", Engine::Runtime::Version());
        rows.Set("ProductName", std::string(ProductName));
        rows.Set("AppId", Engine::Runtime::Identifier());
        return rows;
    }();
    return modules;
}

std::string QLCoreModules::ModuleVersion(std::string_view module) {
    const std::string* entry = Modules().Find(module);
    if (!entry) return {};
    return entry->substr(0, entry->find('/'));
}

}  // namespace Tarvosk::Quillora
