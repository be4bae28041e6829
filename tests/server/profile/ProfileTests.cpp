/*
 * Checks how a player's name and avatar are accepted, and who gets to see them. Changes go through
 * the typed profile calls, and the tests then read the result from the store, from a fresh login
 * or through another player's profile request. The matchmaking fixture supplies two players, whose
 * matches give the profiles something to show, and a clock that stands still, which the limit on
 * profile requests is measured against.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <variant>
#include <vector>

#include "server/profile/ProfileCalls.h"
#include "server/matchmaking/MatchmakingTitleFixture.h"
#include "server/title/Title.h"

namespace {

using nlohmann::json;

class ProfileTest : public MatchmakingTests::MatchmakingTitleTest {
protected:
    // The error of a refused name change; nothing when it was taken.
    std::optional<PlayFabError> SetName(const Player& caller, const std::string& name) {
        ::PlayFab::ClientModels::UpdateUserTitleDisplayNameRequest request;
        request.DisplayName = name;
        const auto outcome = ::Server::Profile::UpdateUserTitleDisplayName(caller.ticket, request);
        // The error is copied out, since the outcome it points into ends with this function.
        if (const auto* error = std::get_if<PlayFabError>(&outcome)) return *error;
        // An accepted change must echo the name exactly as sent, without trimming or altering it.
        EXPECT_EQ(std::get<::PlayFab::ClientModels::UpdateUserTitleDisplayNameResult>(outcome).DisplayName, name);
        return std::nullopt;
    }
    std::optional<PlayFabError> SetAvatar(const Player& caller, const std::string& avatar) {
        ::PlayFab::ClientModels::UpdateAvatarUrlRequest request;
        request.ImageUrl = avatar;
        // This call answers with an error or nothing, so unlike the name there is no result to
        // compare.
        return ::Server::Profile::UpdateAvatarUrl(caller.ticket, request);
    }
    ::Server::PublicProfile Public(const Player& player) {
        // Reads the store directly under the title's lock, so a test sees what was kept and not
        // what a call chose to answer.
        return WithStore([&](auto& store) { return store.GetPublicProfile(player.id); });
    }
    // The profile a login of the player's device receives.
    ::PlayFab::ClientModels::PlayerProfileModel LoginProfile(const std::string& device) {
        ::Server::Title::LoginRequest request{{}, Kind::AndroidDeviceId, device, false, {}, {}};
        ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams info;
        // The profile has to be asked for with the login.
        info.GetPlayerProfile = true;
        info.ProfileConstraints = ::PlayFab::ClientModels::PlayerProfileViewConstraints{true, true, true, true, true, false};
        request.infoRequest = info;
        const auto outcome = ::Server::Title::Login(request);
        // A refused login or an absent profile throws here, which ends the test that asked for it.
        return std::get<LoginResult>(outcome).InfoResultPayload->PlayerProfile.value();
    }
};

TEST_F(ProfileTest, NamesFollowTheTitlesLengthAndCharacters) {
    struct Case {
        // Labels the case in failure messages; the name sent to the title is the text.
        const char* name;
        std::string text;
        bool taken;
    };
    // Lengths of 3 and 25 are the last accepted ones, with 2 and 26 just outside. The accented
    // case is 25 letters of two bytes each, 50 bytes in all, so the limit counts characters and
    // not bytes. "\xC2\x85" is well-formed UTF-8 for a control character, while 0xFF occurs
    // nowhere in UTF-8. A hex escape in a new case must not be followed by a hex digit, which
    // would be read as part of it.
    const std::vector<Case> cases = {
        {"three characters", "Bob", true},
        {"twenty-five characters", std::string(25, 'x'), true},
        {"the driver's name", "Bowler_7", true},
        {"twenty-five accented letters", [] { std::string s; for (int i = 0; i < 25; ++i) s += "\xC3\xA9"; return s; }(), true},
        {"two characters", "Bo", false},
        {"twenty-six characters", std::string(26, 'x'), false},
        {"a tab", "Bow\tler", false},
        {"a line break", "Bowler\n", false},
        {"a delete", "Bow\x7Fler", false},
        {"a C1 control", "Bow\xC2\x85ler", false},
        {"bytes that are not UTF-8", "Bow\xFFler", false},
        {"nothing", "", false},
    };
    for (const Case& c : cases) {
        // Puts a known name back before each case. Without it a refused name would be compared
        // with whatever the case before had left.
        ASSERT_FALSE(SetName(me, "Before")) << c.name;
        const auto error = SetName(me, c.text);
        EXPECT_EQ(!error, c.taken) << c.name;
        if (error) {
            EXPECT_EQ(error->Error, ::PlayFab::PlayFabErrorCode::InvalidParams) << c.name;
        }
        // A refusal must leave the old name whole, so the stored name is checked in both outcomes.
        EXPECT_EQ(Public(me).DisplayName, c.taken ? c.text : "Before") << c.name;
    }
}

TEST_F(ProfileTest, AnAvatarMustBeOneOfTheTitles) {
    EXPECT_FALSE(SetAvatar(me, "5"));
    EXPECT_EQ(Public(me).AvatarUrl, "5");
    // "05" stands for the same number as "5" but is refused, so the text itself has to match. "6"
    // lies just past the accepted "5".
    for (const std::string avatar : {"6", "-1", "", "https://example.com/a.png", "05"}) {
        const auto error = SetAvatar(me, avatar);
        // Stops the test when the avatar was taken, because the next line reads the error.
        ASSERT_TRUE(error) << avatar;
        EXPECT_EQ(error->Error, ::PlayFab::PlayFabErrorCode::InvalidParams);
        EXPECT_EQ(Public(me).AvatarUrl, "5") << avatar;
    }
}

TEST_F(ProfileTest, TheLoginsProfileCarriesNameAvatarDatesAndCountry) {
    SetName(me, "Bowler_7");
    SetAvatar(me, "3");
    // Logs in again with the device the fixture used for this player, so the profile is that of
    // the same account.
    auto profile = LoginProfile("device-me");
    EXPECT_EQ(profile.DisplayName, "Bowler_7");
    EXPECT_EQ(profile.AvatarUrl, "3");
    EXPECT_TRUE(profile.Created.has_value());
    EXPECT_TRUE(profile.LastLogin.has_value());
    ASSERT_EQ(profile.Locations.size(), 1u);
    // The country a login gives before one has been set for the player.
    EXPECT_EQ(profile.Locations[0].CountryCode, "US");
    ::Server::Title::SetPlayerCountry(me.id, "JP");
    // The country appears in the next login's profile; the one fetched above is a copy and keeps
    // its old value.
    EXPECT_EQ(LoginProfile("device-me").Locations.at(0).CountryCode, "JP");
}

TEST_F(ProfileTest, AnotherPlayersProfileHoldsHisPublicRecordOnly) {
    SetName(other, "Rival");
    // The steps of the fixture's played match, written out because that helper plays for the first
    // player.
    BotMatch(other);
    Advance(25);
    Report(other, 0);
    // Here the id names the player looked at and may differ from the caller, unlike the ids in
    // match requests and reports.
    const json profile = Payload(me, "GetPlayerProfile", {{"playerID", other.id}});
    std::set<std::string> keys;
    for (const auto& [key, value] : profile.items()) keys.insert(key);
    // An exact set, so a field added to the public answer fails the test until it is listed here
    // on purpose.
    EXPECT_EQ(keys, (std::set<std::string>{"userDisplayName", "userAvatar", "ProfileServerData", "currentTrophies",
                                           "leagueTierId", "totalSoft", "currentSoft", "totalHard", "currentHard",
                                           "InventoryUserData"}));
    EXPECT_EQ(profile["userDisplayName"], "Rival");
    // No avatar was set for this player, so this is the one he starts with.
    EXPECT_EQ(profile["userAvatar"], "0");
    EXPECT_EQ(profile["currentTrophies"], 30);
    EXPECT_EQ(profile["ProfileServerData"]["matchesWon"], 1);
    // Includes the 50 coins of the win at venue 0, on top of the 500 he had before it.
    EXPECT_EQ(profile["currentSoft"], 550);
    EXPECT_EQ(profile["currentHard"], 20);
    EXPECT_EQ(profile["totalHard"], 20);
    // His inventory is the record the start-up answers him, nothing of his other records.
    EXPECT_EQ(profile["InventoryUserData"], UserData(other)["inventoryUserData"]);
    const std::string text = profile.dump();
    // Searches the whole text, so a private key or value is found however deep it is nested. The
    // match just played and the device's login give these words something to come from.
    for (const char* secret : {"tokens", "battlePass", "matchInProgressData", "ticket", "device-other"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
}

TEST_F(ProfileTest, ProfilesAreRefusedForUnknownPlayersAndPastThirtyAMinute) {
    EXPECT_EQ(Refusal(me, "GetPlayerProfile", {{"playerID", "nobody"}}), "Player not found");
    // A malformed id is refused before it is counted. If it took a turn, the last call of the loop
    // below would be the thirty-first and would fail.
    EXPECT_EQ(Refusal(me, "GetPlayerProfile", {{"playerID", 7}}), "Invalid parameters");
    // The unknown player's call was the first of thirty.
    for (int call = 1; call < 30; ++call) Payload(me, "GetPlayerProfile", {{"playerID", other.id}});
    // One unknown player and 29 answered calls make thirty, all at the same instant of the still
    // clock, so this is the first one too many.
    EXPECT_EQ(Refusal(me, "GetPlayerProfile", {{"playerID", other.id}}), "Too many requests");
    // Another caller has turns of his own; a minute later the caller has his again.
    Payload(other, "GetPlayerProfile", {{"playerID", me.id}});
    // Sixty seconds are enough to give the turns back, at the limit itself and not only beyond it.
    Advance(60);
    Payload(me, "GetPlayerProfile", {{"playerID", other.id}});
}

}  // namespace
