#include "platform/engine/PlayerLoop.h"

#include <algorithm>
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

constexpr std::size_t FramePhaseCount = static_cast<std::size_t>(FramePhase::AfterLateUpdate) + 1;

struct FrameHook {
    std::uint64_t id;
    int order;
    std::function<void()> run;
    bool removed = false;
};

// The hooks of one phase (or the reset hooks), in running order. Hooks added during a pass wait
// in `added`, and removed ones are only flagged until the pass ends, so a pass can call the
// hooks in place.
struct PhaseHooks {
    std::vector<FrameHook> hooks;
    std::vector<FrameHook> added;
    bool running = false;

    void Add(FrameHook hook) {
        if (running)
            added.push_back(std::move(hook));
        else
            Insert(std::move(hook));
    }

    void Insert(FrameHook hook) {
        auto at = std::upper_bound(hooks.begin(), hooks.end(), hook.order,
                                   [](int order, const FrameHook& held) { return order < held.order; });
        hooks.insert(at, std::move(hook));
    }

    // With takeAdded, hooks added during the pass run in it too, after the others.
    void Run(bool takeAdded = false) {
        running = true;
        for (FrameHook& hook : hooks)
            if (!hook.removed) Debug::CatchAndLog(nullptr, hook.run);
        while (takeAdded && !added.empty()) {
            const std::size_t from = hooks.size();
            for (FrameHook& hook : added) hooks.push_back(std::move(hook));
            added.clear();
            for (std::size_t i = from; i < hooks.size(); ++i)
                if (!hooks[i].removed) Debug::CatchAndLog(nullptr, hooks[i].run);
        }
        running = false;
        std::erase_if(hooks, [](const FrameHook& hook) { return hook.removed; });
        auto waiting = std::move(added);
        added.clear();
        for (FrameHook& hook : waiting) Insert(std::move(hook));
    }

    void Remove(std::uint64_t id) {
        for (auto* list : {&hooks, &added})
            for (auto at = list->begin(); at != list->end(); ++at) {
                if (at->id != id || at->removed) continue;
                if (running && list == &hooks)
                    at->removed = true;
                else
                    list->erase(at);
                return;
            }
    }
};

struct LoopState {
    double frameTime = PlayerLoop::DefaultFrameTime;
    PhaseHooks frameHooks[FramePhaseCount];
    PhaseHooks resetHooks;
    std::uint64_t lastHookId = 0;
    std::vector<std::function<void()>> startupHooks[2];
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

LoopState& Loop() {
    static LoopState state;
    return state;
}

// The platform reports states, the loop notifies changes.
bool Change(bool& flag, bool value) {
    if (flag == value) return false;
    flag = value;
    return true;
}

PhaseHooks& HooksOf(FramePhase phase) { return Loop().frameHooks[static_cast<std::size_t>(phase)]; }

std::uint64_t AddHook(PhaseHooks& hooks, std::function<void()> hook, int order) {
    if (!hook) throw Halvoran::ArgumentNullException("hook");
    const std::uint64_t id = ++Loop().lastHookId;
    hooks.Add({id, order, std::move(hook)});
    return id;
}

// The loop lasts as long as the process, so the subscription need not watch it.
Halvoran::ScopedSubscription Subscription(PhaseHooks& hooks, std::uint64_t id) {
    return Halvoran::ScopedSubscription([&hooks, id] { hooks.Remove(id); });
}

std::size_t PhaseIndex(StartupPhase phase) { return phase == StartupPhase::BeforeSceneLoad ? 0 : 1; }

void RunHooks(StartupPhase phase) {
    auto& state = Loop();
    auto& hooks = state.startupHooks[PhaseIndex(phase)];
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
    FrameScope() { Loop().inFrame = true; }
    ~FrameScope() { Loop().inFrame = false; }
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

    static void Quit() { Notify(&Behaviour::OnApplicationQuit, Loop().quit); }
    static void Pause(bool paused) { Notify(&Behaviour::OnApplicationPause, Loop().pause, paused); }
    static void Focus(bool hasFocus) { Notify(&Behaviour::OnApplicationFocus, Loop().focus, hasFocus); }

    static void RunFrame() {
        auto& state = Loop();
        FrameScope scope;
        auto& world = World::Instance();
        Time::BeginFrame(state.frameTime);
        for (;;) {
            world.RunPendingStarts();
            if (!Time::BeginFixedStep()) break;
            ++state.fixedSteps;
            HooksOf(FramePhase::BeforeFixedStep).Run();
            RunPhase(&Behaviour::FixedUpdate);
            Raise(state.fixedUpdate);
            HooksOf(FramePhase::AfterFixedStep).Run();
            Time::EndFixedStep();
        }
        HooksOf(FramePhase::BeforeUpdate).Run();
        world.RunPendingStarts();
        RunPhase(&Behaviour::Update);
        Raise(state.update);
        world.RunPendingStarts();
        RunPhase(&Behaviour::LateUpdate);
        Raise(state.lateUpdate);
        HooksOf(FramePhase::AfterLateUpdate).Run();
        world.EndOfFrame();
    }
};

double PlayerLoop::FrameTime() { return Loop().frameTime; }

void PlayerLoop::SetFrameTime(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        throw Halvoran::ArgumentOutOfRangeException("seconds", "The frame time must be more than 0 seconds.");
    Loop().frameTime = seconds;
}

void PlayerLoop::AddStartupHook(StartupPhase phase, std::function<void()> hook) {
    if (!hook) throw Halvoran::ArgumentNullException("hook");
    auto& state = Loop();
    if (state.phaseDone[PhaseIndex(phase)])
        throw Halvoran::InvalidOperationException(
            phase == StartupPhase::BeforeSceneLoad
                ? "The start-up hooks before the first scene load have already run."
                : "The start-up hooks after the first scene load have already run.");
    state.startupHooks[PhaseIndex(phase)].push_back(std::move(hook));
}

void PlayerLoop::Start() {
    auto& state = Loop();
    if (state.started) return;
    state.started = true;
    RunHooks(StartupPhase::BeforeSceneLoad);
    World::Instance().MarkLoaded(World::Instance().ActiveScene());
    RunHooks(StartupPhase::AfterSceneLoad);
}

bool PlayerLoop::IsStarted() { return Loop().started; }

int PlayerLoop::RunFrames(int count) {
    if (count < 0) throw Halvoran::ArgumentOutOfRangeException("count", "The frame count must not be negative.");
    auto& state = Loop();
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

std::int64_t PlayerLoop::FixedStepCount() { return Loop().fixedSteps; }

void PlayerLoop::RequestQuit() { Loop().quitRequested = true; }

bool PlayerLoop::IsQuitRequested() { return Loop().quitRequested; }

void PlayerLoop::Shutdown() {
    auto& state = Loop();
    if (state.shutDown) return;
    if (state.inFrame) throw Halvoran::InvalidOperationException("The loop cannot shut down from inside a frame.");
    state.shutDown = true;
    PlayerLoopAccess::Quit();
    World::Instance().DestroyAll();
    PlayerPrefs::Save();
}

bool PlayerLoop::IsShutDown() { return Loop().shutDown; }

void PlayerLoop::SetApplicationPaused(bool paused) {
    if (Change(Loop().paused, paused)) PlayerLoopAccess::Pause(paused);
}

bool PlayerLoop::IsApplicationPaused() { return Loop().paused; }

void PlayerLoop::SetApplicationFocus(bool hasFocus) {
    if (Change(Loop().focused, hasFocus)) PlayerLoopAccess::Focus(hasFocus);
}

bool PlayerLoop::HasApplicationFocus() { return Loop().focused; }

void PlayerLoop::AddFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    AddHook(HooksOf(phase), std::move(hook), order);
}

Halvoran::ScopedSubscription PlayerLoop::SubscribeFrameHook(FramePhase phase, std::function<void()> hook, int order) {
    PhaseHooks& hooks = HooksOf(phase);
    return Subscription(hooks, AddHook(hooks, std::move(hook), order));
}

void PlayerLoop::AddResetHook(std::function<void()> hook) { AddHook(Loop().resetHooks, std::move(hook), 0); }

Halvoran::ScopedSubscription PlayerLoop::SubscribeResetHook(std::function<void()> hook) {
    PhaseHooks& hooks = Loop().resetHooks;
    return Subscription(hooks, AddHook(hooks, std::move(hook), 0));
}

Halvoran::Event<>& PlayerLoop::FixedUpdateEvent() { return Loop().fixedUpdate; }
Halvoran::Event<>& PlayerLoop::UpdateEvent() { return Loop().update; }
Halvoran::Event<>& PlayerLoop::LateUpdateEvent() { return Loop().lateUpdate; }
Halvoran::Event<bool>& PlayerLoop::ApplicationPauseEvent() { return Loop().pause; }
Halvoran::Event<bool>& PlayerLoop::ApplicationFocusEvent() { return Loop().focus; }
Halvoran::Event<>& PlayerLoop::ApplicationQuitEvent() { return Loop().quit; }

void PlayerLoop::Reset() {
    auto& state = Loop();
    if (state.inFrame) throw Halvoran::InvalidOperationException("The loop cannot be reset from inside a frame.");
    // Resetting one subsystem may bring another into use, which then registers and is reset too.
    state.resetHooks.Run(true);
    state.frameTime = DefaultFrameTime;
    for (auto& hooks : state.startupHooks) hooks.clear();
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
