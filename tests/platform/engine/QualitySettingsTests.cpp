/*
 * Checks two pieces of engine state that all tests in the process share: the quality level with
 * the flag of its last change, and the reported system memory size. There is no fixture here, so
 * each test puts the state back itself, the first by resetting the player loop and the second by
 * setting the headless size again.
 */
#include <gtest/gtest.h>

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/QualitySettings.h"
#include "platform/engine/SystemInfo.h"

namespace EngineTests {
namespace {

using Engine::QualitySettings;

TEST(QualitySettings, ALevelIsSetByIndexWithItsFlagAndAResetGoesBackToTheDefault) {
    Engine::PlayerLoop::Reset();
    ASSERT_EQ(QualitySettings::Names().size(), 3u);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::DefaultLevel);
    EXPECT_FALSE(QualitySettings::LastChangeAppliedExpensiveChanges());

    QualitySettings::SetQualityLevel(2, true);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
    EXPECT_TRUE(QualitySettings::LastChangeAppliedExpensiveChanges());
    // The second argument is left out and the flag reads false afterwards, so it describes the
    // latest change only.
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    EXPECT_FALSE(QualitySettings::LastChangeAppliedExpensiveChanges());

    // With three names the valid indices are 0 to 2, so -1 and 3 are the nearest values outside
    // them.
    for (const int refused : {-1, 3})
        EXPECT_THROW(QualitySettings::SetQualityLevel(refused, true), Halvoran::ArgumentOutOfRangeException) << refused;
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);

    Engine::PlayerLoop::Reset();
    EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::DefaultLevel);
    EXPECT_FALSE(QualitySettings::LastChangeAppliedExpensiveChanges());
}

TEST(SystemInfo, TheSystemMemoryIsTheHeadlessSizeUntilGivenAndNeverNegative) {
    EXPECT_EQ(Engine::SystemInfo::SystemMemorySize(), Engine::SystemInfo::HeadlessSystemMemorySize);
    Engine::SystemInfo::SetSystemMemorySize(1536);
    EXPECT_EQ(Engine::SystemInfo::SystemMemorySize(), 1536);
    EXPECT_THROW(Engine::SystemInfo::SetSystemMemorySize(-1), Halvoran::ArgumentOutOfRangeException);
    EXPECT_EQ(Engine::SystemInfo::SystemMemorySize(), 1536);
    // The first expectation above reads this value, so a repeated run in the same process would
    // fail without this line.
    Engine::SystemInfo::SetSystemMemorySize(Engine::SystemInfo::HeadlessSystemMemorySize);
}

}  // namespace
}  // namespace EngineTests
