/*
 * Filters ad activity and passes it to the Firebase service reached through a replaceable
 * environment, which the default constructor fills from the running program. Display, fill and
 * phone reports are logged within the call, while a failure starts a routine that first probes the
 * network. The service is looked up for each report, and without one the report is dropped.
 */
#include "ads/analytics/AnalyticsTracker.h"

#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "framework/Core.h"
#include "framework/routines/WaitObjects.h"
#include "platform/android/JavaObject.h"
#include "platform/engine/Debug.h"
#include "platform/engine/HttpTransfer.h"
#include "platform/engine/Screen.h"

namespace Tarvosk::Quillora {

namespace {

std::string AdTypeName(AdType adType) {
    switch (adType) {
    case AdType::interstitial:
        return "interstitial";
    case AdType::rewarded:
        return "rewarded";
    case AdType::banner:
        return "banner";
    }
    return {};
}

}  // namespace

AnalyticsTracker::Environment AnalyticsTracker::ProgramEnvironment() {
    // The service is fetched by a function, not stored, so one that appears after this component
    // is built is still found.
    return {
        .firebaseService = [] { return ::Core::GetService<Halvoran::Firebase::IFirebaseService>(); },
        .isTablet = [] { return _IsTablet(); },
        .probeUrl = std::string(DefaultProbeUrl),
    };
}

AnalyticsTracker::AnalyticsTracker() : AnalyticsTracker(ProgramEnvironment()) {}

AnalyticsTracker::AnalyticsTracker(Environment environment) : environment_(std::move(environment)) {}

double AnalyticsTracker::DiagonalInches(int widthPixels, int heightPixels, double xdpi, double ydpi) {
    // Each axis is divided by its own density: 1200 by 1600 pixels at 200 per inch is 6 by 8
    // inches, a diagonal of 10, which counts as a tablet.
    const double height = heightPixels / ydpi;
    const double width = widthPixels / xdpi;
    return std::sqrt(height * height + width * width);
}

bool AnalyticsTracker::_IsTablet() {
    try {
        const Android::JavaClass player(PlayerClassName);
        const auto activity = player.GetStatic<Android::JavaObject>(CurrentActivityField);
        const auto windowManager = activity.Call<Android::JavaObject>("getWindowManager");
        const auto display = windowManager.Call<Android::JavaObject>("getDefaultDisplay");
        const auto metrics = Android::JavaObject::New(DisplayMetricsClassName);
        display.Call("getMetrics", metrics);
        const double xdpi = metrics.Get<double>("xdpi");
        const double ydpi = metrics.Get<double>("ydpi");
        // The negated form also rejects NaN. A zero density would make the diagonal infinite and
        // pass the tablet test.
        if (!(xdpi > 0.0) || !(ydpi > 0.0)) return false;
        return DiagonalInches(Engine::Screen::Width(), Engine::Screen::Height(), xdpi, ydpi) >= TabletDiagonalInches;
    } catch (const std::exception&) {
        // Without an answer from Android the device counts as a phone.
        return false;
    }
}

void AnalyticsTracker::TrackDisplay(AdType adType, const std::string& placement) {
    if (adType == AdType::banner) return;
    const auto firebase = environment_.firebaseService();
    if (!firebase) return;
    firebase->LogEvent("ad", {{"ad_type", AdTypeName(adType)}, {"ad_location", placement}});
    if (adType == AdType::rewarded) firebase->LogEvent("ad_video", {{"ad_location", placement}});
}

void AnalyticsTracker::TrackFill(AdType adType) {
    if (adType == AdType::banner) return;
    if (const auto firebase = environment_.firebaseService())
        firebase->LogEvent("ad_fill", {{"ad_type", AdTypeName(adType)}});
}

void AnalyticsTracker::TrackAdFail(AdType adType, const std::string& placement) {
    if (adType == AdType::banner) return;
    StartRoutine(TrackAdFailRoutine(AdTypeName(adType), placement));
}

void AnalyticsTracker::TrackNoTablet() {
    // _IsTablet also answers false when the screen could not be measured, so such a device is
    // reported as "no_tablet" too.
    if (environment_.isTablet()) return;
    if (const auto firebase = environment_.firebaseService()) firebase->LogEventOnce("no_tablet");
}

// Both strings are taken by value so that they live in the coroutine's frame; a reference to the
// caller's placement could dangle after the first wait.
Halvoran::Routine AnalyticsTracker::TrackAdFailRoutine(std::string adType, std::string placement) {
    // The failure is reported from the frame after it, once the frame that raised it is over.
    co_await Halvoran::NextFrame{};
    auto probe = Engine::PolledWebRequest::Get(environment_.probeUrl);
    probe->SetTimeout(ProbeTimeoutSeconds);
    probe->SendWebRequest();
    // Capturing probe by reference holds because it stays in the suspended frame until the wait
    // ends.
    co_await Halvoran::WaitUntil([&probe] { return probe->IsDone(); });
    const auto result = probe->GetResult();
    // The result is read first, since the request is released here.
    probe.reset();
    if (result == Engine::PolledWebRequest::Result::ConnectionError ||
        result == Engine::PolledWebRequest::Result::ProtocolError) {
        Engine::Debug::LogWarning("No internet connection");
        co_return;
    }
    // Looked up only after the waits, so a service that has gone by then drops the event.
    if (const auto firebase = environment_.firebaseService())
        firebase->LogEvent("ad_fail", {{"ad_type", adType}, {"ad_location", placement}});
}

}  // namespace Tarvosk::Quillora
