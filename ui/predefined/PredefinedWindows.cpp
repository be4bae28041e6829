/*
 * Answers each request for a framework window with a new lookup by interface type in the running
 * UI service, and with null when no service runs.
 */
#include "ui/predefined/PredefinedWindows.h"

namespace Halvoran::UI::PredefinedWindows {

template <typename T>
std::shared_ptr<T> PredefinedWindows::Find() const {
    const auto service = uiService_();
    return service ? service->GetWindow<T>() : nullptr;
}

std::shared_ptr<ILoadingWindow> PredefinedWindows::LoadingWindow() const { return Find<ILoadingWindow>(); }

// The lookup goes by IMessageDialogWindow; a window found that way which is not also an
// IMessageDialog gives null.
std::shared_ptr<IMessageDialog> PredefinedWindows::MessageDialog() const {
    return std::dynamic_pointer_cast<IMessageDialog>(Find<IMessageDialogWindow>());
}

std::shared_ptr<IMessageDialogWindow> PredefinedWindows::MessageDialogWindow() const {
    return Find<IMessageDialogWindow>();
}

std::shared_ptr<IWindow> PredefinedWindows::ActivityWindow() const { return Find<IActivityWindow>(); }

}  // namespace Halvoran::UI::PredefinedWindows
