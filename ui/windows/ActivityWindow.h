#pragma once

#include <cstdint>
#include <memory>

#include "framework/facade/ui/IActivityWindow.h"
#include "framework/facade/ui/IBackRequestHandler.h"
#include "ui/windows/ModalWindow.h"

namespace Halvoran::UI::PredefinedWindows {

// Covers the screen while an activity runs: drawn above every other window, never waiting in
// the command queue, and swallowing the back key while it has focus.
class ActivityWindow : public ModalWindow, public virtual IActivityWindow, public IBackRequestHandler {
public:
    static constexpr std::int32_t RenderingLayer = 1073741823;
    static constexpr const char* BlockedBackRequestMessage =
        "ActivityWindow is blocking back requests during an activity.";

    using ModalWindow::Show;

    std::int32_t RenderLayer() const override { return RenderingLayer; }
    void ProcessBackRequest() override;
    void Show(std::shared_ptr<Internal::ShowCallArgs> args) override;

};

}  // namespace Halvoran::UI::PredefinedWindows

namespace Halvoran::UI::DefinedWindows {

// The same window under the namespace the newer windows use.
class ActivityWindow : public PredefinedWindows::ActivityWindow {};

}  // namespace Halvoran::UI::DefinedWindows
