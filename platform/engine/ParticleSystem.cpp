#include "platform/engine/ParticleSystem.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Engine {

namespace {

constexpr float ShortestCycle = 0.05f;

}  // namespace

void ParticleSystem::SetDuration(float seconds) { duration_ = std::max(seconds, ShortestCycle); }

template <typename Action>
void ParticleSystem::ForSystems(bool withChildren, Action&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (const auto& system : GetGameObject().GetComponentsInChildren<ParticleSystem>(true)) action(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) { system.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForSystems(withChildren, [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) {
        if (system.playing_ || !system.ages_.empty()) system.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(withChildren, [](ParticleSystem& system) { system.ages_.clear(); });
}

void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    playing_ = true;
    emitting_ = true;
    time_ = 0.0f;
    Emit();
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    playing_ = false;
    paused_ = false;
    emitting_ = false;
    time_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ages_.clear();
}

void ParticleSystem::Emit() { ages_.insert(ages_.end(), static_cast<std::size_t>(burstCount_), 0.0f); }

void ParticleSystem::Update() {
    if (!paused_) Simulate(::Engine::Time::DeltaTime() * simulationSpeed_);
}

void ParticleSystem::Simulate(float deltaTime) {
    for (float& age : ages_) age += deltaTime;
    std::erase_if(ages_, [this](float age) { return age >= startLifetime_; });
    if (emitting_) {
        time_ += deltaTime;
        while (time_ >= duration_ && emitting_) {
            if (loop_) {
                time_ -= duration_;
                Emit();
            } else {
                time_ = duration_;
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && ages_.empty()) playing_ = false;
}

}  // namespace Engine
