/*
 * Exercises the life of one sound source: it takes an engine source from a pool, plays, ends
 * through its length, a stop or a missing clip, and hands the engine source back. The tests start
 * sounds through the service, run frames of 0.1 s and count them, since the moment of an end is
 * part of what is checked. The wrapper returned by Play outlives its engine source, so it can be
 * inspected after its end and played again. Pausing, fading, muting and attaching to a scene
 * object are checked against the same cycle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../AudioServiceTestSupport.h"
#include "audio/sources/AudioHolderObjectPool.h"
#include "audio/sources/AudioSourceObjectPool.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"

namespace AudioTests {
namespace {

using Halvoran::Audio::SoundPlayOptions;
using Halvoran::Audio::SoundType;

// Frames of 0.1 s; "click" lasts 0.3 s, "tune" 1 s; "ghost" names a file that does not exist.
constexpr const char* SourcesNode = R"({
    "audioSourcePoolSize": 2, "audio3DPoolSize": 1,
    "soundsData": [
        {"key": "click", "pathToAudioFile": "Audio/click"},
        {"key": "tune", "pathToAudioFile": "Audio/tune", "type": "Music"},
        {"key": "fast", "pathToAudioFile": "Audio/tune", "soundPlaybackData": {"defaultPitch": 2}},
        {"key": "ghost", "pathToAudioFile": "Audio/ghost"},
        {"key": "roaming", "pathToAudioFile": "Audio/click", "soundPlaybackData": {"spatialBlend": 1}}
    ]})";

class CoreAudioSourceTest : public AudioServiceTest {
protected:
    // Only "click" and "tune" get a clip; "ghost" stays without one on purpose.
    void SetUp() override {
        AudioServiceTest::SetUp();
        Clip("click", 0.3);
        Clip("tune", 1.0);
        Boot(SourcesNode);
    }

    // Frames until the callback has run, at most limit; -1 when it never did.
    static int FramesUntil(const bool& done, int limit = 40) {
        // The flag is a reference, so a callback's change is seen here. It is read after each
        // frame, so the smallest result is 1, even when the flag was set before the call.
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (done) return frame;
        }
        return -1;
    }

    TestSupport::LogCapture log_;
};

TEST_F(CoreAudioSourceTest, SoundEndsAfterItsLengthAtItsPitchAndReturnsItsSource) {
    bool clickEnded = false;
    bool fastEnded = false;
    auto click = Service()->Play("click", SoundPlayOptions().WhenEnded([&] { clickEnded = true; }));
    ASSERT_NE(click, nullptr);
    EXPECT_TRUE(Engine::SimulatedMixer::IsPlaying("click"));
    // The mixer ends the clip after 3 frames; the supervisor notices in the next one.
    EXPECT_EQ(FramesUntil(clickEnded), 4);
    EXPECT_FALSE(Engine::SimulatedMixer::IsPlaying("click"));
    // The wrapper is still valid but no longer owns an engine source.
    EXPECT_FALSE(AsSource(click)->EngineSource());

    auto fast = Service()->Play("fast", SoundPlayOptions().WhenEnded([&] { fastEnded = true; }));
    // At pitch 2 the 1 s clip lasts 0.5 s, so five frames play it and the sixth notices the end.
    EXPECT_EQ(FramesUntil(fastEnded), 6);
}

TEST_F(CoreAudioSourceTest, PooledSourcesAreReusedWithoutNewEngineObjects) {
    // Warm both pools, then play and end sounds over and over.
    for (const char* key : {"click", "roaming"}) {
        SoundPlayOptions options;
        // "roaming" is the spatial sound, which is given an object to play at and uses the holder
        // pool.
        if (std::string(key) == "roaming") options.sceneObject = Engine::GameObject::Create("Ball");
        Service()->Play(key, options);
    }
    Frames(6);
    // Counted only after both pools have been used, so the loop below must not add to it.
    const auto created = Engine::AudioSource::CreatedCount();
    auto ball = Engine::GameObject::Create("Ball");
    for (int round = 0; round < 5; ++round) {
        Service()->Play("click");
        Service()->Play("roaming", SoundPlayOptions().AttachedTo(ball));
        // Each sound needs four frames to end, so both sources are back before the next round asks
        // for them.
        Frames(5);
    }
    EXPECT_EQ(Engine::AudioSource::CreatedCount(), created);
    EXPECT_EQ(Service()->GetAudioSourceObjectPool().Active(), 0);
    EXPECT_EQ(Service()->GetAudioHolderObjectPool().Active(), 0);
}

TEST_F(CoreAudioSourceTest, AttachedSoundFollowsItsObjectAndItsHolderGoesBackUnderTheRoot) {
    auto ball = Engine::GameObject::Create("Ball");
    // The object sits away from the origin, so a local position of zero shows that the holder
    // moves with it rather than being left at the world's origin.
    ball->GetTransform().SetLocalPosition({3.0f, 1.0f, 0.0f});
    auto sound = Service()->Play("roaming", SoundPlayOptions().AttachedTo(ball));
    auto holder = sound->HolderObject();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->GetTransform().Parent(), &ball->GetTransform());
    EXPECT_EQ(holder->GetTransform().LocalPosition(), glm::vec3(0.0f));

    Frames(5);
    // The sound lets go of its holder at the end. The local reference still points to it, so its
    // new parent can be checked.
    EXPECT_FALSE(sound->HolderObject());
    const auto& root = Service()->GetAudioHolderObjectPool().RootObject();
    EXPECT_EQ(holder->GetTransform().Parent(), &root->GetTransform());
    EXPECT_EQ(holder->GetTransform().LocalPosition(), glm::vec3(0.0f));
}

TEST_F(CoreAudioSourceTest, MutedEffectIsNotStartedButStillCallsItsEndCallback) {
    Service()->SetMute(true, SoundType::Sfx);
    int ended = 0;
    int stopped = 0;
    auto click = Service()->Play("click", SoundPlayOptions().WhenEnded([&] { ++ended; }));
    ASSERT_NE(click, nullptr);
    // Added after Play has already ended the sound, so this counter catches only stops that come
    // later, and there must be none.
    click->SoundPlaybackStopped().Add([&] { ++stopped; });
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(Engine::SimulatedMixer::IsPlaying("click"));
    EXPECT_EQ(Service()->GetAudioSourceObjectPool().Active(), 0);

    // Muted music runs silently, so unmuting makes it heard where it is.
    Service()->SetMute(true, SoundType::Music);
    auto tune = Service()->Play("tune");
    Frames(2);
    EXPECT_TRUE(Engine::SimulatedMixer::IsPlaying("tune"));
    EXPECT_FLOAT_EQ(Engine::SimulatedMixer::VolumeOf("tune"), 0.0f);
    // These frames take "tune" past its length and give a second end of "click" time to show; its
    // callback must stay at one.
    Frames(10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stopped, 0);
}

TEST_F(CoreAudioSourceTest, ClipThatNeverArrivesEndsTheSourceAtOnce) {
    int ended = 0;
    auto ghost = Service()->Play("ghost", SoundPlayOptions().WhenEnded([&] { ++ended; }));
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning,
                         "There is no sound with a key: 'ghost' and a source: 'Resources' at a path: 'Audio/ghost'."),
              1);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(AsSource(ghost)->EngineSource());
    EXPECT_EQ(Service()->GetAudioSourceObjectPool().Active(), 0);
    // "ghost" has no type in the node and would be listed under Sfx if it were still active.
    EXPECT_TRUE(Service()->AudioSources(SoundType::Sfx).empty());

    // Played again, it ends again instead of waiting for ever.
    int stopped = 0;
    ghost->SoundPlaybackStopped().Add([&] { ++stopped; });
    // No frame runs after this call either: both the new callback and the stop event come before
    // it returns.
    ghost->Play([&] { ++ended; });
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(stopped, 1);
}

TEST_F(CoreAudioSourceTest, ManagedSourcePlayedAgainAfterItsEndTakesAPooledSource) {
    bool ended = false;
    auto tune = Service()->Play("tune");
    // Ten frames play the clip and the eleventh notices the end, so after twelve the engine source
    // is gone.
    Frames(12);
    ASSERT_FALSE(AsSource(tune)->EngineSource());

    const auto created = Engine::AudioSource::CreatedCount();
    // The same wrapper plays again with an engine source from the pool. It must appear once among
    // the Music sources, and no new engine object may be created.
    tune->Play([&] { ended = true; });
    ASSERT_TRUE(AsSource(tune)->EngineSource());
    EXPECT_TRUE(tune->IsPlaying());
    EXPECT_EQ(Service()->AudioSources(SoundType::Music).size(), 1u);
    EXPECT_EQ(FramesUntil(ended), 11);
    EXPECT_EQ(Engine::AudioSource::CreatedCount(), created);
}

TEST_F(CoreAudioSourceTest, PauseHoldsTheSoundAndPlayResumesWithoutChangingItsCallback) {
    int first = 0;
    int second = 0;
    auto tune = Service()->Play("tune", SoundPlayOptions().WhenEnded([&] { ++first; }));
    Frames(3);
    tune->Pause();
    EXPECT_TRUE(tune->IsPaused());
    // Two seconds pass, more than the 0.7 s that were left, and the position stays at 0.3 s.
    Frames(20);
    EXPECT_NEAR(tune->Time(), 0.3f, 1e-4f);
    // On a paused sound Play only resumes. The callback given here is ignored and the one from the
    // first Play still fires, after seven frames of sound and one to notice.
    tune->Play([&] { ++second; });
    EXPECT_FALSE(tune->IsPaused());
    Frames(9);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(CoreAudioSourceTest, ApplicationPauseDoesNotEndASound) {
    bool ended = false;
    Service()->Play("click", SoundPlayOptions().WhenEnded([&] { ended = true; }));
    Frames(1);
    Engine::PlayerLoop::SetApplicationPaused(true);
    Frames(10);
    EXPECT_FALSE(ended);
    Engine::PlayerLoop::SetApplicationPaused(false);
    // One frame was played before the pause, so two more finish the clip and a third notices. The
    // ten paused frames count for nothing, and the silence during them must not be taken for an
    // end.
    EXPECT_EQ(FramesUntil(ended), 3);
}

TEST_F(CoreAudioSourceTest, FadesReachTheOwnVolumeAndFadeOutRestoresIt) {
    auto tune = Service()->FadeIn("tune", 0.5f);
    ASSERT_NE(tune, nullptr);
    EXPECT_LT(tune->Volume(), 1.0f);
    // A fade of 0.5 s takes five frames of this length, so six are enough.
    Frames(6);
    EXPECT_FLOAT_EQ(tune->Volume(), 1.0f);
    // Looping rules out an end by length, so the stop seen below can only come from the fade-out.
    tune->SetLoop(true);
    tune->FadeOut(0.2f);
    Frames(4);
    EXPECT_FALSE(Engine::SimulatedMixer::IsPlaying("tune"));
    // The own volume is put back after the fade, otherwise the next play of this source would be
    // silent.
    EXPECT_FLOAT_EQ(tune->Volume(), 1.0f);
}

TEST_F(CoreAudioSourceTest, PositionAndVolumeStayInRange) {
    auto tune = Service()->Play("tune");
    tune->SetVolume(1.5f);
    EXPECT_FLOAT_EQ(tune->Volume(), 1.0f);
    tune->SetVolume(-0.2f);
    EXPECT_FLOAT_EQ(tune->Volume(), 0.0f);
    tune->SetTime(0.5f);
    EXPECT_FLOAT_EQ(tune->Time(), 0.5f);
    // A position equal to the clip's length of 1 s is refused as well: the warning is logged and
    // the position stays at 0.5.
    tune->SetTime(1.0f);
    EXPECT_FLOAT_EQ(tune->Time(), 0.5f);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "Playback position you are trying to set (1) is greater than the "
                                                   "Audio Clip's length (1)."),
              1);
}

}  // namespace
}  // namespace AudioTests
