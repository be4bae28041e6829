#pragma once

#include <memory>

#include "backend/BackendTypes.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "framework/config/Config.h"
#include "framework/reflection/TypeRegistry.h"
#include "game/services/equipment/ComponentsService.h"

namespace EquipmentTests {

// The equipment catalogue of a configuration read through the inventory module as the game reads
// it, with no backend behind it (no player inventory, no opponent tutorial rules).
struct ShippedComponents {
    explicit ShippedComponents(const std::shared_ptr<Halvoran::Config::Config>& config) {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendInventoryTypes(registry);
        inventory = std::make_shared<Halvoran::GameBackend::PlayFabInventoryService>(
            Halvoran::GameBackend::PlayFabInventoryService::Environment{
                .module = {.backendService = nullptr, .dataService = nullptr}, .config = config});
        inventory->Initialize();
        components = std::make_shared<Game::ComponentsService>(Game::ComponentsService::Environment{
            .inventory = inventory, .backend = nullptr, .config = config, .matchesOnArena = {}, .tutorialConfig = {}});
        components->Initialize();
        components->DataPrepare();
    }

    std::shared_ptr<Halvoran::GameBackend::PlayFabInventoryService> inventory;
    std::shared_ptr<Game::ComponentsService> components;
};

}  // namespace EquipmentTests
