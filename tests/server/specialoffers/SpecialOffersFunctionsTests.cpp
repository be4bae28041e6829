/*
 * Tests the timed special offers: what starts a run, when it ends, how it is marked as seen, what
 * a purchase pays and how the offers' pictures are downloaded. The tests raise the triggers by
 * reporting matches or adding trophies, move the fixture's clock with Advance and read the result
 * back from the player's user data. Purchases do not pass through a client function here; Grant
 * calls the pay-out directly inside its own store transaction.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "server/shop/ShopTitleFixture.h"
#include "server/specialoffers/SpecialOffersFunctions.h"
#include "server/title/Title.h"
#include "server/title/TitlePictures.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace {

using nlohmann::json;

class SpecialOffersTitleTest : public ShopTests::ShopTitleTest {
protected:
    // The base fixture is set up first and torn down last, so the picture folder is set on a title
    // that is ready. The folder is set through a static call and would outlast the test if
    // TearDown did not clear it.
    void SetUp() override {
        ShopTitleTest::SetUp();
        const char* source = std::getenv("HALVORAN_SOURCE_DIR");
        ::Server::TitlePictures::SetFolder(std::string(source ? source : ".") + "/resources");
    }
    void TearDown() override {
        ::Server::TitlePictures::SetSource({});
        ShopTitleTest::TearDown();
    }

public:
    // Asks the title anew at each call, so the answer reflects the clock as the test last set it.
    json Offers(const Player& caller) { return UserData(caller)["specialOffersUserData"]; }
    // The ids come in the order of currentOffers; an empty list means that no offer is running.
    std::vector<std::string> Running(const Player& caller) {
        std::vector<std::string> ids;
        const json offers = Offers(caller);
        for (const json& offer : offers["currentOffers"]) ids.push_back(offer["OfferId"]);
        return ids;
    }
    // Plays a match ahead of each report, so that every report has a match of its own.
    void ReportMatches(int count) {
        for (int i = 0; i < count; ++i) {
            PlayMatch();
            Report(me, 1);
        }
    }
    // The real-money grant's pay-out, in a transaction of its own as the grant runs it.
    std::optional<std::vector<::Server::Economy::RewardData>> Grant(const Player& caller, const std::string& offerId) {
        // The transaction is committed even when the grant is refused. A refused grant must
        // therefore write nothing itself, as no rollback would hide it; the snapshot comparison in
        // the purchase test relies on this.
        return WithStore([&](auto& store) {
            store.BeginTransaction();
            auto granted = ::Server::SpecialOffers::GrantOfferPurchase(store, caller.id, *store.Tables(), offerId);
            store.CommitTransaction();
            return granted;
        });
    }
};

TEST_F(SpecialOffersTitleTest, TheStarterOfferStartsAfterThreeReportedMatchesOnceAndEndsAfterItsHours) {
    ReportMatches(2);
    EXPECT_TRUE(Running(me).empty()) << "two matches are not enough";
    // The third match is reported by hand, not through ReportMatches, because the answer of the
    // report itself is examined.
    PlayMatch();
    const json offers = Report(me, 1)["specialOffersUserData"];
    ASSERT_EQ(offers["currentOffers"].size(), 1u) << "the report's own answer carries the new run";
    const json& run = offers["currentOffers"][0];
    EXPECT_EQ(run["OfferId"], "offer_starter");
    EXPECT_EQ(run["BuyCount"], 0);
    EXPECT_EQ(run["Used"], false);
    EXPECT_EQ(run["LogicStartDate"], now.ToString("s"));
    ASSERT_EQ(offers["triggersList"].size(), 1u);
    EXPECT_EQ(offers["triggersList"][0]["Trigger"], "MatchesPlayed");
    // The trigger's time keeps seven fractional digits, while the run's start is written to the
    // second.
    EXPECT_EQ(offers["triggersList"][0]["TimeTriggered"], now.ToString("yyyy-MM-dd HH:mm:ss.fffffff"));

    // The end is exclusive: 48 h are 172800 s, so the offer still runs at 172799 s and is gone one
    // second later.
    Advance(48 * 3600 - 1);
    EXPECT_EQ(Running(me), std::vector<std::string>{"offer_starter"}) << "one second before its end";
    Advance(1);
    EXPECT_TRUE(Running(me).empty()) << "ended at 48 h";
    // Three more reports would meet the condition again if the count started over with the end of
    // the run.
    ReportMatches(3);
    EXPECT_TRUE(Running(me).empty()) << "the starter runs once";
    EXPECT_TRUE(Running(other).empty()) << "the other player reported nothing";
}

TEST_F(SpecialOffersTitleTest, TheArenaOfferStartsAtAHigherVenueOnlyAndEndsAfterADay) {
    EXPECT_TRUE(Running(me).empty()) << "a new player's first venue is no new arena";
    // With 100 trophies the player reaches a venue above the first one, which starts the run at
    // 12:00 on 2026-05-01.
    AddTrophies(me, 100);
    EXPECT_EQ(Running(me), std::vector<std::string>{"offer_arena"});
    Advance(12 * 3600);
    // Dropping and climbing back happens 12 h into the run. A new run would show a start of
    // 2026-05-02T00:00:00, and the old start proves that the first one goes on.
    AddTrophies(me, -100);
    AddTrophies(me, 100);
    EXPECT_EQ(Offers(me)["currentOffers"][0]["LogicStartDate"], "2026-05-01T12:00:00")
        << "back at a venue reached before: no new run";
    // 12 h and 12 h make the 24 h of the first run. Had the return to the venue restarted it, it
    // would still be running here.
    Advance(12 * 3600);
    EXPECT_TRUE(Running(me).empty()) << "ended after 24 h";
    // The player stands at 100 after the drop and return, so this brings him to 300 and to a venue
    // he has not reached before.
    AddTrophies(me, 200);
    EXPECT_EQ(Running(me), std::vector<std::string>{"offer_arena"}) << "the next higher venue starts it again";
}

TEST_F(SpecialOffersTitleTest, SetAsSeenMarksTheRunningOffersShownByTheTitlesClock) {
    const json none = Payload(me, "SpecialOffersSetAsSeen");
    EXPECT_TRUE(none["UserData"]["offersShown"].empty()) << "nothing running, nothing shown";
    AddTrophies(me, 100);
    const json seen = Payload(me, "SpecialOffersSetAsSeen")["UserData"];
    ASSERT_EQ(seen["offersShown"].size(), 1u);
    EXPECT_EQ(seen["offersShown"][0], (json{{"OfferId", "offer_arena"}, {"StatusDate", now.ToString("s")}}));
    EXPECT_EQ(seen["currentOffers"][0]["WasSeen"], true);
    EXPECT_EQ(seen["lastSeenOfferDate"], now.ToString("s"));
    EXPECT_EQ(seen["offersSeenDates"], json::array({"2026-05-01"}));
    // The clock moves on so that a second showing would carry another StatusDate, yet the list
    // must keep its single entry.
    Advance(60);
    EXPECT_EQ(Payload(me, "SpecialOffersSetAsSeen")["UserData"]["offersShown"].size(), 1u) << "shown once";
    EXPECT_EQ(Offers(me), Payload(me, "SpecialOffersSetAsSeen")["UserData"]) << "kept as answered";
}

TEST_F(SpecialOffersTitleTest, TheResetIsADebugFunction) {
    AddTrophies(me, 100);
    // The same call is made with the switch off and then on, so the switch alone decides the
    // outcome. It is turned off again right after, since it is set through a static call and would
    // stay on for later tests.
    ExpectRefusedUnchanged(me, "SpecialOffersResetUserData", {}, "Debug functions are disabled");
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(true);
    const json reset = Payload(me, "SpecialOffersResetUserData")["UserData"];
    ::Server::TitleSwitches::SetDebugFunctionsEnabled(false);
    // The trophies stay at 100, but the offer does not start at once: the reset takes the current
    // venue as the one to rise above.
    EXPECT_TRUE(reset["currentOffers"].empty()) << "the venue reached counts as the start again";
    EXPECT_EQ(Offers(me), reset);
}

TEST_F(SpecialOffersTitleTest, ABoughtOfferPaysItsRewardsOnceAndIsUsedAtItsLimit) {
    EXPECT_FALSE(Grant(me, "offer_arena")) << "not running";
    AddTrophies(me, 100);
    const auto hc = Balance(me, "HC");
    // Taken after the offer has started and before the refused grants, so that any trace they
    // leave shows up as a difference.
    const std::string before = Snapshot();
    EXPECT_FALSE(Grant(me, "offer_starter")) << "another offer than the one running";
    EXPECT_FALSE(Grant(me, "nothing"));
    EXPECT_FALSE(Grant(other, "offer_arena")) << "another player's run";
    EXPECT_EQ(Snapshot(), before) << "a refused grant keeps nothing";

    const auto granted = Grant(me, "offer_arena");
    ASSERT_TRUE(granted);
    // The 500 is the whole rise, whatever the chests contained.
    EXPECT_EQ(Balance(me, "HC"), hc + 500);
    int chestContents = 0;
    // Rewards from a chest carry the chest's id as their source, while the offer's own first
    // reward carries "store". The contents are drawn, so the test asks for at least one and fixes
    // no number.
    for (const auto& reward : *granted) chestContents += reward.source == "chest_rare" ? 1 : 0;
    EXPECT_EQ(granted->front().source, "store");
    EXPECT_GT(chestContents, 0) << "the two chests are paid as their contents";
    const json offers = Offers(me);
    EXPECT_EQ(offers["currentOffers"][0]["BuyCount"], 1);
    EXPECT_EQ(offers["currentOffers"][0]["Used"], true) << "BuyLimit 1";
    EXPECT_EQ(offers["purchaseHistory"],
              json::array({{{"ItemId", "offer_arena"}, {"TimeStamp", now.ToString("s")}, {"BasePrice", 499}}}));
    EXPECT_EQ(offers["offersBoughtOut"][0]["OfferId"], "offer_arena");
    // The run is still listed as a current offer, but with BuyCount 1 at a limit of 1 it can no
    // longer be paid out.
    EXPECT_FALSE(Grant(me, "offer_arena")) << "used up";
    EXPECT_EQ(Balance(me, "HC"), hc + 500);
}

TEST_F(SpecialOffersTitleTest, TheTitleServesItsOffersPicturesAndNothingElse) {
    const std::string address = ::Server::TitlePictures::Address();
    EXPECT_EQ(address, "playfab-local://" + ::Server::Title::TitleId() + "/pictures/");
    // Download answers with either the bytes of the picture or a status text, so the alternative
    // held tells success from refusal.
    const auto picture = ::Server::Title::Download(address + "offer_starter.png");
    ASSERT_TRUE(std::holds_alternative<std::vector<std::uint8_t>>(picture));
    const auto& bytes = std::get<std::vector<std::uint8_t>>(picture);
    // Guards the indexing below, which reads up to byte 23.
    ASSERT_GT(bytes.size(), 24u);
    // A PNG starts with the byte 0x89, so the letters of its name begin at index 1.
    EXPECT_EQ(bytes[1], 'P');
    // IHDR's width and height: 512 x 256.
    EXPECT_EQ((bytes[18] << 8) | bytes[19], 512);
    // The numbers are big-endian with four bytes each, the width at 16 to 19 and the height at 20
    // to 23. The low two bytes are enough here: 2 and 0 give 512, 1 and 0 give 256.
    EXPECT_EQ((bytes[22] << 8) | bytes[23], 256);
    // Covers a wrong or missing extension, paths that climb out of the folder both plain and
    // percent-encoded, an empty name and a path continued behind a valid name.
    for (const std::string name : {"offer_starter.jpg", "../Core/config.json", "..%2FCore%2Fconfig.png", "Core.png",
                                   "offer_starter", ".png", "offer_starter.png/x"}) {
        const auto refused = ::Server::Title::Download(address + name);
        ASSERT_TRUE(std::holds_alternative<std::string>(refused)) << name;
        EXPECT_EQ(std::get<std::string>(refused), "HTTP/1.1 404 Not Found") << name;
    }
}

}  // namespace
