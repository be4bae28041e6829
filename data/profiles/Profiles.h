#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/config/IProfile.h"
#include "data/config/ProfileDefinition.h"

namespace Halvoran::Data {

// The data service's list of configured data profiles. Without configured profiles there is
// one, the automatic default profile, whose data is stored under the plain keys.
class Profiles {
public:
    using ProfilePtr = std::shared_ptr<const IProfile>;

    // The unique identifier of the automatic default profile.
    static constexpr const char* FirstProfileUniqueId = "";
    static constexpr const char* DefaultProfileKey = "DefaultProfile";

    // Keeps copies of the configured profiles; none or an empty list gives the default profile.
    void Initialize(const std::vector<Configuration::ProfileDefinition>& configuredProfiles);

    // The first profile with that key (unique identifier), or null; null before Initialize.
    ProfilePtr GetProfile(const std::string& profileKey) const;
    ProfilePtr GetProfileByIdentifier(const std::string& profileIdentifier) const;
    bool ProfileExists(const std::string& profileKey) const { return GetProfile(profileKey) != nullptr; }
    bool ProfileExistsByIdentifier(const std::string& profileIdentifier) const {
        return GetProfileByIdentifier(profileIdentifier) != nullptr;
    }

    // New lists in configured order; empty before Initialize.
    std::vector<std::string> GetProfilesKeys() const;
    std::vector<ProfilePtr> GetProfiles() const;

private:
    std::vector<std::shared_ptr<const Configuration::ProfileDefinition>> profilesDefinitions_;
};

}  // namespace Halvoran::Data
