#include "platform/engine/PlayerLoop.h"

#include <cmath>
#include <vector>

#include "base/ExceptionTypes.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Engine {

namespace {

struct LoopState {
    double frameTime = PlayerLoop::DefaultFrameTime;
    std::vector<std::function<void()>> hooks[2];
    bool phaseDone[2] = {false, false};
    bool started = false;
    bool inFrame = false;
    bool quitRequested = false;
    bool shutDown = false;
    bool paused = false;
    bool focused = true;
    std::int64_t fixedSteps = 0;

    Halvoran::Event<> fixedUpdate;
    Halvoran::Event<> update;
    Halvoran::Event<> lateUpdate;
    Halvoran::Event<bool> pause;
    Halvoran::Event<bool> focus;
    Halvoran::Event<> quit;
};

LoopState& State() {
    static LoopState state;
    return state;
}

// The platform reports states, the loop notifies changes.
bool Change(bool& flag, bool value) {
    if (flag == value) return false;
    flag = value;
    return true;
}

std::size_t PhaseIndex(StartupPhase phase) { return phase == StartupPhase::BeforeSceneLoad ? 0 : 1; }

void RunHooks(StartupPhase phase) {
    auto& state = State();
    auto& hooks = state.hooks[PhaseIndex(phase)];
    // By index: a hook may add another hook of the same phase, which then runs too.
    for (std::size_t i = 0; i < hooks.size(); ++i) {
        auto hook = hooks[i];
        Debug::CatchAndLog(nullptr, hook);
    }
    hooks.clear();
    state.phaseDone[PhaseIndex(phase)] = true;
}

template <typename... Args>
void Raise(const Halvoran::Event<Args...>& event, Args... args) {
    Debug::CatchAndLog(nullptr, [&] { event.Invoke(args...); });
}

struct FrameScope {
    FrameScope() { State().inFrame = true; }
    ~FrameScope() { State().inFrame = false; }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

}  // namespace

// Behaviour's per-frame methods are private to the engine; this is the one place that calls them.
struct PlayerLoopAccess {
    // Calls one of the behaviour's per-frame methods on every running, started behaviour.
    static void RunPhase(void (Behaviour::*method)()) {
        World::Instance().ForEachRunning([method](Behaviour& behaviour) {
            if (!behaviour.started_) return;
            Debug::CatchAndLog(&behaviour, [&] { (behaviour.*method)(); });
        });
    }

    template <typename... Args>
    static void Notify(void (Behaviour::*method)(Args...), const Halvoran::Event<Args...>& event, Args... args) {
        World::Instance().ForEachRunning([&](Behaviour& behaviour) {
            Debug::CatchAndLog(&behaviour, [&] { (behaviour.*method)(args...); });
        });
        Raise(event, args...);
    }

    static void Quit() { Notify(&Behaviour::OnApplicationQuit, State().quit); }
    static void Pause(bool paused) { Notify(&Behaviour::OnApplicationPause, State().pause, paused); }
    static void Focus(bool hasFocus) { Notify(&Behaviour::OnApplicationFocus, State().focus, hasFocus); }

    static void RunFrame() {
        auto& state = State();
        FrameScope scope;
        auto& world = World::Instance();
        Time::BeginFrame(state.frameTime);
        for (;;) {
            world.RunPendingStarts();
            if (!Time::BeginFixedStep()) break;
            ++state.fixedSteps;
            RunPhase(&Behaviour::FixedUpdate);
            Raise(state.fixedUpdate);
            Time::EndFixedStep();
        }
        world.RunPendingStarts();
        RunPhase(&Behaviour::Update);
        Raise(state.update);
        world.RunPendingStarts();
        RunPhase(&Behaviour::LateUpdate);
        Raise(state.lateUpdate);
        world.EndOfFrame();
    }
};

double PlayerLoop::FrameTime() { return State().frameTime; }

void PlayerLoop::SetFrameTime(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        throw Halvoran::ArgumentOutOfRangeException("seconds", "The frame time must be more than 0 seconds.");
    State().frameTime = seconds;
}

void PlayerLoop::AddStartupHook(StartupPhase phase, std::function<void()> hook) {
    if (!hook) throw Halvoran::ArgumentNullException("hook");
    auto& state = State();
    if (state.phaseDone[PhaseIndex(phase)])
        throw Halvoran::InvalidOperationException(
            phase == StartupPhase::BeforeSceneLoad
                ? "The start-up hooks before the first scene load have already run."
                : "The start-up hooks after the first scene load have already run.");
    state.hooks[PhaseIndex(phase)].push_back(std::move(hook));
}

void PlayerLoop::Start() {
    auto& state = State();
    if (state.started) return;
    state.started = true;
    RunHooks(StartupPhase::BeforeSceneLoad);
    World::Instance().MarkLoaded(World::Instance().ActiveScene());
    RunHooks(StartupPhase::AfterSceneLoad);
}

bool PlayerLoop::IsStarted() { return State().started; }

int PlayerLoop::RunFrames(int count) {
    if (count < 0) throw Halvoran::ArgumentOutOfRangeException("count", "The frame count must not be negative.");
    auto& state = State();
    if (state.inFrame) throw Halvoran::InvalidOperationException("Frames cannot be run from inside a frame.");
    if (state.shutDown) throw Halvoran::InvalidOperationException("The loop has shut down; no more frames run.");
    Start();
    int ran = 0;
    while (ran < count && !state.quitRequested) {
        PlayerLoopAccess::RunFrame();
        ++ran;
    }
    return ran;
}

std::int64_t PlayerLoop::FixedStepCount() { return State().fixedSteps; }

void PlayerLoop::RequestQuit() { State().quitRequested = true; }

bool PlayerLoop::IsQuitRequested() { return State().quitRequested; }

void PlayerLoop::Shutdown() {
    auto& state = State();
    if (state.shutDown) return;
    if (state.inFrame) throw Halvoran::InvalidOperationException("The loop cannot shut down from inside a frame.");
    state.shutDown = true;
    PlayerLoopAccess::Quit();
    World::Instance().DestroyAll();
    PlayerPrefs::Save();
}

bool PlayerLoop::IsShutDown() { return State().shutDown; }

void PlayerLoop::SetApplicationPaused(bool paused) {
    if (Change(State().paused, paused)) PlayerLoopAccess::Pause(paused);
}

bool PlayerLoop::IsApplicationPaused() { return State().paused; }

void PlayerLoop::SetApplicationFocus(bool hasFocus) {
    if (Change(State().focused, hasFocus)) PlayerLoopAccess::Focus(hasFocus);
}

bool PlayerLoop::HasApplicationFocus() { return State().focused; }

Halvoran::Event<>& PlayerLoop::FixedUpdateEvent() { return State().fixedUpdate; }
Halvoran::Event<>& PlayerLoop::UpdateEvent() { return State().update; }
Halvoran::Event<>& PlayerLoop::LateUpdateEvent() { return State().lateUpdate; }
Halvoran::Event<bool>& PlayerLoop::ApplicationPauseEvent() { return State().pause; }
Halvoran::Event<bool>& PlayerLoop::ApplicationFocusEvent() { return State().focus; }
Halvoran::Event<>& PlayerLoop::ApplicationQuitEvent() { return State().quit; }

void PlayerLoop::Reset() {
    auto& state = State();
    if (state.inFrame) throw Halvoran::InvalidOperationException("The loop cannot be reset from inside a frame.");
    World::Instance().Reset();
    Time::Reset();
    state.frameTime = DefaultFrameTime;
    for (auto& hooks : state.hooks) hooks.clear();
    state.phaseDone[0] = state.phaseDone[1] = false;
    state.started = false;
    state.quitRequested = false;
    state.shutDown = false;
    state.paused = false;
    state.focused = true;
    state.fixedSteps = 0;
    // Cleared rather than replaced, so tokens handed out before stay unique.
    state.fixedUpdate.Clear();
    state.update.Clear();
    state.lateUpdate.Clear();
    state.pause.Clear();
    state.focus.Clear();
    state.quit.Clear();
}

}  // namespace Engine
