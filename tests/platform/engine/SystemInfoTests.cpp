/*
 * Checks what SystemInfo reports with no real device behind it: an identifier that persists, and a
 * model and memory size that can be overridden for a run. The identifier belongs to the root
 * folder set through Runtime and is stored there as device_id, so the tests choose a folder first,
 * ask for the id, damage the file and ask again. The overrides are process-wide state, which
 * PlayerLoop::Reset takes back.
 */
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/PlayerLoop.h"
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

    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next call reads it.
    std::ofstream(temp.Path() + "/second/device_id", std::ios::trunc) << "not an id\n";
    const auto redrawn = SystemInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(std::regex_match(redrawn, std::regex("[0-9a-f]{16}"))) << redrawn;
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), redrawn);

    // Going back shows that neither the switch of folder nor the new id in the second one has
    // touched the first id.
    Runtime::SetRootFolder(temp.Path() + "/first");
    EXPECT_EQ(SystemInfo::DeviceUniqueIdentifier(), first);
}

// A test that names a device must not hand it to the next one: the reset is a fresh process.
TEST(SystemInfo, TheLoopsResetGivesBackTheHeadlessModelAndMemory) {
    SystemInfo::SetDeviceModel("Pixel 3a");
    SystemInfo::SetSystemMemorySize(1536);
    Engine::PlayerLoop::Reset();
    EXPECT_EQ(SystemInfo::DeviceModel(), "Headless");
    EXPECT_EQ(SystemInfo::SystemMemorySize(), SystemInfo::HeadlessSystemMemorySize);
}

// A device id file damaged between two runs: the first run says so before it makes a new id,
// the second keeps that id without a word.
TEST(SystemInfo, ADamagedDeviceIdFileIsLoggedBeforeANewIdIsMade) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
        const char* said;
    };
    const Case cases[] = {
        {"NotAnId", [](const std::string& path) { std::ofstream(path, std::ios::trunc) << "not an id\n"; },
         "is not a device id"},
        {"Empty", [](const std::string& path) { std::ofstream(path, std::ios::trunc); }, "is unreadable"},
        {"Directory",
         [](const std::string& path) {
             // A directory cannot be created where a file of that name stands, so the file goes
             // first. The child makes the directory non-empty, and std::filesystem::remove does
             // not delete such a directory.
             std::filesystem::remove(path);
             std::filesystem::create_directories(path + "/inside");
         },
         "is unreadable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder temp;
        Runtime::SetRootFolder(temp.Path());
        // Asking once creates the file to damage and gives the id that the new one must differ
        // from.
        const auto before = SystemInfo::DeviceUniqueIdentifier();
        const std::string path = temp.Path() + "/device_id";
        c.damage(path);

        TestSupport::LogCapture log;
        const auto first = SystemInfo::DeviceUniqueIdentifier();
        EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{16}"))) << first;
        EXPECT_NE(first, before);
        EXPECT_EQ(log.Count(Engine::LogType::Error, "The device id in " + path + " " + c.said +
                                                        "; a new id is made, so this device starts as a new player."),
                  1);
        // Emptied so that the silence checked below covers the second call alone.
        log.Clear();
        const auto second = SystemInfo::DeviceUniqueIdentifier();
        // A directory may still stand in the way of saving the new id, so a stable and silent
        // second answer is expected of the two file cases alone.
        if (std::string(c.name) != "Directory") {
            EXPECT_EQ(second, first);
            EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());
        }
    }
}

}  // namespace
}  // namespace EngineTests
