#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"

namespace Attribution {

// The attribution service's reports on the install (the conversion data) and on app opens from
// an attribution link. Called on the main thread.
class IConversionDataListener {
public:
    virtual ~IConversionDataListener() = default;
    // The conversion data as a JSON object text.
    virtual void OnConversionDataSuccess(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

// The answers to the user-invite calls (links that lead to another app's store page).
class IUserInviteListener {
public:
    virtual ~IUserInviteListener() = default;
    virtual void OnInviteLinkGenerated(const std::string& link) = 0;
    virtual void OnInviteLinkGeneratedFailure(const std::string& error) = 0;
    virtual void OnOpenStoreLinkGenerated(const std::string& link) = 0;
};

// One call of the library as the device would have made it, in the order of the calls.
// operation names the call ("initialize", "setCustomerUserId", "start", "setAdditionalData",
// "logEvent", "attributeAndOpenStore", "updateUninstallToken", "adRevenue.start",
// "adRevenue.log", "purchaseConnector.initialize", "purchaseConnector.setSandbox",
// "purchaseConnector.setAutoLogPurchaseRevenue", "purchaseConnector.build",
// "purchaseConnector.startObservingTransactions"); name is its first text argument where it has
// one (the key, the user id, the event, the network); arguments are the rest, by name, as text.
struct Record {
    std::string operation;
    std::string name;
    Halvoran::OrderedMap<std::string, std::string> arguments;
};

// How the service answers the conversion request that each start makes.
struct ConversionAnswer {
    enum class Kind {
        Organic,     // "af_status" "Organic"
        NonOrganic,  // "af_status" "Non-organic" with the media source and campaign given (each left out when empty)
        Failure,     // the failure callback with `error`
        Silent,      // no answer at all (a lost request)
        Text,        // the success callback with `text` as it stands (malformed data, odd shapes)
    };

    Kind kind = Kind::Organic;
    std::string mediaSource;
    std::string campaign;
    std::string error;
    std::string text;
    // Seconds of real time between the start and the answer.
    double delaySeconds = 0.0;

    static ConversionAnswer Organic(double delaySeconds = 0.0);
    static ConversionAnswer NonOrganic(std::string mediaSource, std::string campaign = {}, double delaySeconds = 0.0);
    static ConversionAnswer Failure(std::string error, double delaySeconds = 0.0);
    static ConversionAnswer Silent();
    static ConversionAnswer Text(std::string text, double delaySeconds = 0.0);

    // The JSON text a success delivers; empty for Failure and Silent.
    std::string SuccessText() const;
};

// The attribution client library on the device. One library per process, as on a phone; tests
// and the driver script the service's answers and read what it was asked through Records. Every
// answer arrives later on the main thread (through the engine's main-thread queue, after the
// scripted real-time delay), never inside the call.
class AppsFlyer {
public:
    // Takes the keys and the receiver of the conversion reports. A second call replaces them.
    static void Initialize(const std::string& devKey, const std::string& appId,
                           std::weak_ptr<IConversionDataListener> listener);
    static bool IsInitialized();
    static void SetCustomerUserId(const std::string& userId);
    static const std::string& CustomerUserId();
    // Starts tracking and asks for the conversion data, answered as scripted. Refused (recorded,
    // unanswered) before Initialize.
    static void Start();
    static bool IsStarted();
    // The key-value data sent along with every later report.
    static void SetAdditionalData(const std::map<std::string, std::string>& data);
    static const std::map<std::string, std::string>& AdditionalData();
    // An in-app event with its values.
    static void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& values = {});
    // Opens another app's store page through an attribution link; the link's report goes to the
    // listener.
    static void AttributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                      const std::map<std::string, std::string>& parameters,
                                      std::weak_ptr<IUserInviteListener> listener);
    static void UpdateUninstallToken(const std::string& token);
    // Turns a conversion report's JSON object into its keys with each value's text form (texts
    // as they are, numbers and booleans as written, nested objects and lists as JSON text); null
    // values are left out. Anything but a JSON object is an std::invalid_argument.
    static std::map<std::string, std::string> ParseCallbackData(const std::string& json);
    // The device's id at the service.
    static std::string DeviceId();

    // --- For tests and the driver ----------------------------------------------------------------

    // The answer of every later start (Organic, at once, until told otherwise).
    static void SetConversionAnswer(ConversionAnswer answer);
    static const ConversionAnswer& GetConversionAnswer();
    // A further report pushed by the service (a late answer), delivered like a start's answer.
    static void PushConversion(ConversionAnswer answer);
    // Answers to deliver still waiting for their time.
    static std::size_t PendingAnswerCount();
    static void SetDeviceId(std::string deviceId);
    static const std::vector<Record>& Records();
    static std::vector<Record> RecordsOf(std::string_view operation);
    // One line per record: the operation, the name, then each argument as name=value.
    static std::string RecordText(const Record& record);
    // Forgets everything: not started, nothing recorded, nothing pending, the default answer.
    static void Reset();
};

// The data of one paid ad impression for the ad-revenue module.
struct AdRevenueData {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    std::string currency;
    double revenue = 0.0;
    std::map<std::string, std::string> additionalParameters;
};

// The library's ad-revenue module.
class AdRevenue {
public:
    static void Start();
    static bool IsStarted();
    // Recorded also before Start; the module then drops the report (marked "dropped").
    static void LogRevenue(const AdRevenueData& data);
};

// The library's purchase connector: it watches the store's transactions and logs their revenue
// on its own.
class PurchaseConnector {
public:
    enum class Store { Google };
    // Which purchases it logs by itself; combined with |.
    enum AutoLog : int { None = 0, AutoRenewableSubscriptions = 1, InAppPurchases = 2 };

    static void Initialize(Store store);
    static void SetSandbox(bool sandbox);
    static void SetAutoLogPurchaseRevenue(int autoLog);
    static void Build();
    static void StartObservingTransactions();
    static bool IsObservingTransactions();
    static bool IsSandbox();
};

}  // namespace Attribution
