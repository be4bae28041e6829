#pragma once

#include <memory>

#include "framework/facade/ui/IPredefinedWindows.h"

namespace Halvoran::UI::PredefinedWindows {

// Finds the registered windows that fill the framework's contracts through the running UI
// service, at every call: windows come and go.
class PredefinedWindows : public DefinedWindows::IDefinedWindows {
public:
    std::shared_ptr<ILoadingWindow> LoadingWindow() const override;
    std::shared_ptr<IMessageDialog> MessageDialog() const override;
    std::shared_ptr<IMessageDialogWindow> MessageDialogWindow() const override;
    std::shared_ptr<IWindow> ActivityWindow() const override;
};

}  // namespace Halvoran::UI::PredefinedWindows
