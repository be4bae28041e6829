#pragma once

#include <memory>

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/utility/ReflectionUtility.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "ui/UiFrameworkSupport.h"

namespace WidgetTests {

// A fresh engine whose templates read the engine's, the UI kit's and the localized labels' types
// from the process-wide registry; the test registers its widgets' own.
inline void StartWidgetEngine() {
    static const bool registered = [] {
        UiFrameworkSupport::RegisterGlobalTypes();
        Halvoran::Localization::RegisterLocalizationTypes(Halvoran::Utility::ReflectionUtility::Registry());
        return true;
    }();
    (void)registered;
    Engine::PlayerLoop::Reset();
    Engine::Templates::SetTypeHook(
        std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
}

}  // namespace WidgetTests
