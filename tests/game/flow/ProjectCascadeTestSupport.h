#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/FlowTypes.h"
#include "game/flow/cascade/ProjectSystemCascadeController.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "framework/utility/ReflectionUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"
#include "game/flow/cascade/ProjectServices.h"

namespace FlowTests {

inline void RegisterFlowTypes() {
    Game::RegisterFlowTypes(Halvoran::Utility::ReflectionUtility::Registry());
}

// Copies the shipped cascade template into a test's own resource folder.
inline void ShipCascadeTemplate(const std::string& shippedRoot, const std::string& root) {
    const std::string file = std::string(Game::ProjectSystemCascadeController::TemplatePath) + ".json";
    std::filesystem::copy_file(std::filesystem::path(shippedRoot) / file, std::filesystem::path(root) / file,
                               std::filesystem::copy_options::overwrite_existing);
}

// The initial loading puts the sprite catalogue's provider into the world; the tests' own
// resources hold an empty object of this name in its place.
inline constexpr const char* SpriteProviderStandInName = "SpritesProviderStandIn";
inline void ShipSpriteProviderStandIn(const std::string& root) {
    const auto file = std::filesystem::path(root) / "SpritesProvider" / "SpritesProvider.json";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        << R"({"objects": [{"name": ")" << SpriteProviderStandInName << R"("}]})";
}

// Every project cascade controller in the loaded scenes, started or not.
inline std::vector<Engine::Ref<Game::ProjectSystemCascadeController>> ProjectCascades() {
    std::vector<Engine::Ref<Game::ProjectSystemCascadeController>> found;
    for (Engine::Scene* scene : Engine::World::Instance().Scenes()) {
        if (!scene || !scene->IsLoaded()) continue;
        for (const auto& root : scene->GetRootGameObjects()) {
            if (!root) continue;
            for (auto& controller : root->GetComponentsInChildren<Game::ProjectSystemCascadeController>(true))
                found.push_back(controller);
        }
    }
    return found;
}

// Takes every project cascade down at once: the engine's reset between tests drops objects
// without their destruction hooks, and the systems must let go of the bus while it is there.
inline void DestroyProjectCascades() {
    for (auto& controller : ProjectCascades()) {
        if (!controller) continue;
        controller->Deinitialize();
        Engine::Object::DestroyImmediate(&controller->GetGameObject());
    }
}

// The project cascade made from the shipped template with the services a test gives (bound in
// the project's context in place of Core's, when given), and initialized; its passes run on the
// engine's frames (the first once its object has started).
class TestProjectCascade {
public:
    explicit TestProjectCascade(Game::ProjectSystemCascadeData::Environment environment = {},
                                std::optional<Game::ProjectServices> services = {}) {
        const auto loaded = Engine::Templates::Load(Game::ProjectSystemCascadeController::TemplatePath);
        if (!loaded) {
            ADD_FAILURE() << loaded.error;
            return;
        }
        const auto object = Engine::Templates::Instantiate(*loaded.value);
        controller = object->GetComponent<Game::ProjectSystemCascadeController>();
        if (!controller) {
            ADD_FAILURE() << "the shipped template carries no controller";
            return;
        }
        controller->SetEnvironment(std::move(environment));
        if (services) controller->SetServices(std::move(*services));
        controller->Initialize();
    }
    ~TestProjectCascade() { DestroyProjectCascades(); }
    TestProjectCascade(const TestProjectCascade&) = delete;
    TestProjectCascade& operator=(const TestProjectCascade&) = delete;

    static Dalvo::IEventBus& Bus() { return *Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance(); }
    static Dalvo::IDIContainer& Container() {
        return *Dalvo::DIContainerSingleton<Dalvo::ProjectDIContainer>::Instance();
    }

    Engine::Ref<Game::ProjectSystemCascadeController> controller;
};

}  // namespace FlowTests
