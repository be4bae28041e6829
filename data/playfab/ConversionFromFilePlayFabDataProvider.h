#pragma once

#include <string>
#include <utility>

#include "data/playfab/PlayFabFileDataProvider.h"

namespace Halvoran::PlayFab {

// Moves a container from its old PlayFab entity file to the user-data key "CombinedData": reads
// the key when it holds data and falls back to the file, and always saves to the key (one
// record, no parts). The first successful save ends the migration; the old file stays.
class ConversionFromFilePlayFabDataProvider : public PlayFabFileDataProvider {
public:
    explicit ConversionFromFilePlayFabDataProvider(Environment environment)
        : PlayFabFileDataProvider("ConversionFromFilePlayFabDataProvider", std::move(environment)) {}

    // No profiles: "Profile not supported", and the caller hears a failure.
    void IsProfileEmpty(const std::string& profileIdentifier, ProfileEmptyCallback callback) override;
    void DeleteProfileData(const std::string& profileIdentifier, Callback callback) override;

protected:
    void ReadLoginResult(const GameBackend::ILoginResult* loginResult) override;
    void PersistAll(Callback callback) override;
};

}  // namespace Halvoran::PlayFab
