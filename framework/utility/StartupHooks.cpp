#include "framework/utility/StartupHooks.h"

#include "framework/utility/Application.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/engine/PlayerLoop.h"

namespace Halvoran::Utility {

void RegisterStartupHooks() {
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::BeforeSceneLoad, [] { Application::CacheRuntimeValues(); });
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [] { ThreadUtility::SetMainThreadId(); });
}

}  // namespace Halvoran::Utility
