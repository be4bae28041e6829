#pragma once

#include <functional>
#include <memory>

#include "base/Event.h"
#include "framework/facade/ui/IWindow.h"

namespace Halvoran::UI::Internal {

enum class CallType { Manual = 0, History = 1 };
enum class EnableCallType { Manual = 0, UiLock = 1, History = 2 };

// The record of one show, hide, enable or disable call. It travels with the call through the
// command queue to its execution; every step of a terminated call is a no-op, and each
// callback list runs at most once.
class UICallArgs {
public:
    virtual ~UICallArgs() = default;
    UICallArgs(const UICallArgs&) = delete;
    UICallArgs& operator=(const UICallArgs&) = delete;

    bool IsTerminated() const { return isTerminated_; }
    Event<>& SuccessCallback() { return successCallback_; }
    Event<>& FailCallback() { return failCallback_; }

    // The window whose history step caused the call; none for a caller's own call.
    std::shared_ptr<IWindow> CallSourceWindow() const { return callSourceWindow_.lock(); }
    void SetCallSourceWindow(const std::shared_ptr<IWindow>& window) { callSourceWindow_ = window; }

    // Marks the call terminated and runs its fail callbacks; a second termination does nothing.
    void Terminate();
    void OnSuccessCallback();
    void OnFailCallback();

protected:
    UICallArgs() = default;

private:
    bool isTerminated_ = false;
    bool wasTerminated_ = false;
    Event<> successCallback_;
    Event<> failCallback_;
    std::weak_ptr<IWindow> callSourceWindow_;
};

class ShowHideCallArgs : public UICallArgs {
public:
    // The call may interrupt an opposite transition in progress.
    bool OverrideCall = false;
    // Set by the element when the call ran at once because it interrupted one.
    bool CausedCallOverride = false;
    bool SkipTransition = false;
    bool SkipQueue = false;
    CallType callType = CallType::Manual;

protected:
    ShowHideCallArgs() = default;
};

class ShowCallArgs : public ShowHideCallArgs {
public:
    ShowCallArgs() { OverrideCall = true; }

    bool ClearHistoryWhenShown = false;
};

class HideCallArgs : public ShowHideCallArgs {
public:
    HideCallArgs() { OverrideCall = true; }

    bool unfocusAtStart = false;
    // The history reacts to this hide (the window below comes back).
    bool TriggerHierarchyEvents = true;
};

class EnableCallArgs : public UICallArgs {
public:
    EnableCallArgs() = default;

    EnableCallType CallType = EnableCallType::Manual;
    // Enable even while the hierarchy's modal lock is held.
    bool OverrideHierarchyLock = false;
};

class DisableCallArgs : public UICallArgs {
public:
    DisableCallArgs() = default;

    EnableCallType CallType = EnableCallType::Manual;
};

}  // namespace Halvoran::UI::Internal
