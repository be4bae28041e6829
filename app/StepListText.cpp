/*
 * Cuts a written list at its commas, and each piece at its first colon, handing the pieces on one
 * at a time.
 */
#include "app/StepListText.h"

namespace App {

std::optional<std::string> ReadStepList(const std::string& list,
                                        const std::function<std::optional<std::string>(const WrittenStep&)>& read) {
    if (list.empty()) return "needs at least one step";
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = list.find(',', begin);
        WrittenStep step;
        step.text = list.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        const std::size_t colon = step.text.find(':');
        step.name = step.text.substr(0, colon);
        if (colon != std::string::npos) step.value = step.text.substr(colon + 1);
        if (auto refused = read(step)) return refused;
        // Tested after the read, so the last piece is read too; "a," therefore hands over "a" and
        // then an empty step.
        if (end == std::string::npos) return std::nullopt;
        begin = end + 1;
    }
}

}  // namespace App
