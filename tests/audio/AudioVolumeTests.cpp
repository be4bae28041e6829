/*
 * Exercises how the audio service works out the engine volume of a playing sound and how stored
 * volumes, mutes, fades and temporary mutes change it. Each test calls BootWithClips first, starts
 * a looping sound, changes a setting through the service and reads the volume that reaches the
 * engine. A parameterized table covers the separate factors. The tests after it run frames by
 * hand, because a fade advances only a step at a time and its flag, factor and events can change
 * at different moments.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AudioServiceTestSupport.h"
#include "support/CaseNames.h"

namespace AudioVolumeTests {
namespace {

using namespace Halvoran::Audio;
using AudioTests::AudioServiceTest;

// Long looping clips, so every sound is still live whenever a test reads it.
constexpr const char* VolumeNode = R"({
    "soundsData": [
        {"key": "fx", "pathToAudioFile": "Audio/fx", "soundPlaybackData": {"loop": true}},
        {"key": "quiet", "pathToAudioFile": "Audio/fx", "soundPlaybackData": {"loop": true, "defaultVolume": 0.8}},
        {"key": "song", "pathToAudioFile": "Audio/song", "type": "Music", "soundPlaybackData": {"loop": true}},
        {"key": "crowd", "pathToAudioFile": "Audio/song", "type": "Music", "tag": "crowd", "soundPlaybackData": {"loop": true}}
    ]})";

class AudioVolumeTest : public AudioServiceTest {
protected:
    // The clip names match the last part of the paths in VolumeNode: "fx" and "quiet" share one
    // clip, "song" and "crowd" the other. A test that needs another frame time has to set it after
    // this call and run a frame of its own.
    void BootWithClips() {
        Clip("fx", 5.0);
        Clip("song", 5.0);
        Boot(VolumeNode);
        // A frame has run, so fades started now step by the frame time.
        Frames(1);
    }
};

// One row of the factor table. The set function runs while the sound is already playing, and
// expected must hold both for that sound and for one started later.
struct ProductCase {
    std::string name;
    std::string key;
    std::function<void(AudioService&)> set;
    float expected;
};

class VolumeProductTest : public AudioVolumeTest, public ::testing::WithParamInterface<ProductCase> {};

// A live instance's engine volume is the product of its factors; a change re-applies it at once.
TEST_P(VolumeProductTest, LiveSoundPlaysAtTheProductOfItsFactors) {
    BootWithClips();
    const auto& c = GetParam();
    auto source = Service()->Play(c.key);
    ASSERT_NE(source, nullptr);
    // No frame runs between this change and the next check, so a service that re-applied volumes
    // only on its update would not pass.
    c.set(*Service());
    EXPECT_NEAR(EngineVolume(source), c.expected, 1e-5f);
    // An instance started afterwards computes the same.
    EXPECT_NEAR(EngineVolume(Service()->Play(c.key)), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Factors, VolumeProductTest,
    ::testing::Values(
        ProductCase{"Defaults", "fx", [](AudioService&) {}, 1.0f},
        ProductCase{"OwnVolume", "quiet", [](AudioService&) {}, 0.8f},
        ProductCase{"Master", "quiet", [](AudioService& s) { s.SetVolume(0.5f); }, 0.4f},
        ProductCase{"OwnType", "song", [](AudioService& s) { s.SetVolume(0.25f, SoundType::Music); }, 0.25f},
        ProductCase{"OtherType", "fx", [](AudioService& s) { s.SetVolume(0.25f, SoundType::Music); }, 1.0f},
        ProductCase{"TagCountsOnce", "crowd", [](AudioService& s) { s.SetVolume(0.5f, std::string("crowd")); }, 0.5f},
        ProductCase{"AllFactors", "crowd",
                    [](AudioService& s) {
                        // "crowd" is both Music and tagged, so three halves meet: 0.5 * 0.5 * 0.5
                        // = 0.125.
                        s.SetVolume(0.5f);
                        s.SetVolume(0.5f, SoundType::Music);
                        s.SetVolume(0.5f, std::string("crowd"));
                    },
                    0.125f},
        ProductCase{"MasterMute", "song", [](AudioService& s) { s.SetMute(true); }, 0.0f},
        ProductCase{"TypeMute", "crowd", [](AudioService& s) { s.SetMute(true, SoundType::Music); }, 0.0f},
        ProductCase{"TagMute", "crowd", [](AudioService& s) { s.SetMute(true, std::string("crowd")); }, 0.0f},
        ProductCase{"TemporaryMute", "song", [](AudioService& s) { s.SetMuteTemporary(true); }, 0.0f},
        ProductCase{"ClampedAbove", "quiet", [](AudioService& s) { s.SetVolume(1.5f); }, 0.8f}),
    TestSupport::NameField{});

// A tag nobody has set reads as full volume and unmuted, so callers can ask about a tag without
// registering it.
TEST_F(AudioVolumeTest, FirstStartHasFullVolumesAndNoMutes) {
    BootWithClips();
    auto& service = *Service();
    EXPECT_EQ(service.GetVolume(), 1.0f);
    EXPECT_EQ(service.GetVolume(SoundType::Music), 1.0f);
    EXPECT_EQ(service.GetVolume(std::string("never set")), 1.0f);
    EXPECT_FALSE(service.IsMuted());
    EXPECT_FALSE(service.IsMuted(SoundType::Sfx));
    EXPECT_FALSE(service.IsMuted(std::string("never set")));
}

TEST_F(AudioVolumeTest, StoredVolumesAndMutesSurviveARestart) {
    BootWithClips();
    // A negative volume is stored as 0. The next call overwrites it, so 0.6 is the master volume
    // the restart has to bring back.
    Service()->SetVolume(-0.3f);
    EXPECT_EQ(Service()->GetVolume(), 0.0f);
    Service()->SetVolume(0.6f);
    Service()->SetVolume(0.3f, SoundType::Music);
    Service()->SetVolume(0.7f, std::string("crowd"));
    Service()->SetMute(true, SoundType::Voice);
    Service()->SetMute(true, std::string("crowd"));
    Restart();
    auto& service = *Service();
    EXPECT_FLOAT_EQ(service.GetVolume(), 0.6f);
    EXPECT_FLOAT_EQ(service.GetVolume(SoundType::Music), 0.3f);
    EXPECT_FLOAT_EQ(service.GetVolume(std::string("crowd")), 0.7f);
    EXPECT_TRUE(service.IsMuted(SoundType::Voice));
    EXPECT_FALSE(service.IsMuted(SoundType::Music));
    EXPECT_TRUE(service.IsMuted(std::string("crowd")));
    // Type and tag mutes do not show in the master flag, which was never set here.
    EXPECT_FALSE(service.IsMuted());
    // The mute-fade factors are not stored: an unmute brings the sound back at once.
    auto song = Service()->Play("song");
    // The master was not muted, so there is nothing to fade even with a length of 1 s. "song" is
    // Music without a tag, so neither the crowd mute nor its 0.7 counts: 0.6 * 0.3 = 0.18.
    service.SetMute(false, 1.0f);
    EXPECT_FLOAT_EQ(EngineVolume(song), 0.6f * 0.3f);
}

// Repeating a master or type mute sends no second event, while a tag mute sends one for each call.
// That is why "crowd 1" stands twice in the expected list.
TEST_F(AudioVolumeTest, MuteEventsComeOnChangesExceptForTags) {
    BootWithClips();
    std::vector<std::string> events;
    // std::to_string takes the bool as an int, so a mute reads "1" and an unmute "0".
    auto all = Service()->MutedAllAudio().Subscribe([&](bool muted) { events.push_back("all " + std::to_string(muted)); });
    auto type = Service()->MutedAudioType().Subscribe(
        [&](SoundType soundType, bool muted) { events.push_back(SoundTypeName(soundType) + " " + std::to_string(muted)); });
    auto tag = Service()->MutedAudioWithTag().Subscribe(
        [&](const std::string& name, bool muted) { events.push_back(name + " " + std::to_string(muted)); });
    Service()->SetMute(true);
    Service()->SetMute(true);
    Service()->SetMute(true, SoundType::Music);
    Service()->SetMute(true, SoundType::Music);
    // The value 7 appears in the expected list under the name "Sfx", so its event must still come
    // and must carry a usable name.
    Service()->SetMute(true, static_cast<SoundType>(7));
    Service()->SetMute(true, std::string("crowd"));
    Service()->SetMute(true, std::string("crowd"));
    Service()->SetMute(false);
    EXPECT_EQ(events, (std::vector<std::string>{"all 1", "Music 1", "Sfx 1", "crowd 1", "crowd 1", "all 0"}));
}

// Fades step on unscaled time, each step capped at maximumFadeStepInFrames frames of the
// target frame rate (60 when none is set).
TEST_F(AudioVolumeTest, MasterMuteFadeStepsOnUnscaledTimeWithTheStepCap) {
    BootWithClips();
    auto song = Service()->Play("song");
    std::vector<std::string> events;
    auto all = Service()->MutedAllAudio().Subscribe([&](bool muted) { events.push_back(std::to_string(muted)); });
    // At a time scale of 0 a fade driven by scaled time would stand still, so the progress checked
    // below can only come from unscaled time.
    Engine::Time::SetTimeScale(0.0f);

    // 0.1 s frames against a cap of 3 / 60 s: 0.05 per step of a 1 s fade.
    Service()->SetMute(true, 1.0f);
    // The call itself takes the first step, before a frame has run.
    EXPECT_NEAR(Service()->MuteFadeVolume(), 0.95f, 1e-4f);
    EXPECT_NEAR(EngineVolume(song), 0.95f, 1e-4f);
    // One step from the call and nine from the frames make ten: 1 - 10 * 0.05 = 0.5. The mute flag
    // is still off halfway through.
    Frames(9);
    EXPECT_NEAR(Service()->MuteFadeVolume(), 0.5f, 1e-4f);
    EXPECT_FALSE(Service()->IsMuted());
    // This makes 24 steps where 20 reach zero. The factor must stop at exactly 0 and the mute
    // event must come just once.
    Frames(14);
    EXPECT_EQ(Service()->MuteFadeVolume(), 0.0f);
    EXPECT_TRUE(Service()->IsMuted());
    EXPECT_EQ(events, std::vector<std::string>{"1"});

    // A target frame rate of 10 lets a step take the whole 0.1 s frame.
    Engine::Time::SetTargetFrameRate(10);
    // Here the cap is 3 / 10 = 0.3 s, above the frame time. Unlike a fade to mute, which sets the
    // flag late, a fade back clears it at the start, so IsMuted is false while the factor is still
    // 0.1.
    Service()->SetMute(false, 1.0f);
    EXPECT_FALSE(Service()->IsMuted());
    EXPECT_NEAR(Service()->MuteFadeVolume(), 0.1f, 1e-4f);
    // With the step of the call that is eleven steps of 0.1, one more than needed, and the factor
    // must end at exactly 1.
    Frames(10);
    EXPECT_EQ(Service()->MuteFadeVolume(), 1.0f);
    EXPECT_NEAR(EngineVolume(song), 1.0f, 1e-5f);
    EXPECT_EQ(events, (std::vector<std::string>{"1", "0"}));
}

TEST_F(AudioVolumeTest, LongFrameAdvancesAFadeByTheCapOnly) {
    BootWithClips();
    Engine::Time::SetTargetFrameRate(60);
    // The frame after this makes 0.5 s the current frame time before the fade takes its first
    // step. Uncapped, that step would halve the volume; capped at 3 / 60 s it takes off 0.05.
    Engine::PlayerLoop::SetFrameTime(0.5);
    Frames(1);
    Service()->SetMute(true, 1.0f);
    EXPECT_NEAR(Service()->MuteFadeVolume(), 0.95f, 1e-4f);
    Frames(1);
    EXPECT_NEAR(Service()->MuteFadeVolume(), 0.90f, 1e-4f);
}

// Untagged sounds do not follow the type's fade factor: they stay at full volume until the
// type's mute is set at the end of the fade.
TEST_F(AudioVolumeTest, TypeFadeOutSetsTheMuteOnceTheFactorIsLow) {
    BootWithClips();
    auto song = Service()->Play("song");
    auto crowd = Service()->Play("crowd");
    Service()->SetMute(true, SoundType::Music, 1.0f);
    // Eleven steps with the one taken by the call: 1 - 11 * 0.05 = 0.45 for the tagged sound.
    Frames(10);
    EXPECT_NEAR(EngineVolume(song), 1.0f, 1e-5f);
    EXPECT_NEAR(EngineVolume(crowd), 0.45f, 1e-4f);
    EXPECT_FALSE(Service()->IsMuted(SoundType::Music));
    // Now 22 steps have run, past the 20 a 1 s fade needs, so the type's mute is set and silences
    // the untagged sound as well.
    Frames(11);
    EXPECT_TRUE(Service()->IsMuted(SoundType::Music));
    EXPECT_EQ(EngineVolume(song), 0.0f);
    EXPECT_EQ(EngineVolume(crowd), 0.0f);
}

// A tag fade moves the tag's shared factor, so the instances' own volumes are untouched and an
// unmute brings a faded-out loop back.
TEST_F(AudioVolumeTest, TaggedLoopIsHeardAgainAfterAFadeOutAndAnUnmute) {
    BootWithClips();
    auto crowd = Service()->Play("crowd");
    Service()->SetMute(true, std::string("crowd"), 0.5f);
    // A 0.05 s step is a tenth of a 0.5 s fade, and six steps leave 0.4. The ten frames further
    // down take it past its end.
    Frames(5);
    EXPECT_NEAR(EngineVolume(crowd), 0.4f, 1e-4f);
    EXPECT_EQ(crowd->Volume(), 1.0f);
    Frames(10);
    EXPECT_TRUE(Service()->IsMuted(std::string("crowd")));
    EXPECT_EQ(EngineVolume(crowd), 0.0f);
    EXPECT_EQ(crowd->Volume(), 1.0f);

    // No fade length is given, so the tag's factor is back at 1 without a frame. The loop kept
    // running silently, hence IsPlaying still holds.
    Service()->SetMute(false, std::string("crowd"));
    EXPECT_NEAR(EngineVolume(crowd), 1.0f, 1e-5f);
    EXPECT_TRUE(crowd->IsPlaying());
}

// Temporary mutes are counted: the calls take the count to 1, 2 and back to 1, so the sound stays
// silent after the first release. They leave the stored master mute alone, which IsMuted shows.
TEST_F(AudioVolumeTest, NestedTemporaryMutesEndWithTheLastRelease) {
    BootWithClips();
    auto song = Service()->Play("song");
    Service()->SetMuteTemporary(true);
    Service()->SetMuteTemporary(true, 1.0f);
    Service()->SetMuteTemporary(false);
    EXPECT_EQ(EngineVolume(song), 0.0f);
    EXPECT_FALSE(Service()->IsMuted());
    // This release brings the count to 0 and fades in over 0.5 s. At 0.05 s a step, ten frames are
    // enough.
    Service()->SetMuteTemporary(false, 0.5f);
    Frames(10);
    EXPECT_NEAR(EngineVolume(song), 1.0f, 1e-5f);
    EXPECT_EQ(Service()->TemporaryMuteSemaphore().Value(), 0);

    // A release without a mute is the semaphore's error and changes nothing.
    Service()->SetTemporaryMute(false);
    EXPECT_EQ(log_.Count(Engine::LogType::Error, "Semaphore exception: Value is 0 when trying to release"), 1);
    EXPECT_EQ(Service()->TemporaryMuteSemaphore().Value(), 0);
    EXPECT_NEAR(EngineVolume(song), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace AudioVolumeTests
