#pragma once

#include <string>

namespace Halvoran::UI {

// Commands that event actions call by name.
class UICommands {
public:
    static void ShowWindow(const std::string& windowKey);
    static void HideWindow(const std::string& windowKey);
};

}  // namespace Halvoran::UI
