#pragma once

#include <functional>
#include <string>

namespace Halvoran::Storage {

// Renames an SQLite database file, with the journal files beside it, to the first of the names
// asideName(1), asideName(2), ... that nothing holds yet, so an earlier copy kept aside is never
// replaced. A journal goes with its database: left behind, SQLite would roll it back into the
// fresh file that takes the old one's place. Empty when the file could not be moved.
std::string MoveDatabaseAside(const std::string& path, const std::function<std::string(int attempt)>& asideName);

}  // namespace Halvoran::Storage
