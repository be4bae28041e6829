#pragma once

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"

namespace Android::Plugins {

// Stand-in of the engine's running Android activity and the system services reached through it,
// on the engine player's class:
//   static field currentActivity                     -> the activity
//   activity.getPackageManager()                     -> the package manager
//     .getLaunchIntentForPackage(packageName)        -> an intent, or null when not installed
//   activity.getWindowManager().getDefaultDisplay()  -> the display
//     .getMetrics(android.util.DisplayMetrics)       -> fills xdpi, ydpi, widthPixels, heightPixels
//   activity.startActivity(android.content.Intent)   -> starts the system screen of the action
//   new android.content.Intent(action), new android.util.DisplayMetrics()
// Everything answers at once, as the system does. Tests script the installed packages, the
// display and failures (each failing part throws the JavaException the system would), and read
// every call.
class EngineActivityPlugin : public std::enable_shared_from_this<EngineActivityPlugin> {
public:
    static constexpr std::string_view PlayerClassName = "com.halvoran.engine.EnginePlayer";
    static constexpr std::string_view CurrentActivityField = "currentActivity";
    static constexpr std::string_view IntentClassName = "android.content.Intent";
    static constexpr std::string_view DisplayMetricsClassName = "android.util.DisplayMetrics";

    struct Display {
        double xdpi = 420.0;
        double ydpi = 420.0;
        int widthPixels = 1080;
        int heightPixels = 2340;
    };

    // Puts a new activity under the player class, replacing one installed before.
    static std::shared_ptr<EngineActivityPlugin> Install();
    static void Uninstall();
    static std::shared_ptr<EngineActivityPlugin> Installed();

    void SetInstalledPackages(std::set<std::string> packages);
    void SetDisplay(Display display);
    // The package manager's and the display's calls throw.
    void SetPackageManagerFailing(bool failing);
    void SetDisplayFailing(bool failing);
    // startActivity finds no activity for the intent (android.content.ActivityNotFoundException).
    void SetActivityStartFailing(bool failing);

    // The actions of the intents started, in order.
    std::vector<std::string> StartedActions() const;
    // Every call as "method" or "method(argument)", in order.
    std::vector<std::string> Calls() const;

private:
    EngineActivityPlugin() = default;
    void DefineClasses();
    void Record(std::string call);

    mutable std::mutex mutex_;
    std::set<std::string> packages_;
    Display display_;
    bool packageManagerFailing_ = false;
    bool displayFailing_ = false;
    bool activityStartFailing_ = false;
    std::vector<std::string> started_;
    std::vector<std::string> calls_;
};

}  // namespace Android::Plugins
