#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ads/IAdAnalyticsTracker.h"
#include "framework/firebase/IFirebaseService.h"
#include "framework/routines/RoutineBehaviour.h"

namespace Tarvosk::Quillora {

// Turns ad activity into Firebase analytics events: an interstitial or rewarded video on screen
// ("ad", then "ad_video" for a rewarded one), a rewarded video loaded or closed early
// ("ad_fill"), a failure while the device is online ("ad_fail") and, once per device, a phone
// screen ("no_tablet"). Banners are never reported here. A component on the SDK's child
// "AnalyticsTracker"; main thread only.
class AnalyticsTracker : public Halvoran::RoutineBehaviour, public IAdAnalyticsTracker {
public:
    static constexpr std::string_view ObjectName = "AnalyticsTracker";
    // Any reliably reachable public page serves as the connectivity probe.
    static constexpr std::string_view DefaultProbeUrl = "https://www.google.com/generate_204";
    // A probe that has not answered by then counts as offline.
    static constexpr int ProbeTimeoutSeconds = 10;
    static constexpr double TabletDiagonalInches = 7.0;
    // The engine's Android player class and the field that holds the running activity.
    static constexpr std::string_view PlayerClassName = "com.halvoran.engine.EnginePlayer";
    static constexpr std::string_view CurrentActivityField = "currentActivity";
    static constexpr std::string_view DisplayMetricsClassName = "android.util.DisplayMetrics";

    struct Environment {
        // None: the events are dropped.
        std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseService>()> firebaseService;
        std::function<bool()> isTablet;
        std::string probeUrl;
    };

    // The environment of the running program (Core, the Android bridge, the engine's screen).
    static Environment ProgramEnvironment();

    // The screen's diagonal in inches from its pixel size and densities.
    static double DiagonalInches(int widthPixels, int heightPixels, double xdpi, double ydpi);
    // Asks Android for the default display's densities; a failed call counts as a phone.
    static bool _IsTablet();

    AnalyticsTracker();
    explicit AnalyticsTracker(Environment environment);

    void TrackDisplay(AdType adType, const std::string& placement) override;
    void TrackFill(AdType adType) override;
    void TrackAdFail(AdType adType, const std::string& placement) override;
    void TrackNoTablet() override;

private:
    Halvoran::Routine TrackAdFailRoutine(std::string adType, std::string placement);

    Environment environment_;
};

}  // namespace Tarvosk::Quillora
