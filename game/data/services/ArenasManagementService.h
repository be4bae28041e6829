#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/properties/SmartProperty.h"
#include "game/data/services/DataRequiredService.h"
#include "game/data/config/ArenasConfig.h"
#include "game/data/modes/GameModesConfigProviderService.h"

namespace Services {

// Answers arena look-ups from node "ArenasConfig" and remembers the arena last loaded as the
// menu's background. The game's first arena is the first arena of the first stake of the
// standard game mode.
class ArenasManagementService : public DataRequiredService {
public:
    static constexpr const char* LastLoadedArenaIdKey = "Game-LastLoadedArenaId";

    // Uses Core's data service, game-modes service and configuration.
    ArenasManagementService() = default;
    // Uses the given ones (each may be empty: then Core's).
    ArenasManagementService(std::shared_ptr<Halvoran::Data::IDataService> dataService,
                            std::shared_ptr<Game::GameModesConfigProviderService> gameModes,
                            std::shared_ptr<Halvoran::Config::Config> config)
        : DataRequiredService(std::move(dataService)),
          explicitGameModes_(std::move(gameModes)),
          explicitConfig_(std::move(config)) {}

    // The arena of that id or number; an unknown one logs an engine error and gives the first
    // arena. None only when no arena is configured.
    std::shared_ptr<const Game::ArenaData> GetArenaData(const std::string& arenaId) const;
    std::shared_ptr<const Game::ArenaData> GetArenaData(std::int32_t arenaNo) const;
    std::size_t GetArenasCount() const { return arenasConfig_->Arenas.size(); }
    const std::vector<Game::ArenaData>& GetAllArenaData() const { return arenasConfig_->Arenas; }

    // The stored id, or the first arena's when none is stored yet.
    std::string GetLastLoadedArenaId() const;
    // Before the data is loaded the id waits and is stored once it is.
    void SetLastLoadedArenaId(const std::string& newArenaId);

    const std::string& FirstArenaId() const { return firstArenaId_; }

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;
    void InitializeWithData() override;

private:
    std::shared_ptr<const Game::ArenaData> FirstArena() const;
    std::string ReadFirstArenaId() const;

    std::shared_ptr<Game::GameModesConfigProviderService> explicitGameModes_;
    std::shared_ptr<Halvoran::Config::Config> explicitConfig_;

    std::shared_ptr<Halvoran::SmartProperty<std::string>> lastLoadedArenaId_;
    std::shared_ptr<Game::ArenasConfig> arenasConfig_ = std::make_shared<Game::ArenasConfig>();
    std::string firstArenaId_;
    std::string pendingArenaId_;
};

}  // namespace Services
