#include "ads/utilities/UtilitiesTypes.h"

#include <string>

#include "ads/QLSDK.h"
#include "ads/utilities/DeviceRegionMechanism.h"

namespace Tarvosk::Quillora {

void RegisterUtilitiesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    (void)registry;
    auto& components = QLSDK::Components();
    components.deviceRegionMechanism = {
        std::string(DeviceRegionMechanism::ObjectName),
        [](Engine::GameObject& child) -> ComponentHandle<Engine::Component> {
            return child.AddComponent<DeviceRegionMechanism>();
        }};
    components.deviceRegion = [] { return DeviceRegionMechanism().GetDeviceLocalization(); };
}

}  // namespace Tarvosk::Quillora
