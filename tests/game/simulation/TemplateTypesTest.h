#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "framework/FrameworkTypes.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"

namespace SimulationTests {

// A fresh engine and a registry of the template basics plus what Register adds, serving the
// templates for the test.
template <void (*Register)(Halvoran::Reflection::TypeRegistry&)>
class TemplateTypesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Halvoran::RegisterFoundationTypes(registry);
        Halvoran::Engine::RegisterEngineSerializedTypes(registry);
        templates.emplace(registry);
        Register(registry);
    }
    void TearDown() override {
        templates.reset();
        Engine::PlayerLoop::Reset();
    }
    Halvoran::Reflection::TypeRegistry registry;
    std::optional<Halvoran::Engine::LocalTemplateRegistry> templates;
};

}  // namespace SimulationTests
