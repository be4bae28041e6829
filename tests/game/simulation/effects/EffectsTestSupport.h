/*
 * Gives the effects tests a common fixture that resets the engine, installs the type hook
 * templates need to create game components, and seeds the random source. Its helpers parse
 * template text and build child objects.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "audio/AudioTypes.h"
#include "backend/login/LoginTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "game/GameTestSupport.h"
#include "game/services/GameServicesTypes.h"
#include "game/simulation/SceneTypesSupport.h"
#include "game/simulation/SimulationTypes.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "ui/UiTypes.h"
#include "game/ui/UiGameTypes.h"

namespace EffectsTests {

// Every type the match's scene templates name, in the process-wide registry, once.
using SimulationTests::RegisterSceneTypes;

// A fresh engine whose templates know the scene types, with the random source at a fixed seed.
class EffectsSceneTest : public ::testing::Test {
protected:
    // The scene types go into the registry before a hook is built on it. The fixed seed makes
    // random results, such as the turn of a ball, the same in every run.
    void SetUp() override {
        RegisterSceneTypes();
        Engine::PlayerLoop::Reset();
        Engine::Templates::SetTypeHook(
            std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
        Engine::Random::InitState(7);
    }
    // The hook is set on Templates as a whole, not on this fixture, so it is removed or it would
    // stay for later tests.
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        Engine::Templates::SetTypeHook(nullptr);
    }

    // A parse error is recorded with its text but does not stop the test.
    static std::shared_ptr<const Engine::ObjectTemplate> Parse(const std::string& name, const std::string& text) {
        auto loaded = Engine::Templates::Parse(name, text);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded.value;
    }

    static Engine::Ref<Engine::GameObject> Child(Engine::GameObject& parent, const std::string& name) {
        auto object = Engine::GameObject::Create(name);
        // With false the child keeps its local values, so a new object sits at the parent's
        // origin.
        object->GetTransform().SetParent(&parent.GetTransform(), false);
        return object;
    }
};

}  // namespace EffectsTests
