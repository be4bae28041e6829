#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/consent/ConsentTypes.h"

namespace App {

// One step of `--consent-steps`, as the command line names it.
struct ConsentStep {
    enum class Kind { Ask, Events, Manage, Status };

    Kind kind = Kind::Status;
    // The step as it was written ("ask:23:hold"), for the run's lines.
    std::string text;
    // The types ask asks for.
    Halvoran::Consent::ConsentType mask = Halvoran::Consent::ConsentType::None;
    // ask leaves its screen up and the steps end there.
    bool hold = false;

    bool operator==(const ConsentStep&) const = default;
};

// The steps of a comma-separated list; an error text naming the first bad step instead.
struct ParsedConsentSteps {
    std::vector<ConsentStep> steps;
    std::optional<std::string> error;
};

ParsedConsentSteps ParseConsentSteps(const std::string& list);

// The answers of `--consent-answer`, in order: each "grant-all", "required-only", "deny-all",
// "silent", "throw" or a JSON object's text (whose own commas do not split the list); an error
// text naming the first bad answer instead.
struct ParsedConsentAnswers {
    std::vector<std::string> answers;
    std::optional<std::string> error;
};

ParsedConsentAnswers ParseConsentAnswers(const std::string& list);

}  // namespace App
