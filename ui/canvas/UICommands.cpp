#include "ui/canvas/UICommands.h"

#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"

namespace Halvoran::UI {

void UICommands::ShowWindow(const std::string& windowKey) {
    if (const auto ui = Core::UI()) ui->ShowWindow(windowKey);
}

void UICommands::HideWindow(const std::string& windowKey) {
    if (const auto ui = Core::UI()) ui->HideWindow(windowKey);
}

}  // namespace Halvoran::UI
