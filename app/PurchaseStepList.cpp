/*
 * Turns the text of a purchase step list into typed steps, or into one error text and no steps.
 * ReadStepList hands over each written step; the callback looks its name up in StepNames, checks
 * with TakesValue whether a value belongs there, and lets ReadValue fill in the details. An error
 * text returned at any of these points becomes the error of the whole list.
 */
#include "app/PurchaseStepList.h"

#include <array>
#include <string_view>
#include <utility>

#include "app/StepListText.h"
#include "base/text/Format.h"

namespace App {

namespace {

using Halvoran::Text::FormatWith;
using Kind = PurchaseStep::Kind;
using Outcome = PurchaseStep::Outcome;

struct StepName {
    std::string_view name;
    Kind kind;
};

// The order here is the order in which KnownNames lists the steps in an error text. A new step
// that carries a value also needs TakesValue and ReadValue extended.
constexpr auto StepNames = std::to_array<StepName>({
    {"products", Kind::Products},
    {"buy", Kind::Buy},
    {"settle", Kind::Settle},
    {"restore", Kind::Restore},
    {"show", Kind::Show},
    {"hold", Kind::Hold},
});

// The refusal text in ReadValue spells these names out by hand, so a change here has to be made
// there as well.
constexpr auto Outcomes = std::to_array<std::pair<std::string_view, Outcome>>({
    {"ok", Outcome::Ok},
    {"cancel", Outcome::Cancel},
    {"pending", Outcome::Pending},
    {"owned", Outcome::Owned},
    {"network", Outcome::Network},
    {"unavailable", Outcome::Unavailable},
});

std::string KnownNames() {
    std::string names;
    for (const auto& step : StepNames) names += (names.empty() ? "" : ", ") + std::string(step.name);
    return names;
}

// The reason the step's value is refused, none when it was read.
std::optional<std::string> ReadValue(const std::string& value, PurchaseStep& step) {
    switch (step.kind) {
        case Kind::Buy: {
            // Split at the first colon: "bowling_gems_2:cancel" gives the product bowling_gems_2
            // and the outcome cancel. Without a colon the whole value is the product and the
            // outcome keeps its default, Ok; a trailing colon leaves an empty outcome, which is
            // refused.
            const std::size_t colon = value.find(':');
            step.productId = value.substr(0, colon);
            if (step.productId.empty()) return std::string("needs a product id");
            if (colon == std::string::npos) return std::nullopt;
            const std::string outcome = value.substr(colon + 1);
            for (const auto& [name, kind] : Outcomes)
                if (outcome == name) {
                    step.outcome = kind;
                    return std::nullopt;
                }
            return FormatWith("'{0}' is not one of ok, cancel, pending, owned, network, unavailable", outcome);
        }
        case Kind::Settle:
            if (value != "ok" && value != "fail") return FormatWith("'{0}' is not ok or fail", value);
            step.settleOk = value == "ok";
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool TakesValue(Kind kind) { return kind == Kind::Buy || kind == Kind::Settle; }

}  // namespace

ParsedPurchaseSteps ParsePurchaseSteps(const std::string& list) {
    ParsedPurchaseSteps parsed;
    parsed.error = ReadStepList(list, [&parsed](const WrittenStep& written) -> std::optional<std::string> {
        const StepName* known = nullptr;
        for (const auto& step : StepNames)
            if (step.name == written.name) known = &step;
        if (!known) return FormatWith("step '{0}' is not one of {1}", written.text, KnownNames());
        // Refuses both mismatches at once: "buy" has no value but needs one, "show:x" has one but
        // takes none.
        if (written.value.has_value() != TakesValue(known->kind))
            return TakesValue(known->kind)
                       ? FormatWith("step '{0}' needs a value ({1}:...)", written.text, written.name)
                       : FormatWith("step '{0}' takes no value", written.text);
        PurchaseStep step;
        step.kind = known->kind;
        step.text = written.text;
        // For a step without a value ReadValue gets an empty string, which its default case
        // ignores.
        if (const auto refused = ReadValue(written.value.value_or(""), step))
            return FormatWith("step '{0}': {1}", written.text, *refused);
        // A held run never goes on: a step after it would never run.
        if (!parsed.steps.empty() && parsed.steps.back().kind == Kind::Hold)
            return FormatWith("step '{0}' comes after hold, which never ends", written.text);
        // Appended only after every check, so the hold test above sees the accepted steps before
        // this one and hold itself may come last.
        parsed.steps.push_back(std::move(step));
        return std::nullopt;
    });
    // One bad step and none of the list runs.
    if (parsed.error) parsed.steps.clear();
    return parsed;
}

}  // namespace App
