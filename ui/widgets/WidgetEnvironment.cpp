/*
 * Fills each entry with a lambda that asks Core anew at every call, so a copied environment still
 * sees services installed later.
 */
#include "ui/widgets/WidgetEnvironment.h"

#include "framework/Core.h"

namespace Halvoran::UI::Widgets {

WidgetEnvironment CoreWidgetEnvironment() {
    return {.uiService = [] { return Core::GetService<IUIService>(); },
            .audioService = [] { return Core::GetService<Audio::IAudioService>(); },
            .frameHost = [] { return Core::GetService<Engine::IFrameHostService>(); },
            .config = [] { return Core::Config(); }};
}

}  // namespace Halvoran::UI::Widgets
