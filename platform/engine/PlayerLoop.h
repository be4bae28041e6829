#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/Event.h"

namespace Engine {

enum class StartupPhase { BeforeSceneLoad, AfterSceneLoad };

// Where an engine subsystem's frame hook runs (see PlayerLoop's frame).
enum class FramePhase {
    BeforeFixedStep,  // at the start of each fixed step (physics takes in moved transforms)
    AfterFixedStep,   // at the end of each fixed step (physics steps and reports contacts)
    BeforeUpdate,     // before the frame's Update (input, UI events)
    AfterLateUpdate,  // after the frame's LateUpdate (layout, audio)
};

// The engine's main-thread loop, headless and deterministic. One frame:
//   1. the clocks advance by the frame time (Time);
//   2. as many fixed steps as the accumulated scaled time holds, each: the BeforeFixedStep
//      hooks, FixedUpdate of every running behaviour, FixedUpdateEvent, the AfterFixedStep
//      hooks;
//   3. the BeforeUpdate hooks, Update of every running behaviour, then UpdateEvent;
//   4. LateUpdate of every running behaviour, LateUpdateEvent, then the AfterLateUpdate hooks;
//   5. the destructions requested during the frame take effect.
// Start runs before each of FixedUpdate, Update and LateUpdate for behaviours that began running
// since. An exception thrown by a component, a handler or a hook is logged to the engine's log
// and the frame goes on.
//
// The static events give code that is not a component the same per-frame and application
// notifications (the framework's frame host rides on them). Their handlers run after the
// components of the same phase. Main thread only.
//
// Frame hooks and reset hooks are how engine subsystems (physics, the UI canvas, audio) join
// the loop: they belong to the subsystem for the life of the process, not to a session, so Reset
// keeps them. Code that joins for a while (a run of the driver, a test) subscribes instead, and
// its hook goes with the subscription.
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

    // Runs the hook in its phase of every frame from now on, in ascending order and, for equal
    // orders, in registration order. A hook added while its phase is running first runs in the
    // next pass of that phase; one added to a later phase of the frame runs in this frame.
    // The hook stays for the life of the process.
    static void AddFrameHook(FramePhase phase, std::function<void()> hook, int order = 0);
    // The same, for as long as the subscription lasts. Once it ends the hook does not run again,
    // not even later in a pass that is running.
    [[nodiscard]] static Halvoran::ScopedSubscription SubscribeFrameHook(FramePhase phase, std::function<void()> hook,
                                                                         int order = 0);

    // Registers how a subsystem goes back to its initial state; Reset runs the reset hooks in
    // registration order. A subsystem registers when it is first used, so one never used has
    // nothing to reset.
    static void AddResetHook(std::function<void()> hook);
    // A reset hook for as long as the subscription lasts, under the rules of SubscribeFrameHook.
    [[nodiscard]] static Halvoran::ScopedSubscription SubscribeResetHook(std::function<void()> hook);

    static Halvoran::Event<>& FixedUpdateEvent();
    static Halvoran::Event<>& UpdateEvent();
    static Halvoran::Event<>& LateUpdateEvent();
    static Halvoran::Event<bool>& ApplicationPauseEvent();
    static Halvoran::Event<bool>& ApplicationFocusEvent();
    static Halvoran::Event<>& ApplicationQuitEvent();

    // Back to the state of a fresh process for the next test: every subsystem's reset hook runs
    // (the world drops every object without callbacks, the clocks start again), then the loop's
    // start-up hooks, event handlers, flags and settings are cleared. Frame and reset hooks
    // stay. The preference store and the application paths are left alone.
    static void Reset();
};

}  // namespace Engine
