#include "backend/inventory/PlayFabInventoryService.h"

#include <utility>

namespace Halvoran::GameBackend {

namespace {
const InventoryConfig EmptyCatalogue{};
const std::vector<ItemUpgradeData> EmptyUpgradeTable{};
}  // namespace

PlayFabInventoryService::PlayFabInventoryService(Environment environment)
    : BackendFeatureModule(std::move(environment.module)), config_(std::move(environment.config)) {}

void PlayFabInventoryService::OnInitializeModule() {
    if (Backend()) {
        Listen(Backend()->UserDataEntryReceived(), [this](const TreePtr& userData) {
            // A tree without the key (a new player, or a title that keeps no inventory yet)
            // leaves an empty inventory, not the one of the previous answer.
            inventoryUserData_ =
                ReadRecord<::Halvoran::GameBackend::InventoryUserData>(userData, InventoryUserData::UserDataKey);
            if (!inventoryUserData_) inventoryUserData_ = std::make_shared<::Halvoran::GameBackend::InventoryUserData>();
        });
    }
    if (config_) configNode_ = config_->GetDeserializedPropertyTree<PlayFabInventoryConfigNode>(PlayFabInventoryConfigNode::ConfigKey);
    if (configNode_) Listen(configNode_->UpdatedExternallyEvent(), [this] { configUpdatedExternally_.Invoke(); });
}

void PlayFabInventoryService::OnDeinitializeModule() {}

const InventoryConfig& PlayFabInventoryService::InventoryConfig() const {
    return configNode_ ? configNode_->inventory : EmptyCatalogue;
}

const ItemTypeData* PlayFabInventoryService::FindType(const std::string& type) const {
    for (const auto& typeData : InventoryConfig().typeItems)
        if (typeData.type == type) return &typeData;
    return nullptr;
}

const ItemData* PlayFabInventoryService::GetItemData(const std::string& itemId) const {
    for (const auto& typeData : InventoryConfig().typeItems)
        for (const auto& item : typeData.items)
            if (item.itemId == itemId) return &item;
    return nullptr;
}

std::vector<ItemData> PlayFabInventoryService::GetItemDataByType(const std::string& type) const {
    const ItemTypeData* typeData = FindType(type);
    return typeData ? typeData->items : std::vector<ItemData>{};
}

int PlayFabInventoryService::GetSlotIdByType(const std::string& type) const {
    const ItemTypeData* typeData = FindType(type);
    return typeData ? typeData->slotId : -1;
}

const std::vector<ItemUpgradeData>& PlayFabInventoryService::GetItemUpgradeData(const ItemData& itemData) const {
    return GetItemUpgradeData(itemData.upgradeType);
}

const std::vector<ItemUpgradeData>& PlayFabInventoryService::GetItemUpgradeData(const std::string& upgradeType) const {
    for (const auto& table : InventoryConfig().typesUpgradeData)
        if (table.type == upgradeType) return table.upgradeData;
    return EmptyUpgradeTable;
}

const OwnedItemData* PlayFabInventoryService::GetOwnedItemData(const std::string& itemId) const {
    if (!inventoryUserData_) return nullptr;
    for (const auto& owned : inventoryUserData_->ownedItems)
        if (owned.itemId == itemId) return &owned;
    return nullptr;
}

const std::vector<std::string>* PlayFabInventoryService::GetCurrentEquippedSet() const {
    if (!inventoryUserData_ || !inventoryUserData_->equippedSet || !inventoryUserData_->equippedSets) return nullptr;
    const auto& sets = *inventoryUserData_->equippedSets;
    const auto found = sets.find(*inventoryUserData_->equippedSet);
    return found == sets.end() ? nullptr : &found->second;
}

}  // namespace Halvoran::GameBackend
