#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/facade/ui/IActivityWindow.h"
#include "framework/facade/ui/ILoadingWindow.h"
#include "framework/facade/ui/IWindow.h"
#include "framework/facade/ui/MessageDialogContent.h"

namespace Halvoran::UI::PredefinedWindows {

// Marks the message dialog the framework's code may open.
class IMessageDialog {
public:
    virtual ~IMessageDialog() = default;
};

// A dialog with a title, a message and buttons. Texts are localization keys.
class IMessageDialogWindow {
public:
    // The index of the pressed button.
    using ButtonCallback = std::function<void(std::int32_t)>;

    virtual ~IMessageDialogWindow() = default;

    virtual void Show(const std::string& title, const std::string& message,
                      const std::vector<std::string>& buttons) = 0;
    virtual void Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                      ButtonCallback callback) = 0;
    // Returns the key of the window that shows the dialog (a pooled instance's own key).
    virtual std::string Show(const MessageDialogContent& content, ButtonCallback callback) = 0;
    virtual void Show(const MessageDialogContent& content) = 0;
    virtual Event<std::int32_t>& ButtonPressed() = 0;
};

// The framework's access to the registered windows that fill its contracts; each yields none
// while no such window is registered.
class IPredefinedWindows {
public:
    virtual ~IPredefinedWindows() = default;

    virtual std::shared_ptr<ILoadingWindow> LoadingWindow() const = 0;
    virtual std::shared_ptr<IMessageDialog> MessageDialog() const = 0;
    virtual std::shared_ptr<IMessageDialogWindow> MessageDialogWindow() const = 0;
    virtual std::shared_ptr<IWindow> ActivityWindow() const = 0;
};

}  // namespace Halvoran::UI::PredefinedWindows

namespace Halvoran::UI::DefinedWindows {

// The newer name of the same access.
class IDefinedWindows : public PredefinedWindows::IPredefinedWindows {};

}  // namespace Halvoran::UI::DefinedWindows
