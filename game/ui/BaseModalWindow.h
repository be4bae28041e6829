#pragma once

#include <type_traits>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "game/ui/BaseWindowView.h"
#include "game/ui/IBaseWindow.h"
#include "ui/windows/ModalWindow.h"

namespace Game {

// A dialog under the modal lock, as the game writes its screens: the window class derives from this with its view
// class as TView (ShopWindow with ShopWindowView). The view comes filled from the template.
template <typename TView>
class BaseModalWindow : public Halvoran::UI::ModalWindow, public virtual IBaseWindow {
    static_assert(std::is_base_of_v<BaseWindowView, TView>, "a window's view derives from BaseWindowView");

public:
    using ViewType = TView;
    using GameWindowBase = BaseModalWindow;
    using FrameworkWindow = Halvoran::UI::ModalWindow;

    // Template fields. A full-screen window hides the windows below it while it is shown.
    bool isFullScreenWindow = false;
    // Carried by the templates for the analytics of a later version; nothing reads it.
    bool skipWindowAnalytics = false;
    TView view;

    bool IsFullScreenWindow() const override { return isFullScreenWindow; }
    ::Engine::Ref<::Engine::UI::CanvasGroup> BaseCanvasGroup() const override { return CanvasGroup(); }

    HALVORAN_FIELDS(BaseModalWindow) {
        HALVORAN_FIELD(isFullScreenWindow);
        HALVORAN_FIELD(skipWindowAnalytics);
        HALVORAN_FIELD(view);
    }
};

}  // namespace Game
