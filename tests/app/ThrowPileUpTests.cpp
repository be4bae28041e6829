#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/LogCapture.h"

namespace ThrowPileUpTests {
namespace {

using AppTests::AppRun;
using AppTests::RunApp;

constexpr int ThrowCount = 10;

// What a run's throws left behind, one line per throw, counted once its match had ended.
std::vector<std::string> Leftovers(const AppRun& run) {
    std::vector<std::string> left;
    for (const auto& line : run.lines)
        if (line.rfind("Throw leftovers: ", 0) == 0) left.push_back(line);
    return left;
}

// Ten throws in one process, each in a match of its own: the objects, behaviours, physics
// bodies, bus listeners, frame handlers, timers, tweens, assets and windows alive after the
// tenth are those alive after the first. A count that grows is work of every throw that the
// next ones carry along (the pins' and the aiming lines' own materials once did).
TEST(ThrowPileUpTest, TenThrowsInOneProcessLeaveBehindWhatTheFirstDid) {
    struct Case {
        const char* name;
        std::vector<std::string> script;
    };
    const Case cases[] = {
        {"an accurate ball down the middle", {"--throw", "accuracy", "--seed", "7"}},
        {"a heavy ball slid aside and let go at once", {"--throw", "heavy", "--move", "0.1", "--hold", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::TempFolder folder;
        std::vector<std::string> arguments = c.script;
        for (const char* extra : {"--timing", "--throws"}) arguments.emplace_back(extra);
        arguments.push_back(std::to_string(ThrowCount));
        arguments.push_back("--root");
        arguments.push_back(folder.Path() + "/appdata");
        const AppRun run = RunApp(arguments);
        ASSERT_EQ(run.exitCode, 0) << run.Joined();
        const auto left = Leftovers(run);
        ASSERT_EQ(left.size(), static_cast<std::size_t>(ThrowCount)) << run.Joined();
        // The match is gone: none of its balls' or pins' bodies lives on. The lobby's arena, with
        // its lane's colliders, stays for the next match.
        EXPECT_NE(left.front().find(", bodies 0, "), std::string::npos) << left.front();
        for (int thrown = 1; thrown < ThrowCount; ++thrown)
            EXPECT_EQ(left[static_cast<std::size_t>(thrown)], left.front()) << "after throw " << thrown + 1;
    }
}

}  // namespace
}  // namespace ThrowPileUpTests
