// The wrapper's common path: the common attributes, the two destinations, the exception report
// and the user card.

#include <exception>
#include <regex>
#include <string>
#include <utility>

#include "backend/currency/ICurrencyService.h"
#include "backend/league/ILeagueService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "base/text/Utf16.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/firebase/IFirebaseService.h"
#include "framework/logging/Log.h"
#include "platform/devtodev/DevToDevAnalytics.h"
#include "platform/engine/Debug.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/DevToDevAnalyticsService.h"
#include "services/analytics/PaymentGate.h"
#include "services/analytics/firebase/FirebaseWrapperConfigProviderService.h"

namespace Game {

namespace {

using Parameters = AnalyticsEventsWrapper::Parameters;
using Value = AnalyticsEventsWrapper::ParameterValue;

// A name already present is an error, as for any dictionary add.
void AddAttribute(Parameters& parameters, const std::string& key, Value value) {
    // The throw is caught in AddCommonAttributes, so an event that already carries one of the
    // common names keeps its own value but misses the common attributes that would follow.
    if (!parameters.TryAdd(key, std::move(value)))
        throw Halvoran::ArgumentException("An item with the same key has already been added. Key: " + key);
}

// Runs one destination; a failure there is logged and the other destination and the caller go on.
template <typename Send>
void GuardDestination(const char* destination, const std::string& eventName, Send&& send) {
    try {
        send();
    } catch (const std::exception& error) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith("[Analytics] {0} failed to send {1}: {2}", destination,
                                                        eventName, error.what()));
    }
}

}  // namespace

bool AnalyticsEventsWrapper::PaymentEventsAllowed() const { return Game::PaymentEventsAllowed(environment_.remoteConfig); }

// Absent parameters and an empty list differ: without a list the event goes out bare, while an
// empty one still receives the common attributes. A type outside the three cases is neither sent
// nor recorded.
void AnalyticsEventsWrapper::SendEvent(const std::string& eventName, std::optional<Parameters> eventParams,
                                       AnalyticType analyticType) {
    if (eventParams) AddCommonAttributes(*eventParams);
    switch (analyticType) {
        case AnalyticType::DEV_TO_DEV_ONLY:
            GuardDestination("devtodev", eventName, [&] { SendDevToDevEvent(eventName, eventParams); });
            break;
        case AnalyticType::FIREBASE_ONLY:
            Record(eventName, eventParams);
            GuardDestination("Firebase", eventName, [&] { SendFireBaseEvent(eventName, eventParams); });
            return;
        case AnalyticType::ALL:
            // devtodev first: the Firebase step rewrites the parameters in place.
            GuardDestination("devtodev", eventName, [&] { SendDevToDevEvent(eventName, eventParams); });
            // Recorded between the two sends, so the history holds the typed values; after the
            // Firebase step, numbers would already be text.
            Record(eventName, eventParams);
            GuardDestination("Firebase", eventName, [&] { SendFireBaseEvent(eventName, eventParams); });
            return;
        default:
            return;
    }
    // Reached only by the devtodev case, through its break; the other cases record for themselves
    // and return.
    Record(eventName, eventParams);
}

void AnalyticsEventsWrapper::Record(const std::string& eventName, const std::optional<Parameters>& eventParams) {
    // Stores a copy, with an empty list standing in for absent parameters. Once the limit is
    // passed the oldest entry goes, so memory stays bounded.
    sentEvents_.push_back({eventName, eventParams.value_or(Parameters{})});
    if (sentEvents_.size() > MaxSentEvents) sentEvents_.pop_front();
}

// Works in order and stops at the first failure. What was added before it stays in the list, and
// the event is still sent, because the exception ends here.
void AnalyticsEventsWrapper::AddCommonAttributes(Parameters& parameters) const {
    try {
        // A missing matchmaking or league service just leaves its attribute out, and a negative
        // value is sent as 0. A missing currency service, in contrast, throws and so also costs
        // the event its A/B test attributes.
        if (environment_.matchmakingService)
            AddAttribute(parameters, "trophies", std::int32_t{std::max(0, environment_.matchmakingService->TotalTrophies())});
        if (environment_.leagueService)
            AddAttribute(parameters, "rank", std::int32_t{std::max(0, environment_.leagueService->GetCurrentLeagueId())});
        if (!environment_.currencyService)
            throw Halvoran::InvalidOperationException("The currency service is not available.");
        AddAttribute(parameters, "hard_currency_balance", environment_.currencyService->GetCurrencyCount("HC"));
        AddAttribute(parameters, "soft_currency_balance", environment_.currencyService->GetCurrencyCount("SC"));
        const auto abTest =
            environment_.firebaseWrapperConfigProvider ? environment_.firebaseWrapperConfigProvider->config() : nullptr;
        if (!abTest) throw Halvoran::InvalidOperationException("The Firebase wrapper configuration is not available.");
        AddAttribute(parameters, "ab_test_name", abTest->abTestName);
        AddAttribute(parameters, "ab_test_group", Halvoran::Reflection::EnumMemberName(abTest->testStatus));
    } catch (const std::exception& error) {
        // This program's exceptions carry no stack trace.
        ::Engine::Debug::LogError("[Analytics] AddCommonAttributes error e.Message=" + std::string(error.what()) +
                                  " e.StackTrace=");
    }
}

void AnalyticsEventsWrapper::SendDevToDevEvent(const std::string& eventName, const std::optional<Parameters>& eventParams) {
    if (!eventParams) {
        DevToDev::Analytics::CustomEvent(eventName);
        return;
    }
    DevToDev::CustomEventParams parameters;
    for (const auto& [key, value] : *eventParams) {
        std::visit(
            [&parameters, &key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Both integer widths go in as integers and a float is widened to double. A bool
                // becomes text, in the same spelling as TitleFlag gives.
                if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>)
                    parameters.AddInt(key, v);
                else if constexpr (std::is_same_v<V, float>)
                    parameters.AddDouble(key, static_cast<double>(v));
                else if constexpr (std::is_same_v<V, std::string>)
                    parameters.AddString(key, v);
                else if constexpr (std::is_same_v<V, bool>)
                    parameters.AddString(key, v ? "True" : "False");
                // None and enumeration values are left out.
            },
            value);
    }
    DevToDev::Analytics::CustomEvent(eventName, parameters);
}

// Takes the parameters by non-const reference and changes them: numbers become text and blanks
// become a dash. Anything that needs the typed values has to run before this.
void AnalyticsEventsWrapper::SendFireBaseEvent(const std::string& eventName, std::optional<Parameters>& eventParams) {
    // A program without Firebase sends there nothing.
    if (!environment_.firebaseService) return;
    if (!eventParams) {
        environment_.firebaseService->LogEvent(eventName);
        return;
    }
    // A member reused between calls, so it must be emptied first. Keys are gathered in one pass
    // and rewritten in the next, which keeps the list unchanged while it is being walked.
    conversionToNumericList.clear();
    for (const auto& [key, value] : *eventParams) {
        const bool convert = std::visit(
            [](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // Picks numbers, none and empty strings. Non-empty text, bools and enumeration
                // values are left as they are.
                if constexpr (std::is_same_v<V, std::string>)
                    return v.empty();
                else
                    return std::is_same_v<V, std::monostate> || std::is_same_v<V, std::int32_t> ||
                           std::is_same_v<V, std::int64_t> || std::is_same_v<V, float>;
            },
            value);
        if (convert) conversionToNumericList.push_back(key);
    }
    for (const auto& key : conversionToNumericList) {
        Value& value = (*eventParams)[key];
        // An integer 7 becomes "7" and a float goes through the N4 format. What remains, none or
        // an empty string, becomes "-" so the parameter is still sent with visible content.
        value = std::visit(
            [](const auto& v) -> Value {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::int64_t>)
                    return Halvoran::Text::FormatWith("{0}", v);
                else if constexpr (std::is_same_v<V, float>)
                    return Halvoran::Text::FormatWith("{0:N4}", v);
                else
                    return std::string("-");
            },
            value);
    }
    Halvoran::Firebase::FirebaseEventParameters parameters;
    for (const auto& [key, value] : *eventParams) {
        std::visit(
            [&parameters, &key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // An enumeration value is unwrapped to its number here, so Firebase receives
                // game_mode where the devtodev path drops it.
                if constexpr (std::is_same_v<V, EnumValue>)
                    parameters.Set(key, Halvoran::Text::FormatArg(v.value));
                else if constexpr (std::is_same_v<V, std::monostate>)
                    parameters.Set(key, Halvoran::Text::FormatArg());
                else
                    parameters.Set(key, Halvoran::Text::FormatArg(v));
            },
            value);
    }
    environment_.firebaseService->LogEvent(eventName, parameters);
}

std::string AnalyticsEventsWrapper::CleanStackTrace(const std::string& stacktrace) {
    // Removes the "(at ...)" source positions. This has to run before the qualifier pass, which
    // would otherwise also cut at the dots in file names.
    static const std::regex positions(R"(\(at.*?\))");
    // Matches up to four dotted qualifiers in a row, and $1 keeps just the last of them:
    // "Engine.Core.Loader.Run" becomes "Loader.Run".
    static const std::regex qualifiers(R"(([.\w]*?\.){1,4})");
    std::string text = stacktrace;
    try {
        text = std::regex_replace(text, positions, "");
        text = std::regex_replace(text, qualifiers, "$1");
    } catch (const std::regex_error&) {
        ::Engine::Debug::Log("[Exception] Stacktrace parsing failed");
    }
    // If a replacement failed, this is the text as far as it got, so the caller still has
    // something to report.
    return text;
}

bool AnalyticsEventsWrapper::RememberException(const std::string& cleaned) {
    // A set answers whether the trace is known, and the deque beside it remembers the order of
    // arrival. Both must change together.
    if (!loggedExceptions.insert(cleaned).second) return false;
    loggedExceptionsOrder_.push_back(cleaned);
    // Forgets the oldest trace, which can then be reported again. Seeing a known trace does not
    // renew its place in the order.
    if (loggedExceptionsOrder_.size() > MaxLoggedExceptions) {
        loggedExceptions.erase(loggedExceptionsOrder_.front());
        loggedExceptionsOrder_.pop_front();
    }
    return true;
}

void AnalyticsEventsWrapper::Exception(const std::string& message, const std::string& stacktrace) {
    const std::string cleaned = CleanStackTrace(stacktrace);
    // Repeats are judged by the cleaned trace alone: the same trace with another message is not
    // sent again.
    if (!RememberException(cleaned)) return;
    Parameters parameters{
        {"message", Value(std::string(Halvoran::Text::Utf16Slice(message, 0, MaxExceptionPartLength)))},
        {"stacktrace", Value(std::string(Halvoran::Text::Utf16Slice(cleaned, 0, MaxExceptionPartLength)))}};
    // The trace is cut into as many as three parts, counted in UTF-16 units. With a part length of
    // 100, a trace of 250 gives parts of 100, 100 and 50; anything past the third part is dropped.
    const auto second = Halvoran::Text::Utf16Slice(cleaned, MaxExceptionPartLength, MaxExceptionPartLength);
    if (!second.empty()) parameters.Set("stacktrace2", Value(std::string(second)));
    const auto third = Halvoran::Text::Utf16Slice(cleaned, 2 * MaxExceptionPartLength, MaxExceptionPartLength);
    if (!third.empty()) parameters.Set("stacktrace3", Value(std::string(third)));
    SendEvent("exception", std::move(parameters), AnalyticType::DEV_TO_DEV_ONLY);
}

// Runs on each user data signal, so it compares with the values last sent and updates only the
// properties that changed.
void AnalyticsEventsWrapper::RefreshUserData() {
    auto& devToDev = environment_.devToDevAnalyticsService;
    const auto& matchmaking = environment_.matchmakingService;
    if (!devToDev || !matchmaking) return;
    const int trophies = matchmaking->TotalTrophies();
    if (trophies != lastUpdatedTrophies) {
        lastUpdatedTrophies = trophies;
        devToDev->UpdateUserProperty(DevToDevAnalyticsService::trophiesUserDataKey, trophies);
    }
    // Without a profile the current trophies have still been updated above; the two properties
    // below need the highest trophy count.
    if (!environment_.playerProfileService) return;
    const int maxTrophies = environment_.playerProfileService->GetPlayerProfileServerData().maxTrophies;
    if (maxTrophies != lastUpdatedMaxTrophies) {
        lastUpdatedMaxTrophies = maxTrophies;
        devToDev->UpdateUserProperty(DevToDevAnalyticsService::maxTrophiesUserDataKey, maxTrophies);
    }
    const auto& venues = matchmaking->GetVenueDataList();
    int maxTour = -1;
    // Searches from the top so the first match is the highest venue reached. With requirements of
    // 0, 100 and 300 and a best of 150 trophies, the result is index 1.
    for (int index = static_cast<int>(venues.size()) - 1; index >= 0; --index) {
        if (venues[static_cast<std::size_t>(index)].requiredTrophies <= maxTrophies) {
            maxTour = index;
            break;
        }
    }
    // Stays -1 when no venue is within reach, and then nothing is sent. The property carries the
    // index from 0, unlike the tour_id of the events, which starts at 1.
    if (maxTour >= 0 && maxTour != lastUpdatedMaxTour) {
        lastUpdatedMaxTour = maxTour;
        devToDev->UpdateUserProperty(DevToDevAnalyticsService::maxUnlockedTourUserDataKey, maxTour);
    }
}

}  // namespace Game
