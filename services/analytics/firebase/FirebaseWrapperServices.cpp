/*
 * Three services share one configuration node object. The provider reads it at start, and the two
 * wrappers take its shared pointer in their own OnInitialize, so the provider has to be
 * initialized before them. One wrapper hands the node's crash-collection flag to the crash
 * service, at start and again on external updates. The other reads remote values as text, and its
 * typed getters turn missing or malformed text into the caller's default.
 */
#include <algorithm>
#include <cctype>
#include <charconv>

#include "services/analytics/firebase/FirebaseCrashlyticsWrapperService.h"
#include "services/analytics/firebase/FirebaseRemoteConfigWrapperService.h"
#include "services/analytics/firebase/FirebaseWrapperConfigProviderService.h"

namespace Game {

void FirebaseWrapperConfigProviderService::OnInitialize() {
    config_ = environment_.config ? environment_.config->GetConfigNode<FirebaseWrapperConfig>(FirebaseWrapperConfig::ConfigKey)
                                  : nullptr;
    // A missing configuration or node ends in a default object, so config() is non-null from here
    // until OnDeinitialize.
    if (!config_) config_ = std::make_shared<FirebaseWrapperConfig>();
}

void FirebaseCrashlyticsWrapperService::OnInitialize() {
    config_ = environment_.configProvider ? environment_.configProvider->config() : nullptr;
    if (!config_) return;
    // The present flag is applied at once; the subscription covers the updates that come later.
    ApplyForcedSwitch();
    updatedSubscription_ = config_->UpdatedExternallyEvent().Subscribe([this] { ApplyForcedSwitch(); });
}

void FirebaseCrashlyticsWrapperService::OnDeinitialize() {
    // The handler captures this and reads config_, so the subscription goes before the node is
    // released.
    updatedSubscription_.Reset();
    config_.reset();
}

void FirebaseCrashlyticsWrapperService::ApplyForcedSwitch() {
    if (config_ && environment_.crashlyticsService)
        environment_.crashlyticsService->ForceCollectionDisabled(config_->forceDisableCrashlytics);
}

FirebaseRemoteConfigWrapperService::FirebaseRemoteConfigWrapperService(Environment environment)
    : environment_(std::move(environment)) {}

void FirebaseRemoteConfigWrapperService::OnInitialize() {
    config_ = environment_.configProvider ? environment_.configProvider->config() : nullptr;
    if (!config_) config_ = std::make_shared<FirebaseWrapperConfig>();
}

void FirebaseRemoteConfigWrapperService::OnDeinitialize() { config_.reset(); }

// Before initialization and after deinitialization there is no node, and the answer is false,
// although a default node would say true.
bool FirebaseRemoteConfigWrapperService::IsForcedWaitingForConfig() const { return config_ && config_->waitForRemote; }

std::string FirebaseRemoteConfigWrapperService::GetString(const std::string& key) const {
    // The source is looked up on every read, so one that becomes available after start is picked
    // up without initializing again.
    auto remote = environment_.remoteConfig ? environment_.remoteConfig() : nullptr;
    if (!remote) return "";
    const auto* value = remote->RemoteConfig().Find(key);
    return value ? *value : std::string();
}

std::string FirebaseRemoteConfigWrapperService::GetString(const std::string& key, const std::string& defaultValue) const {
    auto value = GetString(key);
    return value.empty() ? defaultValue : value;
}

std::int32_t FirebaseRemoteConfigWrapperService::GetInt(const std::string& key, std::int32_t defaultValue) const {
    const auto text = GetString(key);
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a minus sign but no plus sign, so a leading plus is skipped: "+42"
    // gives 42.
    if (first != last && *first == '+') ++first;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The end check refuses trailing characters: "42 " and "4.5" stop at the third and second
    // character and give the default. "3000000000" does not fit into 32 bits and sets the error,
    // as does a lone "+", which leaves no digits.
    if (text.empty() || error != std::errc() || end != last) return defaultValue;
    return value;
}

bool FirebaseRemoteConfigWrapperService::GetBool(const std::string& key, bool defaultValue) const {
    auto text = GetString(key);
    // std::tolower is undefined for negative values other than EOF, so the characters pass through
    // unsigned char first.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (text == "true") return true;
    if (text == "false") return false;
    return defaultValue;
}

std::string FirebaseRemoteConfigWrapperService::AbTestName() const { return config_ ? config_->abTestName : ""; }

TestStatus FirebaseRemoteConfigWrapperService::AbTestStatus() const {
    return config_ ? config_->testStatus : TestStatus::NotApplied;
}

std::string FirebaseRemoteConfigWrapperService::DiffOverrideValue() const {
    // The editor branch does not fall through to the remote value, even when the node's override
    // is empty.
    if (environment_.isEditor) return config_ ? config_->diffOverrideValue : "";
    return GetString(ConfigDiffKey);
}

}  // namespace Game
