#pragma once

#include <functional>
#include <memory>

#include "framework/config/Config.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/IFrameHostService.h"

namespace Halvoran::UI::Widgets {

// What a widget reaches beyond its own object. A widget that needs it takes it through its
// constructor; the engine makes widgets from templates without arguments, so the widget's
// registration gives the type the factory WidgetFactory<T>, which hands it Core's services. Code
// and tests that add such a widget by hand pass theirs: AddComponent<T>(environment). Windows
// reach it through the hierarchy that holds them.
//
// Every entry is asked for when it is used: a template may be made before the services start,
// and each gives none while its service is not installed.
struct WidgetEnvironment {
    std::function<std::shared_ptr<IUIService>()> uiService;
    std::function<std::shared_ptr<Audio::IAudioService>()> audioService;
    // Runs the widgets' routines.
    std::function<std::shared_ptr<Engine::IFrameHostService>()> frameHost;
    std::function<std::shared_ptr<Config::Config>()> config;
};

// The environment over Core's services; for the registrations' factories.
WidgetEnvironment CoreWidgetEnvironment();

// The registry factory of a widget constructed from a WidgetEnvironment.
template <typename T>
auto WidgetFactory() {
    return [] { return std::make_shared<T>(CoreWidgetEnvironment()); };
}

}  // namespace Halvoran::UI::Widgets
