#pragma once

#include <cstdint>
#include <memory>

#include "base/Event.h"
#include "framework/facade/ui/IFocusable.h"
#include "platform/engine/PointerEvents.h"
#include "ui/windows/Window.h"

namespace Halvoran::UI {

// A window in the hierarchy's focus stack: focused from the start of its show until its hide
// (see the kinds below for when that is). A click on it while it is in the background brings
// it to the front.
class FocusableWindow : public Window, public virtual IFocusable, public ::Engine::UI::IPointerClickHandler {
public:
    std::int32_t HierarchyPower() const override { return 2; }
    std::int32_t RenderLayer() const override { return 2; }
    std::int32_t RenderOffset() const override { return isFocused_ ? 1 : 0; }

    // IFocusable.
    Event<>& Focused() override { return focused_; }
    Event<>& Unfocused() override { return unfocused_; }
    bool IsFocused() const override { return isFocused_; }
    void Focus() override;
    void Unfocus() override;

    void OnPointerClick(::Engine::UI::PointerEventData& eventData) override;

protected:
    FocusableWindow() = default;

    void ExecuteShow(std::shared_ptr<Internal::ShowCallArgs> args) override;
    void ExecuteHide(std::shared_ptr<Internal::HideCallArgs> args) override;
    void HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args) override;

private:
    bool isFocused_ = false;
    Event<> focused_;
    Event<> unfocused_;
};

}  // namespace Halvoran::UI
