#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/facade/ui/IPredefinedWindows.h"
#include "framework/facade/ui/IUIService.h"

namespace Halvoran::UI::PredefinedWindows {

// Finds the registered windows that fill the framework's contracts through the running UI
// service, at every call: windows come and go.
class PredefinedWindows : public DefinedWindows::IDefinedWindows {
public:
    // The running UI service; none: no window. It may outlive the service that made it, so it
    // asks for the running one every time.
    explicit PredefinedWindows(std::function<std::shared_ptr<IUIService>()> uiService)
        : uiService_(std::move(uiService)) {}

    std::shared_ptr<ILoadingWindow> LoadingWindow() const override;
    std::shared_ptr<IMessageDialog> MessageDialog() const override;
    std::shared_ptr<IMessageDialogWindow> MessageDialogWindow() const override;
    std::shared_ptr<IWindow> ActivityWindow() const override;

private:
    template <typename T>
    std::shared_ptr<T> Find() const;

    std::function<std::shared_ptr<IUIService>()> uiService_;
};

}  // namespace Halvoran::UI::PredefinedWindows
