#pragma once

#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"

namespace Engine {

enum class ParticleSystemStopBehavior : int { StopEmittingAndClear = 0, StopEmitting = 1 };

// A particle effect as state, without drawing: whether it plays and emits, its time within a
// cycle, and how many particles are alive. Playing emits a burst at the start of every cycle;
// each particle lives startLifetime seconds of scaled time. A system that does not loop stops
// emitting at the end of its cycle and stops playing once its last particle has died.
//
// Play, Stop, Pause and Clear act on the systems of the object's children too unless told not
// to, the way one effect is built from several systems. Nothing plays by itself: templates and
// code call Play.
class ParticleSystem final : public Behaviour {
public:
    ParticleSystem() = default;

    float Duration() const { return duration_; }
    // Seconds of one cycle; less than 0.05 counts as 0.05, as the engine keeps cycles.
    void SetDuration(float seconds);
    bool Loop() const { return loop_; }
    void SetLoop(bool value) { loop_ = value; }
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
    // Particles emitted at the start of every cycle; not below 0.
    int BurstCount() const { return burstCount_; }
    void SetBurstCount(int count) { burstCount_ = count < 0 ? 0 : count; }

    // The main settings a particle is born with; headless they are kept for the code and tests
    // that read them, except the simulation speed, which scales the system's time.
    const Color& StartColor() const { return startColor_; }
    void SetStartColor(const Color& color) { startColor_ = color; }
    float StartSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }
    // Sizes given per axis: the single start size is not used.
    bool StartSize3D() const { return startSize3D_; }
    void SetStartSize3D(bool perAxis) { startSize3D_ = perAxis; }
    float SimulationSpeed() const { return simulationSpeed_; }
    // Not below 0.
    void SetSimulationSpeed(float speed) { simulationSpeed_ = speed < 0.0f ? 0.0f : speed; }

    // From stopped: time 0 and a new burst. From paused: on from where it was. While playing:
    // nothing.
    void Play(bool withChildren = true);
    // Ends emission and playing; time goes back to 0. StopEmitting lets the living particles
    // finish their lives, StopEmittingAndClear removes them at once.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Freezes time and particles until the next Play.
    void Pause(bool withChildren = true);
    // Removes the living particles; playing and time are left as they were.
    void Clear(bool withChildren = true);

    bool IsPlaying() const { return playing_ && !paused_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return emitting_ && !paused_; }
    // Not playing, not paused, and no particle left.
    bool IsStopped() const { return !playing_ && !paused_ && ages_.empty(); }
    // Seconds into the current cycle.
    float Time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds < 0.0f ? 0.0f : seconds; }
    int ParticleCount() const { return static_cast<int>(ages_.size()); }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !ages_.empty(); }

protected:
    void Update() override;

private:
    template <typename Action>
    void ForSystems(bool withChildren, Action&& action);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void Emit();
    void Simulate(float deltaTime);

    float duration_ = 5.0f;
    bool loop_ = false;
    float startLifetime_ = 1.0f;
    int burstCount_ = 10;
    Color startColor_;
    float startSize_ = 1.0f;
    bool startSize3D_ = false;
    float simulationSpeed_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    std::vector<float> ages_;
};

}  // namespace Engine
