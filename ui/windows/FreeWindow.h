#pragma once

#include <memory>

#include "ui/windows/FocusableWindow.h"

namespace Halvoran::UI {

// A focusable window outside the history that gives up focus as soon as its hide starts.
class FreeWindow : public FocusableWindow {
public:
    using FocusableWindow::Hide;

    void Hide(std::shared_ptr<Internal::HideCallArgs> args) override;
};

}  // namespace Halvoran::UI
