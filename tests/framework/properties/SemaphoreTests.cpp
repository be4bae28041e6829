/*
 * Checks that a Semaphore counts its holders, raises Locked only on the step from 0 to 1 and
 * Unlocked only on the step back to 0, and reports a release at 0 through the error policy.
 */
#include "framework/properties/Semaphore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/diagnostics/ExceptionsTestSupport.h"
#include "support/LogCapture.h"

using Halvoran::Semaphore;
using Strings = std::vector<std::string>;

namespace {

class SemaphoreTest : public ::testing::Test {
protected:
    SemaphoreTest() {
        // The count is read inside the handler, so "locked 1" also proves that it was already
        // raised when the event ran.
        semaphore.Locked().Add([this] { events.push_back("locked " + std::to_string(semaphore.Value())); });
        semaphore.Unlocked().Add([this] { events.push_back("unlocked " + std::to_string(semaphore.Value())); });
    }
    Semaphore semaphore;
    Strings events;
};

TEST_F(SemaphoreTest, NestedHoldersLockAndUnlockOnce) {
    EXPECT_TRUE(semaphore.IsUnlocked());
    semaphore.Raise();
    semaphore.Raise();
    EXPECT_TRUE(semaphore.IsLocked());
    EXPECT_EQ(semaphore.Value(), 2);
    // The count goes from 2 to 1, so one holder is left and no event follows.
    semaphore.Release();
    EXPECT_TRUE(semaphore.IsLocked());
    semaphore.Release();
    EXPECT_TRUE(semaphore.IsUnlocked());
    EXPECT_EQ(events, (Strings{"locked 1", "unlocked 0"}));
}

TEST_F(SemaphoreTest, ReleasingWhenUnlockedGoesToTheErrorPolicy) {
    TestSupport::LogCapture engineLog;
    {
        ExceptionsTestSupport::ErrorPolicyScope policy(false);
        semaphore.Release();
        EXPECT_EQ(engineLog.Messages(Engine::LogType::Error),
                  Strings{"Exception has not been thrown! Semaphore exception: Value is 0 when trying to release"});
        // Checked before the index below is used.
        ASSERT_EQ(policy.reported.size(), 1u);
        EXPECT_EQ(policy.reported[0], "System.Exception: Semaphore exception: Value is 0 when trying to release");
    }
    {
        ExceptionsTestSupport::ErrorPolicyScope policy(true);
        try {
            semaphore.Release();
            ADD_FAILURE() << "no exception";
        } catch (const Halvoran::Exception& error) {
            EXPECT_EQ(error.Message(), "Semaphore exception: Value is 0 when trying to release");
            EXPECT_EQ(error.TypeName(), "System.Exception");
        }
    }
    // The refused releases left the count at 0 and not below it, so the next Raise is again a step
    // from 0 to 1 and raises Locked.
    EXPECT_EQ(semaphore.Value(), 0);
    EXPECT_TRUE(events.empty());
    // The count is still sound afterwards.
    semaphore.Raise();
    semaphore.Release();
    EXPECT_EQ(events, (Strings{"locked 1", "unlocked 0"}));
}

}  // namespace
