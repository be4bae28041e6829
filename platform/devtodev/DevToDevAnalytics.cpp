/*
 * Keeps analytics calls as records in memory, in the order they were made. Settings go through
 * RecordSetting and are recorded whatever the tracking switch says; events, payments and user card
 * changes go through RecordReport, which marks them as dropped while tracking is off. Everything
 * lives in one process-wide LibraryState without locking, so calls must not overlap across
 * threads. Initialize is not required before reporting: tracking is on by default, and earlier
 * records stay in the list.
 */
#include "platform/devtodev/DevToDevAnalytics.h"

#include <utility>

#include "base/text/Format.h"

namespace DevToDev {

namespace {

struct LibraryState {
    bool initialized = false;
    std::string appKey;
    AnalyticsConfiguration configuration;
    LogLevel logLevel = LogLevel::No;
    std::string userId;
    bool tracking = true;
    Parameters userCard;
    // Holds dropped reports as well, so its size is not the number of reports that got through.
    std::vector<Record> records;
    std::size_t dropped = 0;
};

LibraryState& State() {
    static LibraryState state;
    return state;
}

// The last field is the dropped flag, which is false for a setting even when that setting turns
// tracking off.
void RecordSetting(std::string operation, std::string name, Parameters arguments = {}) {
    State().records.push_back({std::move(operation), std::move(name), std::move(arguments), false});
}

// A report reaches the library's servers only while tracking is on; returns whether it does.
bool RecordReport(std::string operation, std::string name, Parameters arguments = {}) {
    auto& state = State();
    // Taken before the record is built, so a report is judged by the switch as it stands at the
    // call; later changes do not alter old records.
    const bool dropped = !state.tracking;
    if (dropped) ++state.dropped;
    state.records.push_back({std::move(operation), std::move(name), std::move(arguments), dropped});
    return !dropped;
}

// The suffix shows which alternative the value holds, so 3(int), 3(text) and a double of the same
// size stay distinguishable in the text.
std::string ValueText(const Value& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                return v + "(text)";
            else if constexpr (std::is_same_v<V, double>)
                return Halvoran::Text::ToInvariantString(Halvoran::Text::FormatArg(v)) + "(double)";
            else
                return Halvoran::Text::ToInvariantString(Halvoran::Text::FormatArg(v)) + "(int)";
        },
        value);
}

}  // namespace

void Analytics::Initialize(const std::string& appKey, const AnalyticsConfiguration& configuration) {
    auto& state = State();
    // Only the first call counts. A repeated one changes nothing and leaves no record, even with
    // another key or configuration, until Reset.
    if (state.initialized) return;
    state.initialized = true;
    state.appKey = appKey;
    state.configuration = configuration;
    state.logLevel = configuration.logLevel;
    // Replaces whatever SetTrackingAvailability chose earlier, so it decides the fate of the
    // reports that follow.
    state.tracking = configuration.trackingAvailability;
    // An empty id in the configuration keeps the one given to SetUserId before initialization.
    if (!configuration.userId.empty()) state.userId = configuration.userId;
    // The key is the application's secret: the record names only that one was given.
    RecordSetting("initialize", "",
                  {{"applicationVersion", Value(configuration.applicationVersion)},
                   {"trackingAvailability", Value(std::int64_t{configuration.trackingAvailability ? 1 : 0})},
                   {"logLevel", Value(std::int64_t{static_cast<std::int32_t>(configuration.logLevel)})},
                   {"currentLevel", Value(std::int64_t{configuration.currentLevel})},
                   {"userId", Value(configuration.userId)}});
}

bool Analytics::IsInitialized() { return State().initialized; }
const std::string& Analytics::AppKey() { return State().appKey; }
const AnalyticsConfiguration& Analytics::Configuration() { return State().configuration; }

void Analytics::SetLogLevel(LogLevel level) {
    // Changes the current level only; Configuration() still returns what Initialize was given. The
    // user id and tracking setters work the same way.
    State().logLevel = level;
    RecordSetting("setLogLevel", "", {{"level", Value(std::int64_t{static_cast<std::int32_t>(level)})}});
}

LogLevel Analytics::GetLogLevel() { return State().logLevel; }

void Analytics::SetUserId(const std::string& userId) {
    State().userId = userId;
    RecordSetting("setUserId", userId);
}

const std::string& Analytics::GetUserId() { return State().userId; }

void Analytics::SetTrackingAvailability(bool enabled) {
    State().tracking = enabled;
    RecordSetting("setTrackingAvailability", "", {{"enabled", Value(std::int64_t{enabled ? 1 : 0})}});
}

bool Analytics::IsTrackingAvailable() { return State().tracking; }

void Analytics::CustomEvent(const std::string& eventName) { RecordReport("customEvent", eventName); }

void Analytics::CustomEvent(const std::string& eventName, const CustomEventParams& parameters) {
    // Passes the event's values on as the record's arguments; the overload without parameters
    // leaves them empty.
    RecordReport("customEvent", eventName, parameters.Values());
}

void Analytics::Tutorial(std::int32_t step) {
    RecordReport("tutorial", "", {{"step", Value(std::int64_t{step})}});
}

void Analytics::StartProgressionEvent(const std::string& locationId, std::int32_t difficulty) {
    RecordReport("startProgressionEvent", locationId, {{"difficulty", Value(std::int64_t{difficulty})}});
}

void Analytics::EndProgressionEvent(const std::string& locationId, bool successfulCompletion) {
    // The flag is stored as the integer 1 or 0, the form used for the other booleans here, so it
    // prints as 1(int) or 0(int).
    RecordReport("endProgressionEvent", locationId,
                 {{"successfulCompletion", Value(std::int64_t{successfulCompletion ? 1 : 0})}});
}

void Analytics::RealCurrencyPayment(const std::string& paymentId, double inAppPrice, const std::string& inAppName,
                                    const std::string& inAppCurrencyISOCode) {
    RecordReport("realCurrencyPayment", paymentId,
                 {{"inAppPrice", Value(inAppPrice)},
                  {"inAppName", Value(inAppName)},
                  {"inAppCurrencyISOCode", Value(inAppCurrencyISOCode)}});
}

void Analytics::VirtualCurrencyPayment(const std::string& purchaseId, const std::string& purchaseType,
                                       std::int32_t purchaseAmount,
                                       const std::map<std::string, std::int32_t>& resources) {
    Parameters arguments{{"purchaseType", Value(purchaseType)}, {"purchaseAmount", Value(std::int64_t{purchaseAmount})}};
    // The prefix keeps a currency from colliding with the two fixed arguments: {gold: 50} adds
    // price.gold = 50. The map's keys are unique, so no two prices compete for one name.
    for (const auto& [currency, price] : resources) arguments.TryAdd("price." + currency, Value(std::int64_t{price}));
    RecordReport("virtualCurrencyPayment", purchaseId, std::move(arguments));
}

void Analytics::SocialNetworkConnect(const std::string& socialNetwork) {
    RecordReport("socialNetworkConnect", socialNetwork);
}

void Analytics::UserCard::Set(const std::string& key, const std::string& value) {
    // The card takes the value only if the report was not dropped, so Values() shows what was
    // reported while tracking was on. The dropped attempt is still in the records.
    if (RecordReport("userCard.setString", key, {{"value", Value(value)}})) State().userCard.Set(key, Value(value));
}

void Analytics::UserCard::Set(const std::string& key, std::int64_t value) {
    if (RecordReport("userCard.setInt", key, {{"value", Value(value)}})) State().userCard.Set(key, Value(value));
}

void Analytics::UserCard::Set(const std::string& key, double value) {
    if (RecordReport("userCard.setDouble", key, {{"value", Value(value)}})) State().userCard.Set(key, Value(value));
}

// Recorded as a report only; the name does not appear in Values(), and neither does the cheater
// flag.
void Analytics::UserCard::SetName(const std::string& name) { RecordReport("userCard.setName", name); }

void Analytics::UserCard::SetCheater(bool isCheater) {
    RecordReport("userCard.setCheater", "", {{"isCheater", Value(std::int64_t{isCheater ? 1 : 0})}});
}

const Parameters& Analytics::UserCard::Values() { return State().userCard; }

// Refers to the live list: a later call can reallocate it, so references to single records must
// not be kept across calls.
const std::vector<Record>& Analytics::Records() { return State().records; }
std::size_t Analytics::DroppedCount() { return State().dropped; }

// An empty name is left out: Tutorial(3) gives "tutorial step=3(int)", with " [dropped]" at the
// end if tracking was off.
std::string Analytics::RecordText(const Record& record) {
    std::string text = record.operation;
    if (!record.name.empty()) text += " " + record.name;
    for (const auto& [key, value] : record.arguments) text += " " + key + "=" + ValueText(value);
    if (record.dropped) text += " [dropped]";
    return text;
}

// Assigns over the same object, so references from the getters stay valid but show the defaults.
// Tracking is on again and Initialize works once more.
void Analytics::Reset() { State() = LibraryState{}; }

}  // namespace DevToDev
