#pragma once

#include <memory>

#include "audio/AudioTypes.h"
#include "backend/login/LoginTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/GameTestSupport.h"
#include "game/services/GameServicesTypes.h"
#include "game/simulation/SimulationTypes.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "ui/UiTypes.h"
#include "game/ui/UiGameTypes.h"

namespace SimulationTests {

// Every type the match's scene templates name (arena, pins, balls, effects, cameras), in the
// process-wide registry where templates look them up; once per process.
inline void RegisterSceneTypes() {
    static const bool registered = [] {
        GameTests::RegisterTypes();
        auto& types = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Backend::RegisterBackendLoginTypes(types);
        Halvoran::Localization::RegisterLocalizationTypes(types);
        Halvoran::Audio::RegisterAudioTypes(types);
        Halvoran::UI::RegisterUiTypes(types);
        Game::RegisterGameServicesTypes(types);
        Game::RegisterUiGameTypes(types);
        Game::RegisterSimulationTypes(types);
        return true;
    }();
    (void)registered;
}

// A fresh engine whose templates read the scene types of the process-wide registry.
inline void StartSceneEngine() {
    RegisterSceneTypes();
    Engine::PlayerLoop::Reset();
    Engine::Templates::SetTypeHook(
        std::make_shared<Halvoran::Engine::TemplateTypeHook>(Halvoran::Utility::ReflectionUtility::Registry()));
}

}  // namespace SimulationTests
