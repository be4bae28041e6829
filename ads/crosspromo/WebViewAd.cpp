/*
 * Shows an ad's local host page through a static method of the plug-in's Java class and turns the
 * outcome into the ad's events. Show passes on the identifier, the page and a JSON map naming the
 * creative, and sets a listener that moves plug-in events to the main thread and into the
 * controller's route. The plug-in's outcome arrives at OnAdExecuted and a click at Click; both
 * report to the cross-promotion service. The ad must be owned by a shared_ptr, since deferred
 * callbacks reach it through a weak pointer.
 */
#include "ads/crosspromo/WebViewAd.h"

#include <exception>
#include <map>
#include <utility>

#include "ads/crosspromo/AndroidCallbackHandler.h"
#include "ads/crosspromo/CrossPromoService.h"
#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/JavaObject.h"
#include "platform/engine/MainThreadQueue.h"

namespace Halvoran::CrossPromo {

WebViewAd::WebViewAd(PluginKind kind, std::string identifier, std::string localHostAssetUrl,
                     std::string localContentAssetUrl, DisplayedAdInfo info, CrossPromoServiceAccess service)
    : kind_(kind),
      identifier_(std::move(identifier)),
      localHostAssetUrl_(std::move(localHostAssetUrl)),
      localContentAssetUrl_(std::move(localContentAssetUrl)),
      currentlyDisplayedAdInfo_(std::move(info)),
      service_(std::move(service)) {}

std::string WebViewAd::DisplayContent() const {
    const std::map<std::string, std::string> content{{AssetPathKey, localContentAssetUrl_}};
    return Serialization::Json::Json::SerializeToString(content);
}

bool WebViewAd::CanBeUsed() {
    if (!isDestroyed_) return true;
    Exceptions::Throw(InvalidOperationException(DisposedMessage));
    // Lets Show stop quietly if Throw reports the error and returns.
    return false;
}

void WebViewAd::Show() {
    if (!CanBeUsed()) return;
    const std::string content = DisplayContent();
    Log::Info("[CP] Show " + std::string(kind_.logName) + " with id " + identifier_ + ".\nHost asset " +
              localHostAssetUrl_ + "\nContents:" + content);

    // The plug-in calls back on its own thread; the controllers are reached on the main thread.
    const EventRoute route = kind_.route;
    // The listener captures only the route, a plain function pointer, so it may outlive this ad;
    // the controller finds the ad again by adId.
    auto listener = std::make_shared<AndroidCallbackHandler>(
        [route](const std::string& adId, const std::string& eventId, const std::string& data) {
            // The strings are captured by value because the references may end with the plug-in's
            // call, before the main thread runs this.
            Utility::ThreadUtility::ExecuteOnMainThread([route, adId, eventId, data] { route(adId, eventId, data); });
        });
    try {
        const Android::JavaClass plugin(kind_.className);
        const Android::JavaObject handler(std::static_pointer_cast<Android::JavaInstance>(listener));
        if (kind_.listenerFirst) plugin.CallStatic("SetAdEventListener", handler);
        plugin.CallStatic(kind_.showMethod, identifier_, localHostAssetUrl_, content);
        if (!kind_.listenerFirst) plugin.CallStatic("SetAdEventListener", handler);
    } catch (...) {
        // A plug-in that cannot show (missing, or failing inside) would otherwise leave the
        // mechanism waiting for an outcome that never comes: it is a failed show, reported
        // after this call like any other outcome.
        Log::Error("[CP] Could not show " + std::string(kind_.logName) + " with id " + identifier_ + ".\n" +
                   Utility::ExceptionText(std::current_exception()));
        // Held weakly, so an ad released before the queue runs is not kept alive and its failure
        // goes unreported.
        std::weak_ptr<WebViewAd> weak = weak_from_this();
        ::Engine::MainThreadQueue::Post([weak] {
            if (auto ad = weak.lock()) ad->showFailed_.Invoke();
        });
    }
}

void WebViewAd::Impress() {
    if (impressionTracked_) return;
    // Set before the service is called, so a nested call cannot execute the impression twice.
    impressionTracked_ = true;
    if (auto service = Service()) service->ExecuteImpression(kind_.adUnit, currentlyDisplayedAdInfo_);
}

void WebViewAd::OnAdExecuted(bool success) {
    if (success) {
        // Comes before Shown, so handlers already find ImpressionTracked() true; a second
        // successful "shown" raises Shown again but adds no impression.
        Impress();
        shown_.Invoke();
    } else {
        showFailed_.Invoke();
    }
}

void WebViewAd::Click() {
    try {
        auto service = Service();
        // Caught below, so a click without a service ends as a log line and Clicked is not raised.
        if (!service) throw InvalidOperationException("The cross-promotion service is not running.");
        std::weak_ptr<WebViewAd> weak = weak_from_this();
        // The bool result is ignored: Clicked is raised for true and false alike.
        service->ExecuteClickAsync(kind_.adUnit, currentlyDisplayedAdInfo_).Then([weak](const bool&) {
            if (auto ad = weak.lock()) ad->clicked_.Invoke();
        });
    } catch (...) {
        Log::ErrorFormat("[CP] Exception during click.\n{0}", Utility::ExceptionText(std::current_exception()));
    }
}

}  // namespace Halvoran::CrossPromo
