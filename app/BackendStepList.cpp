/*
 * ParseBackendSteps turns the command line's list into BackendStep records, looking each written
 * name up in the StepNames table. The table gives the step's kind and the form its value must
 * have, and ReadValue checks the value against that form and stores it in the field the run will
 * read. Errors travel as optional texts, where an empty optional means success. The result is all
 * or nothing: after an error the list of steps is empty.
 */
#include "app/BackendStepList.h"

#include <array>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

#include "app/StepListText.h"
#include "base/text/Format.h"
#include "base/text/NumberParser.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;
using Kind = BackendStep::Kind;

// What a step's value must be.
enum class Value { None, Id, Amount, Index, Seconds, PassLevel, Board, Spin, SkillshotRun, CrashPoint };

// One row ties a written name to its kind and value form. Several names may share a form, but a
// new form also needs its own case in ReadValue.
struct StepName {
    std::string_view name;
    Kind kind;
    Value value;
};

// Later runs of the family add their steps here.
constexpr auto StepNames = std::to_array<StepName>({
    {"show", Kind::Show, Value::None},
    {"exchange", Kind::Exchange, Value::Amount},
    {"upgrade", Kind::Upgrade, Value::Id},
    {"equip", Kind::Equip, Value::Id},
    {"set", Kind::Set, Value::Id},
    {"bot", Kind::Bot, Value::Index},
    {"ticket", Kind::Ticket, Value::Index},
    {"report", Kind::Report, Value::Index},
    {"cancel", Kind::Cancel, Value::None},
    {"wait", Kind::Wait, Value::Seconds},
    {"road", Kind::Road, Value::Index},
    {"pass-claim", Kind::PassClaim, Value::PassLevel},
    {"buy-level", Kind::BuyLevel, Value::None},
    {"buy-premium", Kind::BuyPremium, Value::None},
    {"ad-tokens", Kind::AdTokens, Value::None},
    {"league", Kind::League, Value::None},
    {"league-end", Kind::LeagueEnd, Value::None},
    {"board", Kind::Board, Value::Board},
    {"profile", Kind::Profile, Value::Id},
    {"name", Kind::Name, Value::Id},
    {"avatar", Kind::Avatar, Value::Id},
    {"wheel", Kind::Wheel, Value::Spin},
    {"shop-video", Kind::ShopVideo, Value::Id},
    {"buy-chest", Kind::BuyChest, Value::Id},
    {"deal", Kind::Deal, Value::Index},
    {"video-deal", Kind::VideoDeal, Value::Index},
    {"refresh-deals", Kind::RefreshDeals, Value::None},
    {"daily", Kind::Daily, Value::None},
    {"free", Kind::Free, Value::Index},
    {"video-chest", Kind::VideoChest, Value::None},
    {"ad-chest", Kind::AdChest, Value::None},
    {"ad-chest-cancel", Kind::AdChestCancel, Value::None},
    {"mystery", Kind::Mystery, Value::None},
    {"offers", Kind::Offers, Value::None},
    {"seen", Kind::Seen, Value::None},
    {"picture", Kind::Picture, Value::Id},
    {"skillshot", Kind::Skillshot, Value::SkillshotRun},
    {"upsell", Kind::Upsell, Value::None},
    {"buy", Kind::Buy, Value::Id},
    {"buy-rm", Kind::BuyRealMoney, Value::Id},
    {"crash", Kind::Crash, Value::CrashPoint},
    {"recover", Kind::Recover, Value::None},
});

// A league or a season ends within this.
constexpr double MaxWaitSeconds = 30.0 * 24 * 3600;

// Builds the list for the error text from the table itself, so a step added there is named here
// too.
std::string KnownNames() {
    std::string names;
    for (const auto& step : StepNames) names += (names.empty() ? "" : ", ") + std::string(step.name);
    return names;
}

// Reads the value into the step; the reason it is refused otherwise.
std::optional<std::string> ReadValue(Value kind, const std::string& value, BackendStep& step) {
    // Mind the sense of the result: nullopt means the value was accepted. A refusal may leave the
    // step partly filled, which does no harm because the caller then drops it.
    switch (kind) {
        case Value::None:
            return std::nullopt;
        case Value::Id:
            if (value.empty()) return std::string("needs an id");
            step.id = value;
            return std::nullopt;
        case Value::Amount:
            // Any whole number: refusing nonsense amounts is the module's and the title's job, which
            // the step is there to show.
            if (!Halvoran::Text::TryParseInt64(value, step.number))
                return FormatWith("'{0}' is not a whole number", value);
            return std::nullopt;
        case Value::PassLevel: {
            // "L" or "L:premium".
            const std::size_t colon = value.find(':');
            // For "7:premium" the colon is at 1, the rest matches and "7" goes on to the Index
            // case. For plain "7" there is no colon, and substr up to npos passes the whole value
            // on.
            if (colon != std::string::npos) {
                if (value.substr(colon + 1) != "premium") return FormatWith("'{0}' is not a level or level:premium", value);
                step.premium = true;
            }
            return ReadValue(Value::Index, value.substr(0, colon), step);
        }
        case Value::SkillshotRun: {
            // "MODE:POINTS" or "MODE:POINTS:premium"; any points, the title judges them.
            const std::size_t first = value.find(':');
            // A mode is required, so a colon in first place is refused along with a missing one.
            if (first == std::string::npos || first == 0)
                return FormatWith("'{0}' is not MODE:POINTS or MODE:POINTS:premium", value);
            std::string points = value.substr(first + 1);
            // Taking "classic:120:premium": the first colon leaves "120:premium", the second is
            // found at 3, the tail after it must be exactly "premium", and "120" remains as the
            // points.
            const std::size_t second = points.find(':');
            if (second != std::string::npos) {
                if (points.substr(second + 1) != "premium")
                    return FormatWith("'{0}' is not MODE:POINTS or MODE:POINTS:premium", value);
                step.premium = true;
                points = points.substr(0, second);
            }
            // Read as 32 bits although the field holds 64, because the skillshot step later casts
            // the number to int. Negative points pass.
            std::int32_t parsed = 0;
            if (!Halvoran::Text::TryParseInt32(points, parsed))
                return FormatWith("'{0}' is not a whole number of points", points);
            step.id = value.substr(0, first);
            step.number = parsed;
            return std::nullopt;
        }
        case Value::CrashPoint:
            // The platform's success, the grant, between consumptions.
            if (value != "paid" && value != "grant" && value != "consume")
                return FormatWith("'{0}' is not paid, grant or consume", value);
            step.id = value;
            return std::nullopt;
        case Value::Spin:
            if (value != "free" && value != "token") return FormatWith("'{0}' is not free or token", value);
            step.id = value;
            return std::nullopt;
        case Value::Board:
            if (value != "global" && value != "local") return FormatWith("'{0}' is not global or local", value);
            step.id = value;
            return std::nullopt;
        case Value::Index: {
            // The 32-bit read bounds the number, so that the casts to int in the steps using a
            // venue, place or slot cannot cut it.
            std::int32_t index = 0;
            if (!Halvoran::Text::TryParseInt32(value, index) || index < 0)
                return FormatWith("'{0}' is not a whole number of 0 or more", value);
            step.number = index;
            return std::nullopt;
        }
        case Value::Seconds: {
            double seconds = 0.0;
            // The isfinite test is needed for NaN, which compares false with both bounds and would
            // slip through. The upper bound is 30 days, 2592000 seconds, and is itself allowed.
            if (!Halvoran::Text::TryParseDouble(value, seconds) || !std::isfinite(seconds) || seconds <= 0.0 ||
                seconds > MaxWaitSeconds)
                return FormatWith("'{0}' is not a number of seconds above 0 and at most {1}", value, MaxWaitSeconds);
            step.seconds = seconds;
            return std::nullopt;
        }
    }
    // Every form returns from its own case, so this is reached only by a number that is no named
    // form.
    return std::nullopt;
}

}  // namespace

ParsedBackendSteps ParseBackendSteps(const std::string& list) {
    ParsedBackendSteps parsed;
    // The callback receives one written step at a time and returns the reason to refuse it, or
    // nullopt once it has been added to the list.
    parsed.error = ReadStepList(list, [&parsed](const WrittenStep& written) -> std::optional<std::string> {
        // Points into the constant table, so it stays valid after the loop that sets it.
        const StepName* known = nullptr;
        for (const auto& step : StepNames)
            if (step.name == written.name) known = &step;
        if (!known) return FormatWith("step '{0}' is not one of {1}", written.text, KnownNames());
        // True exactly when value and form disagree. "show:1" has a value where none is allowed
        // (true == true), and "exchange" lacks the one it needs (false == false). "show" and
        // "exchange:5" compare unequal and go on.
        if (written.value.has_value() == (known->value == Value::None))
            return known->value == Value::None
                       ? FormatWith("step '{0}' takes no value", written.text)
                       : FormatWith("step '{0}' needs a value ({1}:...)", written.text, written.name);
        BackendStep step;
        step.kind = known->kind;
        step.text = written.text;
        // For a step without a value this passes an empty string, which the None case ignores. The
        // step joins the list only after this check.
        if (const auto refused = ReadValue(known->value, written.value.value_or(""), step))
            return FormatWith("step '{0}': {1}", written.text, *refused);
        parsed.steps.push_back(std::move(step));
        return std::nullopt;
    });
    // One bad step and none of the list runs.
    if (parsed.error) parsed.steps.clear();
    // Callers must look at the error first: an empty list alone does not tell a refused list from
    // one without steps.
    return parsed;
}

}  // namespace App
