#include "ui/hierarchy/Hierarchy.h"

#include <algorithm>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/Core.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/facade/ui/IHierarchyManagedWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"

namespace Halvoran::UI {

namespace {

template <typename I>
I* As(const ::Engine::Ref<UIElement>& entry) {
    return dynamic_cast<I*>(entry.Get());
}

template <typename I>
std::shared_ptr<I> Shared(const ::Engine::Ref<UIElement>& entry) {
    I* target = As<I>(entry);
    if (!target) return nullptr;
    return std::shared_ptr<I>(entry->shared_from_this(), target);
}

template <typename List>
bool Erase(List& list, const ::Engine::Ref<UIElement>& entry) {
    const auto at = std::find(list.begin(), list.end(), entry);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

std::string KeyOf(const IWindow* window) { return window ? window->Key() : std::string(); }

}  // namespace

Hierarchy::Hierarchy() : commandWorker_(std::make_unique<CommandQueue>()) {
    subscriptions_.push_back(modalWindowsSemaphore_.Locked().Subscribe([this] { OnModalLock(); }));
    subscriptions_.push_back(modalWindowsSemaphore_.Unlocked().Subscribe([this] { OnModalUnlock(); }));
    subscriptions_.push_back(
        ::Engine::SceneManager::SceneUnloaded().Subscribe([this](::Engine::Scene& scene) { OnSceneUnloaded(scene); }));
    SubscribeCommandWorker();
}

Hierarchy::~Hierarchy() {
    // Elements stop calling in first; the calls still waiting then end as failed.
    lifetime_.Revoke();
    if (commandWorker_) commandWorker_->ClearTasks();
}

Hierarchy::Entry Hierarchy::EntryOf(const IUIElement& window) {
    const auto* element = dynamic_cast<const UIElement*>(&window);
    return element ? Entry::From(const_cast<UIElement*>(element)) : Entry{};
}

std::shared_ptr<IWindow> Hierarchy::SharedWindow(const Entry& entry) { return Shared<IWindow>(entry); }

bool Hierarchy::IsModalWindow(const IUIElement& window) {
    return dynamic_cast<const IFocusable*>(&window) && window.HierarchyPower() >= ModalHierarchyPower;
}

// Views.

IFocusable* Hierarchy::TopFocusable() const {
    return focusStack_.empty() ? nullptr : As<IFocusable>(focusStack_.back());
}

IHistoryTrigger* Hierarchy::HistoryAt(std::size_t index) const {
    return index < history_.size() ? As<IHistoryTrigger>(history_[index]) : nullptr;
}

std::shared_ptr<IFocusable> Hierarchy::CurrentFocusedWindow() const {
    return focusStack_.empty() ? nullptr : Shared<IFocusable>(focusStack_.back());
}

std::shared_ptr<IHistoryTrigger> Hierarchy::TopHistoryWindow() const {
    return history_.empty() ? nullptr : Shared<IHistoryTrigger>(history_.back());
}

std::vector<std::shared_ptr<IWindow>> Hierarchy::WindowsHistory() const {
    std::vector<std::shared_ptr<IWindow>> list;
    for (const auto& entry : history_)
        if (auto window = SharedWindow(entry)) list.push_back(std::move(window));
    return list;
}

std::vector<std::shared_ptr<IWindow>> Hierarchy::VisibleWindows() const {
    std::vector<std::shared_ptr<IWindow>> list;
    for (const auto& entry : visibleWindows_)
        if (auto window = SharedWindow(entry)) list.push_back(std::move(window));
    return list;
}

// Registry.

bool Hierarchy::IsValidWindowKey(std::string_view key) const {
    if (key.empty()) {
        Log::Error("[ui] A window key is null or empty.");
        return false;
    }
    if (windows_.ContainsKey(key)) {
        Log::ErrorFormat("[ui] A window with key {0} is already registered in hierarchy.", key);
        return false;
    }
    return true;
}

void Hierarchy::AddWindow(IWindow& window) {
    const Entry entry = EntryOf(window);
    if (!entry) {
        Exceptions::Throw(ArgumentException("A window of the hierarchy must be a live UI element.", "window"));
        return;
    }
    if (!windows_.TryAdd(window.Key(), entry)) {
        Log::ErrorFormat("[ui] A window with key {0} is already registered in hierarchy.", window.Key());
        return;
    }
    keySubscriptions_.emplace_back(entry, window.KeyChanged().Subscribe([this](const std::string& oldKey,
                                                                               const std::string& newKey) {
        OnWindowKeyChanged(oldKey, newKey);
    }));
}

void Hierarchy::OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey) {
    const Entry* found = windows_.Find(oldKey);
    if (!found || oldKey == newKey) return;
    if (windows_.ContainsKey(newKey)) {
        // Moving it would lose the other window's registration.
        Log::ErrorFormat("[ui] A window with key {0} is already registered in hierarchy.", newKey);
        return;
    }
    const Entry entry = *found;
    windows_.Remove(oldKey);
    windows_.TryAdd(newKey, entry);
}

std::shared_ptr<IWindow> Hierarchy::GetWindow(std::string_view key) const {
    const Entry* found = windows_.Find(key);
    return found ? SharedWindow(*found) : nullptr;
}

std::vector<std::shared_ptr<IWindow>> Hierarchy::GetWindows() const {
    std::vector<std::shared_ptr<IWindow>> list;
    for (const auto& [key, entry] : windows_)
        if (auto window = SharedWindow(entry)) list.push_back(std::move(window));
    return list;
}

void Hierarchy::RemoveWindow(std::string_view key) {
    const Entry* found = windows_.Find(key);
    if (!found) return;
    const Entry entry = *found;
    IWindow* window = As<IWindow>(entry);
    if (window) InternalDrop(*window);
    windows_.Remove(key);
    std::erase_if(keySubscriptions_, [&](const auto& subscription) { return subscription.first == entry; });
    if (UIElement* element = entry.Get()) {
        if (IsModalWindow(*element) && element->IsVisible()) modalWindowsSemaphore_.Release();
        element->TryDeinitialize();
    }
    // The calls of a removed window never run: they end here.
    RemoveWaitingTasks([&](const UITask& task) { return task.targetElement == entry; });
    if (const auto& current = commandWorker_->CurrentTask();
        current && !current->IsFinished() && current->targetElement == entry)
        current->Abort();
    if (window) RemoveWindowInternal(*window);
    FocusTopWhenUnmarked();
}

void Hierarchy::InternalDrop(IWindow& window) {
    const Entry entry = EntryOf(window);
    Erase(focusStack_, entry);
    Erase(history_, entry);
    Erase(visibleWindows_, entry);
    if (const auto* trigger = dynamic_cast<const IHistoryTrigger*>(&window)) std::erase(hidesTowardNone_, trigger);
}

void Hierarchy::DropWindow(IWindow* window) {
    if (!window) {
        Exceptions::Throw(ArgumentNullException("window"));
        return;
    }
    commandWorker_->Lock();
    const Entry entry = EntryOf(*window);
    auto* managed = dynamic_cast<IHierarchyManagedWindow*>(window);
    if ((!window->IsVisible() && !window->IsShowing()) || !managed) {
        AfterDrop(entry);
        return;
    }
    managed->DropInternal(lifetime_.Guard([this, entry] { AfterDrop(entry); }));
}

void Hierarchy::AfterDrop(const Entry& entry) {
    if (IWindow* window = As<IWindow>(entry); window && !window->IsShowing()) InternalDrop(*window);
    commandWorker_->Unlock();
    if (commandWorker_->IsLocked()) return;
    if (IHistoryTrigger* top = history_.empty() ? nullptr : As<IHistoryTrigger>(history_.back())) {
        if (top->IsHidden())
            top->Show();
        else if (top->IsVisible() && !top->IsEnabled())
            top->Enable();
    }
    FocusTopWhenUnmarked();
}

void Hierarchy::DropWindowsFromGroup(std::string_view groupKey) {
    std::vector<Entry> group;
    for (const auto& [key, entry] : windows_)
        if (IWindow* window = As<IWindow>(entry); window && window->Group() == groupKey) group.push_back(entry);
    for (const auto& entry : group)
        if (IWindow* window = As<IWindow>(entry)) DropWindow(window);
}

// Command queue.

void Hierarchy::SetCommandWorker(std::unique_ptr<CommandQueue> worker) {
    if (!worker) {
        Exceptions::Throw(ArgumentNullException("worker"));
        return;
    }
    taskDropped_.Reset();
    commandWorker_ = std::move(worker);
    SubscribeCommandWorker();
}

void Hierarchy::SubscribeCommandWorker() {
    taskDropped_ = commandWorker_->TaskDropped().Subscribe(
        [this](const std::shared_ptr<UITask>& task) { OnTaskDropped(task); });
}

void Hierarchy::OnTaskDropped(const std::shared_ptr<UITask>& task) {
    if (task) task->Discard();
}

bool Hierarchy::HasTasksForElement(const UIElement& element) const {
    const auto& tasks = commandWorker_->Tasks();
    return std::any_of(tasks.begin(), tasks.end(),
                       [&](const std::shared_ptr<UITask>& task) { return task->targetElement.Get() == &element; });
}

void Hierarchy::CreateShowRequest(UIElement& element, std::shared_ptr<Internal::ShowCallArgs> args) {
    auto task = std::make_shared<UIShowElementTask>(EntryOf(element), std::move(args));
    // A twin of the running call is refused: it ends like a dropped one.
    if (!commandWorker_->RegisterTask(task)) task->Discard();
}

void Hierarchy::CreateHideRequest(UIElement& element, std::shared_ptr<Internal::HideCallArgs> args) {
    auto task = std::make_shared<UIHideElementTask>(EntryOf(element), std::move(args));
    if (!commandWorker_->RegisterTask(task)) task->Discard();
}

void Hierarchy::CancelShowRequest(const UIElement& element) {
    RemoveWaitingTasks([&](const UITask& task) {
        return task.targetElement.Get() == &element && dynamic_cast<const UIShowElementTask*>(&task);
    });
}

void Hierarchy::CancelHideRequest(const UIElement& element) {
    RemoveWaitingTasks([&](const UITask& task) {
        return task.targetElement.Get() == &element && dynamic_cast<const UIHideElementTask*>(&task);
    });
}

void Hierarchy::RemoveWaitingTasks(const std::function<bool(const UITask&)>& matches) {
    commandWorker_->RemoveTask([&](const std::shared_ptr<UITask>& task) { return task && matches(*task); });
}

// Render queue.

void Hierarchy::UpdateRenderQueue(IWindow& window) {
    const Entry entry = EntryOf(window);
    if (!entry) return;
    Erase(visibleWindows_, entry);
    const std::int32_t layer = window.RenderLayer();
    const std::int32_t offset = window.RenderOffset();
    auto at = std::find_if(visibleWindows_.begin(), visibleWindows_.end(), [&](const Entry& other) {
        const IWindow* drawn = As<IWindow>(other);
        if (!drawn) return false;
        return layer < drawn->RenderLayer() || (layer == drawn->RenderLayer() && offset < drawn->RenderOffset());
    });
    at = visibleWindows_.insert(at, entry);
    SortWindow(window, static_cast<int>(at - visibleWindows_.begin()));
}

void Hierarchy::RemoveVisibleWindow(IWindow& window) { Erase(visibleWindows_, EntryOf(window)); }

// Focus.

void Hierarchy::Focus(IFocusable& window) {
    const Entry entry = EntryOf(window);
    if (!entry) return;
    const std::int32_t power = window.HierarchyPower();
    IFocusable* previous = TopFocusable();
    if (previous && (previous == &window || previous->HierarchyPower() > power)) previous = nullptr;
    Erase(focusStack_, entry);
    auto at = focusStack_.begin();
    for (auto it = focusStack_.rbegin(); it != focusStack_.rend(); ++it) {
        const IFocusable* other = As<IFocusable>(*it);
        if (other && other->HierarchyPower() <= power) {
            at = it.base();
            break;
        }
    }
    focusStack_.insert(at, entry);
    if (previous) UnfocusWindow(*previous);
    if (focusStack_.back() == entry) FocusWindow(window);
}

void Hierarchy::Unfocus(IFocusable& window) {
    const Entry entry = EntryOf(window);
    const auto at = std::find(focusStack_.begin(), focusStack_.end(), entry);
    if (!entry || at == focusStack_.end()) {
        Log::WarningFormat("[ui] Window {0} send a request to un-focus itself, but it is not present in the focus queue",
                           window.Key());
        return;
    }
    const bool wasTop = std::next(at) == focusStack_.end();
    focusStack_.erase(at);
    if (!wasTop) return;
    UnfocusWindow(window);
    if (IFocusable* top = TopFocusable()) FocusWindow(*top);
}

void Hierarchy::FocusWindow(IFocusable& window) {
    window.Focus();
    windowFocused_.Invoke(window);
}

void Hierarchy::UnfocusWindow(IFocusable& window) {
    window.Unfocus();
    windowUnfocused_.Invoke(window);
}

void Hierarchy::FocusTopWhenUnmarked() {
    if (IFocusable* top = TopFocusable(); top && !top->IsFocused()) FocusWindow(*top);
}

std::shared_ptr<IWindow> Hierarchy::HideCurrentFocusedWindow() {
    Entry next;
    const Entry focused = focusStack_.empty() ? Entry{} : focusStack_.back();
    if (focused && !history_.empty() && history_.back() == focused && history_.size() > 1)
        next = history_[history_.size() - 2];
    else if (focusStack_.size() >= 2)
        next = focusStack_[focusStack_.size() - 2];
    if (IWindow* window = As<IWindow>(focused)) window->Hide();
    return SharedWindow(next);
}

// History.

int Hierarchy::AddWindowToHistory(IHistoryTrigger& window) {
    Log::InfoFormat("[ui] Window {0} -- will be registered in history.", window.Key());
    const Entry entry = EntryOf(window);
    if (!entry) return -1;
    Erase(history_, entry);
    if (history_.empty()) {
        history_.push_back(entry);
        return 0;
    }
    const std::int32_t power = window.HierarchyPower();
    for (std::size_t index = history_.size(); index > 0; --index) {
        const IHistoryTrigger* other = As<IHistoryTrigger>(history_[index - 1]);
        if (other && other->HierarchyPower() <= power) {
            history_.insert(history_.begin() + static_cast<std::ptrdiff_t>(index), entry);
            return static_cast<int>(index - 1);
        }
    }
    history_.insert(history_.begin(), entry);
    return -1;
}

void Hierarchy::RemoveWindowFromHistory(IHistoryTrigger& window) { Erase(history_, EntryOf(window)); }

void Hierarchy::RebuildWindowHistory(IHistoryTrigger& window) {
    const Entry entry = EntryOf(window);
    history_.clear();
    if (entry) history_.push_back(entry);
}

int Hierarchy::GetHistoryPosition(const IHistoryTrigger& window) const {
    const Entry entry = EntryOf(window);
    if (!entry) return -1;
    const auto at = std::find(history_.rbegin(), history_.rend(), entry);
    return at == history_.rend() ? -1 : static_cast<int>(at - history_.rbegin());
}

void Hierarchy::RegisterHistoryTriggerShow(IHistoryTrigger* window, std::function<void()> continueTransitionCallback,
                                           std::function<void()> failAction) {
    if (!window) {
        Exceptions::Throw(ArgumentNullException("window"));
        return;
    }
    if (history_.empty()) {
        AddWindowToHistory(*window);
        TriggerHistoryTransitionStarted(nullptr, window);
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    if (GetHistoryPosition(*window) == 0) {
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    const int previousTop = AddWindowToHistory(*window);
    IHistoryTrigger* from = previousTop >= 0 ? HistoryAt(static_cast<std::size_t>(previousTop)) : nullptr;
    TriggerHistoryTransitionStarted(from, window);
    if (from)
        from->ReactOnShowCall(*window, std::move(continueTransitionCallback), std::move(failAction));
    else if (continueTransitionCallback)
        continueTransitionCallback();
}

void Hierarchy::HistoryTriggerHide(IHistoryTrigger* window, const Internal::HideCallArgs& args) {
    if (!window) {
        Exceptions::Throw(ArgumentNullException("window"));
        return;
    }
    const int position = GetHistoryPosition(*window);
    if (args.TriggerHierarchyEvents) {
        if (history_.empty()) {
            Exceptions::Throw(
                Exception("History call trigger was called, but no window is present in history! (call from window: " +
                          window->Key() + ")"));
            return;
        }
        if (position < 0) {
            Exceptions::Throw(Exception("History call trigger was called but the window is not present in history(" +
                                        window->Key() + ")"));
            return;
        }
    }
    Log::InfoFormat("[ui] Window {0} will hide and unregister from history.", window->Key());
    if (position == 0) {
        history_.pop_back();
        IHistoryTrigger* to = history_.empty() ? nullptr : As<IHistoryTrigger>(history_.back());
        if (args.TriggerHierarchyEvents && to) {
            TriggerHistoryTransitionStarted(window, to);
            to->ReactOnHideCall(*window);
        } else {
            TriggerHistoryTransitionStarted(window, nullptr);
            hidesTowardNone_.push_back(window);
        }
        return;
    }
    if (args.callType != Internal::CallType::History) RemoveWindowFromHistory(*window);
}

void Hierarchy::ShowTransitionFinished(IHistoryTrigger& window, const Internal::ShowCallArgs& args) {
    if (history_.size() > 1) {
        TriggerHistoryTransitionEnded(HistoryAt(history_.size() - 2), &window);
        return;
    }
    const auto source = args.CallSourceWindow();
    TriggerHistoryTransitionEnded(dynamic_cast<IHistoryTrigger*>(source.get()), &window);
}

void Hierarchy::HideTransitionFinished(IHistoryTrigger& window) {
    // A hide that started a transition towards no window ends it here also while windows stay
    // in the history below (a hide the history must not react to); otherwise the count would
    // never return to 0.
    const bool startedTowardNone = std::erase(hidesTowardNone_, &window) > 0;
    if (history_.empty() || startedTowardNone) TriggerHistoryTransitionEnded(&window, nullptr);
}

void Hierarchy::TriggerHistoryTransitionStarted(IHistoryTrigger* from, IHistoryTrigger* to) {
    const bool wasIdle = historyTransitionsSemaphore_.IsUnlocked();
    historyTransitionsSemaphore_.Raise();
    if (!wasIdle) return;
    Log::InfoFormat("[ui] History transition started from '{0}' to '{1}'.", KeyOf(from), KeyOf(to));
    historyTransitionWillStart_.Invoke(from, to);
}

void Hierarchy::TriggerHistoryTransitionEnded(IHistoryTrigger* from, IHistoryTrigger* to) {
    const bool wasRunning = historyTransitionsSemaphore_.IsLocked();
    historyTransitionsSemaphore_.Release();
    if (!wasRunning || historyTransitionsSemaphore_.IsLocked()) return;
    Log::InfoFormat("[ui] History transition ended from '{0}' to '{1}'.", KeyOf(from), KeyOf(to));
    historyTransitionEnded_.Invoke(from, to);
}

// Transition counting and the modal lock.

void Hierarchy::NotifyWindowWillShow(IWindow& window) {
    windowWillShow_.Invoke(window);
    if (!dynamic_cast<IFocusable*>(&window)) return;
    Log::Info("[ui] Focus transition started.");
    focusTransitionSemaphore_.Raise();
}

void Hierarchy::NotifyWindowWillHide(IWindow& window) {
    windowWillHide_.Invoke(window);
    if (!dynamic_cast<IFocusable*>(&window)) return;
    Log::Info("[ui] Focus transition started.");
    focusTransitionSemaphore_.Raise();
}

void Hierarchy::ShowOrHideEnded(IWindow& window) {
    if (!dynamic_cast<IFocusable*>(&window)) return;
    Log::Info("[ui] Focus transition ended.");
    focusTransitionSemaphore_.Release();
}

void Hierarchy::Lock() {
    modalWindowsSemaphore_.Raise();
    if (IFocusable* focused = TopFocusable(); focused && IsModalWindow(*focused)) focused->Disable();
}

void Hierarchy::Unlock() {
    modalWindowsSemaphore_.Release();
    if (IFocusable* focused = TopFocusable(); focused && IsModalWindow(*focused)) focused->Enable();
}

// Each window gets a record of its own: one window refusing the call leaves the others' intact.
void Hierarchy::OnModalLock() {
    Log::Info("[ui] Locked.");
    const std::vector<Entry> windows = visibleWindows_;
    for (const auto& entry : windows) {
        UIElement* element = entry.Get();
        if (!element) continue;
        auto args = std::make_shared<Internal::DisableCallArgs>();
        args->CallType = Internal::EnableCallType::UiLock;
        element->Disable(std::move(args));
    }
}

void Hierarchy::OnModalUnlock() {
    Log::Info("[ui] Unlocked.");
    const std::vector<Entry> windows = visibleWindows_;
    for (const auto& entry : windows) {
        UIElement* element = entry.Get();
        if (!element) continue;
        auto args = std::make_shared<Internal::EnableCallArgs>();
        args->CallType = Internal::EnableCallType::UiLock;
        element->Enable(std::move(args));
    }
}

void Hierarchy::Validate() {
    std::erase_if(focusStack_, [](const Entry& entry) { return !entry; });
    std::erase_if(history_, [](const Entry& entry) { return !entry; });
}

void Hierarchy::OnSceneUnloaded(::Engine::Scene& scene) {
    Validate();
    std::vector<std::string> keys;
    for (const auto& [key, entry] : windows_)
        if (const IWindow* window = As<IWindow>(entry); window && window->SourceScene() == scene.Name())
            keys.push_back(key);
    if (keys.empty()) return;
    const auto ui = Core::UI();
    if (!ui) return;
    for (const auto& key : keys) {
        auto window = ui->GetWindow(key);
        if (!window) continue;
        window->SetSourceScene(std::string());
        ui->UnloadAndUnregisterWindow(window);
    }
}

void Hierarchy::WindowWasHidden(IWindow& window) { windowHidden_.Invoke(window); }

void Hierarchy::RemoveWindowInternal(IWindow&) {}

}  // namespace Halvoran::UI
