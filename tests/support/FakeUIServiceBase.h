/*
 * Answers the window service's calls with fixed values, so a derived fake has to write just the
 * overrides its test looks at. Queries give empty references, null pointers, empty vectors or
 * false, and commands have empty bodies that keep no record of the call. The events are real
 * members, so code under test can subscribe to them, but nothing in the class raises them: a test
 * that needs one has to raise it itself. The interface is a virtual base, so a fake that also
 * reaches it along another virtual path still holds one copy of it.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/facade/ui/IUIService.h"

namespace TestSupport {

// A window service without windows, for tests of the services that talk to Core::UI: every
// query yields none and every call does nothing. A fake overrides what its test looks at.
class FakeUIServiceBase : public virtual Halvoran::UI::IUIService {
public:
    ::Engine::Ref<::Engine::Camera> Camera() const override { return {}; }
    // A query with a real value: code that compares layers sees 5 here unless the fake overrides
    // it.
    std::int32_t Layer() const override { return 5; }
    bool IsShrankToSafeArea() const override { return false; }
    // Stays false even while a test raises the history events, so code that polls for a running
    // transition never finds one.
    bool IsHistoryInTransition() const override { return false; }
    bool IsFocusInTransition() const override { return false; }
    std::shared_ptr<Halvoran::UI::DefinedWindows::IDefinedWindows> DefinedWindows() const override {
        return nullptr;
    }
    std::shared_ptr<Halvoran::UI::PredefinedWindows::IPredefinedWindows> PredefinedWindows() const override {
        return nullptr;
    }
    std::shared_ptr<Halvoran::UI::IWindowsPools> WindowsPools() const override { return nullptr; }

    // The events are returned by reference to the members below, so a handler added through one
    // call is reached when the event is raised through another. They live as long as the fake
    // does.
    WindowEvent& WindowHidden() override { return windowHidden_; }
    WindowEvent& WindowShown() override { return windowShown_; }
    WindowEvent& WindowDisabled() override { return windowDisabled_; }
    WindowEvent& WindowEnabled() override { return windowEnabled_; }
    WindowEvent& WindowWillShow() override { return windowWillShow_; }
    WindowEvent& WindowWillHide() override { return windowWillHide_; }
    FocusEvent& WindowFocused() override { return windowFocused_; }
    FocusEvent& WindowUnfocused() override { return windowUnfocused_; }
    HistoryEvent& HistoryTransitionWillStart() override { return historyTransitionWillStart_; }
    HistoryEvent& HistoryTransitionEnded() override { return historyTransitionEnded_; }
    Halvoran::Event<const std::string&>& ButtonClicked() override { return buttonClicked_; }

    void RegisterWindow(const std::shared_ptr<Halvoran::UI::IWindow>&) override {}
    void UnregisterWindow(const std::shared_ptr<Halvoran::UI::IWindow>&) override {}
    // Nothing is stored, so a later GetWindow with the same key still gives null.
    std::shared_ptr<Halvoran::UI::IWindow> LoadAndRegisterWindow(std::string_view, std::string_view) override {
        return nullptr;
    }
    void UnloadAndUnregisterWindow(const std::shared_ptr<Halvoran::UI::IWindow>&) override {}
    void UnloadAndUnregisterWindow(std::string_view) override {}
    void UnloadRegisteredWindow(const std::shared_ptr<Halvoran::UI::IWindow>&) override {}
    void UnloadRegisteredWindow(std::string_view) override {}

    std::shared_ptr<Halvoran::UI::IWindow> GetCurrentFocusedWindow() override { return nullptr; }
    std::shared_ptr<Halvoran::UI::IHistoryTrigger> GetTopHistoryWindow() override { return nullptr; }
    std::vector<std::shared_ptr<Halvoran::UI::IWindow>> GetWindowsHistory() override { return {}; }
    // Neither WindowWillHide nor WindowHidden is raised by this, so a caller that waits for them
    // needs the test to raise them.
    std::shared_ptr<Halvoran::UI::IWindow> HideCurrentFocusedWindow() override { return nullptr; }
    void DropWindowsFromGroup(std::string_view) override {}
    void PushWindowToHistory(std::string_view) override {}
    void RemoveWindowFromHistory(const std::shared_ptr<Halvoran::UI::IWindow>&) override {}

    // An override of this name hides the base's other overloads of GetWindow; the
    // using-declaration at the end of the public part makes them callable again.
    std::shared_ptr<Halvoran::UI::IWindow> GetWindow(std::string_view) override { return nullptr; }
    // The predicate is never called, so a check or a counter placed inside it does not run.
    std::shared_ptr<Halvoran::UI::IWindow> FindWindow(
        const std::function<bool(const Halvoran::UI::IWindow&)>&) override {
        return nullptr;
    }
    std::vector<std::shared_ptr<Halvoran::UI::IWindow>> FindWindows(
        const std::function<bool(const Halvoran::UI::IWindow&)>&) override {
        return {};
    }
    std::shared_ptr<Halvoran::UI::IWindow> ShowWindow(std::string_view) override { return nullptr; }
    std::shared_ptr<Halvoran::UI::IWindow> HideWindow(std::string_view) override { return nullptr; }
    void CleanUpCanvases() override {}
    void LookForNewWindows() override {}

    using IUIService::GetWindow;

private:
    WindowEvent windowHidden_, windowShown_, windowDisabled_, windowEnabled_, windowWillShow_, windowWillHide_;
    FocusEvent windowFocused_, windowUnfocused_;
    HistoryEvent historyTransitionWillStart_, historyTransitionEnded_;
    Halvoran::Event<const std::string&> buttonClicked_;
};

}  // namespace TestSupport
