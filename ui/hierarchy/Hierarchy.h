#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "base/OrderedMap.h"
#include "framework/collections/worker/Worker.h"
#include "framework/facade/ui/IFocusable.h"
#include "framework/facade/ui/IHistoryTrigger.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/properties/Semaphore.h"
#include "platform/engine/Ref.h"
#include "ui/elements/IElementHierarchy.h"
#include "ui/elements/UICallArgs.h"
#include "ui/elements/UIElement.h"
#include "ui/elements/UITasks.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace Engine {
class Scene;
}  // namespace Engine

namespace Halvoran::UI {

// The registry and arbiter of the window system: every window by key, the focus stack, the
// back-navigation history, the render queue, the modal lock and the command queue of queued
// show and hide calls. The concrete forms decide how a place in the render queue becomes a
// drawing order. Every window is a UIElement that implements IWindow. Main thread only.
class Hierarchy : public IElementHierarchy {
public:
    using CommandQueue = Worker::Worker<UITask>;
    using HistoryTransitionEvent = Event<IHistoryTrigger*, IHistoryTrigger*>;

    // The rank of the modal window kinds: a focusable window of this power holds the modal
    // lock while it shows.
    static constexpr std::int32_t ModalHierarchyPower = 4;

    ~Hierarchy() override;
    Hierarchy(const Hierarchy&) = delete;
    Hierarchy& operator=(const Hierarchy&) = delete;

    // Read-only views.
    std::shared_ptr<IFocusable> CurrentFocusedWindow() const;
    std::shared_ptr<IHistoryTrigger> TopHistoryWindow() const;
    // Bottom first.
    std::vector<std::shared_ptr<IWindow>> WindowsHistory() const;
    bool IsLockedByModal() const { return modalWindowsSemaphore_.IsLocked(); }
    bool IsHistoryInTransition() const { return historyTransitionsSemaphore_.IsLocked(); }
    bool IsFocusInTransition() const { return focusTransitionSemaphore_.IsLocked(); }
    bool IsInTransition() const { return IsFocusInTransition(); }
    bool IsShrankToSafeArea() const { return isShrankToSafeArea_; }
    const Semaphore& ModalWindowsSemaphore() const { return modalWindowsSemaphore_; }
    const Semaphore& HistoryTransitionsSemaphore() const { return historyTransitionsSemaphore_; }
    const Semaphore& FocusTransitionSemaphore() const { return focusTransitionSemaphore_; }
    // The render queue, back to front.
    std::vector<std::shared_ptr<IWindow>> VisibleWindows() const;

    // Events.
    Event<IWindow&>& WindowWillShow() { return windowWillShow_; }
    Event<IWindow&>& WindowShown() { return windowShown_; }
    Event<IWindow&>& WindowWillHide() { return windowWillHide_; }
    Event<IWindow&>& WindowHidden() { return windowHidden_; }
    Event<IWindow&>& WindowEnabled() { return windowEnabled_; }
    Event<IWindow&>& WindowDisabled() { return windowDisabled_; }
    Event<IFocusable&>& WindowFocused() { return windowFocused_; }
    Event<IFocusable&>& WindowUnfocused() { return windowUnfocused_; }
    // (from, to); either may be none.
    HistoryTransitionEvent& HistoryTransitionWillStart() { return historyTransitionWillStart_; }
    HistoryTransitionEvent& HistoryTransitionEnded() { return historyTransitionEnded_; }
    HistoryTransitionEvent& TransitionWillStart() { return historyTransitionWillStart_; }
    HistoryTransitionEvent& TransitionEnded() { return historyTransitionEnded_; }
    void WindowWasShown(IWindow& window) { windowShown_.Invoke(window); }
    void WindowWasEnabled(IWindow& window) { windowEnabled_.Invoke(window); }
    void WindowWasDisabled(IWindow& window) { windowDisabled_.Invoke(window); }

    // Registry.
    bool IsValidWindowKey(std::string_view key) const;
    // Callers check IsValidWindowKey first. A window that is no UIElement is refused.
    void AddWindow(IWindow& window);
    std::shared_ptr<IWindow> GetWindow(std::string_view key) const;
    std::vector<std::shared_ptr<IWindow>> GetWindows() const;
    // The first registered window that is a T, or none.
    template <typename T>
    ::Engine::Ref<T> GetWindow() const {
        for (const auto& entry : windows_)
            if (auto window = entry.second.template As<T>()) return window;
        return {};
    }
    template <typename T>
    ::Engine::Ref<T> GetWindow(std::string_view key) const {
        const auto* entry = windows_.Find(key);
        return entry ? entry->template As<T>() : ::Engine::Ref<T>{};
    }
    template <typename T>
    std::vector<::Engine::Ref<T>> GetWindows() const {
        std::vector<::Engine::Ref<T>> found;
        for (const auto& entry : windows_)
            if (auto window = entry.second.template As<T>()) found.push_back(std::move(window));
        return found;
    }
    void RemoveWindow(std::string_view key);
    void DropWindow(IWindow* window);
    void DropWindowsFromGroup(std::string_view groupKey);
    // Takes the window out of the focus stack, the history and the render queue, with no events
    // and no change of focus.
    void InternalDrop(IWindow& window);

    // Command queue.
    CommandQueue& CommandWorker() override { return *commandWorker_; }
    void SetCommandWorker(std::unique_ptr<CommandQueue> worker);
    bool HasTasksForElement(const UIElement& element) const override;
    void CreateShowRequest(UIElement& element, std::shared_ptr<Internal::ShowCallArgs> args) override;
    void CreateHideRequest(UIElement& element, std::shared_ptr<Internal::HideCallArgs> args) override;
    void CancelShowRequest(const UIElement& element);
    void CancelHideRequest(const UIElement& element);

    // Render queue.
    void UpdateRenderQueue(IWindow& window);
    void RemoveVisibleWindow(IWindow& window);

    // Focus.
    void Focus(IFocusable& window);
    void Unfocus(IFocusable& window);
    void FocusWindow(IFocusable& window);
    void UnfocusWindow(IFocusable& window);
    // Hides the focused window and returns the window expected to come forward, or none.
    std::shared_ptr<IWindow> HideCurrentFocusedWindow();

    // History.
    int AddWindowToHistory(IHistoryTrigger& window);
    void RemoveWindowFromHistory(IHistoryTrigger& window);
    void RebuildWindowHistory(IHistoryTrigger& window);
    // 0 for the top, -1 when absent.
    int GetHistoryPosition(const IHistoryTrigger& window) const;
    void RegisterHistoryTriggerShow(IHistoryTrigger* window, std::function<void()> continueTransitionCallback,
                                    std::function<void()> failAction);
    void HistoryTriggerHide(IHistoryTrigger* window, const Internal::HideCallArgs& args);
    void ShowTransitionFinished(IHistoryTrigger& window, const Internal::ShowCallArgs& args);
    void HideTransitionFinished(IHistoryTrigger& window);

    // Transition counting and the modal lock.
    void NotifyWindowWillShow(IWindow& window);
    void NotifyWindowWillHide(IWindow& window);
    void ShowOrHideEnded(IWindow& window);
    void Lock();
    void Unlock();
    // The modal lock on a window's behalf: the count stays the window's, so removing the window
    // gives back what it still holds, also in the middle of its show or hide. An unlock for a
    // window that holds no count does nothing.
    void Lock(IWindow& holder);
    void Unlock(IWindow& holder);
    // Removes the entries of destroyed windows from the focus stack and the history.
    void Validate();

    // The drawing order of the concrete form.
    // Places a newly bound window under the hierarchy's drawing roots.
    virtual void AssignWindow(IWindow& window) = 0;
    // Gives the window the drawing position index of the render queue.
    virtual void SortWindow(IWindow& window, int index) = 0;
    virtual void WindowWasHidden(IWindow& window);

    // IElementHierarchy.
    Hierarchy& AsHierarchy() override { return *this; }
    LifetimeToken HierarchyLifetime() const override { return lifetime_.Token(); }

    // What the windows it holds reach beyond their objects; its window service also unloads the
    // windows of an unloaded scene.
    const Widgets::WidgetEnvironment& WindowEnvironment() const { return environment_; }

protected:
    explicit Hierarchy(Widgets::WidgetEnvironment environment);

    virtual void RemoveWindowInternal(IWindow& window);
    void SetIsShrankToSafeArea(bool value) { isShrankToSafeArea_ = value; }

private:
    using Entry = ::Engine::Ref<UIElement>;

    static Entry EntryOf(const IUIElement& window);
    static std::shared_ptr<IWindow> SharedWindow(const Entry& entry);
    static bool IsModalWindow(const IUIElement& window);

    void OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey);
    void OnModalLock();
    void OnModalUnlock();
    void OnSceneUnloaded(::Engine::Scene& scene);
    void TriggerHistoryTransitionStarted(IHistoryTrigger* from, IHistoryTrigger* to);
    void TriggerHistoryTransitionEnded(IHistoryTrigger* from, IHistoryTrigger* to);
    void AfterDrop(const Entry& window);
    void FocusTopWhenUnmarked();
    void RemoveWaitingTasks(const std::function<bool(const UITask&)>& matches);
    void OnTaskDropped(const std::shared_ptr<UITask>& task);
    void SubscribeCommandWorker();
    IFocusable* TopFocusable() const;
    IHistoryTrigger* HistoryAt(std::size_t index) const;

    Widgets::WidgetEnvironment environment_;
    OrderedMap<std::string, Entry> windows_;
    std::vector<Entry> focusStack_;
    std::vector<Entry> history_;
    // History windows whose hide started a transition towards no window, until it finishes.
    // Compared by address only, never dereferenced.
    std::vector<const IHistoryTrigger*> hidesTowardNone_;
    std::vector<Entry> visibleWindows_;
    Semaphore modalWindowsSemaphore_;
    // One entry per count of the modal lock a window holds.
    std::vector<Entry> modalHolders_;
    Semaphore historyTransitionsSemaphore_;
    Semaphore focusTransitionSemaphore_;
    std::unique_ptr<CommandQueue> commandWorker_;
    bool isShrankToSafeArea_ = false;

    Event<IWindow&> windowWillShow_;
    Event<IWindow&> windowShown_;
    Event<IWindow&> windowWillHide_;
    Event<IWindow&> windowHidden_;
    Event<IWindow&> windowEnabled_;
    Event<IWindow&> windowDisabled_;
    Event<IFocusable&> windowFocused_;
    Event<IFocusable&> windowUnfocused_;
    HistoryTransitionEvent historyTransitionWillStart_;
    HistoryTransitionEvent historyTransitionEnded_;

    std::vector<ScopedSubscription> subscriptions_;
    ScopedSubscription taskDropped_;
    // Subscriptions to each window's KeyChanged, by the element.
    std::vector<std::pair<Entry, ScopedSubscription>> keySubscriptions_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::UI
