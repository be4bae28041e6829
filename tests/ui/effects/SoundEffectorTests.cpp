/*
 * Drives a sound effector through an effect into the real audio service and follows its sound over
 * a play, a replay, a reset and another play. The fixture configures one key and the entry asks
 * for that same key, so the two strings must stay equal. The clip outlasts the first two plays
 * together, so a sound found stopped after them was stopped by the reset.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/AudioServiceTestSupport.h"
#include "platform/engine/GameObject.h"
#include "ui/UiTypes.h"
#include "ui/effects/Effect.h"
#include "ui/effects/EffectorTestSupport.h"
#include "ui/effects/PlaySoundEffector.h"
#include "ui/widgets/WidgetTestEnvironment.h"

namespace {

using Halvoran::Effects::BehaviourType;
using Halvoran::Effects::Effect;
using Halvoran::Effects::PlaySoundEffector;

// A sound effector playing through the real audio service: a clip of 2 s under the key "whoosh",
// on frames of 0.1 s.
class SoundEffectorTest : public AudioTests::AudioServiceTest {
protected:
    // The base set-up runs first. Types are registered before an effect is made, because entries
    // name their data class as a string.
    void SetUp() override {
        AudioServiceTest::SetUp();
        Halvoran::UI::RegisterUiTypes(Halvoran::Utility::ReflectionUtility::Registry());
        Clip("whoosh", 2.0);
        Boot(R"({"soundsData": [{"key": "whoosh", "pathToAudioFile": "Audio/whoosh"}]})");
    }

    static Engine::Ref<Effect> MakeEffect(Engine::GameObject& object) {
        auto effect = object.AddComponent<Effect>(UiTests::MakeWidgetEnvironment(nullptr, nullptr, Core::FrameHost()));
        effect->data->effectorData.push_back(EffectorTests::SoundEntry("whoosh"));
        Halvoran::Effects::BehaviourData window;
        window.behaviour = BehaviourType::Play;
        effect->data->behaviour = {window};
        effect->durationTime = 0.5F;
        return effect;
    }
};

TEST_F(SoundEffectorTest, ASoundPlaysOnceAPlayAndResetEffectStopsItAndReArms) {
    auto effect = MakeEffect(*Engine::GameObject::Create("Banner"));
    auto sound = effect->GetEffector<PlaySoundEffector>();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->Sound(), nullptr) << "nothing before it fired";

    effect->Play();
    // A play of 0.5 s takes five steps of 0.1 s, so seven frames run past its end.
    Frames(7);
    ASSERT_NE(sound->Sound(), nullptr);
    // Kept for comparison, since the effector drops its own reference on reset.
    const auto first = sound->Sound();
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->Key(), "whoosh");
    EXPECT_EQ(Service()->AudioSources(Halvoran::Audio::SoundType::Sfx).size(), 1u);

    effect->Play();
    Frames(7);
    EXPECT_EQ(sound->Sound(), first) << "a replay does not fire again";

    effect->ResetEffect();
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(sound->Sound(), nullptr);
    effect->Play();
    Frames(7);
    ASSERT_NE(sound->Sound(), nullptr);
    EXPECT_NE(sound->Sound(), first);
    EXPECT_TRUE(sound->Sound()->IsPlaying());
}

}  // namespace
