#pragma once

#include <optional>

#include "framework/Core.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/services/CoreService.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/ThreadUtility.h"
#include "framework/facade/ui/IUIService.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "ui/UiTypes.h"

// What the window system's tests set up before the framework starts with their UI service.
namespace UiFrameworkSupport {

// Frames of 1/16 s, so that a 0.25 s transition ends on the fourth frame after it starts.
inline void UseSixteenthFrames() {
    Engine::PlayerLoop::SetFrameTime(0.0625);
    Engine::Time::SetTimeScale(1.0F);
}

// The engine's and the UI kit's types on the global registry, where templates, pools and the
// configuration look them up.
inline void RegisterGlobalTypes() {
    auto& global = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::Engine::RegisterTemplateTypes(global);
    Halvoran::Engine::RegisterEngineTypes(global);
    Halvoran::UI::RegisterUiTypes(global);
}

// Declares a test's UI service class (a core service implementing IUIService) under the name
// the configuration's "uiModuleType" gives, once per process; then adds the frame host and the
// service to the test's registry.
template <typename TService>
void AddUIService(Halvoran::Reflection::TypeRegistry& registry, const char* typeName) {
    static const bool declared = [typeName] {
        Halvoran::Reflection::TypeRegistry declarations;
        declarations.Class<TService>(typeName, InitializationTests::TestAssembly)
            .template Base<Halvoran::CoreService>()
            .template Implements<Halvoran::UI::IUIService>()
            .template Mark<Halvoran::Initialization::RequiredServicesAttribute>();
        return true;
    }();
    (void)declared;
    Halvoran::Utility::ThreadUtility::SetMainThreadId();
    Halvoran::Initialization::RegisterInitializationTypes(registry);
    registry.Add<Halvoran::Engine::FrameHostService>();
    registry.Add<TService>();
}

// Starts the framework and runs frames until it reports; whether it started.
inline bool StartFramework() {
    std::optional<bool> started;
    Core::Initialize([&started](bool success) { started = success; });
    for (int i = 0; i < 8 && !started; ++i) Engine::PlayerLoop::RunFrames(1);
    return started.value_or(false);
}

}  // namespace UiFrameworkSupport
