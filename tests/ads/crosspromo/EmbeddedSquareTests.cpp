/*
 * Plays embedded squares on a player loop that the tests step by hand, and checks which clip runs,
 * which events come out and in what order. A test gives the squares controller a waterfall, takes
 * a square from the service through Take and shows it on a host object and a texture. Time moves
 * when the test runs frames, so the end of a clip is reached by counting frames instead of
 * waiting. Events and the hide handler write into one list, `outcomes`, so a single comparison
 * covers both presence and order; impressions and clicks are read from the journal.
 */
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/RenderTexture.h"
#include "platform/engine/VideoPlayer.h"
#include "tests/ads/crosspromo/CrossPromoAdsFixture.h"

namespace CrossPromoAdsTests {
namespace {

// Frames of 0.02 s; every creation lasts 0.09 s, so it ends in its fifth frame.
constexpr int FramesPerClip = 5;

class EmbeddedSquareTest : public CrossPromoAdsTest {
protected:
    // Frame time and clip lengths are static engine settings, so they are in place before a square
    // is shown. A length belongs to a local file path, which is why it must be set under the same
    // path the player later gets as its address.
    void SetUp() override {
        CrossPromoAdsTest::SetUp();
        Engine::PlayerLoop::SetFrameTime(0.02);
        for (const auto* app : {"com.a", "com.b"}) Engine::VideoPlayer::SetClipLength(SquareClip(app), 0.09f);
        host = Engine::GameObject::Create("Square Host");
        texture = Engine::RenderTexture::Create(512, 512, "Square Texture");
    }
    // Clip lengths are static and would otherwise carry over into later tests.
    void TearDown() override {
        Engine::VideoPlayer::ResetClipLengths();
        CrossPromoAdsTest::TearDown();
    }

    // The local file the download wrote for the app's clip.
    std::string SquareClip(const std::string& app) const { return folder.Path() + "/cdn.test_" + app + "_clip.mp4"; }

    // Returns null after recording a failure, because EXPECT_TRUE does not end the test. The
    // listeners capture the fixture and are added before Show, so the first Shown is already
    // recorded.
    std::shared_ptr<EmbeddedSquare> Take() {
        auto square = std::dynamic_pointer_cast<EmbeddedSquare>(service->GetAd(AdUnit::EmbeddedSquare, "default"));
        EXPECT_TRUE(square);
        if (!square) return nullptr;
        square->Shown().Add([this] { outcomes.push_back("Shown"); });
        square->ShowFailed().Add([this] { outcomes.push_back("ShowFailed"); });
        square->Hidden().Add([this] { outcomes.push_back("Hidden"); });
        square->Clicked().Add([this] { outcomes.push_back("Clicked"); });
        return square;
    }
    // The hide handler writes its own entry, which lets tests tell it apart from the Hidden event
    // and check that it runs first.
    void Show(EmbeddedSquare& square) {
        square.Show(texture, host, [this](EmbeddedSquare&) { outcomes.push_back("handler"); });
    }

    Engine::Ref<Engine::GameObject> host;
    Engine::Ref<Engine::RenderTexture> texture;
    std::vector<std::string> outcomes;
};

TEST_F(EmbeddedSquareTest, DefaultsPlayEachCreationOnceThenTheNextAndCloseWhenNoneIsReady) {
    squares->SetWaterfallsData({Entry("com.a"), Entry("com.b")});
    const auto square = Take();
    Show(*square);
    const auto player = square->Player();
    ASSERT_TRUE(player);
    EXPECT_EQ(player->Url(), SquareClip("com.a"));
    EXPECT_EQ(player->TargetTexture(), texture);
    EXPECT_EQ(player->AudioOutputMode(), Engine::VideoAudioOutputMode::None);
    EXPECT_EQ(player->RenderMode(), Engine::VideoRenderMode::RenderTexture);
    EXPECT_FALSE(player->IsLooping());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(log.Count("[CP] Show embedded square with promoted app id com.a."), 1);

    // Five frames of 0.02 s make 0.10 s, just past the 0.09 s of com.a. The square then starts
    // com.b by itself, and that creation gets an impression of its own.
    Engine::PlayerLoop::RunFrames(FramesPerClip);
    EXPECT_EQ(player->Url(), SquareClip("com.b")) << "the impression moved the queue on";
    EXPECT_EQ(square->CurrentlyDisplayedAdInfo().promotedAppId, "com.b");
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"impression EmbeddedSquare com.a default",
                                                        "impression EmbeddedSquare com.b default"}));

    // A new waterfall whose files are still on their way: nothing to go on with.
    held = {"https://cdn.test/com.c/clip.mp4"};
    // The square still plays com.b here. When that clip ends, the queue has no finished download
    // to offer, so the square closes instead of waiting.
    squares->SetWaterfallsData({Entry("com.c")});
    Engine::PlayerLoop::RunFrames(FramesPerClip);
    // There is one Shown for each creation played, not one for the square, and a single handler
    // and Hidden pair at the close.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Shown", "Shown", "handler", "Hidden"}));
    EXPECT_TRUE(square->IsDestroyed());
    // The player is destroyed with a frame's delay, so one more frame has to run before the held
    // reference turns false.
    Engine::PlayerLoop::RunFrames(1);
    EXPECT_FALSE(player) << "the player goes with the square";
    EXPECT_TRUE(host) << "the game's object stays";
}

TEST_F(EmbeddedSquareTest, ManualModeLoopsOrClosesAtTheEnd) {
    struct Case {
        bool loop;
        bool closed;
    };
    // Automatic advance is off in both cases, so com.b must not start although it is ready.
    // Fifteen frames are 0.30 s, more than three lengths of the clip, enough to tell looping from
    // playing once.
    for (const auto c : {Case{true, false}, Case{false, true}}) {
        outcomes.clear();
        squares->SetWaterfallsData({Entry("com.a"), Entry("com.b")});
        const auto square = Take();
        square->SetAutoDisplayNextCreation(false);
        square->SetLoopCreationInManualMode(c.loop);
        Show(*square);
        const auto player = square->Player();
        EXPECT_EQ(player->IsLooping(), c.loop);
        Engine::PlayerLoop::RunFrames(3 * FramesPerClip);
        EXPECT_EQ(square->IsDestroyed(), c.closed) << c.loop;
        if (c.loop) {
            EXPECT_EQ(player->Url(), SquareClip("com.a")) << "the first creation loops";
            EXPECT_TRUE(player->IsPlaying());
            EXPECT_EQ(outcomes, (std::vector<std::string>{"Shown"}));
            // A looping square does not end by itself, so it is closed here before the next case
            // shows another on the same host and texture.
            square->Hide();
        } else {
            EXPECT_EQ(outcomes, (std::vector<std::string>{"Shown", "handler", "Hidden"}));
        }
    }
}

TEST_F(EmbeddedSquareTest, ManualImpressionAndClickBehaviours) {
    squares->SetWaterfallsData({Entry("com.a"), Entry("com.b")});
    const auto square = Take();
    // With the automatic impression off, Show leaves the journal empty until Impress is called.
    square->SetAutoExecuteImpression(false);
    Show(*square);
    EXPECT_EQ(journal->Count("impression"), 0);
    square->Impress();
    EXPECT_EQ(journal->lines, (std::vector<std::string>{"impression EmbeddedSquare com.a default"}));

    service->ConfigNode()->embeddedSquareConfiguration.behaviourOnClick = EmbeddedSquareBehaviourOnClick::DoNothing;
    // Holding clicks keeps the report of the first click open, so the second one arrives while it
    // is still running and is dropped: one journal line, one Clicked.
    journal->holdClicks = true;
    square->Click();
    square->Click();  // still being reported
    EXPECT_EQ(journal->Count("click EmbeddedSquare com.a"), 1);
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Shown", "Clicked"}));
    // Clicked was already raised before this result arrives; the result merely ends the reporting
    // state, so the next click is accepted again.
    journal->heldClicks[0].TrySetResult(TargetResult::Handled());
    EXPECT_FALSE(square->IsClickBeingReported());

    // The behaviour is changed on the configuration node while the square is open, and the same
    // square follows it at its next click.
    service->ConfigNode()->embeddedSquareConfiguration.behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;
    journal->holdClicks = false;
    square->Click();
    EXPECT_EQ(square->Player()->Url(), SquareClip("com.b"));

    service->ConfigNode()->embeddedSquareConfiguration.behaviourOnClick = EmbeddedSquareBehaviourOnClick::Hide;
    outcomes.clear();
    square->Click();
    // A click that closes the square raises Clicked first, then runs the close in its usual order,
    // handler before Hidden.
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Clicked", "handler", "Hidden"}));

    errors.clear();
    square->Click();
    // The three are the held click, the one that moved to com.b and the one that closed the
    // square. Neither the click dropped during reporting nor this last one adds a line.
    EXPECT_EQ(journal->Count("click"), 3) << "a closed square reports no click";
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(EmbeddedSquare::DisposedMessage), std::string::npos);
}

TEST_F(EmbeddedSquareTest, ShowChecksItsArguments) {
    squares->SetWaterfallsData({Entry("com.a")});
    struct Case {
        const char* missing;
        bool texture;
        bool host;
        bool handler;
    };
    // The first row lacks all three arguments yet expects one error naming the handler, so the
    // handler is checked first and checking stops at the first gap. The other rows lack one
    // argument each.
    const Case cases[] = {
        {"hideElementDisplayingAdHandler", false, false, false},
        {"host", true, false, true},
        {"targetTexture", false, true, true},
    };
    for (const auto& c : cases) {
        errors.clear();
        const auto square = Take();
        square->Show(c.texture ? texture : Engine::Ref<Engine::RenderTexture>(),
                     c.host ? host : Engine::Ref<Engine::GameObject>(),
                     c.handler ? EmbeddedSquare::HideHandler([](EmbeddedSquare&) {}) : EmbeddedSquare::HideHandler());
        ASSERT_EQ(errors.size(), 1u) << c.missing;
        EXPECT_NE(errors[0].find(std::string("'") + c.missing + "'"), std::string::npos) << errors[0];
        EXPECT_FALSE(square->Player()) << c.missing;
        // A refused Show must not leave a player component behind on the game's object.
        EXPECT_FALSE(host->GetComponent<Engine::VideoPlayer>());
    }

    errors.clear();
    const auto square = Take();
    // Show without arguments has no texture or host to draw on, so an embedded square answers with
    // an error.
    square->Show();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not supported"), std::string::npos);

    // Hiding a square that never played still raises Hidden, but no handler, as none was accepted.
    // Show and Next on the closed square then give one ShowFailed each.
    outcomes.clear();
    square->Hide();
    Show(*square);
    square->Next();
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Hidden", "ShowFailed", "ShowFailed"}));
}

TEST_F(EmbeddedSquareTest, ShowFromAnotherThreadStartsOnTheMainThread) {
    squares->SetWaterfallsData({Entry("com.a")});
    const auto square = Take();
    std::thread worker([&] { Show(*square); });
    // Joining first proves that the worker's Show has returned, so the missing player means the
    // start was queued and not merely late.
    worker.join();
    EXPECT_FALSE(square->Player());
    Engine::MainThreadQueue::RunPending();
    ASSERT_TRUE(square->Player());
    EXPECT_EQ(outcomes, (std::vector<std::string>{"Shown"}));
}

}  // namespace
}  // namespace CrossPromoAdsTests
