#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Runtime.h"
#include "platform/engine/SystemInfo.h"
#include "support/LogCapture.h"

namespace EngineTests {
namespace {

using Engine::Runtime;
using Engine::SystemInfo;

TEST(SystemInfo, TheDeviceIdIsKeptPerRootFolderAndRedrawnWhenItsFileIsDamaged) {
    TestSupport::TempFolder temp;
    Runtime::SetRootFolder(temp.Path() + "/first");
    const auto first = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{16}"))) << first;
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), first);

    Runtime::SetRootFolder(temp.Path() + "/second");
    const auto second = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_NE(second, first);

    std::ofstream(temp.Path() + "/second/device_id", std::ios::trunc) << "not an id\n";
    const auto redrawn = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(redrawn, std::regex("[0-9a-f]{16}"))) << redrawn;
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), redrawn);

    Runtime::SetRootFolder(temp.Path() + "/first");
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), first);
}

}  // namespace
}  // namespace EngineTests
