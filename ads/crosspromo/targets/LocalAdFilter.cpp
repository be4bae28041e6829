/*
 * Asks Android's package manager, reached through the engine's current activity, for a launch
 * intent of the ad's bundle id, and shows the ad when there is none.
 */
#include "ads/crosspromo/targets/LocalAdFilter.h"

#include <exception>

#include "platform/android/JavaObject.h"
#include "platform/android/plugins/EngineActivityPlugin.h"

namespace Halvoran::CrossPromo {

bool LocalAdFilter::CanShowAd(const AdFilterArgs& args) {
    using Android::Plugins::EngineActivityPlugin;
    try {
        const Android::JavaClass player(EngineActivityPlugin::PlayerClassName);
        const auto activity = player.GetStatic<Android::JavaObject>(EngineActivityPlugin::CurrentActivityField);
        const auto packageManager = activity.Call<Android::JavaObject>("getPackageManager");
        const auto intent = packageManager.Call<Android::JavaObject>("getLaunchIntentForPackage", args.bundleId);
        // Android also answers null for an installed package without a launchable activity, so ads
        // for such an app still show.
        return !intent;
    } catch (const std::exception&) {
        return true;
    }
}

}  // namespace Halvoran::CrossPromo
