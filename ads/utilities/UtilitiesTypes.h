#pragma once

#include <string_view>

#include "framework/reflection/TypeRegistry.h"

namespace Tarvosk::Quillora {

// The intent action of the system's Wi-Fi settings screen.
inline constexpr std::string_view WifiSettingsAction = "android.settings.WIFI_SETTINGS";

// The SDK's device companions (the region lookup, the app whitelist, the tester screen, the
// frame-rate counter) and the Wi-Fi settings, which the SDK's entry makes and opens.
void RegisterUtilitiesTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Tarvosk::Quillora
