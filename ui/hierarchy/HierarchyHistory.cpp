// The focus stack and the history of windows the back navigation walks, with the show and hide
// transitions of history windows.

#include "ui/hierarchy/Hierarchy.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/logging/Log.h"
#include "ui/hierarchy/HierarchyEntries.h"

namespace Halvoran::UI {

// Focus.

void Hierarchy::Focus(IFocusable& window) {
    // The stack is ordered by power, highest at the back, and a window goes above others of equal
    // power. With powers 1, 2, 4 from the bottom, focusing another window of power 2 gives 1, 2,
    // 2, 4 with the new one third; the window of power 4 keeps the focus and no focus event is
    // raised.
    const Entry entry = EntryOf(window);
    if (!entry) return;
    const std::int32_t power = window.HierarchyPower();
    // Read before the stack changes. It stays set only when the current top is another window of
    // equal or lower power, the case in which that window loses the focus to the new one.
    IFocusable* previous = TopFocusable();
    if (previous && (previous == &window || previous->HierarchyPower() > power)) previous = nullptr;
    Entries::Erase(focusStack_, entry);
    auto at = focusStack_.begin();
    for (auto it = focusStack_.rbegin(); it != focusStack_.rend(); ++it) {
        const IFocusable* other = Entries::As<IFocusable>(*it);
        if (other && other->HierarchyPower() <= power) {
            // The base of a reverse iterator is the position just after the element it refers to,
            // so the window lands directly above the one found. If none qualifies, at is still the
            // bottom.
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
    // Must be worked out before erase invalidates the iterator. Taking out a window below the top
    // leaves the focus where it is.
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

// The check on IsFocused lets callers run this after any change to the stack without a second
// focus event for a window that already has the focus.
void Hierarchy::FocusTopWhenUnmarked() {
    if (IFocusable* top = TopFocusable(); top && !top->IsFocused()) FocusWindow(*top);
}

std::shared_ptr<IWindow> Hierarchy::HideCurrentFocusedWindow() {
    // The next window is chosen before Hide, which may change both lists. The history takes
    // precedence when the focused window is also its top: with history A, B and focus stack A, D,
    // B, hiding B returns A, not D.
    Entry next;
    const Entry focused = focusStack_.empty() ? Entry{} : focusStack_.back();
    if (focused && !history_.empty() && history_.back() == focused && history_.size() > 1)
        next = history_[history_.size() - 2];
    else if (focusStack_.size() >= 2)
        next = focusStack_[focusStack_.size() - 2];
    if (IWindow* window = Entries::As<IWindow>(focused)) window->Hide();
    return SharedWindow(next);
}

// History.

int Hierarchy::AddWindowToHistory(IHistoryTrigger& window) {
    // Returns the index of the window directly below the new one, or -1 when it lands under all
    // others. With powers 1, 2, 4 from the bottom, adding a window of power 2 inserts it at index
    // 2 and returns 1. An empty history gives 0, which is then the window's own index, so a caller
    // looking for the previous window must handle that case beforehand.
    Log::InfoFormat("[ui] Window {0} -- will be registered in history.", window.Key());
    const Entry entry = EntryOf(window);
    if (!entry) return -1;
    Entries::Erase(history_, entry);
    if (history_.empty()) {
        history_.push_back(entry);
        return 0;
    }
    const std::int32_t power = window.HierarchyPower();
    for (std::size_t index = history_.size(); index > 0; --index) {
        const IHistoryTrigger* other = Entries::As<IHistoryTrigger>(history_[index - 1]);
        if (other && other->HierarchyPower() <= power) {
            history_.insert(history_.begin() + static_cast<std::ptrdiff_t>(index), entry);
            return static_cast<int>(index - 1);
        }
    }
    history_.insert(history_.begin(), entry);
    return -1;
}

void Hierarchy::RemoveWindowFromHistory(IHistoryTrigger& window) { Entries::Erase(history_, EntryOf(window)); }

// Makes the window the whole history without raising transition events. The other windows lose
// their entries but are not hidden here.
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
    // A window already on top starts no transition, so the count is not raised for it and its show
    // simply goes on.
    if (GetHistoryPosition(*window) == 0) {
        if (continueTransitionCallback) continueTransitionCallback();
        return;
    }
    const int previousTop = AddWindowToHistory(*window);
    // The window below the new one is asked to react, and both callbacks move to it, so the show
    // then depends on its answer. When there is none, or its element is gone, the show continues
    // at once.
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
    // Taken before the history changes, as the cases below depend on it: 0 is the top, a larger
    // number lies deeper, and -1 is absent. Absence is an error only when the call triggers
    // hierarchy events.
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
        IHistoryTrigger* to = history_.empty() ? nullptr : Entries::As<IHistoryTrigger>(history_.back());
        if (args.TriggerHierarchyEvents && to) {
            TriggerHistoryTransitionStarted(window, to);
            to->ReactOnHideCall(*window);
        } else {
            // Without events, or without a window below, the transition leads to no window. The
            // hide is noted so that HideTransitionFinished can end it even if the history is not
            // empty by then.
            TriggerHistoryTransitionStarted(window, nullptr);
            hidesTowardNone_.push_back(window);
        }
        return;
    }
    // A window below the top leaves the history without a transition. A hide made by the history
    // itself keeps the entry, so back navigation can still return to that window.
    if (args.callType != Internal::CallType::History) RemoveWindowFromHistory(*window);
}

void Hierarchy::ShowTransitionFinished(IHistoryTrigger& window, const Internal::ShowCallArgs& args) {
    // With two or more entries, the one just below the top is reported as the origin. With a
    // single entry the origin is the window the call came from, or none if there is no source or
    // it is not a history window.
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

// Overlapping transitions are counted, and the event marks the first start and the last end. If
// two starts are followed by two ends, the start event carries the first pair and the end event
// the last pair, so the two may name different windows.
void Hierarchy::TriggerHistoryTransitionStarted(IHistoryTrigger* from, IHistoryTrigger* to) {
    const bool wasIdle = historyTransitionsSemaphore_.IsUnlocked();
    historyTransitionsSemaphore_.Raise();
    if (!wasIdle) return;
    Log::InfoFormat("[ui] History transition started from '{0}' to '{1}'.", Entries::KeyOf(from), Entries::KeyOf(to));
    historyTransitionWillStart_.Invoke(from, to);
}

void Hierarchy::TriggerHistoryTransitionEnded(IHistoryTrigger* from, IHistoryTrigger* to) {
    // Read before Release, so an end that arrives while nothing is running raises no event.
    const bool wasRunning = historyTransitionsSemaphore_.IsLocked();
    historyTransitionsSemaphore_.Release();
    if (!wasRunning || historyTransitionsSemaphore_.IsLocked()) return;
    Log::InfoFormat("[ui] History transition ended from '{0}' to '{1}'.", Entries::KeyOf(from), Entries::KeyOf(to));
    historyTransitionEnded_.Invoke(from, to);
}

}  // namespace Halvoran::UI
