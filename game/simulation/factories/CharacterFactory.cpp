/*
 * Loads the bowlers controller's template, then spawns it and dresses one or two bowlers under it
 * in a single continuation. Both public overloads end in Build, where the presence of an opponent
 * list decides between menu and match. The bowlers go into charactersProxy, which is handed to the
 * controller before the build succeeds.
 */
#include "game/simulation/factories/CharacterFactory.h"

#include <utility>

#include "game/services/equipment/InventoryHelperService.h"

namespace Game {

CharacterFactory::CharacterFactory(const GameplayConfigsProviderService& configs,
                                   std::shared_ptr<InventoryHelperService> equipment)
    : BaseFactory(configs), equipment_(std::move(equipment)) {}

std::shared_ptr<FactoryBuild<CharacterControllerBase>> CharacterFactory::GetCharacterController(
    EquipmentList playerEquipment, std::shared_ptr<CancellationSource> cancellation) {
    // No list at all means the menu; an empty opponent list would still mean a match.
    return Build(std::move(playerEquipment), std::nullopt, std::move(cancellation));
}

std::shared_ptr<FactoryBuild<CharacterControllerBase>> CharacterFactory::GetCharacterController(
    EquipmentList playerEquipment, EquipmentList opponentEquipment, std::shared_ptr<CancellationSource> cancellation) {
    return Build(std::move(playerEquipment), std::move(opponentEquipment), std::move(cancellation));
}

std::shared_ptr<FactoryBuild<CharacterControllerBase>> CharacterFactory::Build(
    EquipmentList playerEquipment, std::optional<EquipmentList> opponentEquipment,
    std::shared_ptr<CancellationSource> cancellation) {
    auto build = std::make_shared<FactoryBuild<CharacterControllerBase>>();
    const std::string path = GetControllerPath();
    const auto load = loader.LoadResourcesAsync<CharacterControllerBase>(path, {}, std::move(cancellation));
    // The continuation runs while the load finishes, so the load is still there to ask then.
    load->Then([this, alive = lifetime_.Token(), build, weakLoad = std::weak_ptr(load), path,
                player = std::move(playerEquipment), opponent = std::move(opponentEquipment)] {
        const auto answered = weakLoad.lock();
        // Comes first, because everything after the checks uses members of the factory.
        if (!alive) return build->Fail("the character factory ended before its build");
        if (!answered) return build->Fail("the character build's load was dropped");
        if (answered->IsCancelled()) return build->Fail("the character build was cancelled");
        if (!answered->Result()) return build->Fail("there is no bowlers controller at \"" + path + "\"");
        const auto controller = spawner.Spawn(answered->Result());
        ::Engine::Transform* parent =
            controller->charactersParent ? controller->charactersParent.Get() : &controller->GetTransform();
        // Has to precede SpawnCharacter, which passes the service on to the bowler while creating
        // it.
        spawner.SetEquipmentService(equipment_);
        // The spawner is a member, so a second build destroys the player's bowler and items from
        // the first before dressing the new one.
        charactersProxy->SetPlayerCharacter(spawner.SpawnCharacter(player, parent, loader));
        if (opponent) {
            // The opponent's bowler wears the opponent's items only: it does not follow the
            // player's equips.
            CharacterSpawner opponentSpawner;
            // This spawner ends with the block, but its dressing state is shared with the bowler
            // during the spawn.
            charactersProxy->SetOpponentCharacter(opponentSpawner.SpawnCharacter(*opponent, parent, loader));
        } else {
            charactersProxy->InitMenuCharacter();
        }
        controller->Fill(charactersProxy);
        // Last, so that the controller already has its characters when the caller receives it.
        build->Succeed(controller);
    });
    return build;
}

}  // namespace Game
