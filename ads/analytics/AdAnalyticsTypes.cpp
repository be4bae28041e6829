/*
 * Fills the analytics tracker slot in the SDK's shared component table, so it has to run before
 * StartQLSDK for the entry object to find the slot filled.
 */
#include "ads/analytics/AdAnalyticsTypes.h"

#include <string>

#include "ads/QLSDK.h"
#include "ads/analytics/AnalyticsTracker.h"

namespace Tarvosk::Quillora {

void RegisterAdAnalyticsTypes(Halvoran::Reflection::TypeRegistry& registry) {
    (void)registry;
    QLSDK::Components().analyticsTracker = {
        std::string(AnalyticsTracker::ObjectName),
        [](Engine::GameObject& child) -> ComponentHandle<IAdAnalyticsTracker> {
            return child.AddComponent<AnalyticsTracker>();
        },
    };
}

}  // namespace Tarvosk::Quillora
