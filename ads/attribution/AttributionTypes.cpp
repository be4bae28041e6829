/*
 * Puts the factories for the attribution provider and the conversion reporter into the SDK's
 * shared component table; neither object is built until its factory is called.
 */
#include "ads/attribution/AttributionTypes.h"

#include <string>

#include "ads/QLSDK.h"
#include "ads/attribution/AppsFlyerProvider.h"
#include "ads/attribution/ConversionReporter.h"
#include "ads/attribution/MidCoreConversionReporter.h"

namespace Tarvosk::Quillora {

void RegisterAttributionTypes(Halvoran::Reflection::TypeRegistry& registry) {
    (void)registry;
    auto& components = QLSDK::Components();
    components.attributionProvider = {
        std::string(AppsFlyerProvider::ObjectName),
        [](Engine::GameObject& child) -> ComponentHandle<IAttributionProvider> {
            return child.AddComponent<AppsFlyerProvider>();
        },
    };
    // The returned pointers can be dropped, because both Create functions also store the reporter
    // as ConversionReporter::Instance.
    components.conversionReporter = [](bool midCore) {
        if (midCore) MidCoreConversionReporter::Create();
        else ConversionReporter::Create();
    };
}

}  // namespace Tarvosk::Quillora
