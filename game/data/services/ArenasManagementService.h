#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/config/Config.h"
#include "framework/properties/SmartProperty.h"
#include "game/data/services/DataRequiredService.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/modes/GameModesConfigProviderService.h"

namespace Services {

// Answers arena look-ups from node "ArenasConfig" and remembers the arena last loaded as the
// menu's background. The game's first arena is the first arena of the first stake of the
// standard game mode.
class ArenasManagementService : public DataRequiredService {
public:
    static constexpr const char* LastLoadedArenaIdKey = "Game-LastLoadedArenaId";

    // Where the service finds its partners, as the registration entry takes them from Core when
    // the service is made; the configuration is read when it is initialized.
    struct Environment {
        std::shared_ptr<Halvoran::Data::IDataService> dataService;
        // None: there is no first arena (a warning).
        std::shared_ptr<Game::GameModesConfigProviderService> gameModes;
        // None: the node's defaults.
        std::shared_ptr<Halvoran::Config::Config> config;
    };

    explicit ArenasManagementService(Environment environment)
        : DataRequiredService({.dataService = environment.dataService}), environment_(std::move(environment)) {}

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

    Environment environment_;

    std::shared_ptr<Halvoran::SmartProperty<std::string>> lastLoadedArenaId_;
    std::shared_ptr<Game::ArenasConfig> arenasConfig_ = std::make_shared<Game::ArenasConfig>();
    std::string firstArenaId_;
    std::string pendingArenaId_;
};

}  // namespace Services
