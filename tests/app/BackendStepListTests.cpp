/*
 * Checks how a --backend-steps list becomes steps: in the parser alone, then through the command
 * line, then in the application, which must stop on a bad list. A good list gives one entry for
 * each step in the written order, with its kind and with its value in the field that suits it:
 * number, id, seconds or the premium flag. A bad list gives an error and no steps, so the tests
 * look at the error before they read the steps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/AppRunSupport.h"
#include "app/BackendStepList.h"
#include "app/CommandLine.h"
#include "support/LogCapture.h"

namespace {

using App::BackendStep;
using App::ParseBackendSteps;
using Kind = BackendStep::Kind;

TEST(BackendStepListTest, ReadsEveryStepWithItsValueInOrder) {
    const auto parsed = ParseBackendSteps(
        "show,exchange:-3,upgrade:heavy_ball_1,equip:fast_ball_2,set:1,bot:0,ticket:2,report:3,cancel,wait:0.5");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.steps.size(), 10u);
    EXPECT_EQ(parsed.steps[0].kind, Kind::Show);
    // Amounts the title must refuse still reach it: showing the refusal is the step's point.
    EXPECT_EQ(parsed.steps[1].kind, Kind::Exchange);
    // The minus sign is accepted for exchange, while bot, deal, free and pass-claim refuse a value
    // below 0.
    EXPECT_EQ(parsed.steps[1].number, -3);
    EXPECT_EQ(parsed.steps[2].id, "heavy_ball_1");
    EXPECT_EQ(parsed.steps[3].kind, Kind::Equip);
    EXPECT_EQ(parsed.steps[4].kind, Kind::Set);
    // A set is named by an id, so its value stays the text "1" and is not turned into a number.
    EXPECT_EQ(parsed.steps[4].id, "1");
    EXPECT_EQ(parsed.steps[5].kind, Kind::Bot);
    EXPECT_EQ(parsed.steps[6].number, 2);
    EXPECT_EQ(parsed.steps[7].kind, Kind::Report);
    EXPECT_EQ(parsed.steps[7].number, 3);
    EXPECT_EQ(parsed.steps[8].kind, Kind::Cancel);
    EXPECT_DOUBLE_EQ(parsed.steps[9].seconds, 0.5);
    EXPECT_EQ(parsed.steps[9].text, "wait:0.5");
}

TEST(BackendStepListTest, ReadsTheProgressionStepsWithTheirValues) {
    const auto parsed = ParseBackendSteps(
        "road:0,pass-claim:2,pass-claim:3:premium,buy-level,buy-premium,ad-tokens,league,league-end,board:global,"
        "board:local,profile:ABC,name:Bowler_7,avatar:3");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.steps.size(), 13u);
    EXPECT_EQ(parsed.steps[0].kind, Kind::Road);
    // A second part after the level marks the premium claim: pass-claim:2 gives level 2 with
    // premium false, pass-claim:3:premium gives level 3 with premium true. The ending in 1:free is
    // refused further down.
    EXPECT_EQ(parsed.steps[1].number, 2);
    EXPECT_FALSE(parsed.steps[1].premium);
    EXPECT_EQ(parsed.steps[2].number, 3);
    EXPECT_TRUE(parsed.steps[2].premium);
    EXPECT_EQ(parsed.steps[7].kind, Kind::LeagueEnd);
    EXPECT_EQ(parsed.steps[9].id, "local");
    EXPECT_EQ(parsed.steps[10].id, "ABC");
    EXPECT_EQ(parsed.steps[11].kind, Kind::Name);
    EXPECT_EQ(parsed.steps[11].id, "Bowler_7");
    EXPECT_EQ(parsed.steps[12].kind, Kind::Avatar);
    // Messages are compared whole, so rewording one in the parser means changing it here too. They
    // show which check answered: -1 fails as a number, 1:free as a level with an ending, friends
    // as a choice between two words.
    for (const auto& [list, error] : std::vector<std::pair<std::string, std::string>>{
             {"pass-claim:1:free", "step 'pass-claim:1:free': '1:free' is not a level or level:premium"},
             {"pass-claim:-1", "step 'pass-claim:-1': '-1' is not a whole number of 0 or more"},
             {"board:friends", "step 'board:friends': 'friends' is not global or local"},
             {"league:1", "step 'league:1' takes no value"},
             {"name:", "step 'name:': needs an id"}}) {
        const auto refused = ParseBackendSteps(list);
        // The next line dereferences the optional, so it must hold an error. If it does not,
        // ASSERT_TRUE leaves the whole test and the entries after this one are not tried.
        ASSERT_TRUE(refused.error) << list;
        EXPECT_EQ(*refused.error, error);
    }
}

TEST(BackendStepListTest, ReadsTheWheelAndShopStepsWithTheirValues) {
    const auto parsed =
        ParseBackendSteps("wheel:free,wheel:token,shop-video:SC,buy-chest:chest_common,deal:1,video-deal:0,refresh-deals");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.steps.size(), 7u);
    EXPECT_EQ(parsed.steps[0].kind, Kind::Wheel);
    EXPECT_EQ(parsed.steps[0].id, "free");
    EXPECT_EQ(parsed.steps[1].id, "token");
    EXPECT_EQ(parsed.steps[2].kind, Kind::ShopVideo);
    EXPECT_EQ(parsed.steps[2].id, "SC");
    EXPECT_EQ(parsed.steps[3].kind, Kind::BuyChest);
    EXPECT_EQ(parsed.steps[3].id, "chest_common");
    EXPECT_EQ(parsed.steps[4].kind, Kind::Deal);
    EXPECT_EQ(parsed.steps[4].number, 1);
    EXPECT_EQ(parsed.steps[5].kind, Kind::VideoDeal);
    EXPECT_EQ(parsed.steps[6].kind, Kind::RefreshDeals);
    // A step without its colon and a step with nothing after the colon fail differently: wheel
    // needs a value, while shop-video: needs an id.
    for (const auto& [list, error] : std::vector<std::pair<std::string, std::string>>{
             {"wheel:paid", "step 'wheel:paid': 'paid' is not free or token"},
             {"wheel", "step 'wheel' needs a value (wheel:...)"},
             {"deal:-1", "step 'deal:-1': '-1' is not a whole number of 0 or more"},
             {"shop-video:", "step 'shop-video:': needs an id"},
             {"refresh-deals:1", "step 'refresh-deals:1' takes no value"}}) {
        const auto refused = ParseBackendSteps(list);
        ASSERT_TRUE(refused.error) << list;
        EXPECT_EQ(*refused.error, error);
    }
}

TEST(BackendStepListTest, ReadsTheChestStepsWhichTakeNoValue) {
    const auto parsed = ParseBackendSteps("ad-chest,ad-chest-cancel,mystery");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.steps.size(), 3u);
    EXPECT_EQ(parsed.steps[0].kind, Kind::AdChest);
    EXPECT_EQ(parsed.steps[1].kind, Kind::AdChestCancel);
    EXPECT_EQ(parsed.steps[2].kind, Kind::Mystery);
    const auto refused = ParseBackendSteps("mystery:2");
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(*refused.error, "step 'mystery:2' takes no value");
}

TEST(BackendStepListTest, ReadsTheDailyAndFreeRewardStepsWithTheirValues) {
    const auto parsed = ParseBackendSteps("daily,free:2,video-chest");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.steps.size(), 3u);
    EXPECT_EQ(parsed.steps[0].kind, Kind::Daily);
    // Here free is a step of its own that takes a reward's number, not the wheel's value of the
    // same spelling.
    EXPECT_EQ(parsed.steps[1].kind, Kind::Free);
    EXPECT_EQ(parsed.steps[1].number, 2);
    EXPECT_EQ(parsed.steps[2].kind, Kind::VideoChest);
    for (const auto& [list, error] : std::vector<std::pair<std::string, std::string>>{
             {"daily:1", "step 'daily:1' takes no value"},
             {"free", "step 'free' needs a value (free:...)"},
             {"free:-1", "step 'free:-1': '-1' is not a whole number of 0 or more"},
             {"video-chest:5", "step 'video-chest:5' takes no value"}}) {
        const auto refused = ParseBackendSteps(list);
        ASSERT_TRUE(refused.error) << list;
        EXPECT_EQ(*refused.error, error);
    }
}

TEST(BackendStepListTest, BadStepsAreRefusedNamingTheStep) {
    struct Case {
        std::string list;
        std::string error;
    };
    // An empty list differs from an empty step: show,,show splits into three parts, and the middle
    // one is reported as an unknown name. The number of twenty nines does not fit a 64-bit integer
    // and is refused like a word. A wait may last 2592000 seconds, thirty days, so 2592001 is one
    // too many; nan needs its own case because it is neither above nor below a limit. A new step
    // name must be added to both long messages, in the order the parser prints.
    const Case cases[] = {
        {"", "needs at least one step"},
        {"show,,show", "step '' is not one of show, exchange, upgrade, equip, set, bot, ticket, report, cancel, wait, road, pass-claim, buy-level, buy-premium, ad-tokens, league, league-end, board, profile, name, avatar, wheel, shop-video, buy-chest, deal, video-deal, refresh-deals, daily, free, video-chest, ad-chest, ad-chest-cancel, mystery, offers, seen, picture, skillshot, upsell, buy, buy-rm, crash, recover"},
        {"dance", "step 'dance' is not one of show, exchange, upgrade, equip, set, bot, ticket, report, cancel, wait, road, pass-claim, buy-level, buy-premium, ad-tokens, league, league-end, board, profile, name, avatar, wheel, shop-video, buy-chest, deal, video-deal, refresh-deals, daily, free, video-chest, ad-chest, ad-chest-cancel, mystery, offers, seen, picture, skillshot, upsell, buy, buy-rm, crash, recover"},
        {"show:1", "step 'show:1' takes no value"},
        {"exchange", "step 'exchange' needs a value (exchange:...)"},
        {"exchange:five", "step 'exchange:five': 'five' is not a whole number"},
        {"exchange:99999999999999999999", "step 'exchange:99999999999999999999': '99999999999999999999' is not a whole number"},
        {"upgrade:", "step 'upgrade:': needs an id"},
        {"bot:-1", "step 'bot:-1': '-1' is not a whole number of 0 or more"},
        {"report:1.5", "step 'report:1.5': '1.5' is not a whole number of 0 or more"},
        {"wait:0", "step 'wait:0': '0' is not a number of seconds above 0 and at most 2592000"},
        {"wait:nan", "step 'wait:nan': 'nan' is not a number of seconds above 0 and at most 2592000"},
        {"show,wait:2592001", "step 'wait:2592001': '2592001' is not a number of seconds above 0 and at most 2592000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        const auto parsed = ParseBackendSteps(c.list);
        ASSERT_TRUE(parsed.error);
        EXPECT_EQ(*parsed.error, c.error);
        // No step is handed out beside an error, even if earlier ones were good: in
        // show,wait:2592001 the show is dropped too.
        EXPECT_TRUE(parsed.steps.empty());
    }
}

TEST(BackendStepListTest, CommandLineTakesTheStepsAloneAndRefusesThemBesideAnotherRunFamily) {
    const auto taken = App::ParseCommandLine({"--backend-steps", "show,wait:2"});
    ASSERT_FALSE(taken.error) << *taken.error;
    ASSERT_EQ(taken.options.backendSteps.size(), 2u);
    EXPECT_EQ(taken.options.backendSteps[1].kind, Kind::Wait);

    // The error must name both the option and the step at fault. The two parts are searched for
    // separately, so the wording between them may change.
    const auto bad = App::ParseCommandLine({"--backend-steps", "show,jump"});
    ASSERT_TRUE(bad.error);
    EXPECT_NE(bad.error->find("--backend-steps"), std::string::npos) << *bad.error;
    EXPECT_NE(bad.error->find("step 'jump' is not one of"), std::string::npos) << *bad.error;

    // The step list is valid in both calls, so the error has to come from the option beside it.
    EXPECT_TRUE(App::ParseCommandLine({"--backend-steps", "show", "--rack"}).error);
    EXPECT_TRUE(App::ParseCommandLine({"--backend-steps", "show", "--throw", "heavy"}).error);
    EXPECT_NE(App::Usage().find("--backend-steps LIST"), std::string::npos);
}

TEST(BackendStepListTest, TheDriverExitsWithTwoOnABadStepBeforeAnythingRuns) {
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    // The bad step follows a good show, so this also proves that the whole list is read before its
    // first step is played.
    const AppTests::AppRun run = AppTests::RunApp({"--root", root, "--backend-steps", "show,exchange:lots"}, true);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.Has("halvoran_app: --backend-steps: step 'exchange:lots': 'lots' is not a whole number"))
        << run.Joined();
    // Nothing started: no line of a run, no application folder.
    EXPECT_EQ(run.lines.size(), 1u) << run.Joined();
    // The test itself makes just the temporary folder and not appdata inside it, so if root
    // exists, the application created it.
    EXPECT_FALSE(std::filesystem::exists(root));
}

}  // namespace
