/*
 * Checks when the ball's sounds start, overlap, fade and stop, by counting the voices in a
 * simulated mixer. Each test arms the controller's public flags or calls its contact methods, runs
 * frames so the audio can advance, and then counts voices by clip name. The return values of the
 * TryPlay methods and the rollinSource handle are checked next to the counts, since a sound can be
 * silent while the controller still holds it.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioServiceTestSupport.h"
#include "framework/facade/audio/IAudioService.h"
#include "game/framework/injection/DIContainer.h"
#include "game/simulation/ball/BallAudioController.h"
#include "platform/audio/SimulatedMixer.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace {

using Game::BallAudioController;

// Counts voices, not distinct clips: two ground hits in the same frame give 2. The name must match
// exactly, which works because each clip is named after its key.
int VoicesOf(const std::string& clipName) {
    int count = 0;
    for (const auto& voice : Engine::SimulatedMixer::Voices()) count += voice.clipName == clipName ? 1 : 0;
    return count;
}

// The real audio service on the ball's sound keys, each a clip of its own name, long enough to
// be still playing unless something stops or fades it. Frames run at 0.1 s.
class BallAudioControllerTest : public AudioTests::AudioServiceTest {
protected:
    // The clips and the sound list are prepared before Boot receives them, and the service is
    // registered only after Boot. Fetch comes last because it fills the controller from what the
    // container holds.
    void SetUp() override {
        AudioServiceTest::SetUp();
        std::string sounds;
        for (const char* key : {BallAudioController::RollingKey, BallAudioController::GroundHitKey,
                                BallAudioController::BorderHitKey, BallAudioController::FinishHitKey,
                                BallAudioController::WooKey, BallAudioController::ScoreKey, BallAudioController::MissKey}) {
            // Two seconds are 20 frames, and no test here runs more than 6, so a count of 0 after
            // a sound has started means it was stopped or faded, not that it ran out.
            Clip(key, 2.0);
            // The comma goes before every entry but the first, which keeps the array valid JSON.
            // Keys are inserted without escaping, so they must not contain quotes or backslashes.
            sounds += std::string(sounds.empty() ? "" : ", ") + "{\"key\": \"" + key + "\", \"pathToAudioFile\": \"Audio/" +
                      key + "\"}";
        }
        Boot("{\"soundsData\": [" + sounds + "]}");
        ball = Engine::GameObject::Create("Ball");
        audio = ball->AddComponent<BallAudioController>();
        // The audio service as the project's context holds it, injected as the ball does.
        const auto container = ball->AddComponent<Dalvo::ProjectDIContainer>();
        container->Register<Halvoran::Audio::IAudioService>(Service());
        container->Fetch(*audio);
    }

    Engine::Ref<Engine::GameObject> ball;
    Engine::Ref<BallAudioController> audio;
};

// The flags are left as the component starts with them. The empty mixer shows that a refused
// reaction starts no voice at all, beyond returning false.
TEST_F(BallAudioControllerTest, NoReactionPlaysWhileItsFlagIsNotArmed) {
    EXPECT_FALSE(audio->TryPlayWooReaction());
    EXPECT_FALSE(audio->TryPlayHitReaction());
    EXPECT_FALSE(audio->TryPlayMissReaction());
    Frames(1);
    EXPECT_TRUE(Engine::SimulatedMixer::Voices().empty());
}

// Two flags are in play: playCrowdCreationStart is spent by the woo, and useReactionSFX by
// whichever of hit or miss comes first.
TEST_F(BallAudioControllerTest, TheWooPlaysOncePerArmingAndAMissEndsIt) {
    audio->playCrowdCreationStart = true;
    audio->useReactionSFX = true;
    EXPECT_TRUE(audio->TryPlayWooReaction());
    EXPECT_FALSE(audio->TryPlayWooReaction());
    Frames(1);
    EXPECT_EQ(VoicesOf(BallAudioController::WooKey), 1);

    EXPECT_TRUE(audio->TryPlayMissReaction());
    // The miss disarms the throw: no score follows it.
    EXPECT_FALSE(audio->TryPlayHitReaction());
    EXPECT_FALSE(audio->TryPlayMissReaction());
    // Three frames give the woo 0.3 s to fade, while the miss clip is still within its two
    // seconds.
    Frames(3);
    EXPECT_EQ(VoicesOf(BallAudioController::MissKey), 1);
    EXPECT_EQ(VoicesOf(BallAudioController::ScoreKey), 0);
    EXPECT_EQ(VoicesOf(BallAudioController::WooKey), 0) << "the woo fades out under the reaction";

    // Armed again for the next throw, the woo plays again.
    audio->playCrowdCreationStart = true;
    // useReactionSFX was spent by the miss and is not set again, so the woo needs its own flag
    // only.
    EXPECT_TRUE(audio->TryPlayWooReaction());
    Frames(1);
    EXPECT_EQ(VoicesOf(BallAudioController::WooKey), 1);
}

// The hit spends the flag it shares with the miss, so neither can follow it.
TEST_F(BallAudioControllerTest, AHitReactionWithoutAWooPlaysTheScoreOnce) {
    audio->useReactionSFX = true;
    EXPECT_TRUE(audio->TryPlayHitReaction());
    EXPECT_FALSE(audio->TryPlayHitReaction());
    EXPECT_FALSE(audio->TryPlayMissReaction());
    Frames(1);
    EXPECT_EQ(VoicesOf(BallAudioController::ScoreKey), 1);
    EXPECT_EQ(VoicesOf(BallAudioController::MissKey), 0);
    EXPECT_EQ(VoicesOf(BallAudioController::WooKey), 0);
}

TEST_F(BallAudioControllerTest, TheRollingSoundIsHeldOnceAndAFinishFadesItWithoutReleasingIt) {
    audio->OnGroundHit();
    audio->OnGroundHit();
    Frames(1);
    EXPECT_EQ(VoicesOf(BallAudioController::RollingKey), 1);
    // Each contact plays its own hit sound, but the second finds the rolling loop already held and
    // adds none: 2 hits, 1 loop.
    EXPECT_EQ(VoicesOf(BallAudioController::GroundHitKey), 2);

    audio->SlideFinishHit();
    Frames(3);
    EXPECT_EQ(VoicesOf(BallAudioController::FinishHitKey), 1);
    EXPECT_EQ(VoicesOf(BallAudioController::RollingKey), 0);
    // The handle outlives the sound here, and it is the handle, not the audible voice, that blocks
    // a new loop.
    ASSERT_NE(audio->rollinSource, nullptr);
    // Still held: a late lane contact starts no second loop.
    audio->PlayRollingSource();
    Frames(1);
    EXPECT_EQ(VoicesOf(BallAudioController::RollingKey), 0);

    audio->StopRollingSound(0.15F);
    // Cleared at once, without waiting for frames, so the next PlayRollingSource may start a new
    // loop.
    EXPECT_EQ(audio->rollinSource, nullptr);
    audio->PlayRollingSource();
    Frames(1);
    EXPECT_EQ(VoicesOf(BallAudioController::RollingKey), 1);
}

TEST_F(BallAudioControllerTest, AStopFadesTheRollingSoundOutAndDestroyingTheBallStopsIt) {
    audio->PlayRollingSource();
    Frames(1);
    // Lets go of the handle immediately, while the voice itself is given three frames to fade out.
    audio->ResetWithFade();
    EXPECT_EQ(audio->rollinSource, nullptr);
    Frames(3);
    EXPECT_EQ(VoicesOf(BallAudioController::RollingKey), 0);

    audio->OnBorderHit();
    audio->PlayRollingSource();
    Frames(1);
    EXPECT_EQ(VoicesOf(BallAudioController::RollingKey), 1);
    EXPECT_EQ(VoicesOf(BallAudioController::BorderHitKey), 1);
    // One frame is enough for the loop to be gone, against the three allowed for the fade above.
    // Only the mixer is asked afterwards, as the controller went with the ball.
    Engine::Object::Destroy(ball);
    Frames(1);
    EXPECT_EQ(VoicesOf(BallAudioController::RollingKey), 0);
}

}  // namespace
