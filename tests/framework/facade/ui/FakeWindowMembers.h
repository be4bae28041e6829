#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "base/Event.h"
#include "framework/facade/ui/IWindow.h"

namespace UITests {

// The members of an element that a fake needs only to have: events nobody raises, enabled
// while visible, the plain element's rank, and enable and disable that change nothing.
class FakeElementMembers : public virtual Halvoran::UI::IUIElement {
public:
    Halvoran::Event<>& Initialized() override { return initialized_; }
    Halvoran::Event<>& Deinitialized() override { return deinitialized_; }
    Halvoran::Event<>& Shown() override { return shown_; }
    Halvoran::Event<>& Hidden() override { return hidden_; }
    Halvoran::Event<>& Enabled() override { return enabled_; }
    Halvoran::Event<>& Disabled() override { return disabled_; }
    Halvoran::Event<>& WillShow() override { return willShow_; }
    Halvoran::Event<>& WillHide() override { return willHide_; }
    bool IsEnabled() const override { return IsVisible(); }
    bool IsDisabled() const override { return !IsEnabled(); }
    bool IsInTransition() const override { return IsShowing() || IsHiding(); }
    std::int32_t HierarchyPower() const override { return 0; }
    void Enable() override {}
    void Disable() override {}

private:
    Halvoran::Event<> initialized_;
    Halvoran::Event<> deinitialized_;
    Halvoran::Event<> shown_;
    Halvoran::Event<> hidden_;
    Halvoran::Event<> enabled_;
    Halvoran::Event<> disabled_;
    Halvoran::Event<> willShow_;
    Halvoran::Event<> willHide_;
};

// The same for a window of no group and is drawn in the base layer.
class FakeWindowMembers : public FakeElementMembers, public virtual Halvoran::UI::IWindow {
public:
    const std::string& SourceScene() const override { return sourceScene_; }
    void SetSourceScene(std::string scene) override { sourceScene_ = std::move(scene); }
    std::int32_t RenderLayer() const override { return 0; }
    std::int32_t RenderOffset() const override { return 0; }
    const std::string& Group() const override { return empty_; }
    Halvoran::Event<const std::string&, const std::string&>& KeyChanged() override { return keyChanged_; }
    void Drop() override {}

private:
    std::string sourceScene_;
    std::string empty_;
    Halvoran::Event<const std::string&, const std::string&> keyChanged_;
};

}  // namespace UITests
