/*
 * Keeps the windows by key and, beside that map, the ordered lists that refer to the same
 * elements: focus stack, history and render queue. The lists hold references that can go empty
 * when an element is destroyed, so readers resolve an entry and skip it when it yields no window.
 * Removing a window takes it out of the lists first, then out of the map, and finally ends its
 * queued calls. Dropping a window keeps its registration, and holds the command queue locked until
 * the drop has finished.
 */
#include "ui/hierarchy/Hierarchy.h"

#include <algorithm>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/facade/ui/IHierarchyManagedWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "ui/hierarchy/HierarchyEntries.h"

namespace Halvoran::UI {

// commandWorker_ is built from the environment_ member, because the parameter has already been
// moved from. This relies on environment_ being declared before commandWorker_ in the class, since
// members are initialised in declaration order.
Hierarchy::Hierarchy(Widgets::WidgetEnvironment environment)
    : environment_(std::move(environment)), commandWorker_(std::make_unique<CommandQueue>(environment_.frameHost)) {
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

// The list entries refer to mutable elements, hence the const_cast. A window that is not a
// UIElement gives an empty entry, which callers must test before they store it.
Hierarchy::Entry Hierarchy::EntryOf(const IUIElement& window) {
    const auto* element = dynamic_cast<const UIElement*>(&window);
    return element ? Entry::From(const_cast<UIElement*>(element)) : Entry{};
}

std::shared_ptr<IWindow> Hierarchy::SharedWindow(const Entry& entry) {
    return Entries::Shared<IWindow>(entry);
}

// Both conditions count: a focusable window of power 4 or more is modal, while one of power 3, or
// a window of power 4 that cannot take focus, is not.
bool Hierarchy::IsModalWindow(const IUIElement& window) {
    return dynamic_cast<const IFocusable*>(&window) && window.HierarchyPower() >= ModalHierarchyPower;
}

// Views.

IFocusable* Hierarchy::TopFocusable() const {
    return focusStack_.empty() ? nullptr : Entries::As<IFocusable>(focusStack_.back());
}

IHistoryTrigger* Hierarchy::HistoryAt(std::size_t index) const {
    return index < history_.size() ? Entries::As<IHistoryTrigger>(history_[index]) : nullptr;
}

std::shared_ptr<IFocusable> Hierarchy::CurrentFocusedWindow() const {
    return focusStack_.empty() ? nullptr : Entries::Shared<IFocusable>(focusStack_.back());
}

std::shared_ptr<IHistoryTrigger> Hierarchy::TopHistoryWindow() const {
    return history_.empty() ? nullptr : Entries::Shared<IHistoryTrigger>(history_.back());
}

// Entries whose element is gone are skipped, so the result can be shorter than history_ and its
// indexes need not match.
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
    // Subscribed after TryAdd has succeeded, so a window refused for a duplicate key leaves no
    // handler behind. The entry is stored with the subscription because the key may change, and
    // RemoveWindow finds the subscription by element.
    keySubscriptions_.emplace_back(entry, window.KeyChanged().Subscribe([this](const std::string& oldKey,
                                                                               const std::string& newKey) {
        OnWindowKeyChanged(oldKey, newKey);
    }));
}

void Hierarchy::OnWindowKeyChanged(const std::string& oldKey, const std::string& newKey) {
    const Entry* found = windows_.Find(oldKey);
    // An unchanged key has to leave here, or the check below would find the window's own
    // registration and report a duplicate.
    if (!found || oldKey == newKey) return;
    if (windows_.ContainsKey(newKey)) {
        // Moving it would lose the other window's registration.
        Log::ErrorFormat("[ui] A window with key {0} is already registered in hierarchy.", newKey);
        return;
    }
    // Copied before Remove, because found points into the map and the entry it refers to goes away
    // with the old key.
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
    IWindow* window = Entries::As<IWindow>(entry);
    if (window) InternalDrop(*window);
    windows_.Remove(key);
    std::erase_if(keySubscriptions_, [&](const auto& subscription) { return subscription.first == entry; });
    if (UIElement* element = entry.Get()) {
        // What it holds goes back whatever its state: a modal removed in the middle of its show
        // or hide never completes the hide that would have given it back.
        const auto held = std::erase(modalHolders_, entry);
        // One Unlock for each count the window held: if it appears twice in modalHolders_, erase
        // returns 2 and the lock is released twice. The entries go first, so these counts no
        // longer belong to the window when the unlocking starts.
        for (std::size_t count = 0; count < held; ++count) Unlock();
        element->TryDeinitialize();
    }
    // The calls of a removed window never run: they end here.
    RemoveWaitingTasks([&](const UITask& task) { return task.targetElement == entry; });
    // The running call is not among the waiting ones, so it is aborted separately. A finished task
    // is left alone, as its outcome has already been reported.
    if (const auto& current = commandWorker_->CurrentTask();
        current && !current->IsFinished() && current->targetElement == entry)
        current->Abort();
    if (window) RemoveWindowInternal(*window);
    // InternalDrop changed the focus stack without moving the focus. If the removed window was on
    // top, the window now on top receives the focus here.
    FocusTopWhenUnmarked();
}

// The modal counts stay untouched, so a caller that removes the window for good must give them
// back itself. The address in hidesTowardNone_ has to go too: a later window created at the same
// address would otherwise match it.
void Hierarchy::InternalDrop(IWindow& window) {
    const Entry entry = EntryOf(window);
    Entries::Erase(focusStack_, entry);
    Entries::Erase(history_, entry);
    Entries::Erase(visibleWindows_, entry);
    if (const auto* trigger = dynamic_cast<const IHistoryTrigger*>(&window)) std::erase(hidesTowardNone_, trigger);
}

// The lock taken here is paired with the Unlock in AfterDrop, so every path after it must reach
// AfterDrop once. A window that is neither visible nor showing, or that does not manage its own
// drop, gets there directly; otherwise the window's callback does it. The lifetime guard keeps
// that callback from reaching a destroyed hierarchy.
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
    // A window that is showing again by the time its drop ends keeps its places in the lists.
    if (IWindow* window = Entries::As<IWindow>(entry); window && !window->IsShowing()) InternalDrop(*window);
    commandWorker_->Unlock();
    // While drops overlap, the queue is still locked after the earlier ones end, and they stop
    // here. The last one to unlock it brings the top history window forward, so windows about to
    // be dropped themselves are not shown in between.
    if (commandWorker_->IsLocked()) return;
    if (IHistoryTrigger* top = history_.empty() ? nullptr : Entries::As<IHistoryTrigger>(history_.back())) {
        if (top->IsHidden())
            top->Show();
        else if (top->IsVisible() && !top->IsEnabled())
            top->Enable();
    }
    FocusTopWhenUnmarked();
}

void Hierarchy::DropWindowsFromGroup(std::string_view groupKey) {
    // The group is collected before the first drop, because a drop can show, enable or focus other
    // windows and their handlers may change windows_ during the loop. The second loop resolves
    // each entry again, since an earlier drop may have ended its element.
    std::vector<Entry> group;
    for (const auto& [key, entry] : windows_)
        if (IWindow* window = Entries::As<IWindow>(entry); window && window->Group() == groupKey)
            group.push_back(entry);
    for (const auto& entry : group)
        if (IWindow* window = Entries::As<IWindow>(entry)) DropWindow(window);
}

// Render queue.

void Hierarchy::UpdateRenderQueue(IWindow& window) {
    const Entry entry = EntryOf(window);
    if (!entry) return;
    Entries::Erase(visibleWindows_, entry);
    const std::int32_t layer = window.RenderLayer();
    const std::int32_t offset = window.RenderOffset();
    // Finds the first window that must be drawn in front of this one, so a window with equal layer
    // and offset goes after those already there. With (layer, offset) entries (0,0), (1,0), (1,5),
    // a window at (1,0) is inserted at index 2. Its old entry was erased above, so it is not
    // compared with itself.
    auto at = std::find_if(visibleWindows_.begin(), visibleWindows_.end(), [&](const Entry& other) {
        const IWindow* drawn = Entries::As<IWindow>(other);
        if (!drawn) return false;
        return layer < drawn->RenderLayer() || (layer == drawn->RenderLayer() && offset < drawn->RenderOffset());
    });
    at = visibleWindows_.insert(at, entry);
    SortWindow(window, static_cast<int>(at - visibleWindows_.begin()));
}

void Hierarchy::RemoveVisibleWindow(IWindow& window) { Entries::Erase(visibleWindows_, EntryOf(window)); }

void Hierarchy::Validate() {
    std::erase_if(focusStack_, [](const Entry& entry) { return !entry; });
    std::erase_if(history_, [](const Entry& entry) { return !entry; });
}

void Hierarchy::OnSceneUnloaded(::Engine::Scene& scene) {
    Validate();
    // Keys are gathered first because unloading can change windows_ while it is being walked. Each
    // key is looked up again below, so a window that went away with an earlier one is skipped.
    std::vector<std::string> keys;
    for (const auto& [key, entry] : windows_)
        if (const IWindow* window = Entries::As<IWindow>(entry); window && window->SourceScene() == scene.Name())
            keys.push_back(key);
    if (keys.empty()) return;
    const auto ui = environment_.uiService();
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
