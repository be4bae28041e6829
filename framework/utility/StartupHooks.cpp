/*
 * Connects the plug-in threads' failure handler and two player-loop phases to this namespace's
 * utilities, and turns a failure that arrives as an exception pointer into a log line.
 */
#include "framework/utility/StartupHooks.h"

#include "framework/logging/ExceptionText.h"
#include "framework/logging/Log.h"
#include "framework/utility/Application.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/PluginThread.h"
#include "platform/engine/PlayerLoop.h"

namespace Halvoran::Utility {

void LogPluginFailure(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception&) {
        Log::Error(ExceptionText(error));
    } catch (...) {
        // A thrown value that is not a std::exception has no message to print, so a fixed text is
        // logged.
        Log::Error("Unknown exception thrown by a plug-in task.");
    }
}

void RegisterStartupHooks() {
    Android::PluginThread::SetFailureHandler(LogPluginFailure);
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::BeforeSceneLoad, [] { Application::CacheRuntimeValues(); });
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [] { ThreadUtility::SetMainThreadId(); });
}

}  // namespace Halvoran::Utility
