/*
 * Runs BackgroundMusicService over the booted audio service and checks, key by key, which source
 * it stores and how many voices the simulated mixer plays. Play and FadeIn store a source under
 * its key, Stop and FadeOut drop the key at once, and GetSource shows what is held now. The Choose
 * methods start no sound; they remember a key, and the getters for the current music or ambience
 * look that key up among the stored sources. Fades and clip ends need time, so the tests step
 * Frames before checking voices.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioServiceTestSupport.h"
#include "audio/sources/ICoreAudioSource.h"
#include "game/services/BackgroundMusicService.h"
#include "platform/audio/SimulatedMixer.h"

namespace BackgroundMusicServiceTests {
namespace {

using Game::BackgroundMusicService;

// A music loop at a configured volume below 1, a short crowd reaction that ends by itself, and
// a match loop.
constexpr const char* AudioNode = R"({"soundsData": [
    {"key": "menu_loop_1", "pathToAudioFile": "Audio/menu", "type": "Music",
     "soundPlaybackData": {"loop": true, "defaultVolume": 0.8}},
    {"key": "crowd_positive", "pathToAudioFile": "Audio/cheer"},
    {"key": "ingame_loop_1", "pathToAudioFile": "Audio/match", "type": "Music", "soundPlaybackData": {"loop": true}}
]})";

// The real audio service with a background music service over it; frames of 0.1 s.
class BackgroundMusicTest : public AudioTests::AudioServiceTest {
protected:
    void SetUp() override {
        AudioServiceTest::SetUp();
        Clip("menu", 5.0);
        // At 0.1 s a frame the cheer is over after about three frames, while the two 5 s loops
        // outlast the steps of a test.
        Clip("cheer", 0.3);
        Clip("match", 5.0);
        Boot(AudioNode);
        music = std::make_shared<BackgroundMusicService>(BackgroundMusicService::Environment{Service()});
        music->Initialize();
    }

    void TearDown() override {
        // A test may already have ended the service itself, so it is deinitialized here only if it
        // still runs, and before the audio under it is torn down.
        if (music->IsInitialized()) music->Deinitialize();
        music.reset();
        AudioServiceTest::TearDown();
    }

    // How many engine sources play the clip now.
    static int Voices(const std::string& clip) {
        // Counts by clip name, not by key, so two sources of one key show up as 2 while one fades
        // out and the other fades in.
        int count = 0;
        for (const auto& voice : Engine::SimulatedMixer::Voices())
            if (voice.clipName == clip) ++count;
        return count;
    }

    std::shared_ptr<BackgroundMusicService> music;
};

TEST_F(BackgroundMusicTest, PlayingAKeyTwiceKeepsOneSourceAndPlaysItOnce) {
    music->Play("menu_loop_1");
    const auto first = music->GetSource("menu_loop_1");
    Frames(2);
    music->Play("menu_loop_1");
    Frames(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(music->GetSource("menu_loop_1"), first);
    EXPECT_EQ(Voices("menu"), 1);
    // Three frames have passed, 0.3 s in all. A restart at the second Play would leave only the
    // last frame's 0.1 s, which is below the bound.
    EXPECT_GT(first->Time(), 0.15f) << "the second play does not start it over";
}

TEST_F(BackgroundMusicTest, ASoundThatHasEndedStaysStoredAndPlaysAgain) {
    music->Play("crowd_positive");
    const auto cheer = music->GetSource("crowd_positive");
    ASSERT_NE(cheer, nullptr);
    // 0.6 s is well past the 0.3 s clip, so the sound has ended by itself and no Stop was needed.
    Frames(6);
    ASSERT_FALSE(cheer->IsPlaying());
    EXPECT_EQ(music->GetSource("crowd_positive"), cheer);

    // Play finds the stored source and starts that same object again, so the old handle reports
    // playing and there is one voice, not two.
    music->Play("crowd_positive");
    EXPECT_TRUE(cheer->IsPlaying());
    Frames(1);
    EXPECT_EQ(Voices("cheer"), 1);
}

TEST_F(BackgroundMusicTest, FadeOutThenFadeInStartsANewSourceWhileTheOldOneStillFades) {
    music->FadeIn("menu_loop_1", 0.5f);
    const auto old = music->GetSource("menu_loop_1");
    ASSERT_NE(old, nullptr);
    // 0.8 s completes the 0.5 s fade in before the fade out begins.
    Frames(8);
    music->FadeOut("menu_loop_1", 1.0f);
    EXPECT_EQ(music->GetSource("menu_loop_1"), nullptr) << "the key is forgotten at once";
    music->FadeIn("menu_loop_1", 1.0f);
    const auto fresh = music->GetSource("menu_loop_1");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    // 0.3 s into both 1 s fades the old source is still audible, although the service no longer
    // knows it by its key.
    Frames(3);
    EXPECT_TRUE(old->IsPlaying());
    EXPECT_EQ(Voices("menu"), 2);
    // 1.5 s in all since the fades began, so the old source has finished and stopped, and the new
    // one is the remaining voice.
    Frames(12);
    EXPECT_FALSE(old->IsPlaying());
    EXPECT_TRUE(fresh->IsPlaying());
    EXPECT_EQ(Voices("menu"), 1);
}

TEST_F(BackgroundMusicTest, StopEndsTheSoundAndForgetsTheKey) {
    music->Play("ingame_loop_1");
    const auto source = music->GetSource("ingame_loop_1");
    ASSERT_NE(source, nullptr);
    music->Stop("ingame_loop_1");
    // No frame runs in between: Stop ends the sound at once, without a fade.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(music->GetSource("ingame_loop_1"), nullptr);
    music->Play("ingame_loop_1");
    EXPECT_NE(music->GetSource("ingame_loop_1"), source);
}

// The key is absent from AudioNode, so neither Play nor FadeIn leaves an empty entry behind.
TEST_F(BackgroundMusicTest, AKeyWithoutAConfiguredSoundStoresNothing) {
    music->Play("crowd_almost");
    music->FadeIn("crowd_almost", 1.0f);
    EXPECT_EQ(music->GetSource("crowd_almost"), nullptr);
    EXPECT_TRUE(Engine::SimulatedMixer::Voices().empty());
}

TEST_F(BackgroundMusicTest, ArenasChooseTheirMatchMusicAndAmbience) {
    struct Case {
        int arenaNo;
        const char* music;
        const char* ambient;
    };
    // Arena 4 and numbers without an arena of their own get the generic loop and crowd.
    const Case cases[] = {
        {0, "ingame_loop_1", "gameplay_crowd_1"},    {6, "ingame_loop_1", "gameplay_crowd_1"},
        {-1, "ingame_loop_1", "gameplay_crowd_1"},   {4, "ingame_loop_1", "gameplay_crowd_1"},
        {1, "menu_loop_retro", "gameplay_ambient_retro"}, {5, "menu_loop_aztec", "gameplay_ambient_aztec"},
    };
    // Most of these keys have no sound in AudioNode; choosing returns the name all the same, since
    // it does not look the sound up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arenaNo);
        EXPECT_EQ(music->ChooseGameMusicKey(c.arenaNo), c.music);
        EXPECT_EQ(music->ChooseAmbientKey(c.arenaNo), c.ambient);
        EXPECT_EQ(music->ChooseMenuMusicKey(c.arenaNo), "menu_loop_1");
    }
    EXPECT_TRUE(Engine::SimulatedMixer::Voices().empty()) << "choosing starts nothing";
}

TEST_F(BackgroundMusicTest, CurrentSourcesFollowTheChosenKeys) {
    EXPECT_EQ(music->GetMenuMusicSource(), nullptr);
    music->Play("ingame_loop_1");
    EXPECT_EQ(music->GetGameplayMusicSource(), nullptr) << "no match music chosen yet";

    // Choosing makes the stored loop the current match music. Ambience has a chosen key of its
    // own, so its getter still returns null.
    music->Play(music->ChooseGameMusicKey(0));
    EXPECT_EQ(music->GetGameplayMusicSource(), music->GetSource("ingame_loop_1"));
    EXPECT_EQ(music->GetGameplayAmbientSource(), nullptr);
    // The choice moves at once, while the earlier loop stays stored under its own key.
    music->ChooseGameMusicKey(2);
    EXPECT_EQ(music->GetGameplayMusicSource(), nullptr) << "the pub loop is not stored";
}

TEST_F(BackgroundMusicTest, FadingOutTheCurrentMusicNeedsAChosenKey) {
    music->FadeIn(music->ChooseMenuMusicKey(1), 0.5f);
    music->Play("ingame_loop_1");
    // Before any match: no match music or ambience chosen, so the match loop played by key stays.
    music->FadeOutGameplayMusic(0.5f);
    music->FadeOutGameplayAmbient(0.5f);
    EXPECT_NE(music->GetSource("ingame_loop_1"), nullptr);

    const auto menu = music->GetMenuMusicSource();
    ASSERT_NE(menu, nullptr);
    music->FadeOutMenuMusic(0.5f);
    EXPECT_EQ(music->GetMenuMusicSource(), nullptr);
    // 1 s covers the 0.5 s fade, so the menu source has stopped while the match loop keeps its
    // single voice.
    Frames(10);
    EXPECT_FALSE(menu->IsPlaying());
    EXPECT_EQ(Voices("match"), 1);
}

TEST_F(BackgroundMusicTest, ResettingVolumesRestoresEachKeysConfiguredVolumeAndLeavesNothingPlaying) {
    music->Play("menu_loop_1");
    music->Play("ingame_loop_1");
    Frames(1);
    music->GetSource("menu_loop_1")->SetVolume(0.1f);
    music->GetSource("ingame_loop_1")->SetVolume(0.3f);

    // Each key returns to its own configured volume: 0.8 from the node for the menu, and 1.0 for
    // the match loop, which configures none. Both loops still have one voice a frame later.
    music->ResetAllSourcesToMaxVolume();
    Frames(1);
    EXPECT_FLOAT_EQ(music->GetSource("menu_loop_1")->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(music->GetSource("ingame_loop_1")->Volume(), 1.0f);
    EXPECT_EQ(Voices("menu"), 1);
    EXPECT_EQ(Voices("match"), 1);
}

TEST_F(BackgroundMusicTest, NothingIsStoredOutsideTheServicesLife) {
    music->Play("menu_loop_1");
    // The handle is taken before Deinitialize, because afterwards the key gives null. Deinitialize
    // forgets the source without stopping it, so it is still playing below.
    const auto playing = music->GetSource("menu_loop_1");
    music->Deinitialize();
    EXPECT_EQ(music->GetSource("menu_loop_1"), nullptr);
    // Stopping and fading a key the service no longer holds changes nothing.
    music->Stop("menu_loop_1");
    music->FadeOut("menu_loop_1", 0.5f);
    EXPECT_TRUE(playing->IsPlaying());

    music->Play("crowd_positive");
    EXPECT_EQ(music->GetSource("crowd_positive"), nullptr);
    EXPECT_EQ(Voices("cheer"), 0);
    EXPECT_EQ(log_.Count(Engine::LogType::Warning, "BackgroundMusicService is not initialized: 'crowd_positive' is not played."), 1);
}

}  // namespace
}  // namespace BackgroundMusicServiceTests
