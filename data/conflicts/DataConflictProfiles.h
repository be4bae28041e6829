#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Halvoran::Data {

// What the conflict machinery needs of the data service's profiles. Conflicting copies are
// kept per profile unique identifier, while the program asks by profile key.
struct DataConflictProfiles {
    // The unique identifier of the profile with that key; nullopt when no profile has the key.
    std::function<std::optional<std::string>(const std::string& profileKey)> UniqueIdentifierOf;
    // The current profile's key; nullopt when the current identifier belongs to no profile.
    std::function<std::optional<std::string>()> CurrentProfileKey;
};

}  // namespace Halvoran::Data
