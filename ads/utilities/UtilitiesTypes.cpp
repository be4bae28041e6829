/*
 * Fills the SDK's component table with the ways to make its device companions, look up the region
 * and open the Wi-Fi settings. Nothing is made at registration: each entry is a name with a
 * function, or a function alone, that runs when it is called.
 */
#include "ads/utilities/UtilitiesTypes.h"

#include <string>

#include "ads/QLSDK.h"
#include "ads/utilities/DeviceRegionMechanism.h"
#include "ads/utilities/FPSCounter.h"
#include "ads/utilities/TesterGUI.h"
#include "ads/utilities/WhitelistMechanism.h"
#include "platform/android/JavaObject.h"
#include "platform/android/plugins/EngineActivityPlugin.h"

namespace Tarvosk::Quillora {

namespace {

// The lambda fixes the concrete type, so the table can hold all four companions as plain Component
// handles.
template <typename T>
QLSDKComponentType<Engine::Component> Companion(std::string_view name) {
    return {std::string(name), [](Engine::GameObject& child) -> ComponentHandle<Engine::Component> {
                return child.AddComponent<T>();
            }};
}

// The system's Wi-Fi settings, started from the running activity. The Java objects are released
// also when the start fails; the failure goes to the caller.
void OpenWifiSettings() {
    using Android::Plugins::EngineActivityPlugin;
    const Android::JavaClass player(EngineActivityPlugin::PlayerClassName);
    auto activity = player.GetStatic<Android::JavaObject>(EngineActivityPlugin::CurrentActivityField);
    auto intent = Android::JavaObject::New(EngineActivityPlugin::IntentClassName, std::string(WifiSettingsAction));
    // Declared after both objects, so its destructor runs before theirs, on a normal return and on
    // an exception from the start alike.
    struct Release {
        Android::JavaObject& activity;
        Android::JavaObject& intent;
        ~Release() {
            intent.Dispose();
            activity.Dispose();
        }
    } release{activity, intent};
    activity.Call("startActivity", intent);
}

}  // namespace

void RegisterUtilitiesTypes(Halvoran::Reflection::TypeRegistry& registry) {
    (void)registry;
    auto& components = QLSDK::Components();
    components.deviceRegionMechanism = Companion<DeviceRegionMechanism>(DeviceRegionMechanism::ObjectName);
    components.whitelistMechanism = Companion<WhitelistMechanism>(WhitelistMechanism::ObjectName);
    components.testerGui = Companion<TesterGUI>(TesterGUI::ObjectName);
    components.fpsCounter = Companion<FPSCounter>(FPSCounter::ObjectName);
    // Each call asks a temporary mechanism of its own, not the companion registered above.
    components.deviceRegion = [] { return DeviceRegionMechanism().GetDeviceLocalization(); };
    components.wifiSettings = OpenWifiSettings;
}

}  // namespace Tarvosk::Quillora
