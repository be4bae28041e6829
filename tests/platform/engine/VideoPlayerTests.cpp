/*
 * Runs a VideoPlayer through simulated frames and checks what it reports: whether it plays, how
 * often the end of a clip was reached, and which calls it recorded. Scripted clip lengths stand in
 * for real media, so time moves on when PlayerLoop runs frames. The lengths are static state
 * shared by all players, which is why the fixture resets them around each test. A test registers
 * its lengths before it sets an address, since setting one may start playback.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/PlayerLoop.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/Time.h"
#include "platform/engine/VideoPlayer.h"
#include "EngineTest.h"

namespace EngineTests {
namespace {

using Engine::VideoPlayer;

class VideoPlayerTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        VideoPlayer::ResetClipLengths();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the lengths go while the base fixture's engine
        // state still stands.
        VideoPlayer::ResetClipLengths();
        EngineTest::TearDown();
    }

    // A player on a new object, its reports of the end of the clip counted.
    Engine::Ref<VideoPlayer> AddPlayer() {
        auto player = Engine::GameObject::Create("Screen")->AddComponent<VideoPlayer>();
        // A new counter replaces the old one instead of zeroing it. The handler holds its own
        // share, so a player from an earlier case can't add to the count of the present one.
        ends = std::make_shared<int>(0);
        player->LoopPointReached().Add([count = ends](VideoPlayer&) { ++*count; });
        return player;
    }

    std::shared_ptr<int> ends = std::make_shared<int>(0);
};

// Frames last 0.02 s; the clip lengths lie between frame boundaries so that float sums decide
// nothing.
TEST_F(VideoPlayerTest, ClipEndsAfterItsScriptedLengthAndLoopsOnlyWhenAsked) {
    struct Case {
        bool looping;
        int frames;
        int ends;
        bool playing;
    };
    const Case cases[] = {
        {false, 4, 0, true},                         // 0.08 s of 0.09 s
        {false, 5, 1, false},                        // the end
        {false, 20, 1, false},                       // stays at the end
        {true, 5, 1, true},    {true, 20, 4, true},  // 0.4 s: four passes of 0.09 s
    };
    VideoPlayer::SetClipLength("file:///clip.mp4", 0.09f);
    for (const auto& c : cases) {
        auto player = AddPlayer();
        // Looping is set first because SetUrl starts playback straight away.
        player->SetIsLooping(c.looping);
        player->SetUrl("file:///clip.mp4");
        ASSERT_TRUE(player->IsPlaying()) << "starts on its own once its address is set";
        Engine::PlayerLoop::RunFrames(c.frames);
        EXPECT_EQ(*ends, c.ends) << c.looping << " " << c.frames;
        EXPECT_EQ(player->LoopPointsReached(), c.ends);
        EXPECT_EQ(player->IsPlaying(), c.playing) << c.looping << " " << c.frames;
        Engine::Object::DestroyImmediate(&player->GetGameObject());
    }
}

TEST_F(VideoPlayerTest, UnscriptedAddressLastsTheDefaultLengthAndStopHaltsIt) {
    auto player = AddPlayer();
    player->SetUrl("file:///other.mp4");
    // The cast cuts down to whole frames and one more is taken off, so the run stops short of the
    // end: a length of 1 s would give 49 frames, or 0.98 s.
    const int frames = static_cast<int>(VideoPlayer::DefaultClipLengthSeconds / 0.02f) - 1;
    Engine::PlayerLoop::RunFrames(frames);
    EXPECT_EQ(*ends, 0);
    EXPECT_TRUE(player->IsPlaying());
    // Stopping is not reaching the end: the count stays at 0 through ten more frames, and the time
    // goes back to zero.
    player->Stop();
    Engine::PlayerLoop::RunFrames(10);
    EXPECT_EQ(*ends, 0);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->Time(), 0.0);
}

TEST_F(VideoPlayerTest, WithoutPlayOnAwakeOnlyPlayStartsAndEveryCallIsRecorded) {
    auto texture = Engine::RenderTexture::Create(256, 256, "Square");
    auto player = AddPlayer();
    player->SetPlayOnAwake(false);
    player->SetSource(Engine::VideoSource::Url);
    player->SetRenderMode(Engine::VideoRenderMode::RenderTexture);
    player->SetTargetTexture(texture);
    player->SetAudioOutputMode(Engine::VideoAudioOutputMode::None);
    player->SetUrl("file:///clip.mp4");
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->TargetTexture(), texture);
    // The list is compared in order, with enum values written as numbers and the texture by its
    // name. Reading IsPlaying or TargetTexture leaves no entry.
    EXPECT_EQ(player->Calls(), (std::vector<std::string>{"SetPlayOnAwake(false)", "SetSource(1)", "SetRenderMode(2)",
                                                         "SetTargetTexture(Square)", "SetAudioOutputMode(0)",
                                                         "SetUrl(file:///clip.mp4)", "Play()"}));
}

TEST_F(VideoPlayerTest, HandlerAtTheEndMayStartAnotherClip) {
    VideoPlayer::SetClipLength("file:///a.mp4", 0.05f);
    VideoPlayer::SetClipLength("file:///b.mp4", 0.09f);
    auto player = AddPlayer();
    // This handler runs besides the counting one from AddPlayer. The end of b matches no branch,
    // so the player stops there; after the end of a, it must not overwrite the playback this
    // handler started.
    player->LoopPointReached().Add([](VideoPlayer& self) {
        if (self.Url() == "file:///a.mp4") self.SetUrl("file:///b.mp4");
    });
    player->SetUrl("file:///a.mp4");
    Engine::PlayerLoop::RunFrames(3);  // a ends
    EXPECT_EQ(*ends, 1);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->Url(), "file:///b.mp4");
    Engine::PlayerLoop::RunFrames(5);  // b ends
    EXPECT_EQ(*ends, 2);
    EXPECT_FALSE(player->IsPlaying());
}

}  // namespace
}  // namespace EngineTests
