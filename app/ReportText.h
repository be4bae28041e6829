#pragma once

#include <string>
#include <vector>

namespace App {

// The numbers of a report line, comma-separated; "none" when there are none.
std::string JoinNumbers(const std::vector<int>& numbers);
// The names of a report line, comma-separated; empty when there are none.
std::string JoinNames(const std::vector<std::string>& names);

}  // namespace App
