#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/simulation/characters/GameCharacterController.h"
#include "game/simulation/factories/BaseSpawner.h"
#include "game/simulation/factories/CharacterLoader.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace Game {

class InventoryHelperService;
struct ComponentData;

// Dresses one bowler: makes the model of every item it wears, puts the character under its
// set and hangs the hat, glove and shoes on it, and swaps one item later. The spawner is a
// handle: the bowler it dressed keeps the dressing (and what it made) for re-dressing after
// the factory is gone, and copies of a spawner dress the same bowler.
class CharacterSpawner : public BaseSpawner {
public:
    using ComponentPtr = std::shared_ptr<ComponentData>;

    CharacterSpawner();

    // The equipment service the dressed bowler follows when the player equips an item; none:
    // it keeps what it wears.
    void SetEquipmentService(std::shared_ptr<InventoryHelperService> equipment);
    // Takes off whatever this spawner dressed before. None when the list holds no character
    // item (the other items' models are not kept then).
    ::Engine::Ref<GameCharacterController> SpawnCharacter(const std::vector<ComponentPtr>& equippedItems,
                                                          ::Engine::Transform* characterParent,
                                                          const CharacterLoader& characterLoader);
    // Re-dresses one item; the glove and shoes come off and on again around it.
    void Replace(const ComponentPtr& component, const std::shared_ptr<const ::Engine::ObjectTemplate>& model);
    ::Engine::Ref<GameCharacterController> GetCharacterController() const;

    // What the spawner made, in the order it made it, by catalogue entry.
    const std::vector<std::pair<ComponentPtr, ::Engine::Ref<::Engine::GameObject>>>& CreatedObjects() const;
    // The body type of a character item: its first "C_Gender" entry says "Male"; none: female.
    static bool IsMaleCharacter(const ComponentData& component);

private:
    class Dressing;
    std::shared_ptr<Dressing> dressing_;
};

}  // namespace Game
