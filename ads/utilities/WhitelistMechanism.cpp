/*
 * Keeps one current mechanism and asks Android's package manager, through it, whether given
 * packages can be launched.
 */
#include "ads/utilities/WhitelistMechanism.h"

#include <exception>
#include <string>

#include "platform/android/JavaObject.h"
#include "platform/android/plugins/EngineActivityPlugin.h"

namespace Tarvosk::Quillora {

namespace {

// A function's static is made at the first call, so the order in which other statics are
// initialised does not matter to it.
Engine::Ref<WhitelistMechanism>& CurrentWhitelist() {
    static Engine::Ref<WhitelistMechanism> current;
    return current;
}

}  // namespace

Engine::Ref<WhitelistMechanism> WhitelistMechanism::instance() { return CurrentWhitelist(); }

void WhitelistMechanism::Initialize() { CurrentWhitelist() = Engine::Ref<WhitelistMechanism>::From(this); }

bool WhitelistMechanism::HasApp(std::string_view packageName) const {
    using Android::Plugins::EngineActivityPlugin;
    // A failure at any step of the Java chain reads as an app that is not there, so IsFbInstalled
    // goes on to the next package.
    try {
        const Android::JavaClass player(EngineActivityPlugin::PlayerClassName);
        const auto activity = player.GetStatic<Android::JavaObject>(EngineActivityPlugin::CurrentActivityField);
        const auto packageManager = activity.Call<Android::JavaObject>("getPackageManager");
        const auto intent = packageManager.Call<Android::JavaObject>("getLaunchIntentForPackage", std::string(packageName));
        return static_cast<bool>(intent);
    } catch (const std::exception&) {
        return false;
    }
}

bool WhitelistMechanism::IsFbInstalled() {
    // Held for the whole loop, so one null check covers every HasApp call.
    const auto mechanism = instance();
    if (!mechanism) return false;
    for (const auto package : FacebookPackages)
        if (mechanism->HasApp(package)) return true;
    return false;
}

}  // namespace Tarvosk::Quillora
