#pragma once

#include <string>

#include "framework/facade/ui/FakeWindowMembers.h"
#include "framework/facade/ui/IWindow.h"

namespace UITests {

// A window that is simply there: always visible, never in a transition or a queue, and deaf
// to show and hide. For tests that only need a window to have the focus.
class VisibleWindow : public FakeWindowMembers {
public:
    void Show(Callback, Callback) override {}
    void Hide(Callback, Callback) override {}
    void ShowWithoutTransition(Callback, Callback) override {}
    void HideWithoutTransition(Callback, Callback) override {}
    bool IsVisible() const override { return true; }
    bool IsHidden() const override { return false; }
    bool IsShowing() const override { return false; }
    bool IsHiding() const override { return false; }
    bool IsRegisteredInShowQueue() const override { return false; }
    bool IsRegisteredInHideQueue() const override { return false; }
    const std::string& Key() const override { return key_; }

private:
    std::string key_ = "TestWindow";
};

}  // namespace UITests
