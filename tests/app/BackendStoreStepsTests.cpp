#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace StoreStepsTests {

using AppTests::AppRun;
using AppTests::RunApp;

std::vector<std::string> StoreArguments(const std::string& root, const std::string& steps) {
    return {"--root", root, "--backend-steps", steps};
}

std::size_t CountContaining(const AppRun& run, const std::string& text) {
    std::size_t count = 0;
    for (const auto& line : run.lines)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

// "Step 1 recover: title wallet HC 100, SC 500; client wallet HC 100, SC 500": the two wallets.
struct Wallets {
    std::string title;
    std::string client;
};

Wallets WalletsOf(const AppRun& run, const std::string& prefix) {
    const std::string found = run.StartingWith(prefix + "title wallet ");
    if (found.empty()) return {};
    const std::string line = found.substr(prefix.size() + std::string("title wallet ").size());
    const auto split = line.find("; client wallet ");
    if (split == std::string::npos) return {};
    return {line.substr(0, split), line.substr(split + std::string("; client wallet ").size())};
}

// A run killed at a point of a gem pack's delivery: the next start's recovery delivers the pack
// once, and the client's wallet is the title's.
struct CrashCase {
    const char* name;
    const char* point;
    // What the start-up recovery found and did.
    const char* recovered;
};

class StoreCrashRestartTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(StoreCrashRestartTest, TheNextStartDeliversThePackOnceAndTheWalletsAgree) {
    const CrashCase& crash = GetParam();
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    const AppRun killed =
        RunApp(StoreArguments(root, std::string("buy-rm:bowling_gems_1,crash:") + crash.point));
    ASSERT_EQ(killed.exitCode, 0) << killed.Joined();
    ASSERT_FALSE(killed.StartingWith(std::string("Step 2 crash:") + crash.point + ": killed at the ").empty())
        << killed.Joined();
    // Killed before the step printed what it delivered.
    EXPECT_TRUE(killed.StartingWith("Step 1 buy-rm:bowling_gems_1: ").empty()) << killed.Joined();

    const AppRun next = RunApp(StoreArguments(root, "recover,show"));
    ASSERT_EQ(next.exitCode, 0) << next.Joined();
    EXPECT_TRUE(next.Has(std::string("Start-up recovery: ") + crash.recovered)) << next.Joined();
    EXPECT_EQ(CountContaining(next, "delivered HC x80"), 1u) << next.Joined();
    // Nothing is left for the step.
    EXPECT_FALSE(next.StartingWith("Step 1 recover: paid purchases none: failed; deliveries none: failed; ").empty())
        << next.Joined();
    // HC 20 of a new player and the pack's 80, on the title and on the client.
    const Wallets wallets = WalletsOf(next, "Step 1 recover: ");
    EXPECT_EQ(wallets.title, "HC 100, SC 500") << next.Joined();
    EXPECT_EQ(wallets.client, wallets.title) << next.Joined();
    EXPECT_FALSE(next.StartingWith("Step 2 show: Currency: SC 500, HC 100;").empty()) << next.Joined();

    // Delivered for good: the start after it finds nothing.
    const AppRun after = RunApp(StoreArguments(root, "recover"));
    ASSERT_EQ(after.exitCode, 0) << after.Joined();
    EXPECT_TRUE(after.StartingWith("Start-up recovery: ").empty()) << after.Joined();
    const Wallets again = WalletsOf(after, "Step 1 recover: ");
    EXPECT_EQ(again.title, "HC 100, SC 500") << after.Joined();
    EXPECT_EQ(again.client, again.title) << after.Joined();
}

INSTANTIATE_TEST_SUITE_P(
    KilledDeliveries, StoreCrashRestartTest,
    ::testing::Values(
        // Paid on the platform, not granted: the paid token resumes with the grant.
        CrashCase{"AtThePlatformsSuccess", "paid",
                  "paid purchases pending: delivered HC x80; deliveries none: failed"},
        // Granted by the title, not finalized: the stored items resume with the finalization.
        CrashCase{"AtTheGrant", "grant", "paid purchases none: failed; deliveries pending: delivered HC x80"},
        // Finalized, the first item's rewards broadcast, its removal not saved.
        CrashCase{"AtTheFirstConsumption", "consume",
                  "paid purchases none: failed; deliveries pending: delivered HC x80"}),
    TestSupport::NameField());

}  // namespace StoreStepsTests
