#include "framework/reflection/EnumDescription.h"

namespace Halvoran::Reflection {

std::vector<std::string> EnumDescription::SplitNames(std::string_view names) {
    std::vector<std::string> result;
    while (!names.empty()) {
        const auto comma = names.find(',');
        std::string_view name = names.substr(0, comma);
        const auto first = name.find_first_not_of(" \t\r\n");
        const auto last = name.find_last_not_of(" \t\r\n");
        if (first != std::string_view::npos) result.emplace_back(name.substr(first, last - first + 1));
        if (comma == std::string_view::npos) break;
        names.remove_prefix(comma + 1);
    }
    return result;
}

}  // namespace Halvoran::Reflection
