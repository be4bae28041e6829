/*
 * Keeps one process-wide culture and region, taken from the platform's Java locale where that
 * exists and from the process's own locale otherwise. The start-up hook runs Initialize, which
 * lets the first caller through to ReadDeviceLocale; that ends in Store, and the two getters
 * return copies. A mutex guards the shared state, and it is not held during the platform calls.
 */
#include "framework/metadata/SystemLocaleProvider.h"

#include <mutex>
#include <optional>
#include <string>

#include "framework/logging/Log.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRuntime.h"
#include "platform/android/plugins/LocalePlugin.h"
#include "platform/engine/PlayerLoop.h"

namespace Halvoran::Metadata {

namespace {

using Android::Plugins::LocalePlugin;

// The mutex guards the other three fields. Store sets culture and region together, so either both
// are present or neither is.
struct LocaleState {
    std::mutex mutex;
    std::optional<Metadata::CultureInfo> culture;
    std::optional<Metadata::RegionInfo> region;
    bool initialized = false;
};

// A local static is built on first use, so the state exists however early a caller asks, and C++
// makes its construction thread-safe.
LocaleState& State() {
    static LocaleState state;
    return state;
}

void Store(Metadata::CultureInfo culture, Metadata::RegionInfo region) {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.culture = std::move(culture);
    state.region = std::move(region);
}

}  // namespace

Metadata::CultureInfo SystemLocaleProvider::CultureInfo() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.culture ? *state.culture : Metadata::CultureInfo::InvariantCulture();
}

Metadata::RegionInfo SystemLocaleProvider::RegionInfo() {
    auto& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (state.region) return *state.region;
    }
    // The fallback is computed outside the lock, as it needs nothing from the shared state, and it
    // is not stored.
    return Metadata::RegionInfo::CurrentRegion();
}

void SystemLocaleProvider::Initialize() {
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        if (state.initialized) return;
        // The flag is set before the read, so a second caller returns at once and may still see
        // the fallback values while the first is reading. The lock has to end before
        // ReadDeviceLocale, because Store takes the same mutex, which is not recursive.
        state.initialized = true;
    }
    ReadDeviceLocale();
}

void SystemLocaleProvider::ReadDeviceLocale() {
    // Without the platform's locale class (a desktop run) the device is the process itself.
    if (!Android::JavaRuntime::FindClass(LocalePlugin::LocaleClassName)) {
        Store(Metadata::CultureInfo::CurrentCulture(), Metadata::RegionInfo::CurrentRegion());
        return;
    }
    try {
        Android::JavaClass localeClass(LocalePlugin::LocaleClassName);
        auto locale = localeClass.CallStatic<Android::JavaObject>(LocalePlugin::GetDefaultMethod);
        if (!locale) {
            Store(Metadata::CultureInfo::CurrentCulture(), Metadata::RegionInfo::CurrentRegion());
            localeClass.Dispose();
            return;
        }
        const auto country = locale.Call<std::string>(LocalePlugin::GetCountryMethod);
        // An empty or unknown country code leaves the process's region in place.
        auto region = Metadata::RegionInfo::Find(country).value_or(Metadata::RegionInfo::CurrentRegion());
        const auto language = locale.Call<std::string>(LocalePlugin::GetLanguageMethod);
        // "de" and "AT" give "de-AT". With an empty country the name is "de-", which Find rejects,
        // so the next line tries "de" alone; an unknown language ends at the process's culture.
        auto culture = Metadata::CultureInfo::Find(language + "-" + country);
        if (!culture) culture = Metadata::CultureInfo::Find(language);
        Store(culture.value_or(Metadata::CultureInfo::CurrentCulture()), std::move(region));
        locale.Dispose();
        localeClass.Dispose();
    } catch (const Android::JavaException& exception) {
        // A broken bridge must not stop the start: the process's own locale stands in.
        Log::Error(std::string("SystemLocaleProvider could not read the device locale: ") + exception.what());
        Store(Metadata::CultureInfo::CurrentCulture(), Metadata::RegionInfo::CurrentRegion());
    }
}

void SystemLocaleProvider::RegisterStartupHook() {
    ::Engine::PlayerLoop::AddStartupHook(::Engine::StartupPhase::BeforeSceneLoad, [] { Initialize(); });
}

}  // namespace Halvoran::Metadata
