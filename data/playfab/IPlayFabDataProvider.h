#pragma once

#include <optional>
#include <string>

#include "server/api/ClientModels.h"

namespace Halvoran::PlayFab {

// What the PlayFab data service needs of a provider whose data is an entity file: the entity
// that owns the file, and the identifiers the file is named after.
class IPlayFabDataProvider {
public:
    virtual ~IPlayFabDataProvider() = default;

    // None: the logged-in player's entity.
    virtual const std::optional<::PlayFab::ClientModels::EntityKey>& EntityKey() const = 0;
    virtual const std::string& DataIdentifier() const = 0;
    virtual void SetDataIdentifier(std::string dataIdentifier) = 0;
    virtual const std::string& ProfileIdentifier() const = 0;
    virtual void SetProfileIdentifier(std::string profileIdentifier) = 0;
};

}  // namespace Halvoran::PlayFab
