#include "data/profiles/Profiles.h"

#include <algorithm>

namespace Halvoran::Data {

void Profiles::Initialize(const std::vector<Configuration::ProfileDefinition>& configuredProfiles) {
    profilesDefinitions_.clear();
    for (const auto& profile : configuredProfiles)
        profilesDefinitions_.push_back(std::make_shared<const Configuration::ProfileDefinition>(profile));
    if (profilesDefinitions_.empty()) {
        profilesDefinitions_.push_back(
            std::make_shared<const Configuration::ProfileDefinition>(DefaultProfileKey, FirstProfileUniqueId));
    }
}

Profiles::ProfilePtr Profiles::GetProfile(const std::string& profileKey) const {
    const auto found = std::find_if(profilesDefinitions_.begin(), profilesDefinitions_.end(),
                                    [&](const auto& profile) { return profile->Key() == profileKey; });
    return found == profilesDefinitions_.end() ? nullptr : *found;
}

Profiles::ProfilePtr Profiles::GetProfileByIdentifier(const std::string& profileIdentifier) const {
    const auto found = std::find_if(profilesDefinitions_.begin(), profilesDefinitions_.end(),
                                    [&](const auto& profile) { return profile->UniqueIdentifier() == profileIdentifier; });
    return found == profilesDefinitions_.end() ? nullptr : *found;
}

std::vector<std::string> Profiles::GetProfilesKeys() const {
    std::vector<std::string> keys;
    keys.reserve(profilesDefinitions_.size());
    for (const auto& profile : profilesDefinitions_) keys.push_back(profile->Key());
    return keys;
}

std::vector<Profiles::ProfilePtr> Profiles::GetProfiles() const {
    return {profilesDefinitions_.begin(), profilesDefinitions_.end()};
}

}  // namespace Halvoran::Data
