#pragma once

#include <cstdint>

namespace Engine {

// The frame loop's clocks, in seconds. Headless runs advance every clock by the loop's fixed
// frame time (PlayerLoop::SetFrameTime), so a run is the same every time and nothing sleeps.
// Scaled time follows TimeScale (0 stops it); unscaled and real time do not. Inside a fixed step
// DeltaTime is the fixed delta and ScaledTime the fixed step's time, as physics code expects.
// Main thread only; PlayerLoop::Reset starts the clocks again.
class Time {
public:
    static constexpr float DefaultFixedDeltaTime = 0.02f;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    // 0 or more; a negative or non-finite value is refused.
    static void SetTimeScale(float scale);

    // Scaled time since the loop started.
    static float ScaledTime();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static double RealtimeSinceStartupAsDouble();

    static float FixedDeltaTime();
    // More than 0; anything else is refused.
    static void SetFixedDeltaTime(float seconds);
    static float FixedTime();
    static bool InFixedTimeStep();
    // Drops the part of a fixed step the scaled time has gathered, so that the fixed steps fall
    // on the following frames as they did after the loop's start: a run that plays something
    // again (a driver's second match) steps its physics on the same frames as the first time,
    // whatever time scale the time in between ran at.
    static void ResetFixedStepPhase();

    // Frames begun since the loop started; the first frame is 1.
    static std::int64_t FrameCount();

    // The frame rate the application asks the platform for; -1 (the default) leaves the
    // platform's own. Headless frames keep the loop's frame time: the value is what code that
    // sizes work per frame reads. Any value below 1 is stored as -1.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

private:
    friend struct PlayerLoopAccess;

    static void BeginFrame(double frameSeconds);
    // Takes one fixed step out of the accumulated scaled time when a whole one is there.
    static bool BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace Engine
