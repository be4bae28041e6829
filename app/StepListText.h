#pragma once

#include <functional>
#include <optional>
#include <string>

namespace App {

// One step as written in a comma-separated list of steps ("buy:bowling_gems_2:cancel"): the whole
// text, the name before its first ':' and what follows it (none without a colon).
struct WrittenStep {
    std::string text;
    std::string name;
    std::optional<std::string> value;
};

// Reads a comma-separated list of steps in order, handing each written step to read, which
// answers an error text for a step it refuses. The answer is the first refusal, or the refusal of
// an empty list; the steps after a refused one are not read.
std::optional<std::string> ReadStepList(const std::string& list,
                                        const std::function<std::optional<std::string>(const WrittenStep&)>& read);

}  // namespace App
