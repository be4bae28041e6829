/*
 * Runs particle systems frame by frame through the player loop and checks their clock, particle
 * count and state. A system goes from stopped to playing and back to stopped once its cycle is
 * over and no particle is left. Pausing holds both clock and particles, and play, stop and clear
 * on a parent reach the systems of its children unless told not to.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTest.h"
#include "platform/engine/ParticleSystem.h"

namespace {

using Engine::ParticleSystem;
using Engine::ParticleSystemStopBehavior;

// Frames of 0.02 s: 50 make a second.
class ParticleSystemTests : public EngineTests::EngineTest {
protected:
    // One cycle lasts 1 s and emits 4 particles that live 0.5 s, so the particles die halfway
    // through. Looping is left at its default, and the tests that need something else change it
    // after this call.
    static Engine::Ref<ParticleSystem> MakeSystem(const Engine::Ref<Engine::GameObject>& object) {
        auto system = object->AddComponent<ParticleSystem>();
        system->SetDuration(1.0f);
        system->SetStartLifetime(0.5f);
        system->SetBurstCount(4);
        return system;
    }
    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }
};

TEST_F(ParticleSystemTests, AOneShotEmitsItsBurstAndStopsWhenTheLastParticleHasDied) {
    auto system = MakeSystem(Engine::GameObject::Create("Sparks"));
    EXPECT_TRUE(system->IsStopped());
    system->Play();
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 4);
    Frames(10);
    EXPECT_NEAR(system->Time(), 0.2f, 1e-4f);
    // 30 frames make 0.6 s: the particles are dead, but the 1 s cycle is not over, so the system
    // still counts as emitting. The next 25 frames reach 1.1 s and end it.
    Frames(20);
    EXPECT_EQ(system->ParticleCount(), 0) << "particles live half a second";
    EXPECT_TRUE(system->IsEmitting());
    Frames(25);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticleSystemTests, ALoopingSystemBurstsAgainEveryCycle) {
    auto system = MakeSystem(Engine::GameObject::Create("Fountain"));
    system->SetLoop(true);
    system->SetStartLifetime(5.0f);
    system->Play();
    // 51 frames make 1.02 s, so a second burst has joined the first, whose particles live 5 s, and
    // the clock has wrapped round to 0.02.
    Frames(51);
    EXPECT_EQ(system->ParticleCount(), 8);
    EXPECT_NEAR(system->Time(), 0.02f, 1e-4f);
    EXPECT_TRUE(system->IsPlaying());
}

TEST_F(ParticleSystemTests, StopAndClearReachTheChildSystemsUnlessToldNot) {
    auto parent = Engine::GameObject::Create("Burst");
    auto child = CreateChild(parent, "Glow");
    auto outer = MakeSystem(parent);
    auto inner = MakeSystem(child);

    outer->Play();
    EXPECT_TRUE(inner->IsPlaying());
    Frames(5);
    outer->Stop();
    EXPECT_FALSE(outer->IsPlaying());
    EXPECT_FALSE(inner->IsPlaying());
    EXPECT_EQ(inner->Time(), 0.0f);
    EXPECT_EQ(inner->ParticleCount(), 4) << "a plain stop lets the particles finish";
    // Between playing and stopped lies a third state: emission has ended but particles are still
    // alive. Clearing them below is what makes the system stopped.
    EXPECT_FALSE(inner->IsStopped());

    outer->Clear(false);
    EXPECT_EQ(outer->ParticleCount(), 0);
    EXPECT_EQ(inner->ParticleCount(), 4);
    outer->Clear();
    EXPECT_TRUE(inner->IsStopped());

    outer->Play();
    outer->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(outer->IsStopped());
    EXPECT_TRUE(inner->IsStopped());
}

TEST_F(ParticleSystemTests, APauseFreezesTimeAndPlayGoesOnFromThere) {
    auto system = MakeSystem(Engine::GameObject::Create("Smoke"));
    system->Play();
    Frames(10);
    system->Pause();
    // These 0.8 s would outlast the particles' 0.5 s if the pause let them age.
    Frames(40);
    EXPECT_TRUE(system->IsPaused());
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_EQ(system->ParticleCount(), 4);
    system->Play();
    EXPECT_NEAR(system->Time(), 0.2f, 1e-4f);
    EXPECT_EQ(system->ParticleCount(), 4) << "resuming emits no new burst";
}

}  // namespace
