/*
 * Runs the server state functions (client start, interval refresh and maintenance status) through
 * a FunctionHost against an in-memory FakeTitleStore. A call can end in three ways, which the
 * tests keep apart: an envelope with success true, an envelope with success false and a fixed
 * text, or a FunctionError in place of an envelope. The tests then look into the store to see
 * which records were kept and how often it committed. Parameterized suites cover the refresh flags
 * and the bad parameters.
 */
#include "server/state/ServerStateFunctions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "server/FakeTitleStore.h"
#include "support/CaseNames.h"

namespace Server {
namespace {

using Testing::FakeTitleStore;

std::set<std::string> KeysOf(const nlohmann::json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

// Brings the fixed array of names into the set type that KeysOf returns, so the two compare
// whatever their order.
template <std::size_t N>
std::set<std::string> SetOf(const std::array<std::string_view, N>& names) {
    return {names.begin(), names.end()};
}

// Store and host are members, so each test starts with an empty store but for the account P1, and
// with the functions newly registered.
class ServerStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.AddAccount("P1");
        RegisterServerStateFunctions(host);
    }

    // The call's answer; fails the test when the call was refused with an error.
    nlohmann::json Answer(std::string_view function, const nlohmann::json& parameter) {
        const auto outcome = host.Execute(store, "P1", std::string(function), parameter.dump());
        const auto* text = std::get_if<std::string>(&outcome);
        // The message is built when the check fails, and in that case the outcome does hold a
        // FunctionError. Evaluating std::get on a successful outcome would throw.
        EXPECT_NE(text, nullptr) << "refused: " << std::get<FunctionError>(outcome).Message;
        // After a failed check the test goes on with a null JSON value, because an ASSERT cannot
        // be used in a function that returns a value.
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    // The payload of a successful, uncompressed envelope, as JSON.
    nlohmann::json Payload(std::string_view function, const nlohmann::json& parameter) {
        // The JSON is nested: the envelope is parsed once by Answer, and its "data" is a text that
        // has to be parsed again. A missing "data" reads as null.
        const auto envelope = Answer(function, parameter);
        EXPECT_EQ(envelope.value("success", false), true) << envelope.dump();
        return nlohmann::json::parse(envelope.value("data", std::string("null")));
    }

    FakeTitleStore store;
    FunctionHost host;
};

TEST_F(ServerStateTest, StartClientAnswersEveryKeyAndStoresANewPlayersDefaultRecords) {
    const auto tree = Payload(ServerState::ApplicationStartClient, {{"serverVersion", 0}, {"respComp", false}});

    EXPECT_EQ(KeysOf(tree), (std::set<std::string>{"applicationData", "userData", "titlePublisherData"}));
    EXPECT_EQ(KeysOf(tree["applicationData"]), SetOf(ServerState::ApplicationDataKeys));
    EXPECT_EQ(KeysOf(tree["userData"]), SetOf(ServerState::UserDataKeys));
    for (const auto& [key, record] : tree["userData"].items()) EXPECT_TRUE(record.is_object()) << key;
    EXPECT_EQ(tree["userData"]["inventoryUserData"],
              nlohmann::json::parse(R"({"equippedSet":null,"equippedSets":null,"ownedItems":[]})"));
    EXPECT_EQ(tree["titlePublisherData"], nlohmann::json::parse(R"({"AccountTitles":{},"TitlePublishData":""})"));

    const auto& records = store.State.Accounts["P1"].Records;
    // One record is stored for each user data key, even though the client has sent none of them.
    EXPECT_EQ(records.size(), ServerState::UserDataKeys.size());
    // Records made by the title itself do not count as played, so their presence alone does not
    // mark the account as used.
    EXPECT_FALSE(store.HasPlayedRecords("P1")) << "a new player's records are the title's defaults";
    // The records are kept in one commit, not one for each record.
    EXPECT_EQ(store.Committed, 1);
}

TEST_F(ServerStateTest, StartClientKeepsTheRecordsAPlayerAlreadyHas) {
    // A record put by the test counts as the player's own, so the start must neither replace it
    // nor mark it as a default.
    store.PutRecord("P1", "leagueUserData", R"({"RankingId":"G7"})");

    const auto tree = Payload(ServerState::ApplicationStartClient, {{"serverVersion", 0}, {"respComp", false}});

    EXPECT_EQ(tree["userData"]["leagueUserData"], nlohmann::json::parse(R"({"RankingId":"G7"})"));
    EXPECT_EQ(store.State.Accounts["P1"].Records["leagueUserData"].Value, R"({"RankingId":"G7"})");
    EXPECT_FALSE(store.State.Accounts["P1"].Records["leagueUserData"].IsDefault);
}

TEST_F(ServerStateTest, ACompressedAnswerCarriesTheSameTreeAsGzipInBase64) {
    // The first call stores the default records and the second finds them there, so both describe
    // the same state and differ in respComp alone.
    const auto plain = Answer(ServerState::ApplicationStartClient, {{"serverVersion", 0}, {"respComp", false}});
    const auto packed = Answer(ServerState::ApplicationStartClient, {{"serverVersion", 0}, {"respComp", true}});

    ASSERT_TRUE(packed["success"].get<bool>());
    const auto data = packed["data"].get<std::string>();
    // Uncompressed data would begin with the brace of a JSON object.
    EXPECT_NE(data.front(), '{');
    const auto stream = Halvoran::Codec::Base64::TryDecode(data);
    ASSERT_TRUE(stream);
    // The unpacked text must equal the plain answer character for character, not just as JSON. The
    // bound of 1048576 bytes limits what may be inflated.
    EXPECT_EQ(Halvoran::Codec::GZip::TryDecompress(*stream, 1 << 20), plain["data"].get<std::string>());
}

TEST_F(ServerStateTest, ADamagedRecordFailsTheCallAndStaysAsItIs) {
    // This is the one record of the player, so the start would have to create defaults for the
    // other keys. Finding a single record afterwards shows that the failure came before anything
    // was kept.
    store.PutRecord("P1", "shopUserData", "{not json");

    const auto outcome = host.Execute(store, "P1", std::string(ServerState::ApplicationStartClient),
                                      R"({"serverVersion":0,"respComp":false})");

    // Damaged data ends in an error of the call, unlike a bad parameter, which is answered with an
    // envelope.
    ASSERT_TRUE(std::holds_alternative<FunctionError>(outcome));
    EXPECT_EQ(store.State.Accounts["P1"].Records.size(), 1u) << "no default was kept either";
    EXPECT_EQ(store.State.Accounts["P1"].Records["shopUserData"].Value, "{not json");
}

// The flags go into the call as they stand, and parts lists the top-level keys expected in the
// answer.
struct RefreshCase {
    std::string name;
    nlohmann::json flags;
    std::set<std::string> parts;
};

class IntervalDataRefreshTest : public ServerStateTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(IntervalDataRefreshTest, AnswersTheWholePartsTheFlagsName) {
    const auto tree = Payload(ServerState::ApplicationIntervalDataRefresh,
                              {{"serverVersion", 0}, {"respComp", false}, {"flags", GetParam().flags}});

    // Exact equality, so a part that was not asked for fails the test just as a missing one does.
    EXPECT_EQ(KeysOf(tree), GetParam().parts);
    if (tree.contains("userData")) {
        EXPECT_EQ(KeysOf(tree["userData"]), SetOf(ServerState::UserDataKeys));
    }
    // A flag that names one section, such as SeasonsData, still brings the complete
    // applicationData.
    if (tree.contains("applicationData")) {
        EXPECT_EQ(KeysOf(tree["applicationData"]), SetOf(ServerState::ApplicationDataKeys));
    }
}

// Unknown flags are passed over without a refusal and repeated ones count once. With no known flag
// the answer is an empty object, still inside a successful envelope.
INSTANTIATE_TEST_SUITE_P(
    Flags, IntervalDataRefreshTest,
    ::testing::Values(RefreshCase{"none", nlohmann::json::array(), {}},
                      RefreshCase{"user data", {"UserData"}, {"userData"}},
                      RefreshCase{"league status", {"LeagueStatusData"}, {"applicationData"}},
                      RefreshCase{"seasons", {"SeasonsData"}, {"applicationData"}},
                      RefreshCase{"application data", {"ApplicationData"}, {"applicationData"}},
                      RefreshCase{"unknown only", {"Weather"}, {}},
                      RefreshCase{"mixed with duplicates and unknown",
                                  {"SeasonsData", "Weather", "UserData", "UserData", "LeagueStatusData"},
                                  {"applicationData", "userData"}}),
    TestSupport::NameField());

// The refresh on the title's clock, per player: once per two seconds at most, the rest refused as
// the client expects (it asks again at its next chance); a refresh that asks for nothing is free.
TEST_F(ServerStateTest, ARefreshIsAnsweredOncePerTwoSecondsPerPlayer) {
    store.AddAccount("P2");
    const std::string refresh(ServerState::ApplicationIntervalDataRefresh);
    const nlohmann::json userData = {{"serverVersion", 0}, {"respComp", false}, {"flags", {"UserData"}}};
    const nlohmann::json nothing = {{"serverVersion", 0}, {"respComp", false}, {"flags", nlohmann::json::array()}};
    // Reduces a call to one word for the table below: "answered" on success, otherwise the
    // envelope's error text.
    auto refreshOf = [&](const std::string& player, const nlohmann::json& parameter) {
        const auto outcome = host.Execute(store, player, refresh, parameter.dump());
        EXPECT_TRUE(std::holds_alternative<std::string>(outcome)) << "a refusal, not an error of the call";
        const auto envelope = nlohmann::json::parse(std::get<std::string>(outcome));
        return envelope["success"] == true ? std::string("answered") : envelope["errorMessage"].get<std::string>();
    };
    const Ticks start = store.Clock;
    struct Step {
        Ticks at;  // after the first call
        const char* player;
        bool asksForNothing;
        const char* outcome;
    };
    // The steps run in order and share the store, so each depends on the turns taken before it. P1
    // is answered at 0, refused one tick short of 2 s and answered at 2 s. That turn starts a new
    // wait, so 3 s is just 1 s later and refused. At minus one minute the clock lies before the
    // last turn and P1 is answered; from there the wait counts again, and 1 s later he is refused.
    const Step steps[] = {
        {0, "P1", false, "answered"},
        {0, "P1", false, "Too many requests"},
        {0, "P2", false, "answered"},  // another player has a turn of his own
        {0, "P1", true, "answered"},   // asking for nothing takes no turn
        {TicksPerSecond * 2 - 1, "P1", false, "Too many requests"},
        {TicksPerSecond * 2, "P1", false, "answered"},
        {TicksPerSecond * 3, "P1", false, "Too many requests"},
        // A clock set back never locks the player out.
        {-TicksPerMinute, "P1", false, "answered"},
        {-TicksPerMinute + TicksPerSecond, "P1", false, "Too many requests"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::to_string(step.at) + " " + step.player);
        // Set from the fixed start and not added to the last step, which lets a step go back in
        // time.
        store.Clock = start + step.at;
        EXPECT_EQ(refreshOf(step.player, step.asksForNothing ? nothing : userData), step.outcome);
    }
    // A refused refresh created nothing for the player either.
    EXPECT_EQ(store.State.Accounts["P1"].Records.size(), ServerState::UserDataKeys.size());
}

// The parameter is raw JSON text, passed on to Execute unchanged.
struct RefusalCase {
    std::string name;
    std::string function;
    std::string parameter;
    std::string errorMessage;
};

class ServerStateRefusalTest : public ServerStateTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ServerStateRefusalTest, RefusesWithAStableTextAndKeepsNothing) {
    const auto outcome = host.Execute(store, "P1", GetParam().function, GetParam().parameter);

    // A refusal is still a regular answer of the function. It must arrive as an envelope and not
    // as a FunctionError.
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << std::get<FunctionError>(outcome).Message;
    const auto envelope = nlohmann::json::parse(std::get<std::string>(outcome));
    EXPECT_EQ(envelope["success"], false);
    EXPECT_EQ(envelope["errorMessage"], GetParam().errorMessage);
    EXPECT_EQ(envelope["data"], "");
    // Neither default records nor a commit may result from a refused call, so the check of the
    // parameters has to come before any write.
    EXPECT_TRUE(store.State.Accounts["P1"].Records.empty());
    EXPECT_EQ(store.Committed, 0);
}

const std::string Refresh(ServerState::ApplicationIntervalDataRefresh);
const std::string Start(ServerState::ApplicationStartClient);

// One entry that is not a text spoils the whole flag list, though an unknown text would be passed
// over. 18446744073709551615 is 2^64 - 1 and does not fit a signed 64-bit integer. The version -1
// is well formed, so it gets a text of its own that asks for an update.
INSTANTIATE_TEST_SUITE_P(
    BadParameters, ServerStateRefusalTest,
    ::testing::Values(
        RefusalCase{"refresh without flags", Refresh, R"({"serverVersion":0,"respComp":false})", "Invalid parameters"},
        RefusalCase{"flags not a list", Refresh, R"({"serverVersion":0,"respComp":false,"flags":"UserData"})",
                    "Invalid parameters"},
        RefusalCase{"a flag not a text", Refresh, R"({"serverVersion":0,"respComp":false,"flags":["UserData",3]})",
                    "Invalid parameters"},
        RefusalCase{"no server version", Start, R"({"respComp":false})", "Invalid parameters"},
        RefusalCase{"server version a text", Start, R"({"serverVersion":"0","respComp":false})",
                    "Invalid parameters"},
        RefusalCase{"server version too large", Start, R"({"serverVersion":18446744073709551615})",
                    "Invalid parameters"},
        RefusalCase{"respComp not a bool", Start, R"({"serverVersion":0,"respComp":"yes"})", "Invalid parameters"},
        RefusalCase{"an old client", Start, R"({"serverVersion":-1,"respComp":false})", "Client update required"}),
    TestSupport::NameField());

// The data is the bare word TRUE or FALSE, which is not valid JSON. The test therefore reads it
// through Answer, as Payload would fail to parse it.
TEST_F(ServerStateTest, MaintenanceStatusIsPlainTrueOrFalseEvenWhenCompressionIsAllowed) {
    const nlohmann::json parameter = {{"serverVersion", 0}, {"respComp", true}};
    EXPECT_EQ(Answer(ServerState::CheckMaintenanceStatus, parameter)["data"], "FALSE");

    // The status must be answered in both modes, while the client start with the same parameter is
    // turned away.
    for (const auto mode : {MaintenanceMode::ApiRequestsDisabled, MaintenanceMode::NotAuthorizedByTitle}) {
        store.MaintenanceSwitch = mode;
        const auto envelope = Answer(ServerState::CheckMaintenanceStatus, parameter);
        EXPECT_EQ(envelope["success"], true);
        EXPECT_EQ(envelope["data"], "TRUE");
        const auto start = host.Execute(store, "P1", Start, parameter.dump());
        ASSERT_TRUE(std::holds_alternative<FunctionError>(start)) << "the other functions are down";
        // Either code is accepted for either mode, so the test does not tie a mode to its code.
        EXPECT_TRUE(std::get<FunctionError>(start).Code == ErrorCodes::APIRequestsDisabledForTitle ||
                    std::get<FunctionError>(start).Code == ErrorCodes::NotAuthorizedByTitle);
    }
}

}  // namespace
}  // namespace Server
