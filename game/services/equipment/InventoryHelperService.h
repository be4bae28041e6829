#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "base/Event.h"
#include "game/data/equipment/ComponentData.h"
#include "game/data/services/DataRequiredService.h"

namespace Game {

class ComponentsService;

// The notice that the player has just equipped an item, raised by the equip actions once the
// backend has accepted the change; the menu's ball props and the shown character follow it
// without reloading. Starts once the player's data has loaded.
class InventoryHelperService : public Services::DataRequiredService {
public:
    struct Environment {
        DataRequiredService::Environment data;
        // Asked when the player's data has loaded.
        std::function<std::shared_ptr<ComponentsService>()> components;
    };

    explicit InventoryHelperService(Environment environment)
        : DataRequiredService(std::move(environment.data)), components_(std::move(environment.components)) {}

    // (the catalogue entry of the item just equipped, the slot index within the set: 0 from
    // every equip action).
    Halvoran::Event<const std::shared_ptr<ComponentData>&, int>& ComponentEquipped() { return componentEquipped_; }
    void EquipComponent(const std::shared_ptr<ComponentData>& component, int itemIndex) {
        componentEquipped_.Invoke(component, itemIndex);
    }

    // Null until the player's data has loaded.
    const std::shared_ptr<ComponentsService>& Components() const { return componentsService_; }

protected:
    void InitializeWithData() override { componentsService_ = components_ ? components_() : nullptr; }

private:
    std::function<std::shared_ptr<ComponentsService>()> components_;
    std::shared_ptr<ComponentsService> componentsService_;
    Halvoran::Event<const std::shared_ptr<ComponentData>&, int> componentEquipped_;
};

}  // namespace Game
