#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/Core.h"
#include "game/GameTestSupport.h"
#include "game/data/matchstate/GameplayTutorialData.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/HudTestSupport.h"
#include "game/match/hud/ITutorialFadeTargetSource.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace OverlayWindowTests {

using Engine::Ref;

// The control the HUD names for the current step: a rectangle on the overlay's canvas.
class FixedFadeTarget : public Game::ITutorialFadeTargetSource {
public:
    Ref<Engine::UI::RectTransform> GetTutorialFadeTarget() const override { return target; }
    Ref<Engine::UI::RectTransform> target;
};

// The framework with its UI service over the shipped templates of the tutorial overlays and the
// in-match settings, and a project container (the application's one) with the project bus and a
// match context; frames of 1/16 s.
class OverlayWindowTest : public DialogTests::DialogTest {
protected:
    // Further configuration nodes of a test (JSON members), beside the UI's.
    virtual std::string ExtraNodes() const { return {}; }

    void SetUp() override {
        DialogTest::SetUp();
        if (const auto extra = ExtraNodes(); !extra.empty())
            Ship(R"({"diagnostics": {"throwExceptions": false},
                     "servicesFacade": {"initializeCoreAutomatically": false,
                         "servicesConfig": {"uiModuleType": "Halvoran.UI.UIService"}},
                     "UI": {}, "uiExtension": )" +
                 UiExtensionNode() + ", " + extra + "}");
        HudTests::RegisterHudTypes();
        for (const char* name : {"GameTutorialWindow", "ForceClickWindow", "GameplaySettingsWindow"})
            WriteResource(std::string("Windows/") + name, DialogTests::ShippedWindowTemplate(name));
        Start();
        containerObject = Engine::GameObject::Create("ProjectDIContainer");
        container = containerObject->AddComponent<Dalvo::ProjectDIContainer>();
        container->Initialize();
        container->Register(bus.Shared());
    }

    void TearDown() override {
        if (container) container->Deinitialize();
        if (containerObject) Engine::Object::DestroyImmediate(containerObject.Get());
        DialogTest::TearDown();
    }

    Dalvo::DIContext MatchContext() const { return Dalvo::DIContext(&matchContext); }

    // A rectangle of that size on the window's canvas, at the canvas centre.
    static Ref<Engine::UI::RectTransform> AddRect(Engine::GameObject& window, const std::string& name,
                                                  glm::vec2 size) {
        auto rect = Engine::GameObject::Create(name)->AddComponent<Engine::UI::RectTransform>();
        rect->SetParent(&window.GetTransform(), false);
        rect->SetSizeDelta(size);
        return rect;
    }

    int matchContext = 0;
    GameTests::TestProjectBus bus;
    Ref<Engine::GameObject> containerObject;
    Ref<Dalvo::ProjectDIContainer> container;
};

}  // namespace OverlayWindowTests
