#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/LifetimeGuard.h"
#include "game/simulation/characters/CharacterControllerBase.h"
#include "game/simulation/characters/GamePlayerCharactersProxy.h"
#include "game/simulation/factories/BaseFactory.h"
#include "game/simulation/factories/CharacterLoader.h"
#include "game/simulation/factories/CharacterSpawner.h"
#include "game/simulation/factories/FactoryBuild.h"

namespace Game {

class InventoryHelperService;

// Builds the bowlers controller with its bowlers, each dressed in the items of its list: one
// for the menu and the item previews, two for a match. The player's bowler follows the items
// the player equips later when the factory is given the equipment service.
class CharacterFactory : public BaseFactory<CharacterLoader, CharacterSpawner> {
public:
    using EquipmentList = std::vector<CharacterSpawner::ComponentPtr>;

    explicit CharacterFactory(const GameplayConfigsProviderService& configs,
                              std::shared_ptr<InventoryHelperService> equipment = nullptr);

    std::string GetControllerPath() const override { return gameplayParameters->CharacterControllerTemplate; }
    // Not where the items' models come from: CharacterLoader names those.
    std::string GetObjectPath() const override { return gameplayParameters->CharacterPath; }

    // One bowler, made the active one and idling. The build fails when the controller has no
    // template or the cancellation source is cancelled first; a list without a character item
    // gives a controller without bowler. The factory must outlive the build.
    std::shared_ptr<FactoryBuild<CharacterControllerBase>> GetCharacterController(
        EquipmentList playerEquipment, std::shared_ptr<CancellationSource> cancellation = {});
    // The match's two bowlers under the same parent; the opponent is none when its list holds no
    // character item. Nobody is active until the match says who throws.
    std::shared_ptr<FactoryBuild<CharacterControllerBase>> GetCharacterController(
        EquipmentList playerEquipment, EquipmentList opponentEquipment,
        std::shared_ptr<CancellationSource> cancellation = {});

    std::shared_ptr<GamePlayerCharactersProxy> charactersProxy = std::make_shared<GamePlayerCharactersProxy>();

private:
    std::shared_ptr<FactoryBuild<CharacterControllerBase>> Build(EquipmentList playerEquipment,
                                                                 std::optional<EquipmentList> opponentEquipment,
                                                                 std::shared_ptr<CancellationSource> cancellation);

    std::shared_ptr<InventoryHelperService> equipment_;
    Halvoran::LifetimeGuard lifetime_;
};

}  // namespace Game
