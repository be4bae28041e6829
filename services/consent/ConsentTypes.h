#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/async/Task.h"
#include "framework/reflection/EnumDescription.h"

namespace Halvoran::Consent {

// The kinds of privacy consent, as bits: a view asks for several at once, a status is kept per
// single bit. Stored and sent as the integer value.
enum class ConsentType : std::int32_t {
    None = 0,
    PrivacyPolicy = 1,
    Analytics = 2,
    Profiling = 4,
    AdvertisingIdentifier = 8,
    Over16YearsOld = 16,
    All = 31,
};
HALVORAN_ENUM(ConsentType, None, PrivacyPolicy, Analytics, Profiling, AdvertisingIdentifier, Over16YearsOld, All)

constexpr ConsentType operator|(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr ConsentType operator&(ConsentType a, ConsentType b) {
    return static_cast<ConsentType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr ConsentType operator~(ConsentType a) {
    return static_cast<ConsentType>(~static_cast<std::int32_t>(a) & static_cast<std::int32_t>(ConsentType::All));
}
constexpr ConsentType& operator|=(ConsentType& a, ConsentType b) { return a = a | b; }
constexpr ConsentType& operator&=(ConsentType& a, ConsentType b) { return a = a & b; }
// True when the two masks share at least one bit.
constexpr bool HasAny(ConsentType mask, ConsentType bits) { return (mask & bits) != ConsentType::None; }
// True when every bit of `bits` lies in `mask` (None lies in every mask).
constexpr bool HasAll(ConsentType mask, ConsentType bits) { return (mask & bits) == bits; }

// The five single types, in value order.
inline constexpr ConsentType SingleConsentTypes[] = {ConsentType::PrivacyPolicy, ConsentType::Analytics,
                                                     ConsentType::Profiling, ConsentType::AdvertisingIdentifier,
                                                     ConsentType::Over16YearsOld};

// The member name of a single type or of None/All; any other mask reads as its member names
// joined by ", " (as "PrivacyPolicy, Analytics"), for log lines.
std::string ConsentTypeName(ConsentType type);

// A player's decision on one type.
enum class ConsentStatus : std::int32_t { Unknown = 0, Granted = 1, Denied = 2 };
HALVORAN_ENUM(ConsentStatus, Unknown, Granted, Denied)

// The status of one single type.
struct ConsentState {
    ConsentState() = default;
    ConsentState(ConsentType type, ConsentStatus status) : consentType(type), consentStatus(status) {}

    ConsentType consentType = ConsentType::None;
    ConsentStatus consentStatus = ConsentStatus::Unknown;

    friend bool operator==(const ConsentState&, const ConsentState&) = default;
};

// What a view (or an ask) returns: the states it collected, or an error text and no states.
class ConsentViewResult {
public:
    explicit ConsentViewResult(std::vector<ConsentState> states) : consentsStates_(std::move(states)) {}
    static ConsentViewResult FromError(std::string error) { return ConsentViewResult(std::move(error)); }

    // Empty on success.
    const std::string& Error() const { return error_; }
    bool HasError() const { return !consentsStates_.has_value(); }
    // Absent on error.
    const std::optional<std::vector<ConsentState>>& ConsentsStates() const { return consentsStates_; }

private:
    explicit ConsentViewResult(std::string error) : error_(std::move(error)) {}

    std::string error_;
    std::optional<std::vector<ConsentState>> consentsStates_;
};

// A way of asking the player: a native screen, a system popup, or a view that only reads what the
// device decided. The consent service creates a new view object per ask.
class IConsentView {
public:
    virtual ~IConsentView() = default;
    // The types this view can ask for.
    virtual ConsentType SupportedConsentTypes() const = 0;
    // Asks for the given states' types; the task completes on the main thread with one state per
    // given type, or with an error.
    virtual Task<ConsentViewResult> Show(const std::vector<ConsentState>& consentsStates) = 0;
};

}  // namespace Halvoran::Consent
