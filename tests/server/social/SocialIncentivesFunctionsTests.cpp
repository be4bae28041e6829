/*
 * Tests the rewards a player may claim once for a social action, both through the title's
 * ClaimSocialIncentive function and directly on the parsed table. The title tests claim as a
 * player, then compare balances, or use the shop fixture's snapshot check to show that a refused
 * claim left the title's state as it was. UseIncentives swaps the content the tables are read
 * from, so that a test can switch an incentive off or remove the node.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/shop/ShopTitleFixture.h"
#include "server/title/SocialIncentivesTable.h"
#include "server/title/TitleTables.h"

namespace {

using nlohmann::json;

class SocialIncentivesTitleTest : public ShopTests::ShopTitleTest {
public:
    // Returns the list of rewards paid, so a test reads the single reward at index 0.
    json Claim(const Player& caller, const std::string& id) {
        return Payload(caller, "ClaimSocialIncentive", {{"incentiveId", id}});
    }
    // The shipped content with the node changed by `change`.
    static void UseIncentives(void (*change)(json& node)) {
        // Kept in a static because the lambda below can use it without a capture and may run after
        // this function has returned. A later call replaces the change for the source set earlier
        // too.
        static void (*current)(json&) = nullptr;
        current = change;
        ::Server::TitleTables::SetContentSource([](std::string_view path) -> std::optional<std::string> {
            auto text = ShippedContent(path);
            // Content that is absent, or that is not the config, passes through untouched.
            if (!text || path != ::Server::TitleTables::ConfigPath) return text;
            auto config = json::parse(*text);
            // The node is handed over by reference, so a change may edit its fields or replace it
            // as a whole.
            current(config["facebookIncentives"]);
            return config.dump();
        });
    }
};

TEST_F(SocialIncentivesTitleTest, EachIncentivePaysItsTableAmountOnceWithItsSource) {
    for (const std::string id : {"like", "login"}) {
        // Read inside the loop because the first claim has already raised it: from a balance of
        // 100, "like" leads to 105 and "login" to 110.
        const auto before = Balance(me, "HC");
        const json paid = Claim(me, id);
        ASSERT_EQ(paid.size(), 1u) << id;
        EXPECT_EQ(paid[0]["rewardType"], "Currency");
        EXPECT_EQ(paid[0]["name"], "HC");
        EXPECT_EQ(paid[0]["count"], 5);
        EXPECT_EQ(paid[0]["source"], "social_incentive");
        EXPECT_EQ(paid[0]["countBeforeAdd"], before);
        EXPECT_EQ(paid[0]["countAfterAdd"], before + 5);
        EXPECT_EQ(Balance(me, "HC"), before + 5) << id;
        // The repeat is refused and grants nothing.
        ExpectRefusedUnchanged(me, "ClaimSocialIncentive", {{"incentiveId", id}}, "Incentive already claimed");
    }
    // Another player's claims are his own.
    const auto before = Balance(other, "HC");
    Claim(other, "like");
    EXPECT_EQ(Balance(other, "HC"), before + 5);
}

TEST_F(SocialIncentivesTitleTest, TheClaimIsKeptByTheTitleAndNeverSentToTheClient) {
    Claim(me, "like");
    EXPECT_FALSE(UserData(me).contains("socialIncentivesTitleData"));
    // A client that cleared its flags still cannot claim again.
    ExpectRefusedUnchanged(me, "ClaimSocialIncentive", {{"incentiveId", "like"}}, "Incentive already claimed");
}

TEST_F(SocialIncentivesTitleTest, ACheatingClientChangesNothing) {
    Claim(me, "like");
    // The cases that name "login" carry an id that could still be paid, so it is the extra field
    // that gets them refused. "LIKE" shows that the id is matched by case.
    for (const json& own : {json::object(), json{{"incentiveId", "share"}}, json{{"incentiveId", ""}},
                            json{{"incentiveId", 1}}, json{{"incentiveId", "LIKE"}},
                            json{{"incentiveId", "login"}, {"rewardCount", 500}},
                            json{{"incentiveId", "login"}, {"PlayFabId", "other"}},
                            json{{"incentiveId", std::string(100, 'l')}}})
        ExpectRefusedUnchanged(me, "ClaimSocialIncentive", own);
    // The refusals did not use up the login.
    EXPECT_EQ(Claim(me, "login")[0]["count"], 5);
}

TEST_F(SocialIncentivesTitleTest, ADisabledOrEmptyIncentiveIsRefused) {
    // Two separate ways to make an incentive unpayable: the first is switched off, the second
    // stays as shipped but for an amount of 0.
    UseIncentives([](json& node) {
        node["likeIncentiveData"]["isEnabled"] = false;
        node["loginIncentiveData"]["rewardCount"] = 0;
    });
    for (const std::string id : {"like", "login"}) ExpectRefusedUnchanged(me, "ClaimSocialIncentive", {{"incentiveId", id}});
}

TEST_F(SocialIncentivesTitleTest, WithoutTheNodeNothingIsPaid) {
    // A null node is refused with the same text as a bad parameter, not with an error of its own.
    UseIncentives([](json& node) { node = nullptr; });
    ExpectRefusedUnchanged(me, "ClaimSocialIncentive", {{"incentiveId", "like"}});
}

TEST(SocialIncentivesTableTest, TheNodeIsReadAsTheClientReadsIt) {
    ::Server::SocialIncentivesTable table;
    ::Server::ParseSocialIncentives(json::parse(R"({"facebookIncentives": {
        "likeIncentiveData": {"isEnabled": true, "rewardCount": 7, "rewardCurrency": "SC"}}})"),
                                    table);
    ASSERT_NE(table.Find("like"), nullptr);
    EXPECT_TRUE(table.Find("like")->Payable());
    EXPECT_EQ(table.Find("like")->rewardCount, 7);
    // The login record left out keeps the client's defaults: nothing to pay.
    ASSERT_NE(table.Find("login"), nullptr);
    // A record left out is still found by its id but is not payable, while an unknown id such as
    // "share" gives a null pointer.
    EXPECT_FALSE(table.Find("login")->Payable());
    EXPECT_EQ(table.Find("share"), nullptr);

    for (const char* broken : {R"({"facebookIncentives": []})",
                               R"({"facebookIncentives": {"likeIncentiveData": {"rewardCount": "5"}}})",
                               R"({"facebookIncentives": {"loginIncentiveData": {"rewardCount": -1}}})"}) {
        ::Server::SocialIncentivesTable other;
        // A node that is no object, a count given as text and a negative count each throw, rather
        // than falling back to the defaults.
        EXPECT_THROW(::Server::ParseSocialIncentives(json::parse(broken), other), std::runtime_error) << broken;
    }
}

}  // namespace
