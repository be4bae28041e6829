#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/CoreTestsSupport.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "ui/service/UIService.h"
#include "ui/UiFrameworkSupport.h"

namespace UIServiceTests {

// One window template: a window component of the given type and key on an object of the name,
// with a canvas group, and the children given as JSON objects.
inline std::string WindowTemplate(const std::string& name, const std::string& type, const std::string& key,
                                  const std::string& extraFields = "", const std::string& children = "") {
    return R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "Engine.UI.CanvasGroup"}, {"type": ")" +
           type + R"(", "fields": {"key": ")" + key + "\"" + (extraFields.empty() ? "" : ", " + extraFields) +
           R"(}}], "children": [)" + children + "]}]}";
}

// The framework started with its frame host and the real UI service, over a resources folder
// of the test's own; frames of 1/16 s.
class UIServiceTest : public InitializationTests::ConfiguredTest {
protected:
    // The "UI" node the service starts with (JSON object text).
    virtual std::string UiNode() const { return "{}"; }
    // Further services of the test: added to the registry, and their entries of the services
    // configuration (JSON members, each followed by a comma).
    virtual void AddServices() {}
    virtual std::string ServicesConfig() const { return ""; }

    void SetUp() override {
        ConfiguredTest::SetUp();
        Engine::PlayerLoop::Reset();
        UiFrameworkSupport::UseSixteenthFrames();
        UiFrameworkSupport::RegisterGlobalTypes();
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        registry_.Add<Halvoran::Engine::FrameHostService>();
        registry_.Add<Halvoran::UI::UIService>();
        AddServices();
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false,
                     "servicesConfig": {)" +
             ServicesConfig() + R"("uiModuleType": "Halvoran.UI.UIService"}},
                 "UI": )" + UiNode() + "}");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
    }

    void TearDown() override {
        service.reset();
        if (Core::IsInitialized()) Core::Deinitialize();
        Frames(2);
        scope_.reset();
        Engine::SceneManager::ClearSceneRegistry();
        Engine::Time::SetTimeScale(1.0F);
        Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
        Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }

    // Writes the text as the resource at the path (without extension).
    void WriteResource(const std::string& path, const std::string& text) {
        const auto file = Root() / "resources" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    void Start() {
        ASSERT_TRUE(UiFrameworkSupport::StartFramework());
        Frames(1);
        service = std::dynamic_pointer_cast<Halvoran::UI::UIService>(Core::UI());
        ASSERT_TRUE(service);
    }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }
    // Enough frames for any transition of these tests to end.
    static void Settle() { Frames(12); }

    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& window : service->GetWindows()) keys.push_back(window->Key());
        return keys;
    }

    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
    std::shared_ptr<Halvoran::UI::UIService> service;
};

}  // namespace UIServiceTests
