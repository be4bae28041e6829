/*
 * Steps audio sources through simulated frames and checks their position, playing state, mixer
 * voices, clamped settings and spectrum; a last test covers the seeded random draws. SourceWith
 * builds a game object with a source and a silent clip, and PlayerLoop::RunFrame is what moves
 * playback on. IsStarted and IsPlaying are told apart throughout: a source halted by an
 * application pause is still started but not playing. The loop and the mixer are static, so tests
 * reset the loop around their work.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SimulatedMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "support/CaseNames.h"

namespace PlatformAudioTests {
namespace {

// Frames of 0.1 s over clips at 1 kHz, so positions and ends are exact frame counts.
class AudioSourceTest : public ::testing::Test {
protected:
    // Reset comes first, so the frame time set after it is the one the test runs with.
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(0.1);
    }
    void TearDown() override { Engine::PlayerLoop::Reset(); }

    // One second gives 1000 mono samples at 1000 Hz. The object is called after the clip with
    // Player appended, so the mixer test can tell the two names apart.
    static Engine::Ref<Engine::AudioSource> SourceWith(double seconds, const std::string& name = "tone") {
        auto object = Engine::GameObject::Create(name + "Player");
        auto source = object->AddComponent<Engine::AudioSource>();
        source->SetClip(Engine::AudioClip::Create(name, static_cast<int>(seconds * 1000), 1, 1000));
        return source;
    }

    // Frames until the source stops playing, at most limit.
    static int FramesUntilEnd(const Engine::Ref<Engine::AudioSource>& source, int limit = 100) {
        // The state is read after each frame, so the result is the number of frames run; a source
        // that had already stopped would still give 1.
        for (int frame = 1; frame <= limit; ++frame) {
            Engine::PlayerLoop::RunFrame();
            if (!source->IsPlaying()) return frame;
        }
        return -1;
    }
};

struct PitchCase {
    std::string name;
    float pitch;
    bool loop;
    // The 1 s clip advances by 0.1 s times the pitch's magnitude per frame: pitch 2 needs 5 frames
    // and pitch 0.5 needs 20.
    int framesToEnd;  // -1: still playing after the limit
};

class AudioSourcePitchTest : public AudioSourceTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(AudioSourcePitchTest, ClipEndsWhenItsLengthHasPassedAtThePitch) {
    const auto& param = GetParam();
    auto source = SourceWith(1.0);
    source->SetPitch(param.pitch);
    source->SetLoop(param.loop);
    // Reversed playback starts at the clip's last sample, as the sound instances set it.
    if (param.pitch < 0.0f) source->SetTimeSamples(999);
    source->Play();
    ASSERT_TRUE(source->IsPlaying());
    // The limit of 40 is twice the slowest finite case, so -1 is reached by the looping source
    // alone.
    EXPECT_EQ(FramesUntilEnd(source, 40), param.framesToEnd);
    // A clip that runs out leaves its source neither started nor playing and rewound to 0, for
    // reversed playback too. The looping case carries -1 and skips this.
    if (param.framesToEnd > 0) {
        EXPECT_FALSE(source->IsStarted());
        EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourcePitchTest,
                         ::testing::Values(PitchCase{"normal speed", 1.0f, false, 10},
                                           PitchCase{"double speed", 2.0f, false, 5},
                                           PitchCase{"half speed", 0.5f, false, 20},
                                           PitchCase{"reversed from the end", -1.0f, false, 10},
                                           PitchCase{"looping never ends", 1.0f, true, -1}),
                         TestSupport::NameField());

TEST_F(AudioSourceTest, PositionFollowsUnscaledTimeAndLoopsWrap) {
    auto source = SourceWith(1.0);
    source->SetLoop(true);
    source->Play();
    Engine::PlayerLoop::RunFrame();
    EXPECT_NEAR(source->Time(), 0.1f, 1e-5f);
    // A time scale of zero must not stop the sound: three more frames still take the position from
    // 0.1 s to 0.4 s.
    Engine::Time::SetTimeScale(0.0f);
    Engine::PlayerLoop::RunFrames(3);
    EXPECT_NEAR(source->Time(), 0.4f, 1e-5f);
    EXPECT_EQ(source->TimeSamples(), 400);
    // 0.4 s plus nine frames makes 1.3 s, which wraps around the 1 s clip to 0.3 s.
    Engine::PlayerLoop::RunFrames(9);
    EXPECT_NEAR(source->Time(), 0.3f, 1e-5f);
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ApplicationPauseHaltsPlayingSourcesAndResumesThem) {
    auto source = SourceWith(1.0);
    auto paused = SourceWith(1.0, "other");
    source->Play();
    paused->Play();
    // Paused by hand before the application pause, so that resuming the application can be shown
    // to leave this source alone.
    paused->Pause();
    Engine::PlayerLoop::RunFrames(4);
    EXPECT_NEAR(source->Time(), 0.4f, 1e-5f);

    Engine::PlayerLoop::SetApplicationPaused(true);
    // An application pause clears IsPlaying but not IsStarted, which marks the source as one to
    // continue later.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsStarted());
    // Frames run during the pause do not move the position, and neither source counts as a voice.
    Engine::PlayerLoop::RunFrames(20);
    EXPECT_NEAR(source->Time(), 0.4f, 1e-5f);
    EXPECT_TRUE(Engine::SimulatedMixer::Voices().empty());

    Engine::PlayerLoop::SetApplicationPaused(false);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FALSE(paused->IsPlaying());
    // 0.4 s of the clip were played before the pause, so the remaining 0.6 s take 6 frames.
    EXPECT_EQ(FramesUntilEnd(source), 6);
    EXPECT_FALSE(paused->IsPlaying());
    // A source paused by hand resumes only through its own UnPause.
    paused->UnPause();
    EXPECT_TRUE(paused->IsPlaying());
}

TEST_F(AudioSourceTest, MixerReportsWhatIsHeard) {
    auto music = SourceWith(2.0, "music");
    auto effect = SourceWith(2.0, "effect");
    auto idle = SourceWith(2.0, "idle");
    music->SetVolume(0.25f);
    effect->SetVolume(0.8f);
    // Muting does not stop the source: it remains in the voice list with a heard volume of 0,
    // whatever its volume setting of 0.8 says.
    effect->SetMute(true);
    music->Play();
    effect->Play();
    Engine::PlayerLoop::RunFrames(2);

    const auto voices = Engine::SimulatedMixer::Voices();
    // The idle source was never played and has no voice. The checks below rely on the list order,
    // music before effect, which matches the order in which they were created and played.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_EQ(voices[0].clipName, "music");
    EXPECT_EQ(voices[0].objectName, "musicPlayer");
    EXPECT_FLOAT_EQ(voices[0].volume, 0.25f);
    EXPECT_NEAR(voices[0].time, 0.2f, 1e-5f);
    EXPECT_EQ(voices[1].clipName, "effect");
    EXPECT_FLOAT_EQ(voices[1].volume, 0.0f);
    EXPECT_TRUE(Engine::SimulatedMixer::IsPlaying("music"));
    EXPECT_FALSE(Engine::SimulatedMixer::IsPlaying("idle"));
    EXPECT_FLOAT_EQ(Engine::SimulatedMixer::VolumeOf("music"), 0.25f);

    // Deactivating the game object ends playback altogether, so the source is no longer even
    // started, unlike after a pause.
    music->GetGameObject().SetActive(false);
    EXPECT_FALSE(Engine::SimulatedMixer::IsPlaying("music"));
    EXPECT_FALSE(music->IsStarted());
}

TEST_F(AudioSourceTest, SettingsAreClampedToTheEngineRanges) {
    auto source = SourceWith(1.0);
    source->SetVolume(1.5f);
    source->SetPitch(-7.0f);
    source->SetSpatialBlend(2.0f);
    source->SetPriority(300);
    source->SetPanStereo(-4.0f);
    // The position is limited by the clip, so 5 s becomes the clip's length of 1 s.
    source->SetTime(5.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), -3.0f);
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_EQ(source->Priority(), 256);
    EXPECT_FLOAT_EQ(source->PanStereo(), -1.0f);
    EXPECT_FLOAT_EQ(source->Time(), 1.0f);
    // Without a clip the position reads 0 and Play starts nothing.
    source->SetClip(nullptr);
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SpectrumShowsTheToneBand) {
    // Built by hand because SourceWith fixes the rate at 1000 Hz; 1024 samples at 1024 Hz make
    // each of the 512 bands exactly 1 Hz wide.
    auto object = Engine::GameObject::Create("tone");
    auto source = object->AddComponent<Engine::AudioSource>();
    auto clip = Engine::AudioClip::Create("tone", 1024, 1, 1024);
    // Fill the silent clip with a tone of 64 Hz: band 64 of 512 bands over 0..512 Hz.
    auto& data = const_cast<std::vector<float>&>(clip->Data());
    // At 64 Hz a cycle takes 16 samples, so the clip holds 64 whole cycles and the energy gathers
    // around one band.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<float>(std::sin(2.0 * 3.141592653589793 * 64.0 * i / 1024.0));
    source->SetClip(clip);
    std::vector<float> bands(512);
    // The source was never played, yet the spectrum is still computed from its clip.
    source->GetSpectrumData(bands, 0, Engine::FFTWindow::Hanning);
    const auto peak = std::max_element(bands.begin(), bands.end()) - bands.begin();
    EXPECT_EQ(peak, 64);
    // The vector starts filled with ones, so 100 zeros prove that the call cleared a buffer whose
    // size is not a power of two.
    std::vector<float> wrongSize(100, 1.0f);
    source->GetSpectrumData(wrongSize, 0, Engine::FFTWindow::Rectangular);
    EXPECT_EQ(std::count(wrongSize.begin(), wrongSize.end(), 0.0f), 100);
}

TEST(RandomTest, SeedRepeatsTheDrawsInTheirRanges) {
    Engine::PlayerLoop::Reset();
    Engine::Random::InitState(1234);
    std::vector<float> first;
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, while the float range below may return
        // both of its bounds.
        const int value = Engine::Random::Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        sawLow = sawLow || value == 0;
        const float closed = Engine::Random::Range(-1.0f, 1.0f);
        ASSERT_GE(closed, -1.0f);
        ASSERT_LE(closed, 1.0f);
        first.push_back(closed);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(Engine::Random::Range(5, 5), 5);
    // With reversed bounds the first argument is still included and the second still left out, so
    // the draw is 3, 4 or 5.
    const int reversed = Engine::Random::Range(5, 2);
    EXPECT_TRUE(reversed > 2 && reversed <= 5);
    EXPECT_FLOAT_EQ(Engine::Random::Range(2.0f, 2.0f), 2.0f);

    Engine::Random::InitState(1234);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Drawn and thrown away to repeat the calls of the first loop in the same order; skipping
        // it would shift the sequence and the exact comparison below would fail.
        Engine::Random::Range(0, 3);
        ASSERT_EQ(Engine::Random::Range(-1.0f, 1.0f), first[i]);
    }
    Engine::PlayerLoop::Reset();
}

}  // namespace
}  // namespace PlatformAudioTests
