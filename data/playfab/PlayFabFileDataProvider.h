#pragma once

#include <memory>
#include <optional>
#include <string>

#include "data/playfab/IPlayFabDataProvider.h"
#include "data/playfab/PlayFabLoginDataProvider.h"

namespace Halvoran::PlayFab {

class PlayFabDataService;

// The common part of the providers that read a PlayFab entity file after login: the entity
// that owns the file, the data service that reads it, and what follows when the file arrives.
class PlayFabFileDataProvider : public PlayFabLoginDataProvider, public IPlayFabDataProvider {
public:
    void Initialize(Callback callback) override;
    using PlayFabLoginDataProvider::Initialize;
    // The entity that owns the file; none: the login's entity. Joins a read under way.
    void Initialize(std::optional<::PlayFab::ClientModels::EntityKey> entityKey, Callback callback);

    const std::optional<::PlayFab::ClientModels::EntityKey>& EntityKey() const override { return entityKey_; }
    void SetEntityKey(std::optional<::PlayFab::ClientModels::EntityKey> entityKey) { entityKey_ = std::move(entityKey); }
    const std::string& DataIdentifier() const override { return PlayFabLoginDataProvider::DataIdentifier(); }
    void SetDataIdentifier(std::string dataIdentifier) override {
        PlayFabLoginDataProvider::SetDataIdentifier(std::move(dataIdentifier));
    }
    const std::string& ProfileIdentifier() const override { return PlayFabLoginDataProvider::ProfileIdentifier(); }
    void SetProfileIdentifier(std::string profileIdentifier) override {
        PlayFabLoginDataProvider::SetProfileIdentifier(std::move(profileIdentifier));
    }

    std::shared_ptr<PlayFabDataService> DataService() const { return ProviderEnvironment().dataService(); }

protected:
    using PlayFabLoginDataProvider::PlayFabLoginDataProvider;

    // Without an entity of its own, the provider's file belongs to the logged-in player.
    void TakeLoginEntity(const GameBackend::ILoginResult* loginResult);
    // Reads the provider's file and initializes from it.
    void LoadFile();

private:
    void OnFileReceived(bool success, const std::optional<std::string>& textOrError);

    std::optional<::PlayFab::ClientModels::EntityKey> entityKey_;
};

}  // namespace Halvoran::PlayFab
