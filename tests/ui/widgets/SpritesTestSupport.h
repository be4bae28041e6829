#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Resources.h"
#include "support/LogCapture.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/widgets/SpritesProvider.h"

namespace SpritesTests {

// A fresh world with the UI kit's types registered and the engine's log captured; resources
// come from the shipped folder unless a test writes its own (UseOwnResources).
class SpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        UiFrameworkSupport::RegisterGlobalTypes();
    }
    void TearDown() override {
        Engine::PlayerLoop::Reset();
        Engine::Resources::SetRootFolder({});
    }

    void UseOwnResources() { Engine::Resources::SetRootFolder(folder.Path()); }

    // Writes a resource file of the own folder ("SpritesProvider/ChestIconsSO" → .json).
    void Write(const std::string& path, const std::string& text) const {
        folder.WriteResource(path, text);
    }

    static Engine::Ref<Halvoran::UI::Widgets::SpritesProvider> CreateProvider(const std::string& name = "SpritesProvider") {
        return Engine::GameObject::Create(name)->AddComponent<Halvoran::UI::Widgets::SpritesProvider>();
    }

    TestSupport::TempFolder folder;
    TestSupport::LogCapture log;
};

}  // namespace SpritesTests
