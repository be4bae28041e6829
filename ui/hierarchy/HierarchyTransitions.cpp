// The queue of show and hide calls, the count of running transitions and the modal lock that
// keeps the windows under a modal one from taking input.

#include "ui/hierarchy/Hierarchy.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/Core.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/logging/Log.h"
#include "ui/hierarchy/HierarchyEntries.h"

namespace Halvoran::UI {

// Command queue.

void Hierarchy::SetCommandWorker(std::unique_ptr<CommandQueue> worker) {
    // After Exceptions::Throw comes a return, so if that call comes back, the present worker and
    // its subscription stay as they were.
    if (!worker) {
        Exceptions::Throw(ArgumentNullException("worker"));
        return;
    }
    // The old subscription ends before the assignment below destroys the queue it is attached to.
    // The new one is made last, as SubscribeCommandWorker reads commandWorker_.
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

// Both conditions must hold. With show A, hide A and show B waiting, cancelling the show of A
// leaves hide A and show B.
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

// The null check is made here, so the matchers get a live task and need no check of their own.
void Hierarchy::RemoveWaitingTasks(const std::function<bool(const UITask&)>& matches) {
    commandWorker_->RemoveTask([&](const std::shared_ptr<UITask>& task) { return task && matches(*task); });
}

// Transition counting and the modal lock.

void Hierarchy::NotifyWindowWillShow(IWindow& window) {
    // The event goes out before the count is raised, so its handlers run while this transition is
    // not yet counted.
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

// The test for IFocusable is the same as in the two notifications, so what was not counted is not
// released. Showing A and hiding B raises the count by two, and it takes the end of both to bring
// it back.
void Hierarchy::ShowOrHideEnded(IWindow& window) {
    if (!dynamic_cast<IFocusable*>(&window)) return;
    Log::Info("[ui] Focus transition ended.");
    focusTransitionSemaphore_.Release();
}

void Hierarchy::Lock() {
    modalWindowsSemaphore_.Raise();
    // This is a plain Disable(), apart from the UiLock calls of OnModalLock, and it is made at
    // each Lock, also when the lock is already held. A top window that is not modal does not get
    // it.
    if (IFocusable* focused = TopFocusable(); focused && IsModalWindow(*focused)) focused->Disable();
}

void Hierarchy::Unlock() {
    modalWindowsSemaphore_.Release();
    if (IFocusable* focused = TopFocusable(); focused && IsModalWindow(*focused)) focused->Enable();
}

void Hierarchy::Lock(IWindow& holder) {
    // One record is kept per call: a holder that locks twice stands in the list twice and must
    // unlock twice.
    modalHolders_.push_back(EntryOf(holder));
    Lock();
}

void Hierarchy::Unlock(IWindow& holder) {
    const auto held = std::find(modalHolders_.begin(), modalHolders_.end(), EntryOf(holder));
    // Without a record nothing is released. If A and B hold the lock and A unlocks twice, the
    // second call ends here and B's lock stays.
    if (held == modalHolders_.end()) return;
    modalHolders_.erase(held);
    Unlock();
}

// Each window gets a record of its own: one window refusing the call leaves the others' intact.
void Hierarchy::OnModalLock() {
    Log::Info("[ui] Locked.");
    // The loop walks a copy, since a window's reaction to Disable may change visibleWindows_ and
    // break the iteration. The null check skips elements that went away meanwhile.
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
    // These are the windows visible now, not those met by OnModalLock: one shown in between gets
    // an Enable too, one hidden since gets none.
    const std::vector<Entry> windows = visibleWindows_;
    for (const auto& entry : windows) {
        UIElement* element = entry.Get();
        if (!element) continue;
        auto args = std::make_shared<Internal::EnableCallArgs>();
        args->CallType = Internal::EnableCallType::UiLock;
        element->Enable(std::move(args));
    }
}

}  // namespace Halvoran::UI
