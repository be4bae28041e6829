/*
 * Keeps one shared set of clocks that the frame loop moves forward and game code reads. BeginFrame
 * adds a frame's seconds to the real and unscaled clocks, and their scaled share to the scaled
 * clock and an accumulator. Fixed steps then drain that accumulator: BeginFixedStep is to be
 * called until it returns false, with EndFixedStep after each step it grants, and what is left
 * carries over to later frames.
 */
#include "platform/engine/Time.h"

#include <cmath>

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

// Kept in double so that long runs and exact step counts do not drift; handed out as float,
// the precision game code works in.
struct Clocks {
    double unscaledDelta = 0.0;
    double delta = 0.0;
    double scale = 1.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedDelta = Time::DefaultFixedDeltaTime;
    double fixedTime = 0.0;
    double accumulator = 0.0;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
    int targetFrameRate = -1;
};

Clocks& Timing() {
    static Clocks clocks;
    // The hook is registered once, on the first use of the clocks. Assigning a fresh Clocks also
    // puts the time scale, fixed delta and target frame rate back to their defaults.
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { clocks = Clocks{}; });
        return true;
    }();
    (void)resettable;
    return clocks;
}

}  // namespace

float Time::DeltaTime() {
    const auto& s = Timing();
    return static_cast<float>(s.inFixedStep ? s.fixedDelta : s.delta);
}

float Time::UnscaledDeltaTime() { return static_cast<float>(Timing().unscaledDelta); }

float Time::TimeScale() { return static_cast<float>(Timing().scale); }

void Time::SetTimeScale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f)
        throw Halvoran::ArgumentOutOfRangeException("scale", "The time scale must be a finite value of 0 or more.");
    Timing().scale = scale;
}

float Time::ScaledTime() {
    const auto& s = Timing();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}

float Time::UnscaledTime() { return static_cast<float>(Timing().unscaledTime); }

float Time::RealtimeSinceStartup() { return static_cast<float>(Timing().realtime); }

double Time::RealtimeSinceStartupAsDouble() { return Timing().realtime; }

float Time::FixedDeltaTime() { return static_cast<float>(Timing().fixedDelta); }

void Time::SetFixedDeltaTime(float seconds) {
    // A zero step would make BeginFixedStep return true for ever, as the accumulator could never
    // fall below it.
    if (!std::isfinite(seconds) || seconds <= 0.0f)
        throw Halvoran::ArgumentOutOfRangeException("seconds", "The fixed delta time must be more than 0 seconds.");
    Timing().fixedDelta = seconds;
}

float Time::FixedTime() { return static_cast<float>(Timing().fixedTime); }

bool Time::InFixedTimeStep() { return Timing().inFixedStep; }

void Time::ResetFixedStepPhase() { Timing().accumulator = 0.0; }

std::int64_t Time::FrameCount() { return Timing().frameCount; }

void Time::BeginFrame(double frameSeconds) {
    auto& s = Timing();
    ++s.frameCount;
    s.unscaledDelta = frameSeconds;
    // The scale is read here, so a SetTimeScale made during a frame shows in DeltaTime from the
    // next BeginFrame on.
    s.delta = frameSeconds * s.scale;
    s.time += s.delta;
    s.unscaledTime += frameSeconds;
    s.realtime += frameSeconds;
    s.accumulator += s.delta;
}

bool Time::BeginFixedStep() {
    auto& s = Timing();
    // A step that is whole but for rounding counts: 60 frames of 1/60 s hold 50 steps of 0.02 s.
    const double tolerance = s.fixedDelta * 1e-6;
    // With 0.05 s gathered and a 0.02 s step, two calls succeed and leave 0.01 s; the third
    // returns false.
    if (s.accumulator + tolerance < s.fixedDelta) return false;
    // A step granted through the tolerance may find slightly less than fixedDelta; the clamp keeps
    // that shortfall from becoming a negative balance.
    s.accumulator = std::max(0.0, s.accumulator - s.fixedDelta);
    s.fixedTime += s.fixedDelta;
    s.inFixedStep = true;
    return true;
}

void Time::EndFixedStep() { Timing().inFixedStep = false; }

int Time::TargetFrameRate() { return Timing().targetFrameRate; }

void Time::SetTargetFrameRate(int framesPerSecond) { Timing().targetFrameRate = framesPerSecond < 1 ? -1 : framesPerSecond; }

}  // namespace Engine
