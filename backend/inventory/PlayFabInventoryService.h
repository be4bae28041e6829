#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/frame/BackendFeatureModule.h"
#include "backend/inventory/IInventoryService.h"
#include "backend/inventory/PlayFabInventoryConfigNode.h"
#include "base/Event.h"
#include "framework/config/Config.h"

namespace Halvoran::GameBackend {

// The inventory module's look-ups: the catalogue of node "PlayFabInventoryConfig" (read at
// initialization; a patch reaches the same node in place and is passed on as
// ConfigUpdatedExternally) and the player's inventory from each user-data answer.
class PlayFabInventoryService : public BackendFeatureModule, public IInventoryService {
public:
    struct Environment {
        BackendFeatureModule::Environment module;
        // None: the catalogue stays empty.
        std::shared_ptr<Config::Config> config;
    };

    explicit PlayFabInventoryService(Environment environment);
    // Holds subscriptions, which do not copy.
    PlayFabInventoryService(const PlayFabInventoryService&) = delete;
    PlayFabInventoryService& operator=(const PlayFabInventoryService&) = delete;

    const std::shared_ptr<::Halvoran::GameBackend::InventoryUserData>& InventoryUserData() const override {
        return inventoryUserData_;
    }
    const ::Halvoran::GameBackend::InventoryConfig& InventoryConfig() const override;
    Event<>& ConfigUpdatedExternally() override { return configUpdatedExternally_; }

    const ItemData* GetItemData(const std::string& itemId) const override;
    std::vector<ItemData> GetItemDataByType(const std::string& type) const override;
    int GetSlotIdByType(const std::string& type) const override;
    const std::vector<ItemUpgradeData>& GetItemUpgradeData(const ItemData& itemData) const override;
    const std::vector<ItemUpgradeData>& GetItemUpgradeData(const std::string& upgradeType) const override;
    const OwnedItemData* GetOwnedItemData(const std::string& itemId) const override;
    const std::vector<std::string>* GetCurrentEquippedSet() const override;

    // The node as read at initialization; null before.
    const std::shared_ptr<PlayFabInventoryConfigNode>& ConfigNode() const { return configNode_; }

protected:
    void OnInitializeModule() override;
    void OnDeinitializeModule() override;

private:
    const ItemTypeData* FindType(const std::string& type) const;

    std::shared_ptr<Config::Config> config_;
    std::shared_ptr<PlayFabInventoryConfigNode> configNode_;
    std::shared_ptr<::Halvoran::GameBackend::InventoryUserData> inventoryUserData_;
    Event<> configUpdatedExternally_;
};

}  // namespace Halvoran::GameBackend
