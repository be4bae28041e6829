#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/CoreTestsSupport.h"
#include "framework/facade/ui/IFocusable.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/services/CoreService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "support/FakeUIServiceBase.h"
#include "ui/elements/UIElement.h"
#include "ui/hierarchy/Hierarchy.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/widgets/WidgetTestEnvironment.h"

namespace ElementTests {

using Strings = std::vector<std::string>;

// Draws nothing; remembers where the render queue put each window.
class TestHierarchy : public Halvoran::UI::Hierarchy {
public:
    explicit TestHierarchy(Halvoran::UI::Widgets::WidgetEnvironment environment) : Hierarchy(std::move(environment)) {}
    void AssignWindow(Halvoran::UI::IWindow& window) override { assigned.push_back(window.Key()); }
    void SortWindow(Halvoran::UI::IWindow& window, int index) override {
        sorted.push_back(window.Key() + "@" + std::to_string(index));
    }
    void RemoveWindowInternal(Halvoran::UI::IWindow& window) override { removed.push_back(window.Key()); }

    Strings assigned;
    Strings sorted;
    Strings removed;
};

// A plain element that takes the hierarchy it is bound to, as windows do.
class TestElement : public Halvoran::UI::UIElement {
public:
    using UIElement::Disable;
    using UIElement::Enable;
    using UIElement::Hide;
    using UIElement::Show;

protected:
    void BindToHierarchyInternal(Halvoran::UI::Hierarchy& hierarchy, int layer, bool reset) override {
        UIElement::BindToHierarchyInternal(hierarchy, layer, reset);
        SetParentHierarchy(&hierarchy);
    }
};

// A window as far as the hierarchy looks at one: a key, render keys and a rank, focus when
// asked for, and, as a modal, the lock the modal kinds take.
class TestWindow : public TestElement, public virtual Halvoran::UI::IFocusable {
public:
    std::string key;
    std::string sourceScene;
    std::string group;
    std::int32_t layer = 2;
    std::int32_t power = 2;
    bool focusable = true;
    // Refuses the disable the modal lock sends (as an over-modal HUD does).
    bool refusesLockDisable = false;

    const std::string& Key() const override { return key; }
    const std::string& SourceScene() const override { return sourceScene; }
    void SetSourceScene(std::string scene) override { sourceScene = std::move(scene); }
    std::int32_t RenderLayer() const override { return layer; }
    std::int32_t RenderOffset() const override { return focused_ ? 1 : 0; }
    const std::string& Group() const override { return group; }
    Halvoran::Event<const std::string&, const std::string&>& KeyChanged() override { return keyChanged_; }
    void Drop() override {}
    std::int32_t HierarchyPower() const override { return power; }

    Halvoran::Event<>& Focused() override { return focusedEvent_; }
    Halvoran::Event<>& Unfocused() override { return unfocusedEvent_; }
    bool IsFocused() const override { return focused_; }
    void Focus() override { focused_ = true; }
    void Unfocus() override { focused_ = false; }

    void Rename(const std::string& newKey) {
        const std::string old = std::exchange(key, newKey);
        keyChanged_.Invoke(old, key);
    }

    using TestElement::Disable;
    void Disable(std::shared_ptr<Halvoran::UI::Internal::DisableCallArgs> args) override {
        if (refusesLockDisable && args->CallType == Halvoran::UI::Internal::EnableCallType::UiLock) {
            args->Terminate();
            return;
        }
        UIElement::Disable(std::move(args));
    }

private:
    bool focused_ = false;
    Halvoran::Event<const std::string&, const std::string&> keyChanged_;
    Halvoran::Event<> focusedEvent_;
    Halvoran::Event<> unfocusedEvent_;
};

// Core::UI as the hierarchy's scene unloading sees it: windows looked up in the test's
// hierarchy, and unloading that removes and destroys them.
class SceneUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
public:
    static inline Halvoran::UI::Hierarchy* hierarchy = nullptr;
    static inline Strings unloaded;

    using IUIService::GetWindow;
    using FakeUIServiceBase::UnloadAndUnregisterWindow;
    std::shared_ptr<Halvoran::UI::IWindow> GetWindow(std::string_view key) override {
        return hierarchy ? hierarchy->GetWindow(key) : nullptr;
    }
    void UnloadAndUnregisterWindow(const std::shared_ptr<Halvoran::UI::IWindow>& window) override {
        // Refused for a window still bound to its scene, as the real service does.
        if (!window || !window->SourceScene().empty()) return;
        unloaded.push_back(window->Key());
        auto* element = dynamic_cast<Halvoran::UI::UIElement*>(window.get());
        if (hierarchy) hierarchy->RemoveWindow(window->Key());
        if (element) Engine::Object::Destroy(&element->GetGameObject());
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The framework started with its frame host (the command queue runs on it) and the fake UI
// service; frames of 1/16 s, so that a 0.25 s transition ends on the fourth frame after it
// starts.
class ElementTest : public InitializationTests::ConfiguredTest {
protected:
    void SetUp() override {
        ConfiguredTest::SetUp();
        Engine::PlayerLoop::Reset();
        UiFrameworkSupport::UseSixteenthFrames();
        UiFrameworkSupport::RegisterGlobalTypes();
        UiFrameworkSupport::AddUIService<SceneUIService>(registry_, "Tests.Elements.SceneUIService");
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false,
                     "servicesConfig": {"uiModuleType": "Tests.Elements.SceneUIService"}}})");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        ASSERT_TRUE(UiFrameworkSupport::StartFramework());
        Frames(1);
        // A scene's windows are unloaded through the framework's window service.
        hierarchy = std::make_unique<TestHierarchy>(UiTests::MakeWidgetEnvironment(Core::UI(), nullptr, Core::FrameHost()));
        SceneUIService::hierarchy = hierarchy.get();
        SceneUIService::unloaded.clear();
        log_.Clear();
    }

    void TearDown() override {
        SceneUIService::hierarchy = nullptr;
        hierarchy.reset();
        if (Core::IsInitialized()) Core::Deinitialize();
        Frames(1);
        scope_.reset();
        Engine::PlayerLoop::SetFrameTime(Engine::PlayerLoop::DefaultFrameTime);
        Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }
    // Enough frames for any transition of these tests to end.
    static void Settle() { Frames(12); }

    // An element on an object of its own, bound to the test's hierarchy and initialized, as the
    // UI service does it; its events and the ends of its calls go to the journal.
    template <typename T = TestElement>
    Engine::Ref<T> Make(const std::string& name, bool bind = true) {
        auto object = Engine::GameObject::Create(name);
        auto element = object->AddComponent<T>();
        Watch(*element, name);
        if (bind) element->BindToHierarchy(*hierarchy, 5, false);
        element->TryInitialize();
        return element;
    }

    // A window registered with the hierarchy.
    Engine::Ref<TestWindow> MakeWindow(const std::string& key, std::int32_t layer = 2, std::int32_t power = 2) {
        auto object = Engine::GameObject::Create(key);
        auto window = object->AddComponent<TestWindow>();
        window->key = key;
        window->layer = layer;
        window->power = power;
        Watch(*window, key);
        EXPECT_TRUE(hierarchy->IsValidWindowKey(key));
        hierarchy->AddWindow(*window);
        window->BindToHierarchy(*hierarchy, 5, false);
        hierarchy->AssignWindow(*window);
        window->TryInitialize();
        return window;
    }

    void Watch(Halvoran::UI::UIElement& element, const std::string& name) {
        const auto note = [this, name](const char* what) {
            return [this, name, what] { journal.push_back(name + " " + what); };
        };
        element.WillShow().Add(note("WillShow"));
        element.Shown().Add(note("Shown"));
        element.Enabled().Add(note("Enabled"));
        element.Disabled().Add(note("Disabled"));
        element.WillHide().Add(note("WillHide"));
        element.Hidden().Add(note("Hidden"));
    }

    // Callbacks that note "<name> ok" or "<name> failed".
    Halvoran::UI::IUIElement::Callback Ok(const std::string& name) {
        return [this, name] { journal.push_back(name + " ok"); };
    }
    Halvoran::UI::IUIElement::Callback Failed(const std::string& name) {
        return [this, name] { journal.push_back(name + " failed"); };
    }

    // The "[ui]" step lines of the element since the last call: the step texts, without the
    // line's prefix and the full stop it ends with.
    Strings TakeSteps(const std::string& name) {
        Strings steps;
        const std::string prefix = "[ui] '" + name + "' - ";
        for (const auto& message : log_.Messages())
            if (message.rfind(prefix, 0) == 0 && message.back() == '.')
                steps.push_back(message.substr(prefix.size(), message.size() - prefix.size() - 1));
        log_.Clear();
        return steps;
    }
    Strings TakeJournal() { return std::exchange(journal, {}); }

    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
    std::unique_ptr<TestHierarchy> hierarchy;
    Strings journal;
};

}  // namespace ElementTests
