#pragma once

#include <gtest/gtest.h>

#include "framework/FrameworkTypes.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"

namespace SimulationTests {

// A fresh engine and a registry of the template basics plus what Register adds, installed as
// the templates' type hook for the test.
template <void (*Register)(Halvoran::Reflection::TypeRegistry&)>
class TemplateTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Engine::RegisterEngineSerializedTypes(registry);
        Halvoran::Engine::RegisterTemplateTypes(registry);
        Register(registry);
    }
    void TearDown() override {
        Engine::Templates::SetTypeHook(nullptr);
        Engine::PlayerLoop::Reset();
    }
    Halvoran::Reflection::TypeRegistry registry;
};

}  // namespace SimulationTests
