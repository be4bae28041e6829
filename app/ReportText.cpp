/*
 * Turns numbers, names and property trees into the short texts that report lines are made of.
 */
#include "app/ReportText.h"

#include <algorithm>

#include "framework/properties/PropertyTree.h"

namespace App {

std::string JoinNumbers(const std::vector<int>& numbers) {
    // Only numbers get the word "none"; JoinNames would return an empty text here.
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

std::vector<std::string> SortedKeys(const std::shared_ptr<Halvoran::PropertyTree>& tree) {
    std::vector<std::string> keys;
    if (!tree) return keys;
    // Subtrees and plain properties are listed separately, so both are gathered before the sort. A
    // key found in both appears twice.
    for (const auto& entry : tree->PropertyTrees()) keys.push_back(entry.first);
    for (const auto& entry : tree->Properties()) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

}  // namespace App
