#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Halvoran {
class PropertyTree;
}  // namespace Halvoran

namespace App {

// The numbers of a report line, comma-separated; "none" when there are none.
std::string JoinNumbers(const std::vector<int>& numbers);
// The names of a report line, comma-separated; empty when there are none.
std::string JoinNames(const std::vector<std::string>& names);
// The top-level keys of a server-state tree, sorted: the server's member order is not part of its
// contract. None for no tree.
std::vector<std::string> SortedKeys(const std::shared_ptr<Halvoran::PropertyTree>& tree);

}  // namespace App
