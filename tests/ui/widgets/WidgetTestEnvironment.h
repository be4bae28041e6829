/*
 * Builds a widget's environment from plain service pointers, so a test passes the services it
 * needs and leaves the others null.
 */
#pragma once

#include <memory>

#include "framework/config/Config.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/IFrameHostService.h"
#include "ui/widgets/WidgetEnvironment.h"

namespace UiTests {

// A widget's environment as a test gives it: the test's services, or none.
inline Halvoran::UI::Widgets::WidgetEnvironment MakeWidgetEnvironment(
    std::shared_ptr<Halvoran::UI::IUIService> uiService = nullptr,
    std::shared_ptr<Halvoran::Audio::IAudioService> audioService = nullptr,
    std::shared_ptr<Halvoran::Engine::IFrameHostService> frameHost = nullptr,
    std::shared_ptr<Halvoran::Config::Config> config = nullptr) {
    // Each getter holds its own shared pointer, which keeps the service alive as long as the
    // getter. A service left out still has a callable getter; it returns null.
    return {.uiService = [uiService] { return uiService; },
            .audioService = [audioService] { return audioService; },
            .frameHost = [frameHost] { return frameHost; },
            .config = [config] { return config; }};
}

}  // namespace UiTests
