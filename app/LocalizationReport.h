#pragma once

#include <string>
#include <vector>

namespace App {

// The language the run resolved and keeps, and one text shown in it (in display order). Read
// before the framework shuts down.
struct LocalizationReport {
    // The key whose text the report shows.
    static constexpr const char* ShownKey = "loadingStart";

    static std::vector<std::string> Describe();
};

}  // namespace App
