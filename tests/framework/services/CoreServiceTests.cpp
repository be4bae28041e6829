/*
 * Checks when CoreService and AsyncCoreService reach the hooks of a subclass, what IsInitialized
 * answers in between and which warnings a misplaced call logs. SyncService finishes within the
 * call, so its results are read at once. AsyncService stores the callback it is handed, and the
 * step stays open until the test invokes it. Both write to a list of calls that is compared in
 * order.
 */
#include "framework/services/CoreService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/reflection/TypeRegistry.h"
#include "support/LogCapture.h"

using Strings = std::vector<std::string>;

namespace CoreServiceTests {

class SyncService : public Halvoran::CoreService {
public:
    Strings calls;
    bool failInitialize = false;

protected:
    void OnInitialize() override {
        calls.push_back("init");
        if (failInitialize) throw Halvoran::InvalidOperationException("cannot start");
    }
    void OnDeinitialize() override { calls.push_back("deinit"); }
};

// Calls back when the test says so, or within the call.
class AsyncService : public Halvoran::AsyncCoreService {
public:
    // Subscribes before a test can call anything, so no event is missed. The handlers hold this,
    // so the service has to stay at its address; each handler owns its name as a string.
    AsyncService() {
        for (auto [event, name] : {std::pair{&WillInitialize(), "will init"},
                                   std::pair{&InitializationSucceeded(), "succeeded"},
                                   std::pair{&InitializationFailed(), "failed"},
                                   std::pair{&WillDeinitialize(), "will deinit"},
                                   std::pair{&Deinitialized(), "deinitialized"}})
            event->Add([this, name = std::string(name)] { calls.push_back(name); });
    }
    Strings calls;
    InitializeCallback pendingInitialize;
    DeinitializeCallback pendingDeinitialize;

protected:
    void OnInitialize(InitializeCallback callback) override { pendingInitialize = std::move(callback); }
    void OnDeinitialize(DeinitializeCallback callback) override { pendingDeinitialize = std::move(callback); }
};

// A separate type can be registered under another name without touching the name the test above
// expects for SyncService.
class RegisteredService : public SyncService {};

class CoreServiceTest : public ::testing::Test {
protected:
    TestSupport::LogCapture log;
};

TEST_F(CoreServiceTest, SynchronousServiceRunsItsStepsOnceAndWarnsOtherwise) {
    SyncService service;
    // Of the four calls, the first and third come in the wrong state: they log a warning and don't
    // reach the hooks, which leaves one "init" and one "deinit".
    service.Deinitialize();
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
    service.Initialize();
    service.Deinitialize();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.calls, (Strings{"init", "deinit"}));
    EXPECT_EQ(log.Messages(Engine::LogType::Warning),
              (Strings{"Cannot deinitialize service of type 'CoreServiceTests.SyncService'. It is not initialized.",
                       "Cannot initialize service of type 'CoreServiceTests.SyncService'. It's already initialized."}));
}

TEST_F(CoreServiceTest, WarningsNameTheRegisteredFullName) {
    Halvoran::Reflection::TypeRegistry registry;
    registry.Class<RegisteredService>("Halvoran.Tests.RegisteredService", "Tests");
    RegisteredService service;
    service.Deinitialize();
    EXPECT_EQ(log.Count("'Halvoran.Tests.RegisteredService'"), 1);
}

TEST_F(CoreServiceTest, AFailingInitializationPropagatesAndLeavesTheServiceNotInitialized) {
    SyncService service;
    service.failInitialize = true;
    // The exception from OnInitialize passes through Initialize to the caller. The service stays
    // not initialized, so the later call is a normal first initialization.
    EXPECT_THROW(service.Initialize(), Halvoran::InvalidOperationException);
    EXPECT_FALSE(service.IsInitialized());
    service.failInitialize = false;
    service.Initialize();
    EXPECT_TRUE(service.IsInitialized());
}

TEST_F(CoreServiceTest, AsynchronousServiceReportsItsOutcomeOnceThroughEvents) {
    struct Case {
        bool success;
        Strings events;
    };
    for (const Case& c : {Case{true, {"will init", "succeeded"}}, Case{false, {"will init", "failed"}}}) {
        AsyncService service;
        service.Initialize();
        EXPECT_EQ(service.calls, Strings{"will init"});
        EXPECT_FALSE(service.IsInitialized());
        // Nothing is settled until this call: the service has announced "will init" but isn't
        // initialized yet.
        service.pendingInitialize(c.success);
        // The second report carries the opposite outcome, so honouring it would show both as an
        // extra event and as a flipped IsInitialized.
        service.pendingInitialize(!c.success);  // a second report is ignored
        EXPECT_EQ(service.calls, c.events);
        EXPECT_EQ(service.IsInitialized(), c.success);
    }
}

TEST_F(CoreServiceTest, AsynchronousDeinitializationAlwaysEndsWithDeinitialized) {
    AsyncService service;
    service.Deinitialize();
    EXPECT_EQ(service.calls, Strings{"deinitialized"}) << "not initialized: a warning and the event at once";
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "It is not initialized."), 1);

    // Drops the "deinitialized" of the first half, so the last list covers one full cycle.
    service.calls.clear();
    service.Initialize();
    service.pendingInitialize(true);
    // Adds a warning but no event, which is why "will init" appears once in the final list.
    service.Initialize();
    service.Deinitialize();
    EXPECT_TRUE(service.IsInitialized()) << "deinitialized only when the service calls back";
    service.pendingDeinitialize();
    EXPECT_FALSE(service.IsInitialized());
    EXPECT_EQ(service.calls, (Strings{"will init", "succeeded", "will deinit", "deinitialized"}));
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "It's already initialized."), 1);
}

}  // namespace CoreServiceTests
