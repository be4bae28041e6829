/*
 * Maps first-day ad revenue and purchases to one small number and sends it to event subscribers
 * and to Firebase. The three reporting methods check the enabled flag, the day and the stored
 * purchase marks, then hand a value to Publish. The marks live in the preference store, so they
 * outlast the process, and they let the first purchase kind win over the other kind and over ad
 * revenue.
 */
#include "ads/attribution/ConversionReporter.h"

#include <cmath>
#include <utility>

#include "base/time/TimeSpan.h"
#include "framework/Core.h"
#include "framework/datetime/ServerDateTimeService.h"
#include "platform/engine/PlayerPrefs.h"

namespace Tarvosk::Quillora {

namespace {

// The function-local static is built at first use, so it does not depend on the initialization
// order of other files.
std::shared_ptr<ConversionReporter>& StoredInstance() {
    static std::shared_ptr<ConversionReporter> instance;
    return instance;
}

// Rounds half to even, as the value scale is defined.
int RoundHalfEven(float value) { return static_cast<int>(std::nearbyint(value)); }

}  // namespace

ConversionReporter::Environment ConversionReporter::ProgramEnvironment() {
    return {
        .firebaseService = [] { return ::Core::GetService<Halvoran::Firebase::IFirebaseService>(); },
        .hasPreference = [](std::string_view key) { return Engine::PlayerPrefs::HasKey(key); },
        .getPreferenceInt = [](std::string_view key, int fallback) { return Engine::PlayerPrefs::GetInt(key, fallback); },
        .setPreferenceInt = [](std::string_view key, int value) { Engine::PlayerPrefs::SetInt(key, value); },
        .getPreferenceFloat = [](std::string_view key, float fallback) {
            return Engine::PlayerPrefs::GetFloat(key, fallback);
        },
        .utcNow = [] {
            const auto serverTime = ::Core::GetService<Halvoran::ServerDateTimeService>();
            // With an unknown server time the day comparison fails for a real first start date, so
            // nothing is published.
            if (!serverTime) return Halvoran::DateTime::MinValue;
            return Halvoran::DateTime::SpecifyKind(serverTime->Current(), Halvoran::DateTimeKind::Utc);
        },
    };
}

std::shared_ptr<ConversionReporter> ConversionReporter::Create() { return Create(ProgramEnvironment()); }

std::shared_ptr<ConversionReporter> ConversionReporter::Create(Environment environment) {
    // The constructor is protected, which make_shared cannot reach, hence the plain new. A further
    // Create replaces the stored instance, while earlier holders keep theirs.
    std::shared_ptr<ConversionReporter> reporter(new ConversionReporter(std::move(environment)));
    Store(reporter);
    return reporter;
}

std::shared_ptr<ConversionReporter> ConversionReporter::Instance() { return StoredInstance(); }

void ConversionReporter::ResetInstance() { StoredInstance().reset(); }

void ConversionReporter::Store(std::shared_ptr<ConversionReporter> reporter) { StoredInstance() = std::move(reporter); }

Halvoran::Event<int>& ConversionReporter::ConversionValueUpdate() {
    static Halvoran::Event<int> event;
    return event;
}

ConversionReporter::ConversionReporter(Environment environment) : environment_(std::move(environment)) {}

// Examples: 0.05 gives 5, 0.5 gives 19 + 11 = 30, 1.5 gives 5 + 51 = 56. Just above 0.9 the last
// formula's offset is negative: 0.92 gives -0.8, rounded to -1, so 50, which joins the end of the
// step before.
int ConversionReporter::StandardConversionValue(float revenue) {
    if (revenue < 0.0f) return 0;
    if (revenue <= 0.1f) return RoundHalfEven(revenue * 100.0f);
    if (revenue <= 0.9f) return RoundHalfEven((revenue - 0.12f) * 50.0f) + 11;
    if (revenue < 1.95f) return RoundHalfEven((revenue - 1.0f) * 10.0f) + 51;
    return 61;
}

// Compares calendar dates, not elapsed hours: after a first start at 23:50 UTC, day zero is over
// ten minutes later.
bool ConversionReporter::IsDayZero() const {
    if (!firstStartDate) return false;
    const Halvoran::DateTime now = environment_.utcNow();
    return firstStartDate->Date() == now.Date();
}

void ConversionReporter::Publish(int value) {
    ConversionValueUpdate().Invoke(value);
    if (auto firebase = environment_.firebaseService()) {
        firebase->SetUserPropertyString(std::string(ConversionValueProperty), std::to_string(value));
    }
}

void ConversionReporter::UpdateConversionValue(double revenue) {
    if (!enabled || !IsDayZero()) return;
    // Ad revenue yields at most 61, so without this check a later impression would overwrite the
    // 62 or 63 of a purchase.
    if (environment_.hasPreference(HavePurchaseKey) || environment_.hasPreference(HaveSubscriptionKey)) return;
    Publish(StandardConversionValue(static_cast<float>(revenue)));
}

void ConversionReporter::IapPurchased(const std::string&) {
    if (!enabled || !IsDayZero() || environment_.hasPreference(HaveSubscriptionKey)) return;
    // The mark is stored before publishing, so an event subscriber that calls back into the
    // reporter already finds it. A repeated purchase publishes 62 again, while a subscription is
    // now ignored.
    environment_.setPreferenceInt(HavePurchaseKey, 1);
    Publish(PurchaseValue);
}

void ConversionReporter::SubscriptionPurchased(const std::string&) {
    if (!enabled || !IsDayZero() || environment_.hasPreference(HavePurchaseKey)) return;
    environment_.setPreferenceInt(HaveSubscriptionKey, 1);
    Publish(SubscriptionValue);
}

}  // namespace Tarvosk::Quillora
