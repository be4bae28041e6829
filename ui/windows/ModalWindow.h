#pragma once

#include <cstdint>
#include <memory>

#include "ui/windows/FocusableWindow.h"

namespace Halvoran::UI {

// A dialog that holds one count of the hierarchy's modal lock from the start of its show until
// its hide completes. While the lock is held only the topmost modal window is interactive.
class ModalWindow : public FocusableWindow {
public:
    using FocusableWindow::Enable;

    std::int32_t HierarchyPower() const override { return 4; }
    std::int32_t RenderLayer() const override { return 4; }
    // Only the focused modal window is enabled while the lock is held.
    void Enable(std::shared_ptr<Internal::EnableCallArgs> args) override;

protected:
    void ExecuteShow(std::shared_ptr<Internal::ShowCallArgs> args) override;
    void HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args) override;
};

}  // namespace Halvoran::UI
