#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/inventory/InventoryConfig.h"
#include "backend/inventory/ItemData.h"
#include "backend/records/InventoryUserData.h"
#include "base/Event.h"
#include "framework/services/CoreService.h"

namespace Halvoran::GameBackend {

// The inventory module: the equipment catalogue of the configuration and the player's
// inventory as the server last sent it. Ids, types and set ids compare by ordinal equality;
// every look-up is a linear scan in catalogue order. Main thread only.
class IInventoryService : public virtual ICoreService {
public:
    ~IInventoryService() override = default;

    // The player's inventory; null until the first user data has arrived.
    virtual const std::shared_ptr<::Halvoran::GameBackend::InventoryUserData>& InventoryUserData() const = 0;
    // The catalogue of the node; an empty one when the node could not be read.
    virtual const ::Halvoran::GameBackend::InventoryConfig& InventoryConfig() const = 0;
    // A remote patch changed node "PlayFabInventoryConfig" in place.
    virtual Event<>& ConfigUpdatedExternally() = 0;

    // The first definition with that id, searching the types and their items in order; null when none.
    virtual const ItemData* GetItemData(const std::string& itemId) const = 0;
    // A copy of the items of the first type of that name; empty when none.
    virtual std::vector<ItemData> GetItemDataByType(const std::string& type) const = 0;
    // The slot of the first type of that name; -1 when none.
    virtual int GetSlotIdByType(const std::string& type) const = 0;
    // The upgrade table of the item's upgrade type.
    virtual const std::vector<ItemUpgradeData>& GetItemUpgradeData(const ItemData& itemData) const = 0;
    // The catalogue's own table of the first entry of that upgrade type (callers must not change
    // it); an empty table when none.
    virtual const std::vector<ItemUpgradeData>& GetItemUpgradeData(const std::string& upgradeType) const = 0;

    // The first owned entry with that id, the module's own record; null when none is owned or the
    // inventory has not arrived.
    virtual const OwnedItemData* GetOwnedItemData(const std::string& itemId) const = 0;
    // The item ids of the current set by slot; null before the inventory arrives and when the
    // current set has no entry in the table of sets.
    virtual const std::vector<std::string>* GetCurrentEquippedSet() const = 0;
};

}  // namespace Halvoran::GameBackend
