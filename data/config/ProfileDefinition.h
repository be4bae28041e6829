#pragma once

#include <string>
#include <utility>

#include "data/config/IProfile.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Data::Configuration {

// A configured data profile.
class ProfileDefinition : public IProfile {
public:
    ProfileDefinition() = default;
    ProfileDefinition(std::string profileKey, std::string profileUniqueIdentifier)
        : key(std::move(profileKey)), uniqueIdentifier(std::move(profileUniqueIdentifier)) {}

    const std::string& Key() const override { return key; }
    const std::string& UniqueIdentifier() const override { return uniqueIdentifier; }

    std::string key;
    std::string uniqueIdentifier;

    HALVORAN_FIELDS(ProfileDefinition) {
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(uniqueIdentifier);
    }
};

}  // namespace Halvoran::Data::Configuration
