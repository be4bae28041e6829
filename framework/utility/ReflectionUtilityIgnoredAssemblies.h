#pragma once

#include <string>
#include <vector>

namespace Halvoran::Utility {

// The units of code whose types are never part of the type scan: the platform stand-ins, the
// C++ runtime and the libraries the program links, and the test and tool code. The registry
// refuses types registered under these assembly names. None of the framework's, the game's or
// the backend's units is in the list.
class ReflectionUtilityIgnoredAssemblies {
public:
    static const std::vector<std::string>& IgnoredAssemblies();
};

}  // namespace Halvoran::Utility
