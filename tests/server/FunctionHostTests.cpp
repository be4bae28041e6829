/*
 * Runs registered functions through a host against an in-memory store and checks both the answer
 * and what the store kept. An outcome is either JSON text or an error. A successful call has to
 * commit, while a refusal, an error, an exception or a failed commit has to leave neither a record
 * nor an open transaction. Handlers in these tests usually write the record "written" first, so
 * its absence afterwards shows that the work was undone. The final test uses threads to check that
 * calls are ordered per player.
 */
#include "server/FunctionHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/FakeTitleStore.h"
#include "support/CaseNames.h"

namespace Server {
namespace {

using Testing::FakeTitleStore;

// A function that writes a record for the caller and answers what it was given.
FunctionResult WriteAndEcho(const FunctionCall& call) {
    // The write is the trace that Written() looks for; without it a test could not tell a kept
    // call from a dropped one.
    call.Store.PutRecord(call.PlayerId, "written", "yes");
    return FunctionResult::Answer({{"echo", call.Parameter}, {"caller", call.PlayerId}});
}

// Gives each test a fresh store with the one account P1 and a host that accepts parameters up to a
// bound of 128.
class FunctionHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.AddAccount("P1");
        host.Register("Echo", WriteAndEcho);
        host.Register("Status", [](const FunctionCall&) { return FunctionResult::Answer("TRUE"); },
                      FunctionOptions{.AnswersDuringMaintenance = true});
    }

    static FunctionError ErrorOf(const ExecuteOutcome& outcome) {
        const auto* error = std::get_if<FunctionError>(&outcome);
        // The streamed text is evaluated only when the check fails, and then the outcome does hold
        // a string. The empty error returned below lets the test go on to its other checks.
        EXPECT_NE(error, nullptr) << "answered " << std::get<std::string>(outcome);
        return error ? *error : FunctionError{};
    }
    bool Written() { return store.State.Accounts["P1"].Records.contains("written"); }

    FakeTitleStore store;
    FunctionHost host{128};
};

TEST_F(FunctionHostTest, AnswerIsTheHandlersJsonAndItsChangesAreKept) {
    const auto outcome = host.Execute(store, "P1", "Echo", R"({"b":1,"a":[true]})");
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
    // Compared as parsed JSON, so key order and spacing do not matter.
    EXPECT_EQ(nlohmann::json::parse(std::get<std::string>(outcome)),
              nlohmann::json::parse(R"({"caller":"P1","echo":{"a":[true],"b":1}})"));
    EXPECT_TRUE(Written());
    EXPECT_EQ(store.Committed, 1);
    EXPECT_FALSE(store.InTransaction());
}

TEST_F(FunctionHostTest, EmptyOrNullParameterIsAnEmptyObject) {
    for (const char* parameter : {"", "null"}) {
        const auto outcome = host.Execute(store, "P1", "Echo", parameter);
        // Names the parameter in the failure text, since both rounds of the loop share these
        // lines.
        ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << parameter;
        EXPECT_EQ(nlohmann::json::parse(std::get<std::string>(outcome))["echo"], nlohmann::json::object());
    }
}

// One call the host must turn down, with the maintenance state it meets and the error expected for
// it.
struct RefusedCall {
    std::string name;
    std::string playerId;
    std::string function;
    std::string parameter;
    MaintenanceMode maintenance;
    int code;
    std::string errorName;
};

class FunctionHostRefusalTest : public FunctionHostTest, public ::testing::WithParamInterface<RefusedCall> {};

TEST_P(FunctionHostRefusalTest, CallIsRefusedWithAPlayFabErrorAndChangesNothing) {
    const RefusedCall& refused = GetParam();
    store.MaintenanceSwitch = refused.maintenance;
    const FunctionError error = ErrorOf(host.Execute(store, refused.playerId, refused.function, refused.parameter));
    EXPECT_EQ(error.Code, refused.code);
    EXPECT_EQ(error.Name, refused.errorName);
    EXPECT_FALSE(error.Message.empty());
    EXPECT_FALSE(Written());
    // Together with the missing record this shows that the call was stopped without a commit,
    // whichever check refused it.
    EXPECT_EQ(store.Committed, 0);
    EXPECT_FALSE(store.InTransaction());
}

// The rows mostly differ from a valid call in one point, so the error can be traced to that point.
// The oversized parameter has 6 + 130 + 2 = 138 characters against the bound of 128. The last row
// breaks two rules at once and expects 1295 instead of 1337, which fixes the order: maintenance is
// checked before the function is looked up.
INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionHostRefusalTest,
    ::testing::Values(
        RefusedCall{"UnknownFunction", "P1", "Nope", "{}", MaintenanceMode::Off, 1337, "CloudScriptFunctionNotFound"},
        RefusedCall{"NoSession", "", "Echo", "{}", MaintenanceMode::Off, 1074, "NotAuthenticated"},
        RefusedCall{"SessionOfNoAccount", "GONE", "Echo", "{}", MaintenanceMode::Off, 1074, "NotAuthenticated"},
        RefusedCall{"ParameterOverTheBound", "P1", "Echo", R"({"k":")" + std::string(130, 'x') + R"("})",
                    MaintenanceMode::Off, 1339, "CloudScriptFunctionParameterTooLarge"},
        RefusedCall{"ParameterNotJson", "P1", "Echo", "{\"k\":", MaintenanceMode::Off, 1000, "InvalidParams"},
        RefusedCall{"ParameterNotAnObject", "P1", "Echo", "[1,2]", MaintenanceMode::Off, 1000, "InvalidParams"},
        RefusedCall{"MaintenanceApiDisabled", "P1", "Echo", "{}", MaintenanceMode::ApiRequestsDisabled, 1295,
                    "APIRequestsDisabledForTitle"},
        RefusedCall{"MaintenanceNotAuthorized", "P1", "Echo", "{}", MaintenanceMode::NotAuthorizedByTitle, 1191,
                    "NotAuthorizedByTitle"},
        RefusedCall{"MaintenanceBeforeUnknownFunction", "P1", "Nope", "{}", MaintenanceMode::ApiRequestsDisabled,
                    1295, "APIRequestsDisabledForTitle"}),
    TestSupport::NameField());

TEST_F(FunctionHostTest, FunctionMarkedForMaintenanceStillAnswers) {
    store.MaintenanceSwitch = MaintenanceMode::ApiRequestsDisabled;
    const auto outcome = host.Execute(store, "P1", "Status", "");
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
    // The answer is JSON, so a plain string keeps its quotes.
    EXPECT_EQ(std::get<std::string>(outcome), "\"TRUE\"");
}

struct FailingHandler {
    std::string name;
    FunctionHandler handler;
    int code;
};

// The handlers get as far as writing before they fail, unlike the refused calls above, so here a
// rollback must really take place.
class FunctionHostRollbackTest : public FunctionHostTest, public ::testing::WithParamInterface<FailingHandler> {};

TEST_P(FunctionHostRollbackTest, FailingHandlerKeepsNothing) {
    host.Register("Failing", GetParam().handler);
    const FunctionError error = ErrorOf(host.Execute(store, "P1", "Failing", "{}"));
    EXPECT_EQ(error.Code, GetParam().code);
    // Internals never reach the device.
    EXPECT_EQ(error.Message.find("secret"), std::string::npos) << error.Message;
    EXPECT_FALSE(Written());
    // Exactly one rollback: the store counts each call, so a second one on the same path would
    // show.
    EXPECT_EQ(store.RolledBack, 1);
    EXPECT_FALSE(store.InTransaction());
}

// Callers ignore the returned answer; they use the write and then fail in their own way.
FunctionResult WriteThen(const FunctionCall& call) {
    call.Store.PutRecord(call.PlayerId, "written", "yes");
    return FunctionResult::Answer({});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FunctionHostRollbackTest,
    ::testing::Values(
        FailingHandler{"Throws",
                       [](const FunctionCall& call) -> FunctionResult {
                           WriteThen(call);
                           throw std::runtime_error("secret table broke");
                       },
                       1338},
        FailingHandler{"ThrowsSomethingElse",
                       [](const FunctionCall& call) -> FunctionResult {
                           WriteThen(call);
                           // An int is not a std::exception, so the host needs a handler for any
                           // type, or the exception would leave Execute.
                           throw 42;
                       },
                       1338},
        FailingHandler{"StoreFails",
                       [](const FunctionCall& call) -> FunctionResult {
                           WriteThen(call);
                           // A store failure has its own code, 1123, and must be told apart from
                           // other exceptions, which give 1338.
                           throw TitleStoreError("secret disk full");
                       },
                       1123},
        FailingHandler{"AnswersAnError",
                       [](const FunctionCall& call) {
                           WriteThen(call);
                           // Nothing is thrown here: a returned error alone has to undo the write,
                           // and its code reaches the caller unchanged.
                           return FunctionResult::Error(
                               MakeFunctionError(400, "BadRequest", ErrorCodes::InvalidParams, "InvalidParams", "no"));
                       },
                       1000},
        FailingHandler{"AnswersTextThatIsNoUtf8",
                       [](const FunctionCall& call) {
                           WriteThen(call);
                           // The byte 0xFF never occurs in UTF-8, so the failure comes when the
                           // answer is turned into text, after the handler has returned. That step
                           // has to precede the commit, or the write would be kept.
                           return FunctionResult::Answer(std::string("\xff\xfe secret"));
                       },
                       1338}),
    TestSupport::NameField());

TEST_F(FunctionHostTest, RefusalIsAnsweredButKeepsNothing) {
    host.Register("Refusing", [](const FunctionCall& call) {
        WriteThen(call);
        // A refusal reaches the caller as an ordinary answer and not as a FunctionError, yet its
        // changes are dropped like those of an error.
        return FunctionResult::Refusal({{"success", false}});
    });
    const auto outcome = host.Execute(store, "P1", "Refusing", "{}");
    ASSERT_TRUE(std::holds_alternative<std::string>(outcome));
    EXPECT_EQ(std::get<std::string>(outcome), R"({"success":false})");
    EXPECT_FALSE(Written());
    EXPECT_EQ(store.Committed, 0);
}

TEST_F(FunctionHostTest, FailedCommitIsAStorageErrorAndKeepsNothing) {
    store.FailCommit = true;
    // The store throws from the commit with its transaction still open, so the host has to roll
    // back itself; 1123 is the code of a store failure inside a handler as well.
    EXPECT_EQ(ErrorOf(host.Execute(store, "P1", "Echo", "{}")).Code, 1123);
    EXPECT_FALSE(Written());
    EXPECT_FALSE(store.InTransaction());
}

TEST_F(FunctionHostTest, LaterRegistrationReplacesTheFirst) {
    host.Register("Echo", [](const FunctionCall&) { return FunctionResult::Answer(2); });
    EXPECT_TRUE(host.IsRegistered("Echo"));
    // Names are case-sensitive.
    EXPECT_FALSE(host.IsRegistered("echo"));
    EXPECT_EQ(std::get<std::string>(host.Execute(store, "P1", "Echo", "")), "2");
}

// Each call brings its own store here, as calls of different connections would.
// A test's own function on the title's process-wide host must not reach the next test.
TEST_F(FunctionHostTest, AScopedRegistrationEndsWithItsScopeAndPutsBackWhatWasThere) {
    {
        // The returned object carries the registration, so it must be kept in a variable; dropping
        // it would end the registration at once.
        const auto added = host.RegisterScoped("Probe", [](const FunctionCall&) { return FunctionResult::Answer(1); });
        const auto replaced = host.RegisterScoped("Echo", [](const FunctionCall&) { return FunctionResult::Answer(3); });
        EXPECT_EQ(std::get<std::string>(host.Execute(store, "P1", "Probe", "")), "1");
        EXPECT_EQ(std::get<std::string>(host.Execute(store, "P1", "Echo", "")), "3");
    }
    EXPECT_FALSE(host.IsRegistered("Probe"));
    EXPECT_EQ(ErrorOf(host.Execute(store, "P1", "Probe", "")).Name, "CloudScriptFunctionNotFound");
    // The caller field shows that the original Echo is back, since the replacement answered a bare
    // 3.
    EXPECT_EQ(nlohmann::json::parse(std::get<std::string>(host.Execute(store, "P1", "Echo", "{}")))["caller"], "P1");
}

// Holds one call of player A inside its handler while a second call of A and one of B arrive, and
// checks the order in which the handlers ran.
TEST(FunctionHostConcurrencyTest, CallsOfOnePlayerRunOneAfterTheOtherWhileOthersGoOn) {
    FunctionHost host;
    std::mutex mutex;
    std::condition_variable changed;
    bool gateOpen = false;
    std::vector<std::string> events;
    host.Register("Step", [&](const FunctionCall& call) {
        const std::string tag = call.PlayerId + ":" + call.Parameter.value("tag", "");
        std::unique_lock lock(mutex);
        events.push_back("enter " + tag);
        // Wakes the test thread, which waits for the first event.
        changed.notify_all();
        // Waiting releases the mutex, so B's handler can record its events while A's is held here.
        if (call.Parameter.value("block", false)) changed.wait(lock, [&] { return gateOpen; });
        events.push_back("leave " + tag);
        return FunctionResult::Answer(true);
    });
    // A store allows one open transaction and has no locking, so calls that overlap need one each.
    // The two calls of A therefore share nothing but the host and the player's id.
    FakeTitleStore first, second, other;
    for (FakeTitleStore* store : {&first, &second, &other}) {
        store->AddAccount("A");
        store->AddAccount("B");
    }

    std::thread blocked([&] { host.Execute(first, "A", "Step", R"({"tag":"1","block":true})"); });
    {
        std::unique_lock lock(mutex);
        // The second call may start only once the first is inside its handler; otherwise either of
        // A's calls could come first.
        changed.wait(lock, [&] { return !events.empty(); });
    }
    std::thread queued([&] { host.Execute(second, "A", "Step", R"({"tag":"2"})"); });
    // Another player is not held up by A's running call.
    host.Execute(other, "B", "Step", R"({"tag":"3"})");
    // Give A's second call every chance to overtake before the first one may finish.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard lock(mutex);
        // Opened only after B's call has returned. If the host made B wait for A, the test would
        // hang there instead of failing.
        gateOpen = true;
        changed.notify_all();
    }
    // Both threads must have ended before the events are read without the mutex.
    blocked.join();
    queued.join();

    // B's pair lies inside A's first call, and A's second call enters only after the first has
    // left.
    EXPECT_EQ(events, (std::vector<std::string>{"enter A:1", "enter B:3", "leave B:3", "leave A:1", "enter A:2",
                                                "leave A:2"}));
}

}  // namespace
}  // namespace Server
