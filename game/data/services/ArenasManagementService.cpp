/*
 * Serves arena records from the configuration and keeps the id of the last loaded arena in a cloud
 * property. Initialization first works out the first arena's id, which then serves as the
 * property's default and as the answer while no id is stored. An id set before the property exists
 * is parked and written by the data step.
 */
#include "game/data/services/ArenasManagementService.h"

#include "framework/logging/Log.h"
#include "game/data/config/GameConfigNodes.h"

namespace Services {

void ArenasManagementService::OnInitialize() {
    // Read before the base, which creates the property (defaulting to the first arena) at once
    // when the cloud data is there.
    firstArenaId_ = ReadFirstArenaId();
    arenasConfig_ = Game::ReadConfigNode<Game::ArenasConfig>(environment_.config);
    DataRequiredService::OnInitialize();
}

void ArenasManagementService::OnDeinitialize() {
    DataRequiredService::OnDeinitialize();
    // A fresh default config replaces the old one instead of null, because the look-ups and the
    // count dereference the pointer unchecked.
    arenasConfig_ = std::make_shared<Game::ArenasConfig>();
}

std::string ArenasManagementService::ReadFirstArenaId() const {
    const auto& gameModes = environment_.gameModes;
    const Game::GameMode* standard = gameModes ? gameModes->GetGameMode(Game::GameModeNames::Standard) : nullptr;
    // The tests run from the outside in, so front() is never called on an empty list.
    if (!standard || standard->Stakes.empty() || standard->Stakes.front().AvailableArenas.empty()) {
        Halvoran::Log::Warning("ArenasManagementService found no arena in the first stake of the standard game mode.");
        return {};
    }
    return standard->Stakes.front().AvailableArenas.front().ArenaId;
}

void ArenasManagementService::InitializeWithData() {
    lastLoadedArenaId_ = DataService()->GetProperty<std::string>(LastLoadedArenaIdKey, firstArenaId_,
                                                                 DataService()->DefaultCloudContainerKey());
    // A parked id is newer than the stored one and replaces it. It is cleared afterwards so that
    // another run of this step can't write it over a later choice. An empty id counts as nothing
    // parked.
    if (!pendingArenaId_.empty() && lastLoadedArenaId_) {
        lastLoadedArenaId_->SetValue(pendingArenaId_);
        pendingArenaId_.clear();
    }
}

std::shared_ptr<const Game::ArenaData> ArenasManagementService::FirstArena() const {
    if (arenasConfig_->Arenas.empty()) return nullptr;
    // The caller gets its own copy, which stays valid after the configuration is replaced on
    // deinitialization.
    return std::make_shared<const Game::ArenaData>(arenasConfig_->Arenas.front());
}

std::shared_ptr<const Game::ArenaData> ArenasManagementService::GetArenaData(const std::string& arenaId) const {
    for (const auto& arena : arenasConfig_->Arenas)
        if (arena.ArenaId == arenaId) return std::make_shared<const Game::ArenaData>(arena);
    Halvoran::Log::Error("[ArenasConfig] Arena with id=" + arenaId + " doesn't exist");
    return FirstArena();
}

std::shared_ptr<const Game::ArenaData> ArenasManagementService::GetArenaData(std::int32_t arenaNo) const {
    for (const auto& arena : arenasConfig_->Arenas)
        if (arena.ArenaNo == arenaNo) return std::make_shared<const Game::ArenaData>(arena);
    Halvoran::Log::Error("[ArenasConfig] Arena with id=" + std::to_string(arenaNo) + " doesn't exist");
    return FirstArena();
}

std::string ArenasManagementService::GetLastLoadedArenaId() const {
    // An empty stored id is treated like a missing one.
    if (!lastLoadedArenaId_ || lastLoadedArenaId_->Value().empty()) return firstArenaId_;
    return lastLoadedArenaId_->Value();
}

void ArenasManagementService::SetLastLoadedArenaId(const std::string& newArenaId) {
    if (lastLoadedArenaId_)
        lastLoadedArenaId_->SetValue(newArenaId);
    else
        pendingArenaId_ = newArenaId;
}

}  // namespace Services
