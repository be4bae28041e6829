/*
 * Checks the offer steps of a --backend-steps list, first as parsed text and then in whole runs of
 * the application. OffersArguments builds a run's command line, the run plays the steps in order,
 * and the tests look up its printed lines by step number. State stays in the folder given as
 * --root, so a test that starts the application a second time must pass the same root.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "app/BackendStepList.h"
#include "support/LogCapture.h"

namespace OffersStepsTests {

using AppTests::AppRun;
using AppTests::RunApp;

// Three reported matches start the starter offer.
const std::string OffersThreeMatches = "bot:0,wait:25,report:1,bot:0,wait:25,report:1,bot:0,wait:25,report:1";

// The title's clock is set, so that an offer's hours and the days pass alike in every run.
std::vector<std::string> OffersArguments(const std::string& root, const std::string& steps,
                                         const std::string& clock = "2026-03-04T10:00:00") {
    std::vector<std::string> arguments = {"--root", root, "--backend-steps", steps};
    // An empty clock leaves --title-clock out altogether, as the run against the separate title
    // server does.
    if (!clock.empty()) arguments.insert(arguments.end(), {"--title-clock", clock});
    return arguments;
}

TEST(BackendOffersStepsTest, TheStepsParseAndAPictureNeedsItsName) {
    const auto parsed = App::ParseBackendSteps("offers,seen,picture:offer_starter");
    ASSERT_FALSE(parsed.error) << *parsed.error;
    ASSERT_EQ(parsed.steps.size(), 3u);
    EXPECT_EQ(parsed.steps[0].kind, App::BackendStep::Kind::Offers);
    EXPECT_EQ(parsed.steps[1].kind, App::BackendStep::Kind::Seen);
    EXPECT_EQ(parsed.steps[2].kind, App::BackendStep::Kind::Picture);
    EXPECT_EQ(parsed.steps[2].id, "offer_starter");
    // Each list breaks one rule: a picture with no value, a picture with an empty name, and two
    // steps that take no value but are given one.
    for (const std::string list : {"picture", "picture:", "seen:1", "offers:x"})
        EXPECT_TRUE(App::ParseBackendSteps(list).error) << list;
}

// Step numbers are places in the whole list: the first offers is 1, three matches of three steps
// each fill 2 to 10, the second offers is 11, the seen steps are 12 and 13, the pictures 14 to 16.
// A change to OffersThreeMatches shifts all but the first.
TEST(BackendOffersStepsTest, TheStarterOfferRunsAfterThreeMatchesIsSeenOnceAndItsPictureIsFetchedOnce) {
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    const AppRun run = RunApp(OffersArguments(root, "offers," + OffersThreeMatches + ",offers,seen,seen,picture:offer_starter,"
                                              "picture:offer_starter,picture:.."));
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Step 1 offers: no offer running; 2 offers in the catalogue; no change")) << run.Joined();
    const std::string offers = run.StartingWith("Step 11 offers: ");
    EXPECT_NE(offers.find("offer_starter (Currency HC x200, Currency SC x3000, Chest chest_rare x1) from "), std::string::npos)
        << offers;
    EXPECT_NE(offers.find("bought 0/1, new"), std::string::npos) << offers;
    EXPECT_TRUE(run.Has("Step 12 seen: 1 offers marked seen, the title lists 1 shown; no change")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 13 seen: nothing to send, every running offer was seen; no change"));
    EXPECT_TRUE(run.Has("Step 14 picture:offer_starter: 512x256 fetched from playfab-local://LOCAL/pictures/offer_starter.png; "
                        "no change"))
        << run.Joined();
    EXPECT_TRUE(run.Has("Step 15 picture:offer_starter: 512x256 from memory; no change"));
    EXPECT_TRUE(run.Has("Step 16 picture:..: failed; no change"));

    // The same root half an hour later: the picture now comes from the disk copy, as the copy in
    // memory ended with the first run, and the offer is still running and already seen.
    const AppRun next = RunApp(OffersArguments(root, "picture:offer_starter,offers", "2026-03-04T10:30:00"));
    ASSERT_EQ(next.exitCode, 0) << next.Joined();
    EXPECT_TRUE(next.Has("Step 1 picture:offer_starter: 512x256 from the disk copy; no change")) << next.Joined();
    EXPECT_NE(next.StartingWith("Step 2 offers: ").find("bought 0/1, seen"), std::string::npos) << next.Joined();
}

TEST(BackendOffersStepsTest, ATitleServerServesTheOfferPictures) {
    TestSupport::TempFolder folder;
    // Declared after the folder it works in, so the server is destroyed first.
    AppTests::TitleServer server(folder.Path() + "/title");
    ASSERT_FALSE(server.Url().empty());
    std::vector<std::string> arguments = OffersArguments(folder.Path() + "/appdata", "picture:offer_arena,picture:nope", "");
    arguments.insert(arguments.end(), {"--title-server", server.Url()});
    const AppRun run = RunApp(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("Step 1 picture:offer_arena: 512x256 fetched from playfab-local://LOCAL/pictures/offer_arena.png; "
                        "no change"))
        << run.Joined();
    EXPECT_TRUE(run.Has("Step 2 picture:nope: failed; no change"));
}

}  // namespace OffersStepsTests
