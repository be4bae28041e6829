/*
 * Turns the text of `--ads-steps` into typed steps, or into one error text that names what was
 * refused. ParseAdsSteps lets ReadStepList cut the list and, for each written step, finds the kind
 * by its name, has ReadValue check the value and store it in the field of that kind, and appends
 * the finished step. Fields of other kinds keep their defaults. The run relies on these checks and
 * uses the answers and outcomes without testing them again.
 */
#include "app/AdsStepList.h"

#include <cmath>
#include <utility>

#include "app/StepListText.h"
#include "base/text/Format.h"
#include "base/text/NumberParser.h"
#include "platform/android/plugins/ConsentScreenPlugin.h"

namespace App {

// Named rather than anonymous: the program is built in unity, with the other step runs.
namespace AdsStepListParts {

using Halvoran::Text::FormatWith;
using AdsKind = AdsStep::Kind;

// Printed when a name is unknown. KindOf does the matching, so a new step needs an entry in both.
constexpr const char* KnownNames =
    "start, consent:ANSWER, wait:SECONDS, provider-video:PLACEMENT[:OUTCOME], rewarded:PLACEMENT[:OUTCOME], "
    "interstitial:PLACEMENT[:hold], banner, impression:REVENUE, fb-like, fb-login, tester-unlock, show";

// The run hands each of these to the web view's ParseScript and uses the result unchecked, so a
// name added here must be known there too.
constexpr const char* RewardedOutcomes[] = {"finish", "close-early", "click", "fail", "double-hidden", "throw"};
constexpr const char* InterstitialOutcomes[] = {"finish", "hold"};

// The array's length is deduced, so a name added to a table needs no count changed. The match is
// exact, in case and in spaces.
template <std::size_t N>
bool OneOf(const std::string& text, const char* const (&names)[N]) {
    for (const char* name : names)
        if (text == name) return true;
    return false;
}

template <std::size_t N>
std::string Listed(const char* const (&names)[N]) {
    std::string text;
    for (const char* name : names) text += (text.empty() ? "" : ", ") + std::string(name);
    return text;
}

// A finite number of 0 or more, read invariantly.
std::optional<double> NonNegative(const std::string& text) {
    double value = 0;
    // isfinite also turns away NaN, which the test for a negative value would let through, since
    // NaN < 0 is false.
    if (!Halvoran::Text::TryParseDouble(text, value, Halvoran::Text::NumberStyles::Float) || !std::isfinite(value) ||
        value < 0)
        return std::nullopt;
    return value;
}

// Reads the step's value; the reason it is refused otherwise.
std::optional<std::string> ReadValue(const std::string& value, AdsStep& step) {
    switch (step.kind) {
        case AdsKind::Consent: {
            const auto answer = Android::Plugins::ConsentScreenPlugin::Answer::Parse(value);
            // A JSON answer would hold the list's own commas: the named answers only.
            if (!answer || answer->kind == Android::Plugins::ConsentScreenPlugin::Answer::Kind::Raw)
                return FormatWith("'{0}' is not one of grant-all, required-only, deny-all, silent, throw", value);
            // The text is kept, not the parsed answer; the run parses it again when it queues the
            // answer.
            step.consentAnswer = value;
            return std::nullopt;
        }
        case AdsKind::Wait: {
            const auto seconds = NonNegative(value);
            if (!seconds) return FormatWith("'{0}' is not a number of seconds (0 or more)", value);
            step.seconds = *seconds;
            return std::nullopt;
        }
        case AdsKind::Impression: {
            const auto revenue = NonNegative(value);
            if (!revenue) return FormatWith("'{0}' is not a revenue in dollars (0 or more)", value);
            step.revenue = *revenue;
            return std::nullopt;
        }
        case AdsKind::ProviderVideo: {
            // Only the first colon divides: "free_gems:reward-late:500" gives the placement
            // "free_gems" and the outcome "reward-late:500". Without a colon substr takes the
            // whole value and the default show stays.
            const std::size_t colon = value.find(':');
            step.placement = value.substr(0, colon);
            if (step.placement.empty()) return std::string("needs a placement");
            if (colon == std::string::npos) return std::nullopt;
            const std::string outcome = value.substr(colon + 1);
            const auto show = Mediation::RewardedShow::Parse(outcome);
            if (!show)
                return FormatWith("'{0}' is not one of finish, close-early, reward-late:MS, show-failed", outcome);
            step.show = *show;
            return std::nullopt;
        }
        case AdsKind::Rewarded:
        case AdsKind::Interstitial: {
            const std::size_t colon = value.find(':');
            step.placement = value.substr(0, colon);
            if (step.placement.empty()) return std::string("needs a placement");
            // An outcome left out keeps "finish"; one left empty after the colon, as in
            // "free_gems:", matches no name and is refused.
            if (colon == std::string::npos) return std::nullopt;
            step.outcome = value.substr(colon + 1);
            const bool rewarded = step.kind == AdsKind::Rewarded;
            if (rewarded ? OneOf(step.outcome, RewardedOutcomes) : OneOf(step.outcome, InterstitialOutcomes))
                return std::nullopt;
            return FormatWith("'{0}' is not one of {1}", step.outcome,
                              rewarded ? Listed(RewardedOutcomes) : Listed(InterstitialOutcomes));
        }
        case AdsKind::Start:
        case AdsKind::Banner:
        case AdsKind::FacebookLike:
        case AdsKind::FacebookLogin:
        case AdsKind::TesterUnlock:
        case AdsKind::Show:
            break;
    }
    // Reached by the kinds that stand alone, so "banner:x" is refused rather than run with its
    // value ignored.
    return std::string("takes no value");
}

std::optional<AdsKind> KindOf(const std::string& name) {
    if (name == "start") return AdsKind::Start;
    if (name == "consent") return AdsKind::Consent;
    if (name == "wait") return AdsKind::Wait;
    if (name == "provider-video") return AdsKind::ProviderVideo;
    if (name == "rewarded") return AdsKind::Rewarded;
    if (name == "interstitial") return AdsKind::Interstitial;
    if (name == "banner") return AdsKind::Banner;
    if (name == "impression") return AdsKind::Impression;
    if (name == "fb-like") return AdsKind::FacebookLike;
    if (name == "fb-login") return AdsKind::FacebookLogin;
    if (name == "tester-unlock") return AdsKind::TesterUnlock;
    if (name == "show") return AdsKind::Show;
    return std::nullopt;
}

// Must list the same kinds that ReadValue handles: one missing here would be accepted without its
// value and run on the defaults.
bool TakesValue(AdsKind kind) {
    return kind == AdsKind::Consent || kind == AdsKind::Wait || kind == AdsKind::ProviderVideo ||
           kind == AdsKind::Rewarded || kind == AdsKind::Interstitial || kind == AdsKind::Impression;
}

}  // namespace AdsStepListParts

ParsedAdsSteps ParseAdsSteps(const std::string& list) {
    using namespace AdsStepListParts;
    ParsedAdsSteps parsed;
    parsed.error = ReadStepList(list, [&parsed](const WrittenStep& written) -> std::optional<std::string> {
        const auto kind = KindOf(written.name);
        if (!kind) return FormatWith("step '{0}' is not one of {1}", written.text, KnownNames);
        AdsStep step;
        step.kind = *kind;
        step.text = written.text;
        if (!written.value) {
            if (TakesValue(*kind)) return FormatWith("step '{0}' needs a value ({1}:...)", written.text, written.name);
        } else if (const auto refused = ReadValue(*written.value, step)) {
            // ReadValue gives a text only for a refusal; the step's own wording is put in front,
            // so the user can find it in the list.
            return FormatWith("step '{0}': {1}", written.text, *refused);
        }
        parsed.steps.push_back(std::move(step));
        return std::nullopt;
    });
    // One bad step and none of the list runs.
    if (parsed.error) parsed.steps.clear();
    return parsed;
}

}  // namespace App
