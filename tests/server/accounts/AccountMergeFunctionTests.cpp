/*
 * Runs the account merge function through the same host call a client's request takes and checks
 * both its answer and what it leaves in a fake title store. SetUp lays out one merge that may go
 * through: a caller with progress, a target holding nothing of its own, and a link conflict
 * between them. The success tests run that merge, then repeat it at once and an hour later. The
 * refusal table spoils one condition per case and expects that condition's code with the store
 * unchanged.
 */
#include "server/accounts/AccountMergeFunction.h"

#include <gtest/gtest.h>

#include <functional>

#include "server/FakeTitleStore.h"
#include "support/CaseNames.h"
#include "server/TitleFunctions.h"

namespace Server {
namespace {

using Testing::FakeTitleStore;

// The caller "FROM" played on this device; "TO" holds the Play Games identity he just proved and
// could not link, and nothing else.
class AccountMergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTitleFunctions(host);
        auto& from = store.State.Accounts["FROM"];
        // Version 3 and the false flag below mark data that must travel with the player, so a
        // merge that drops either one fails the whole-account comparison.
        from.UserDataVersion = 3;
        from.UserData["CombinedData"] = "progress";
        from.Records["inventoryUserData"] = {"{\"items\":7}", false};
        auto& to = store.State.Accounts["TO"];
        // This record does not block the merge, unlike the one in TargetPlayed. What sets them
        // apart, besides the contents, is the flag: true here, false there.
        to.Records["inventoryUserData"] = {"{\"items\":0}", true};
        store.AddAccount("THIRD");
        // The conflict is a minute old rather than brand new, so the merge is accepted on a past
        // conflict that is still valid.
        Conflict("FROM", "TO", store.Clock - TicksPerMinute);
    }

    // The order of the two ids matters: the account that met the conflict comes first, the one
    // holding the identity second. ConflictMetByTheTargetNotTheCaller swaps them and is refused.
    void Conflict(const std::string& caller, const std::string& other, Ticks at) {
        store.State.Conflicts.push_back({caller, other, "GooglePlayGames", "g-123", at});
    }

public:
    // Public and static because the case table and Without build parameters outside the fixture,
    // with no test object to call it on. The defaults form the request that succeeds, so a case
    // names just the argument it spoils.
    static nlohmann::json Parameter(const std::string& from = "FROM", const std::string& to = "TO",
                                    const std::string& title = "LOCAL") {
        nlohmann::json parameter = nlohmann::json::object();
        parameter["AccountFrom"] = from;
        parameter["AccountTo"] = to;
        parameter["GameTitleId"] = title;
        parameter["Reason"] = "Merge by GameCenter by controller GooglePlayGames";
        return parameter;
    }

protected:
    // A merge can fail in two ways. A FunctionError means the host refused the call, which no test
    // here expects, so it is reported as a failure. A refusal by the merge rules comes back as an
    // ordinary answer with success false, and the caller checks its code.
    nlohmann::json Merge(const std::string& caller, const nlohmann::json& parameter) {
        const auto outcome = host.Execute(store, caller, "MasterAccountsMergeTitle", parameter.dump());
        if (const auto* error = std::get_if<FunctionError>(&outcome)) {
            ADD_FAILURE() << "refused with " << error->Code << " " << error->Message;
            return {};
        }
        return nlohmann::json::parse(std::get<std::string>(outcome));
    }

    FakeTitleStore store;
    FunctionHost host;
};

TEST_F(AccountMergeTest, MergeMovesTheCallersGameIntoTheOtherAccount) {
    // A copy, not a reference, since the merge empties the account it was taken from.
    const auto fromBefore = store.State.Accounts["FROM"];

    EXPECT_EQ(Merge("FROM", Parameter()), nlohmann::json::parse(R"({"success":true,"tkErrorCode":""})"));

    // The whole account is compared: the target takes on the version, the user data and the
    // records, and its own record of 0 items gives way to the caller's 7.
    EXPECT_EQ(store.State.Accounts["TO"], fromBefore);
    EXPECT_EQ(store.State.Accounts["FROM"], FakeTitleStore::Account{});
    ASSERT_EQ(store.State.Merges.size(), 1u);
    EXPECT_EQ(store.State.Merges[0].FromAccountId, "FROM");
    EXPECT_EQ(store.State.Merges[0].ToAccountId, "TO");
    EXPECT_EQ(store.State.Merges[0].Reason, "Merge by GameCenter by controller GooglePlayGames");
    EXPECT_EQ(store.State.Merges[0].MergedAt, store.Clock);
    // One commit covers both accounts and the merge entry, so the move is not split into parts
    // that could be kept separately.
    EXPECT_EQ(store.Committed, 1);
}

TEST_F(AccountMergeTest, RepeatAfterSuccessAnswersTrueAndChangesNothing) {
    ASSERT_EQ(Merge("FROM", Parameter())["success"], true);
    const auto after = store.State.Accounts;
    // A minute later the target holds the moved data, which would be refused as
    // AccountToHoldsPlayerData if judged anew. The answer is still true, as a client that lost the
    // first reply needs when it asks again.
    store.Clock += TicksPerMinute;

    EXPECT_EQ(Merge("FROM", Parameter()), nlohmann::json::parse(R"({"success":true,"tkErrorCode":""})"));
    EXPECT_EQ(store.State.Accounts, after);
    EXPECT_EQ(store.State.Merges.size(), 1u);
}

TEST_F(AccountMergeTest, MergeLongAfterTheFirstIsJudgedAfresh) {
    ASSERT_EQ(Merge("FROM", Parameter())["success"], true);
    // The player came back to the old account, played on it and met the conflict again.
    store.Clock += 60 * TicksPerMinute;
    // The target still holds version 3 from the first merge. That is what refuses this one, as an
    // hour is too long for the call to pass as a repeat.
    store.State.Accounts["FROM"].UserDataVersion = 1;
    // A fresh conflict keeps NoLinkConflict from being the answer, so the test reaches the check
    // on the target's data.
    Conflict("FROM", "TO", store.Clock);

    EXPECT_EQ(Merge("FROM", Parameter())["tkErrorCode"], "AccountToHoldsPlayerData");
}

struct Refusal {
    std::string name;
    // Changes the store after SetUp and before the call. It is null where the standard setup
    // already fits, and has to be tested first because calling an empty std::function throws.
    std::function<void(FakeTitleStore&)> arrange;
    std::string caller;
    nlohmann::json parameter;
    std::string errorCode;
};

class AccountMergeRefusalTest : public AccountMergeTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AccountMergeRefusalTest, RefusedMergeAnswersItsCodeAndChangesNothing) {
    const Refusal& refusal = GetParam();
    if (refusal.arrange) refusal.arrange(store);
    // Taken after arrange, so the case's own changes are not mistaken for the merge's.
    const auto accountsBefore = store.State.Accounts;

    const nlohmann::json answer = Merge(refusal.caller, refusal.parameter);
    EXPECT_EQ(answer["success"], false);
    EXPECT_EQ(answer["tkErrorCode"], refusal.errorCode);
    // Two members and no more: a refusal carries nothing beyond the flag and the code.
    EXPECT_EQ(answer.size(), 2u);
    EXPECT_EQ(store.State.Accounts, accountsBefore);
    EXPECT_TRUE(store.State.Merges.empty());
    EXPECT_EQ(store.Committed, 0);
}

// Leaves the member out altogether, which is a different input from the empty text of
// EmptyAccountTo. Both end in InvalidParameters.
nlohmann::json Without(const char* key) {
    nlohmann::json parameter = AccountMergeTest::Parameter();
    parameter.erase(key);
    return parameter;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccountMergeRefusalTest,
    ::testing::Values(
        Refusal{"AccountFromIsAnotherPlayer", nullptr, "THIRD", AccountMergeTest::Parameter(), "AccountFromIsNotCaller"},
        Refusal{"AccountFromIsNotTheCaller", nullptr, "FROM", AccountMergeTest::Parameter("THIRD"),
                "AccountFromIsNotCaller"},
        Refusal{"OtherTitle", nullptr, "FROM", AccountMergeTest::Parameter("FROM", "TO", "OTHER"), "WrongTitle"},
        Refusal{"IntoItself", nullptr, "FROM", AccountMergeTest::Parameter("FROM", "FROM"), "SameAccount"},
        Refusal{"UnknownTarget",
                [](FakeTitleStore& store) {
                    // GHOST has a conflict but no account, so the missing account is the one thing
                    // left to refuse.
                    store.State.Conflicts.push_back({"FROM", "GHOST", "GooglePlayGames", "g-9", store.Clock});
                },
                "FROM", AccountMergeTest::Parameter("FROM", "GHOST"), "AccountToNotFound"},
        Refusal{"NoConflictWithTheTarget", nullptr, "FROM", AccountMergeTest::Parameter("FROM", "THIRD"),
                "NoLinkConflict"},
        Refusal{"ConflictTooOld",
                [](FakeTitleStore& store) {
                    store.State.Conflicts.clear();
                    // One tick past the validity. SetUp's conflict is cleared first, or it would
                    // still allow the merge.
                    store.State.Conflicts.push_back({"FROM", "TO", "GooglePlayGames", "g-123",
                                                     store.Clock - AccountMerge::ConflictValidity - 1});
                },
                "FROM", AccountMergeTest::Parameter(), "NoLinkConflict"},
        Refusal{"ConflictMetByTheTargetNotTheCaller",
                [](FakeTitleStore& store) {
                    store.State.Conflicts.clear();
                    store.State.Conflicts.push_back({"TO", "FROM", "GooglePlayGames", "g-123", store.Clock});
                },
                "FROM", AccountMergeTest::Parameter(), "NoLinkConflict"},
        Refusal{"TargetSavedUserData",
                [](FakeTitleStore& store) { store.State.Accounts["TO"].UserDataVersion = 1; },
                "FROM", AccountMergeTest::Parameter(), "AccountToHoldsPlayerData"},
        Refusal{"TargetPlayed",
                [](FakeTitleStore& store) {
                    store.State.Accounts["TO"].Records["trophyRoadUserData"] = {"{\"trophies\":40}", false};
                },
                "FROM", AccountMergeTest::Parameter(), "AccountToHoldsPlayerData"},
        Refusal{"MissingAccountTo", nullptr, "FROM", Without("AccountTo"), "InvalidParameters"},
        Refusal{"MissingGameTitleId", nullptr, "FROM", Without("GameTitleId"), "InvalidParameters"},
        Refusal{"MissingReason", nullptr, "FROM", Without("Reason"), "InvalidParameters"},
        Refusal{"AccountFromNotText", nullptr, "FROM",
                [] {
                    nlohmann::json parameter = AccountMergeTest::Parameter();
                    parameter["AccountFrom"] = 5;
                    return parameter;
                }(),
                "InvalidParameters"},
        Refusal{"EmptyAccountTo", nullptr, "FROM", AccountMergeTest::Parameter("FROM", ""), "InvalidParameters"}),
    TestSupport::NameField());

}  // namespace
}  // namespace Server
