#pragma once

#include <string>
#include <utility>

#include "data/playfab/PlayFabFileDataProvider.h"

namespace Halvoran::PlayFab {

// Keeps a container's map as one PlayFab entity file of the logged-in player
// ("data_provider_<DataIdentifier>_<ProfileIdentifier>"): read right after login, replaced
// whole on every save. One file per profile.
class PlayFabDataProvider : public PlayFabFileDataProvider {
public:
    explicit PlayFabDataProvider(Environment environment)
        : PlayFabFileDataProvider("PlayFabDataProvider", std::move(environment)) {}

    // (true, whether the file list of the last load lacks that profile's file).
    void IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) override;
    // Deletes that profile's file.
    void DeleteProfileData(const std::string& profileIdentifier, Callback callback) override;

protected:
    void ReadLoginResult(const GameBackend::ILoginResult* loginResult) override;
    void PersistAll(Callback callback) override;
};

}  // namespace Halvoran::PlayFab
