#include "ui/predefined/PredefinedWindows.h"

#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"

namespace Halvoran::UI::PredefinedWindows {

namespace {

template <typename T>
std::shared_ptr<T> Find() {
    const auto service = ::Core::GetService<IUIService>();
    return service ? service->GetWindow<T>() : nullptr;
}

}  // namespace

std::shared_ptr<ILoadingWindow> PredefinedWindows::LoadingWindow() const { return Find<ILoadingWindow>(); }

std::shared_ptr<IMessageDialog> PredefinedWindows::MessageDialog() const {
    return std::dynamic_pointer_cast<IMessageDialog>(Find<IMessageDialogWindow>());
}

std::shared_ptr<IMessageDialogWindow> PredefinedWindows::MessageDialogWindow() const {
    return Find<IMessageDialogWindow>();
}

std::shared_ptr<IWindow> PredefinedWindows::ActivityWindow() const { return Find<IActivityWindow>(); }

}  // namespace Halvoran::UI::PredefinedWindows
