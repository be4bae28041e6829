#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/facade/ui/IWindowsPools.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/services/CoreService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/ui/CanvasGroup.h"
#include "support/FakeUIServiceBase.h"
#include "ui/hierarchy/Hierarchy.h"
#include "ui/widgets/WidgetTestEnvironment.h"
#include "ui/windows/Window.h"

namespace WindowTests {

// Puts every window under one active root and draws nothing: the render queue's order is all
// these tests look at.
class TestHierarchy : public Halvoran::UI::Hierarchy {
public:
    explicit TestHierarchy(Halvoran::UI::Widgets::WidgetEnvironment environment)
        : Hierarchy(std::move(environment)), root(Engine::GameObject::Create("UI root")) {}
    ~TestHierarchy() override {
        if (root) Engine::Object::Destroy(root);
    }
    void AssignWindow(Halvoran::UI::IWindow& window) override;
    void SortWindow(Halvoran::UI::IWindow&, int) override {}

    Engine::Ref<Engine::GameObject> root;
    std::vector<std::string> assigned;
};

// The pools as the windows see them: origins given a pool, instances handed out from a list
// the test fills, and the instances given back.
class FakeWindowsPools : public Halvoran::UI::IWindowsPools {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    std::shared_ptr<Halvoran::UI::IWindow> GetPooledWindowInstance(Halvoran::UI::IWindow& originWindow) override;
    void ReleasePooledWindow(Halvoran::UI::IWindow& window) override;
    std::shared_ptr<Halvoran::UI::IWindowPool> GetWindowPool(Halvoran::UI::IWindow& window) override;
    std::shared_ptr<Halvoran::UI::IWindowPool> GetOrCreateWindowPool(Halvoran::UI::IWindow& window) override;

    // Handed out front first.
    std::vector<std::shared_ptr<Halvoran::UI::IWindow>> idle;
    std::vector<std::shared_ptr<Halvoran::UI::IWindow>> inUse;
    std::vector<std::string> released;
    std::vector<std::string> origins;
};

// Core::UI for the windows: its pools, and the registration of the instances they make.
class PoolsUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
public:
    static inline std::shared_ptr<Halvoran::UI::IWindowsPools> pools;
    static inline std::function<void(const std::shared_ptr<Halvoran::UI::IWindow>&)> registerWindow;

    std::shared_ptr<Halvoran::UI::IWindowsPools> WindowsPools() const override { return pools; }
    void RegisterWindow(const std::shared_ptr<Halvoran::UI::IWindow>& window) override {
        if (registerWindow) registerWindow(window);
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The framework started with its frame host (the command queue runs on it) and a UI service
// whose pools the test sees; frames of 1/16 s, so that a 0.25 s transition ends on the fifth.
class WindowTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }
    // Enough frames for any transition in these tests to end.
    static void Settle() { Frames(12); }

    // A window of kind T on an object of its own with a canvas group, registered, bound and
    // initialized as the UI service does it.
    template <typename T>
    Engine::Ref<T> Make(const std::string& key) {
        auto object = Engine::GameObject::Create(key);
        object->AddComponent<Engine::UI::CanvasGroup>();
        auto window = object->AddComponent<T>();
        window->SetKeyInternal(key);
        Register(*window);
        return window;
    }
    void Register(Halvoran::UI::Window& window);

    // The "[ui]" lines written since the last call, without the element step lines.
    std::vector<std::string> TakeLines(const std::string& containing);
    // The key of the focused window; empty for none.
    std::string FocusedKey() const;

    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
    std::shared_ptr<TestHierarchy> hierarchy;
    std::shared_ptr<FakeWindowsPools> pools;
};

}  // namespace WindowTests
