#include "app/ReportText.h"

namespace App {

std::string JoinNumbers(const std::vector<int>& numbers) {
    if (numbers.empty()) return "none";
    std::vector<std::string> names;
    names.reserve(numbers.size());
    for (int number : numbers) names.push_back(std::to_string(number));
    return JoinNames(names);
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const auto& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

}  // namespace App
