#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Event.h"

namespace Engine {

enum class StartupPhase { BeforeSceneLoad, AfterSceneLoad };

// The engine's main-thread loop, headless and deterministic. One frame:
//   1. the clocks advance by the frame time (Time);
//   2. as many fixed steps as the accumulated scaled time holds: FixedUpdate of every running
//      behaviour, then FixedUpdateEvent (where the physics step hooks in);
//   3. Update of every running behaviour, then UpdateEvent;
//   4. LateUpdate of every running behaviour, then LateUpdateEvent;
//   5. the destructions requested during the frame take effect.
// Start runs before each phase for behaviours that began running since. An exception thrown by
// a component or a handler is logged to the engine's log and the frame goes on.
//
// The static events give code that is not a component the same per-frame and application
// notifications (the framework's frame host rides on them). Their handlers run after the
// components of the same phase. Main thread only.
class PlayerLoop {
public:
    static constexpr double DefaultFrameTime = 1.0 / 60.0;

    static double FrameTime();
    // More than 0 seconds; anything else is refused.
    static void SetFrameTime(double seconds);

    // Registers code to run once at start-up: BeforeSceneLoad hooks before the first scene is
    // loaded, AfterSceneLoad hooks after its objects have awoken. In registration order. A hook
    // for a phase that has already run is refused.
    static void AddStartupHook(StartupPhase phase, std::function<void()> hook);

    // Runs the start-up hooks and loads the first scene; once. The first frame does it when
    // nobody did before.
    static void Start();
    static bool IsStarted();

    // Runs up to count frames and returns how many ran: fewer when a quit is requested, which
    // takes effect after the current frame. Refused from inside a frame and after Shutdown.
    static int RunFrames(int count);
    static bool RunFrame() { return RunFrames(1) == 1; }
    static std::int64_t FixedStepCount();

    // What Runtime::Quit asks for.
    static void RequestQuit();
    static bool IsQuitRequested();
    // Ends the application: OnApplicationQuit and ApplicationQuitEvent, then every object is
    // destroyed (OnDisable, OnDestroy) and the preference store saved. Once; later calls do
    // nothing.
    static void Shutdown();
    static bool IsShutDown();

    // The platform's notifications, raised by the driver or a test. Delivered to running
    // behaviours and then to the static event, only when the state changes.
    static void SetApplicationPaused(bool paused);
    static bool IsApplicationPaused();
    static void SetApplicationFocus(bool hasFocus);
    static bool HasApplicationFocus();

    static Halvoran::Event<>& FixedUpdateEvent();
    static Halvoran::Event<>& UpdateEvent();
    static Halvoran::Event<>& LateUpdateEvent();
    static Halvoran::Event<bool>& ApplicationPauseEvent();
    static Halvoran::Event<bool>& ApplicationFocusEvent();
    static Halvoran::Event<>& ApplicationQuitEvent();

    // Back to the state of a fresh process for the next test: every object dropped without
    // callbacks, clocks, hooks, event handlers, flags and settings cleared. The preference store
    // and the application paths are left alone.
    static void Reset();
};

}  // namespace Engine
