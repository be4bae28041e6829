#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "game/GameTestSupport.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/services/equipment/ShippedComponents.h"
#include "game/simulation/SceneTypesSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "support/LogCapture.h"

namespace FlowTests {

// The project's container and bus over the shipped gameplay configuration and equipment, both
// registered, in a fresh engine whose templates read the scene types: what the background and
// match-object steps find in the global context.
class ShippedProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimulationTests::StartSceneEngine();
        config = GameTests::ShippedConfig();
        configs = std::make_shared<Game::GameplayConfigsProviderService>(
            Game::GameplayConfigsProviderService::Environment{config});
        configs->Initialize();
        equipment = std::make_unique<EquipmentTests::ShippedComponents>(config);

        auto root = Engine::GameObject::Create("Project");
        container = root->AddComponent<Dalvo::ProjectDIContainer>();
        container->Initialize();
        bus = root->AddComponent<Dalvo::ProjectEventBus>();
        bus->Initialize();
        container->Register(configs);
        container->Register(equipment->components);
    }
    void TearDown() override {
        if (container) container->Deinitialize();
        Engine::PlayerLoop::Reset();
    }

    std::shared_ptr<Halvoran::Config::Config> config;
    std::shared_ptr<Game::GameplayConfigsProviderService> configs;
    std::unique_ptr<EquipmentTests::ShippedComponents> equipment;
    Engine::Ref<Dalvo::ProjectDIContainer> container;
    Engine::Ref<Dalvo::ProjectEventBus> bus;
    TestSupport::LogCapture log;
};

}  // namespace FlowTests
