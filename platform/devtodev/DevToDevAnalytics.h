#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "base/OrderedMap.h"

namespace DevToDev {

// How much the client library writes to the engine log about itself.
enum class LogLevel : std::int32_t { No = 0, Error = 1, Warning = 2, Info = 3, Debug = 4, Verbose = 5 };

// What the library is started with besides its application key.
struct AnalyticsConfiguration {
    std::string applicationVersion;
    bool trackingAvailability = true;
    LogLevel logLevel = LogLevel::No;
    std::int32_t currentLevel = 0;
    std::string userId;
};

// A typed value as the library takes it: an integer, a floating value or a text.
using Value = std::variant<std::int64_t, double, std::string>;
using Parameters = Halvoran::OrderedMap<std::string, Value>;

// The parameters of a custom event, each added with its type; a name added twice keeps its
// first value, as the library does.
class CustomEventParams {
public:
    void AddInt(const std::string& key, std::int64_t value) { values_.TryAdd(key, Value(value)); }
    void AddDouble(const std::string& key, double value) { values_.TryAdd(key, Value(value)); }
    void AddString(const std::string& key, const std::string& value) { values_.TryAdd(key, Value(value)); }
    const Parameters& Values() const { return values_; }

private:
    Parameters values_;
};

// One call of the library as the device would have made it, in the order of the calls.
// operation is the library's call ("customEvent", "userCard.setInt", "tutorial",
// "startProgressionEvent", "endProgressionEvent", "realCurrencyPayment",
// "virtualCurrencyPayment", "socialNetworkConnect", and the settings "initialize",
// "setLogLevel", "setUserId", "setTrackingAvailability"); name is its first text argument (the
// event, the card key, the location, the payment id; empty where the call has none); arguments
// are the rest, by name. A report made while tracking is off is kept but marked dropped: the
// library throws it away.
struct Record {
    std::string operation;
    std::string name;
    Parameters arguments;
    bool dropped = false;
};

// The devtodev client library on the device. One library per process, as on a phone; tests and
// the driver read what it was asked through Records and reset it with Reset. Main thread only.
class Analytics {
public:
    // Starts the library once; a later start changes nothing.
    static void Initialize(const std::string& appKey, const AnalyticsConfiguration& configuration);
    static bool IsInitialized();
    static const std::string& AppKey();
    static const AnalyticsConfiguration& Configuration();

    static void SetLogLevel(LogLevel level);
    static LogLevel GetLogLevel();
    static void SetUserId(const std::string& userId);
    static const std::string& GetUserId();
    static void SetTrackingAvailability(bool enabled);
    static bool IsTrackingAvailable();

    static void CustomEvent(const std::string& eventName);
    static void CustomEvent(const std::string& eventName, const CustomEventParams& parameters);
    static void Tutorial(std::int32_t step);
    // The location's progression event with its difficulty, then its end with whether it
    // succeeded.
    static void StartProgressionEvent(const std::string& locationId, std::int32_t difficulty);
    static void EndProgressionEvent(const std::string& locationId, bool successfulCompletion);
    static void RealCurrencyPayment(const std::string& paymentId, double inAppPrice, const std::string& inAppName,
                                    const std::string& inAppCurrencyISOCode);
    // The price by currency key.
    static void VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                       std::int32_t purchaseAmount, const std::map<std::string, std::int32_t>& resources);
    static void SocialNetworkConnect(const std::string& socialNetwork);

    // The user card: values by key, the name and the cheater flag.
    class UserCard {
    public:
        static void Set(const std::string& key, const std::string& value);
        static void Set(const std::string& key, std::int64_t value);
        static void Set(const std::string& key, double value);
        static void SetName(const std::string& name);
        static void SetCheater(bool isCheater);
        // The card as the library holds it (reports made while tracking was off are not on it).
        static const Parameters& Values();
    };

    // --- For tests and the driver ----------------------------------------------------------------

    static const std::vector<Record>& Records();
    // The reports thrown away because tracking was off.
    static std::size_t DroppedCount();
    // One line per record: the operation, the name, then each argument as name=value(type), and
    // " [dropped]" for a dropped one.
    static std::string RecordText(const Record& record);
    // Forgets everything: not started, no user, tracking on, no records.
    static void Reset();
};

}  // namespace DevToDev
