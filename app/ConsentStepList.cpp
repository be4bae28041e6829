/*
 * Turns two command-line lists, the consent steps and the scripted answers, into values the run
 * can use. Both parsers are all or nothing: the first bad entry yields an error text and an empty
 * list. Steps are split by ReadStepList and checked one at a time in a callback, while answers are
 * split by hand here because a JSON answer may contain commas itself.
 */
#include "app/ConsentStepList.h"

#include <cstdint>
#include <utility>

#include "app/StepListText.h"
#include "base/text/Format.h"
#include "base/text/NumberParser.h"
#include "platform/android/plugins/ConsentScreenPlugin.h"

namespace App {

namespace {

using Halvoran::Consent::ConsentType;
using Halvoran::Text::FormatWith;
using StepKind = ConsentStep::Kind;

constexpr const char* KnownNames = "ask:MASK[:hold], events, manage, status";

// Reads "MASK" or "MASK:hold" into the step; the reason it is refused otherwise.
std::optional<std::string> ReadAsk(const std::string& value, ConsentStep& step) {
    std::string mask = value;
    // Splits at the first colon: "23:hold" gives the mask "23" and sets hold, while "23:" and
    // "23:hold:x" are refused because what follows the colon is not exactly "hold".
    const std::size_t colon = value.find(':');
    if (colon != std::string::npos) {
        if (value.substr(colon + 1) != "hold") return FormatWith("'{0}' is not a mask or mask:hold", value);
        step.hold = true;
        mask = value.substr(0, colon);
    }
    std::int32_t bits = 0;
    // The mask is a set of flags, so 23 stands for 16 + 4 + 2 + 1. Zero is refused since it would
    // ask for nothing.
    if (!Halvoran::Text::TryParseInt32(mask, bits) || bits < 1 || bits > static_cast<std::int32_t>(ConsentType::All))
        return FormatWith("'{0}' is not a mask of consent types from 1 to 31", mask);
    step.mask = static_cast<ConsentType>(bits);
    return std::nullopt;
}

}  // namespace

ParsedConsentSteps ParseConsentSteps(const std::string& list) {
    ParsedConsentSteps parsed;
    parsed.error = ReadStepList(list, [&parsed](const WrittenStep& written) -> std::optional<std::string> {
        ConsentStep step;
        step.text = written.text;
        if (written.name == "ask") {
            step.kind = StepKind::Ask;
            if (!written.value) return FormatWith("step '{0}' needs a value (ask:...)", written.text);
            if (const auto refused = ReadAsk(*written.value, step))
                return FormatWith("step '{0}': {1}", written.text, *refused);
        } else if (written.name == "events" || written.name == "manage" || written.name == "status") {
            step.kind = written.name == "events"   ? StepKind::Events
                        : written.name == "manage" ? StepKind::Manage
                                                   : StepKind::Status;
            if (written.value) return FormatWith("step '{0}' takes no value", written.text);
        } else {
            return FormatWith("step '{0}' is not one of {1}", written.text, KnownNames);
        }
        // A held screen stays up to the end of the run: nothing can come after it.
        if (!parsed.steps.empty() && parsed.steps.back().hold)
            return FormatWith("step '{0}' holds its screen up and must be the last", parsed.steps.back().text);
        parsed.steps.push_back(std::move(step));
        return std::nullopt;
    });
    // One bad step and none of the list runs.
    if (parsed.error) parsed.steps.clear();
    return parsed;
}

ParsedConsentAnswers ParseConsentAnswers(const std::string& list) {
    ParsedConsentAnswers parsed;
    // Drops the answers gathered so far, so an error does not come with a partial list, and
    // returns a copy of parsed.
    const auto refuse = [&parsed](std::string error) {
        parsed.answers.clear();
        parsed.error = std::move(error);
        return parsed;
    };
    if (list.empty()) return refuse("needs at least one answer");
    std::size_t at = 0;
    for (;;) {
        // A JSON answer runs to the comma after its closing brace, its strings' commas and
        // braces aside.
        std::size_t end = at;
        // Only a comma outside strings and brackets splits. In silent,{"a":[1,2]} the first comma
        // is met at depth 0 and ends an answer; the one between 1 and 2 is met at depth 2 and is
        // kept.
        int depth = 0;
        bool inText = false;
        for (; end < list.size(); ++end) {
            const char c = list[end];
            if (inText) {
                // Steps over the escaped character, so \" does not end the string. A backslash at
                // the very end takes end past size(), which substr clamps and the >= test below
                // allows for.
                if (c == '\\') ++end;
                else if (c == '"') inText = false;
            } else if (c == '"') {
                inText = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
                // A stray closing bracket takes depth below zero; the comma test is <= 0, so later
                // answers are still split off.
                --depth;
            } else if (c == ',' && depth <= 0) {
                break;
            }
        }
        const std::string text = list.substr(at, end - at);
        const auto answer = Android::Plugins::ConsentScreenPlugin::Answer::Parse(text);
        if (!answer)
            return refuse(FormatWith("answer '{0}' is not one of grant-all, required-only, deny-all, silent, throw or "
                                     "a JSON object",
                                     text));
        if (answer->kind == Android::Plugins::ConsentScreenPlugin::Answer::Kind::Raw && (depth != 0 || inText))
            return refuse(FormatWith("answer '{0}' is not a whole JSON object", text));
        parsed.answers.push_back(text);
        if (end >= list.size()) break;
        // After a trailing comma at equals size(), so one more turn runs and hands an empty text
        // to Parse.
        at = end + 1;
    }
    return parsed;
}

}  // namespace App
