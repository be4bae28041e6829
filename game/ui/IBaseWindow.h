#pragma once

#include "framework/facade/ui/IWindow.h"
#include "platform/engine/Ref.h"

namespace Engine::UI {
class CanvasGroup;
}  // namespace Engine::UI

namespace Game {

// What the game asks of any of its windows, whatever its kind: the window visibility hides what
// a full-screen window covers by these. Key, RenderOffset and RenderLayer are the window's own.
class IBaseWindow : public virtual Halvoran::UI::IWindow {
public:
    virtual bool IsFullScreenWindow() const = 0;
    virtual ::Engine::Ref<::Engine::UI::CanvasGroup> BaseCanvasGroup() const = 0;
};

}  // namespace Game
