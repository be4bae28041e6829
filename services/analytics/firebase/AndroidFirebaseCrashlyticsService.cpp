/*
 * Forwards crash-report data to a Java plug-in and decides whether it may collect. The player's
 * consent and callers' requests pass through SendCollectionEnabled, which holds back a switch-on
 * while forcedOff_ is set. ForceCollectionDisabled sends directly and, when the force ends, uses
 * the decision kept in consented_.
 */
#include "services/analytics/firebase/AndroidFirebaseCrashlyticsService.h"

#include <utility>

#include "framework/logging/Log.h"

namespace Halvoran::Firebase::Android {

template <typename... A>
void AndroidFirebaseCrashlyticsService::CallStatic(std::string_view method, A&&... arguments) {
    if (!pluginClass_) {
        Log::WarningFormat("AndroidFirebaseCrashlyticsService::{0} dropped: the service is not initialized.", method);
        return;
    }
    pluginClass_->CallStatic(method, std::forward<A>(arguments)...);
}

void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& name, const std::string& value) {
    CallStatic("setCustomKey", name, value);
}
void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& name, std::int32_t value) {
    CallStatic("setCustomKey", name, value);
}
// The bridge carries floating-point values as double.
void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& name, float value) {
    CallStatic("setCustomKey", name, static_cast<double>(value));
}
void AndroidFirebaseCrashlyticsService::SetCustomKey(const std::string& name, bool value) {
    CallStatic("setCustomKey", name, value);
}
void AndroidFirebaseCrashlyticsService::LogMessage(const std::string& message) { CallStatic("logMessage", message); }
void AndroidFirebaseCrashlyticsService::SetUserId(const std::string& userId) { CallStatic("setUserId", userId); }
void AndroidFirebaseCrashlyticsService::LogException(const std::string& exception) {
    CallStatic("logException", exception);
}

void AndroidFirebaseCrashlyticsService::OnInitialize() {
    try {
        pluginClass_.emplace(PluginClassName);
    } catch (const ::Android::JavaException& exception) {
        // Without the plug-in there is nothing to report to; the game goes on without crash reports.
        Log::ErrorFormat("AndroidFirebaseCrashlyticsService: {0}", exception.Message());
        // pluginClass_ stays empty and the follower is not started, so later calls end in
        // CallStatic's warning.
        return;
    }
    auto consentService = environment_.consentService ? environment_.consentService() : nullptr;
    if (!consentService) {
        Log::Warning("AndroidFirebaseCrashlyticsService: no consent service; crash collection stays as the plug-in starts.");
        return;
    }
    consentFollower_.Start(consentService, [this](bool granted) {
        // Kept before the send, and even when the send is held back: a grant during a force is
        // what ForceCollectionDisabled(false) later restores.
        consented_ = granted;
        SendCollectionEnabled(granted);
    });
}

void AndroidFirebaseCrashlyticsService::OnDeinitialize() {
    consentFollower_.Stop();
    pluginClass_.reset();
}

void AndroidFirebaseCrashlyticsService::SetCrashlyticsCollectionEnabled(bool enabled) { SendCollectionEnabled(enabled); }

void AndroidFirebaseCrashlyticsService::SendCollectionEnabled(bool enabled) {
    // Only a switch-on is held back; a switch-off passes with or without the force.
    if (enabled && forcedOff_) {
        Log::Info("AndroidFirebaseCrashlyticsService: crash collection is forced off by configuration.");
        return;
    }
    CallStatic("setCrashlyticsCollectionEnabled", enabled);
}

void AndroidFirebaseCrashlyticsService::ForceCollectionDisabled(bool forced) {
    // The old value tells a lifted force from a repeated false, which must not switch on a
    // collection that a caller has switched off.
    const bool was = forcedOff_;
    forcedOff_ = forced;
    // Before OnInitialize the call below is dropped, but forcedOff_ stays set and holds back a
    // later grant. Callers' requests are not recorded, so lifting the force restores the consent
    // alone.
    if (forced) {
        CallStatic("setCrashlyticsCollectionEnabled", false);
    } else if (was && consented_.value_or(false)) {
        // The force lifted: back to what the player decided (off stays off).
        CallStatic("setCrashlyticsCollectionEnabled", true);
    }
}

}  // namespace Halvoran::Firebase::Android
