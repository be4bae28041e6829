#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "base/time/DateTime.h"
#include "framework/firebase/IFirebaseService.h"

namespace Tarvosk::Quillora {

// Turns the first day's ad revenue and purchases into the conversion value (a small integer) and
// publishes it as the Firebase user property "skad_conversion_value". The impression tracker
// hands it the lifetime ad revenue after each impression; the attribution provider reports
// store purchases. Main thread only.
class ConversionReporter {
public:
    static constexpr std::string_view HavePurchaseKey = "QL_HAVE_PURCHASE";
    static constexpr std::string_view HaveSubscriptionKey = "QL_HAVE_SUBSCRIPTION";
    static constexpr std::string_view ConversionValueProperty = "skad_conversion_value";
    static constexpr int PurchaseValue = 62;
    static constexpr int SubscriptionValue = 63;

    struct Environment {
        // None: the user property is skipped.
        std::function<std::shared_ptr<Halvoran::Firebase::IFirebaseService>()> firebaseService;
        std::function<bool(std::string_view key)> hasPreference;
        std::function<int(std::string_view key, int defaultValue)> getPreferenceInt;
        std::function<void(std::string_view key, int value)> setPreferenceInt;
        std::function<float(std::string_view key, float defaultValue)> getPreferenceFloat;
        // The server's UTC now; DateTime::MinValue while it is unknown.
        std::function<Halvoran::DateTime()> utcNow;
    };

    // The environment of the running program (Core and the engine's preference store).
    static Environment ProgramEnvironment();

    // The standard reporter, stored as Instance.
    static std::shared_ptr<ConversionReporter> Create();
    static std::shared_ptr<ConversionReporter> Create(Environment environment);
    // The reporter made last; none before the first.
    static std::shared_ptr<ConversionReporter> Instance();
    // Forgets the instance (a new process for tests).
    static void ResetInstance();
    // A new conversion value.
    static Halvoran::Event<int>& ConversionValueUpdate();

    // The standard value scale of the revenue in US dollars: cents up to 10 cents (0 to 10), then
    // 11 to 50 up to 90 cents, then a step per 10 cents up to 61 from 1.95 dollars on. Computed in
    // float, rounded half to even.
    static int StandardConversionValue(float revenue);

    virtual ~ConversionReporter() = default;

    // The lifetime ad revenue after an impression.
    virtual void UpdateConversionValue(double revenue);
    virtual void IapPurchased(const std::string& product);
    virtual void SubscriptionPurchased(const std::string& product);

    // Nothing in this application switches the reporter on or gives it the first start: both
    // stay as made, and the three operations above return at once.
    bool enabled = false;
    std::optional<Halvoran::DateTime> firstStartDate;

protected:
    explicit ConversionReporter(Environment environment);
    static void Store(std::shared_ptr<ConversionReporter> reporter);

    // firstStartDate is set and falls on today's UTC date.
    bool IsDayZero() const;
    void Publish(int value);

    Environment environment_;
};

}  // namespace Tarvosk::Quillora
