#include "app/ConsentStepList.h"

#include <cstdint>
#include <utility>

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
    const std::size_t colon = value.find(':');
    if (colon != std::string::npos) {
        if (value.substr(colon + 1) != "hold") return FormatWith("'{0}' is not a mask or mask:hold", value);
        step.hold = true;
        mask = value.substr(0, colon);
    }
    std::int32_t bits = 0;
    if (!Halvoran::Text::TryParseInt32(mask, bits) || bits < 1 || bits > static_cast<std::int32_t>(ConsentType::All))
        return FormatWith("'{0}' is not a mask of consent types from 1 to 31", mask);
    step.mask = static_cast<ConsentType>(bits);
    return std::nullopt;
}

}  // namespace

ParsedConsentSteps ParseConsentSteps(const std::string& list) {
    ParsedConsentSteps parsed;
    const auto refuse = [&parsed](std::string error) {
        parsed.steps.clear();
        parsed.error = std::move(error);
        return parsed;
    };
    if (list.empty()) return refuse("needs at least one step");
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = list.find(',', begin);
        const std::string text = list.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        const std::size_t colon = text.find(':');
        const std::string name = text.substr(0, colon);
        ConsentStep step;
        step.text = text;
        if (name == "ask") {
            step.kind = StepKind::Ask;
            if (colon == std::string::npos) return refuse(FormatWith("step '{0}' needs a value (ask:...)", text));
            if (const auto refused = ReadAsk(text.substr(colon + 1), step))
                return refuse(FormatWith("step '{0}': {1}", text, *refused));
        } else if (name == "events" || name == "manage" || name == "status") {
            step.kind = name == "events" ? StepKind::Events : name == "manage" ? StepKind::Manage : StepKind::Status;
            if (colon != std::string::npos) return refuse(FormatWith("step '{0}' takes no value", text));
        } else {
            return refuse(FormatWith("step '{0}' is not one of {1}", text, KnownNames));
        }
        // A held screen stays up to the end of the run: nothing can come after it.
        if (!parsed.steps.empty() && parsed.steps.back().hold)
            return refuse(FormatWith("step '{0}' holds its screen up and must be the last", parsed.steps.back().text));
        parsed.steps.push_back(std::move(step));
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    return parsed;
}

ParsedConsentAnswers ParseConsentAnswers(const std::string& list) {
    ParsedConsentAnswers parsed;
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
        int depth = 0;
        bool inText = false;
        for (; end < list.size(); ++end) {
            const char c = list[end];
            if (inText) {
                if (c == '\\') ++end;
                else if (c == '"') inText = false;
            } else if (c == '"') {
                inText = true;
            } else if (c == '{' || c == '[') {
                ++depth;
            } else if (c == '}' || c == ']') {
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
        at = end + 1;
    }
    return parsed;
}

}  // namespace App
