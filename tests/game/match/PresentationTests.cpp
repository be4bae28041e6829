/*
 * Tests how the match reacts around a throw: the crowd and announcer sounds, the emotes with their
 * replies, and the tie-break notice. The first two tests check static decision functions against
 * tables. EmoteDisplayTest fires a sent item on the project bus, executes the display system and
 * looks at the recorded reply requests and the HUD's emotes view. TieBreakerNoticeTest performs
 * the notice command and runs frames to see when it becomes ready, using the stored flag that
 * tells whether the player has seen the notice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/properties/SmartProperty.h"
#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/HudTestSupport.h"
#include "game/match/commands/GameDecideCrowdSoundCommand.h"
#include "game/match/commands/GameShowTieBreakerWindowCommand.h"
#include "game/match/hud/GameDisplayEmoticonView.h"
#include "game/match/hud/GameEmotesView.h"
#include "game/match/hud/TieBreakerWindow.h"
#include "game/match/systems/GameDisplayEmoteOrMessageSystem.h"
#include "game/match/systems/GameSystemCascadeData.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/services/emotes/EmotesService.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "support/LogCapture.h"

namespace PresentationTests {
namespace {

using Context = Game::EmoteOrMessageContextType;
using Game::GameDisplayEmoteOrMessageSystem;
using Game::ThrowResult;

// The table sits on both sides of the choices that matter. A split is silent at 5 points and has
// the announcer at 6, and a miss is negative on the first throw but "almost" on the second.
TEST(CrowdSoundTest, TheCrowdAndTheAnnouncerFollowTheResultTheTurnAndThePoints) {
    struct Case {
        const char* name;
        ThrowResult result;
        int turn;
        int points;
        std::string crowd;
        std::string announcer;
    };
    const Case cases[] = {
        {"a strike", ThrowResult::STRIKE, 1, 10, "crowd_positive", "perfectHit"},
        {"a spare", ThrowResult::SPARE, 2, 4, "crowd_positive", "greatHit"},
        {"a split of 5", ThrowResult::SPLIT, 1, 5, "", ""},
        {"a split of 6", ThrowResult::SPLIT, 1, 6, "", "oughh"},
        {"a foul", ThrowResult::FOUL, 2, 0, "crowd_negative", ""},
        {"a first miss", ThrowResult::MISS, 1, 0, "crowd_negative", ""},
        {"a second miss", ThrowResult::MISS, 2, 0, "crowd_almost", ""},
        {"a first plain hit of 6", ThrowResult::JUST_HIT, 1, 6, "", "goodHit"},
        {"a second plain hit of 5", ThrowResult::JUST_HIT, 2, 5, "crowd_almost", ""},
        {"nothing", ThrowResult::None, 1, 0, "", ""},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, as all cases share the same two checks.
        SCOPED_TRACE(c.name);
        const auto sounds = Game::GameDecideCrowdSoundCommand::SoundsFor(c.result, c.turn, c.points);
        EXPECT_EQ(sounds.crowd, c.crowd);
        EXPECT_EQ(sounds.announcer, c.announcer);
    }
}

// The draw must be strictly above the limit to leave Funny: 0.75 for a Negative or Positive item,
// 0.25 for a Funny one. So 0.76 after Negative gives Positive, while exactly 0.75 gives Funny.
// Both limits are exact in a float, which keeps the boundary cases reliable.
TEST(EmoteReplyTest, TheReplyContextIsDrawnAgainstTheSentContext) {
    struct Case {
        Context sent;
        float r;
        Context reply;
    };
    const Case cases[] = {
        {Context::Negative, 0.76F, Context::Positive}, {Context::Negative, 0.75F, Context::Funny},
        {Context::Positive, 0.9F, Context::Negative},  {Context::Positive, 0.75F, Context::Funny},
        {Context::Funny, 0.26F, Context::Positive},    {Context::Funny, 0.25F, Context::Funny},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameDisplayEmoteOrMessageSystem::ReplyContext(c.sent, c.r), c.reply)
            << static_cast<int>(c.sent) << " at " << c.r;
}

// The match loop's systems in a match context of a project that holds the shipped emotes, and a
// HUD whose emotes view shows what the player sends.
class EmoteDisplayTest : public HudTests::HudTest {
protected:
    // Fills the emotes service and registers everything on the container before the HUD is
    // started, then adds the window for the display system to find.
    void SetUp() override {
        HudTest::SetUp();
        emotesConfig->Initialize();
        // The service is built without a data service, so its properties are created by hand.
        // Tests send id 3, which is among the owned and equipped ones.
        emotes->ownedEmotesIDs = std::make_shared<Halvoran::SmartProperty<Ids>>(Ids{0, 3, 8});
        emotes->equippedEmotesIDs = std::make_shared<Halvoran::SmartProperty<Ids>>(Ids{0, 3, 8});
        emotes->emoteMute = std::make_shared<Halvoran::SmartProperty<bool>>(false);
        container->Register(emotesConfig);
        container->Register(emotes);
        container->Register(bus.Shared());
        container->Register(std::make_shared<Game::GameplayMatchData>(), Context());
        StartAndChoose(0);
        // This shared pointer shares ownership with the window's own and points to it as a
        // GameplayWindow, so the container gets the wanted type without a second owner count.
        container->Register(std::shared_ptr<Game::GameplayWindow>(window->shared_from_this(), window.Get()), Context());
        Engine::PlayerLoop::RunFrames(20);
    }
    void TearDown() override {
        // The systems were given plain pointers to the bus and the container, so they are
        // destroyed before the base fixture takes its parts down.
        cascade.reset();
        HudTest::TearDown();
    }

    // Builds the loop's systems and runs their initialization once. It has to come before
    // RunCascade() and Displays(), which use the cascade without a check.
    void StartCascade() {
        cascade = std::make_unique<Game::GameSystemCascadeData>(&bus.bus, container.Get(), Context());
        for (const auto& system : cascade->InitializeSystems) system->Initialize();
    }
    void RunCascade() {
        for (const auto& system : cascade->ExecuteSystems) system->Execute();
    }
    // Fires the item only; the tests execute the system afterwards and then look for the display
    // or the reply.
    void PlayerSends(int id) {
        auto item = std::make_shared<Game::GameSendMessageOrEmoteEvent>();
        item->Id = id;
        item->IsSentByPlayer = true;
        bus.bus.Fire(item);
    }
    // Runs six frames before it looks, to give the view time to show the item, so asking also
    // moves the clock on.
    bool PlayerShown() {
        Engine::PlayerLoop::RunFrames(6);
        return window->view.emotesView->playerDisplayEmoticon->IsShowing();
    }
    int Displays() const {
        int count = 0;
        for (const auto& system : cascade->ExecuteSystems)
            count += dynamic_cast<GameDisplayEmoteOrMessageSystem*>(system.get()) ? 1 : 0;
        return count;
    }

    using Ids = Game::EmotesService::Ids;
    GameTests::TestProjectBus bus;
    // Recording starts when the fixture is built. The member must stay below the bus, because
    // members are initialized in the order of their declaration; in the same way emotes must
    // follow emotesConfig.
    std::shared_ptr<const std::vector<std::shared_ptr<Game::GameTimeForEmoteEvent>>> replies =
        bus.Record<Game::GameTimeForEmoteEvent>();
    std::shared_ptr<Game::EmotesConfigProviderService> emotesConfig = std::make_shared<Game::EmotesConfigProviderService>(
        Game::EmotesConfigProviderService::Environment{.config = GameTests::ShippedConfig()});
    std::shared_ptr<Game::EmotesService> emotes = std::make_shared<Game::EmotesService>(
        Game::EmotesService::Environment{.dataService = nullptr, .configProvider = emotesConfig, .projectBus = {}});
    std::unique_ptr<Game::GameSystemCascadeData> cascade;
};

// Two display systems in the loop would ask for two replies to one item, so the count of systems
// is checked along with the count of replies. The second run has no new item and must add nothing.
TEST_F(EmoteDisplayTest, TheLoopHoldsOneDisplayWhichAsksForOneReplyPerItemOfThePlayer) {
    StartCascade();
    EXPECT_EQ(Displays(), 1);
    PlayerSends(3);
    RunCascade();
    ASSERT_EQ(replies->size(), 1u);
    EXPECT_TRUE(replies->back()->IsResponse);
    EXPECT_FALSE(replies->back()->IsOnResult);
    RunCascade();
    EXPECT_EQ(replies->size(), 1u) << "an item is handled once";
}

// Uses a display system alone, without the rest of the loop. Muting affects the view but not the
// reply: the first item raises the count to 1 unseen, the second to 2 and is shown.
TEST_F(EmoteDisplayTest, AMutedItemIsNotShownButStillAsksForAReply) {
    auto display = std::make_unique<GameDisplayEmoteOrMessageSystem>(&bus.bus, container.Get(), Context());
    display->Initialize();
    // Changed after Initialize, so the system has to notice a mute switched on or off during the
    // match.
    emotes->emoteMute->SetValue(true);
    PlayerSends(3);
    display->Execute();
    EXPECT_EQ(replies->size(), 1u);
    EXPECT_FALSE(PlayerShown());

    emotes->emoteMute->SetValue(false);
    PlayerSends(3);
    display->Execute();
    EXPECT_EQ(replies->size(), 2u);
    EXPECT_TRUE(PlayerShown());
}

// Covers both kinds of item, a message with the id -1 and an emote with an id far past the
// entries. Neither may fail, show anything or ask for a reply.
TEST_F(EmoteDisplayTest, AnItemOfNoEntryShowsNothingAndAsksNoReply) {
    auto display = std::make_unique<GameDisplayEmoteOrMessageSystem>(&bus.bus, container.Get(), Context());
    display->Initialize();
    auto message = std::make_shared<Game::GameSendMessageOrEmoteEvent>();
    message->IsMessage = true;
    message->Id = -1;
    message->IsSentByPlayer = true;
    bus.bus.Fire(message);
    PlayerSends(100000);
    display->Execute();
    EXPECT_TRUE(replies->empty());
    EXPECT_FALSE(PlayerShown());
}

// The tie-break notice under the UI service, the player's stored flag at hand.
class TieBreakerNoticeTest : public DialogTests::DialogTest {
protected:
    // The window's template is written before Start() so that the UI service can load it. The seen
    // flag begins as false, which makes the first notice the long one.
    void SetUp() override {
        HudTests::RegisterHudTypes();
        DialogTest::SetUp();
        WriteResource("Windows/TieBreakerWindow", DialogTests::ShippedWindowTemplate("TieBreakerWindow"));
        Start();
        userSaveData->SeenTieBreakerPopup = std::make_shared<Halvoran::SmartProperty<bool>>(false);
        container.Initialize();
        container.Register(userSaveData, Dalvo::DIContext(&matchContext));
        container.Register(std::shared_ptr<Halvoran::UI::IUIService>(Core::UI()), Dalvo::DIContext(&matchContext));
    }

    // Makes a new command for each notice; what carries over from one to the next is the stored
    // flag and the loaded window.
    std::shared_ptr<Game::GameShowTieBreakerWindowCommand> Notice() {
        return std::make_shared<Game::GameShowTieBreakerWindowCommand>(nullptr, &container, Dalvo::DIContext(&matchContext));
    }
    // Frames here are 1/16 s. One extra frame is added to get past the moment asked for: 4.5 s is
    // 72 + 1 = 73 frames.
    static void Seconds(float seconds) { Engine::PlayerLoop::RunFrames(static_cast<int>(seconds * 16.0F) + 1); }

    Dalvo::ProjectDIContainer container;
    // Its address serves as the identity of the context, so the number itself does not matter.
    // Registering and resolving must use this same variable.
    int matchContext = 0;
    std::shared_ptr<Services::UserSaveDataService> userSaveData =
        std::make_shared<Services::UserSaveDataService>(Services::UserSaveDataService::Environment{});
};

TEST_F(TieBreakerNoticeTest, TheFirstNoticeIsTheLongOneAndLaterOnesAreShort) {
    auto first = Notice();
    first->PerformCommand();
    // The flag is set as soon as the command is performed, without waiting for the notice to end.
    EXPECT_TRUE(userSaveData->SeenTieBreakerPopup->Value());
    const auto window = Game::UIExtensions::GetOrLoadWindow<Game::TieBreakerWindow>(*Core::UI());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->firstPopup);
    Seconds(4.5F);
    // The long notice is still up after about 4.5 s and ready about a second later. The short one
    // below is ready within about 3.5 s, a time at which the long one would still be waiting.
    EXPECT_FALSE(first->IsReady());
    Seconds(1.0F);
    EXPECT_TRUE(first->IsReady()) << "ready as the notice starts to hide";
    EXPECT_TRUE(first->IsFinished());

    auto next = Notice();
    next->PerformCommand();
    // The window fetched for the first notice is used again, so its flag shows which form the
    // second notice took.
    EXPECT_FALSE(window->firstPopup);
    Seconds(3.5F);
    EXPECT_TRUE(next->IsReady());
}

// The container has the user data but no UI service, so no window can be had. The command must
// still report ready, or whatever waits for it would wait forever, and it logs the error exactly
// once.
TEST_F(TieBreakerNoticeTest, WithoutTheWindowTheNoticeEndsAtOnceWithAnError) {
    Dalvo::ProjectDIContainer bare;
    bare.Register(userSaveData, Dalvo::DIContext(&matchContext));
    // Created before the command is performed, so that the error is captured.
    TestSupport::LogCapture log;
    auto notice = std::make_shared<Game::GameShowTieBreakerWindowCommand>(nullptr, &bare, Dalvo::DIContext(&matchContext));
    notice->PerformCommand();
    EXPECT_TRUE(notice->IsReady());
    EXPECT_EQ(log.Count(Engine::LogType::Error, Game::GameShowTieBreakerWindowCommand::MissingWindowMessage), 1);
}

}  // namespace
}  // namespace PresentationTests
