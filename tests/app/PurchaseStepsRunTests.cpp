#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppRunSupport.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace {

using AppTests::AppRun;
using AppTests::RunApp;
using AppTests::RunAppAndKill;

std::vector<std::string> Arguments(const std::string& root, const std::string& steps,
                                   const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments = {"--root", root, "--purchase-steps", steps};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::size_t CountContaining(const AppRun& run, const std::string& text) {
    std::size_t count = 0;
    for (const auto& line : run.lines)
        if (line.find(text) != std::string::npos) ++count;
    return count;
}

std::vector<std::string> StartingWith(const AppRun& run, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& line : run.lines)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

bool Contains(const std::string& line, const std::string& text) { return line.find(text) != std::string::npos; }

TEST(PurchaseStepsRunTest, TheStoreSellsTheCatalogueAndEachOutcomeEndsAsTheStoreSaid) {
    TestSupport::TempFolder folder;
    const AppRun run =
        RunApp(Arguments(folder.Path() + "/appdata",
                         "products,buy:bowling_gems_1,buy:bowling_gems_2:cancel,"
                         "buy:bowling_gems_3:pending,settle:ok,buy:bowling_premium_pass:network,restore,show"),
               true);
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    // The catalogue with the store's prices, which are the title's.
    EXPECT_TRUE(run.Has("Step 1 products: 9 products")) << run.Joined();
    for (const char* line :
         {"Step 1 products: bowling_gems_1 (gp.bowling_gems_1, Consumable): €0.99 = 0.99 EUR",
          "Step 1 products: bowling_gems_3 (gp.bowling_gems_3, Consumable): €9.99 = 9.99 EUR",
          "Step 1 products: bowling_premium_pass (gp.bowling_premium_pass, Consumable): €9.99 = 9.99 EUR",
          "Step 1 products: bowling_offer_arena (gp.bowling_offer_arena, Consumable): €4.99 = 4.99 EUR"})
        EXPECT_TRUE(run.Has(line)) << line << "\n" << run.Joined();

    // Paid, checked by the title, consumed.
    EXPECT_TRUE(run.Has("  WillPurchase: bowling_gems_1"));
    const auto paid = run.StartingWith("  PurchaseUpdated: bowling_gems_1 Succeeded, paid, not finalized (token ");
    EXPECT_FALSE(paid.empty()) << run.Joined();
    EXPECT_FALSE(run.StartingWith("  Title: valid, gp.bowling_gems_1 grants gems_1 (order ").empty()) << run.Joined();
    EXPECT_FALSE(
        run.StartingWith("  PurchaseFinalizationSucceeded: bowling_gems_1 Succeeded, paid, finalized").empty());
    EXPECT_TRUE(run.Has("Step 2 buy:bowling_gems_1: store: delivered HC x80")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 2 buy:bowling_gems_1: finalized: bowling_gems_1")) << run.Joined();
    // Cancelled: nothing to check, nothing finalized.
    EXPECT_TRUE(run.Has("  PurchaseUpdated: bowling_gems_2 Failed: UserCancelled")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 3 buy:bowling_gems_2:cancel: store: failed")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 3 buy:bowling_gems_2:cancel: finalized: bowling_gems_1"));
    // Pending, then paid by the store's settlement and finished like a purchase paid at once.
    EXPECT_FALSE(run.StartingWith("  PurchaseUpdated: bowling_gems_3 Pending, awaiting payment (token ").empty());
    EXPECT_TRUE(run.Has("Step 4 buy:bowling_gems_3:pending: store: awaiting payment")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 4 buy:bowling_gems_3:pending: finalized: bowling_gems_1"));
    EXPECT_FALSE(run.StartingWith("  Title: valid, gp.bowling_gems_3 grants gems_3 (order ").empty()) << run.Joined();
    EXPECT_TRUE(run.Has("Step 5 settle:ok: store: delivered HC x1200")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 5 settle:ok: finalized: bowling_gems_1, bowling_gems_3")) << run.Joined();
    // No connection: a failed purchase, nothing sent to the title.
    EXPECT_FALSE(run.StartingWith("  PurchaseUpdated: bowling_premium_pass Failed").empty()) << run.Joined();
    EXPECT_EQ(CountContaining(run, "Receipt of bowling_premium_pass"), 0u);
    EXPECT_TRUE(run.Has("  RestorePurchasesSucceeded"));
    // Two receipts, each checked once and granted once; the store account holds nothing unconsumed.
    EXPECT_EQ(CountContaining(run, "sent to the title"), 2u) << run.Joined();
    const auto title = StartingWith(run, "Step 8 show: title: ");
    ASSERT_EQ(title.size(), 2u) << run.Joined();
    EXPECT_TRUE(Contains(title[0], "gp.bowling_gems_1 granted gems_1 once") && Contains(title[0], "repeated 0 times"))
        << title[0];
    EXPECT_TRUE(Contains(title[1], "gp.bowling_gems_3 granted gems_3 once")) << title[1];
    EXPECT_TRUE(run.Has("Step 8 show: store account: no unconsumed purchases")) << run.Joined();
    // Of purchases, the run reports the two the store failed, as the store module logs them.
    std::vector<std::string> purchaseLines;
    for (const auto& line : AppTests::WarningAndErrorLines(run))
        if (Contains(line, "Purchase") || Contains(line, "Billing")) purchaseLines.push_back(line);
    EXPECT_EQ(purchaseLines, (std::vector<std::string>{
                                 "[error] BackendStoreService OnPurchase Failed FailureReason: UserCancelled",
                                 "[error] BackendStoreService OnPurchase Failed FailureReason: PurchasingUnavailable"}));
}

// A buy the store answers before its purchase flow (an owned product, an unknown one, any buy
// while the store module's purchase awaits a pending payment) leaves nothing of its script to the
// next buy, and a declined pending payment is gone from the account.
TEST(PurchaseStepsRunTest, ABuyTheStoreAnswersAtOnceLeavesTheNextBuyItsOwnOutcome) {
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    // The store module runs one purchase at a time: the pending payment holds it.
    const AppRun first = RunApp(Arguments(root, "buy:bowling_gems_1:pending,buy:bowling_gems_2:cancel"));
    ASSERT_EQ(first.exitCode, 0) << first.Joined();
    EXPECT_TRUE(first.Has("Step 1 buy:bowling_gems_1:pending: store: awaiting payment")) << first.Joined();
    EXPECT_TRUE(first.Has("Step 2 buy:bowling_gems_2:cancel: store: failed")) << first.Joined();
    EXPECT_FALSE(first.Has("  WillPurchase: bowling_gems_2")) << first.Joined();
    // The next start finds the payment still pending in the account, and the module free.
    const AppRun run = RunApp(Arguments(root, "buy:bowling_gems_1,buy:nope,buy:bowling_gems_2:cancel,"
                                              "settle:fail,settle:ok,show"));
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_TRUE(run.Has("  PurchaseUpdated: bowling_gems_1 Failed: AlreadyOwned, restored")) << run.Joined();
    EXPECT_TRUE(run.Has("  PurchaseUpdated: (no product) Failed: ProductNotConfigured")) << run.Joined();
    EXPECT_TRUE(run.Has("  PurchaseUpdated: bowling_gems_2 Failed: UserCancelled")) << run.Joined();
    EXPECT_TRUE(run.Has("  PurchaseUpdated: bowling_gems_1 Failed")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 5 settle:ok: no pending purchase")) << run.Joined();
    EXPECT_EQ(CountContaining(first, "sent to the title") + CountContaining(run, "sent to the title"), 0u)
        << run.Joined();
    EXPECT_TRUE(run.Has("Step 6 show: store account: no unconsumed purchases")) << run.Joined();
    EXPECT_TRUE(run.Has("Step 6 show: title: no validated purchases")) << run.Joined();
}

// A title server given no store key refuses every receipt: the purchase stays paid and
// unfinalized in the store account, for a later start, and the log says why.
TEST(PurchaseStepsRunTest, AReceiptTheTitleRefusesStaysUnfinalizedWithAnErrorLine) {
    TestSupport::TempFolder folder;
    AppTests::TitleServer server(folder.Path() + "/title");
    ASSERT_FALSE(server.Url().empty());
    const AppRun run = RunApp(Arguments(folder.Path() + "/appdata", "buy:bowling_gems_1,show",
                                        {"--title-server", server.Url(), "--tutorial-skip"}),
                              true);
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    EXPECT_FALSE(run.StartingWith("  Title: refused bowling_gems_1 (token ").empty()) << run.Joined();
    EXPECT_EQ(CountContaining(run, "PurchaseFinalizationSucceeded"), 0u) << run.Joined();
    EXPECT_TRUE(run.Has("Step 1 buy:bowling_gems_1: finalized: none")) << run.Joined();
    EXPECT_FALSE(run.StartingWith("Step 2 show: store account: gp.bowling_gems_1 paid (token ").empty())
        << run.Joined();
    const auto errors = AppTests::WarningAndErrorLines(run);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.rfind("[error] ", 0) == 0 && Contains(line, "the title refused the purchase of bowling_gems_1");
    })) << run.Joined();
}

// The store account's ledger lives under the root: one that does not parse is moved aside with
// an Error line of the engine's log, and the account starts empty.
TEST(PurchaseStepsRunTest, ADamagedLedgerIsMovedAsideWithAnErrorLine) {
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    ASSERT_EQ(RunApp(Arguments(root, "show")).exitCode, 0);
    // The account has not changed yet, so there is no ledger: a damaged one takes its place.
    const std::string ledger = root + "/persistent/billing/ledger.json";
    ASSERT_TRUE(std::filesystem::is_directory(root + "/persistent/billing"));
    std::ofstream(ledger, std::ios::trunc) << "{\"purchases\": [";
    const AppRun run = RunApp(Arguments(root, "show"), true);
    ASSERT_EQ(run.exitCode, 0) << run.Joined();
    const auto errors = AppTests::WarningAndErrorLines(run);
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& line) {
        return line.rfind("[error] ", 0) == 0 && Contains(line, "the billing ledger " + ledger + " does not parse");
    })) << run.Joined();
    EXPECT_TRUE(run.Has("Step 1 show: store account: no unconsumed purchases")) << run.Joined();
}

TEST(PurchaseStepsRunTest, AStoreThatDoesNotAnswerEndsTheRunAfterTenSeconds) {
    TestSupport::TempFolder folder;
    const AppRun run = RunApp(Arguments(folder.Path() + "/appdata", "restore,show", {"--store-delay", "60000"}));
    EXPECT_EQ(run.exitCode, 1) << run.Joined();
    EXPECT_TRUE(run.Has("Step 1 restore: no answer from store")) << run.Joined();
    EXPECT_FALSE(run.Has("Step 2 show"));
}

// A purchase the store paid for is finished by the next start whenever the run is killed: it is
// validated once and consumed once, and the store account holds nothing afterwards.
struct Crash {
    const char* name;
    // The run is killed right after the first line that begins with this.
    const char* killAfter;
    std::vector<std::string> scripting;
    // The title had answered before the kill.
    std::size_t titleAnswers;
    // The title's record of the token counts the second start's check as a repeat.
    int repeats;
    // The store module may have kept the title's grant before the kill: the next start then
    // delivers it without asking the title again.
    bool grantMayBeKept = false;
};

class PurchaseCrashTest : public ::testing::TestWithParam<Crash> {};

TEST_P(PurchaseCrashTest, TheNextStartFinishesThePurchaseOnce) {
    const Crash& crash = GetParam();
    TestSupport::TempFolder folder;
    const std::string root = folder.Path() + "/appdata";
    const AppRun killed = RunAppAndKill(Arguments(root, "buy:bowling_gems_1", crash.scripting),
                                        [&](const std::string& line) { return line.rfind(crash.killAfter, 0) == 0; });
    ASSERT_EQ(killed.exitCode, -1) << killed.Joined();
    // The delays hold the next answer back past the kill.
    EXPECT_EQ(CountContaining(killed, "PurchaseFinalizationSucceeded"), 0u) << killed.Joined();
    EXPECT_EQ(CountContaining(killed, "Title: "), crash.titleAnswers) << killed.Joined();

    const AppRun next = RunApp(Arguments(root, "show"));
    ASSERT_EQ(next.exitCode, 0) << next.Joined();
    // At start-up: restored, checked once, consumed once.
    EXPECT_FALSE(
        next.StartingWith("  PurchaseUpdated: bowling_gems_1 Succeeded, paid, restored, not finalized").empty())
        << next.Joined();
    const auto title = StartingWith(next, "Step 1 show: title: ");
    ASSERT_EQ(title.size(), 1u) << next.Joined();
    EXPECT_TRUE(Contains(title[0], "gp.bowling_gems_1 granted gems_1 once")) << title[0];
    const bool asked = !crash.grantMayBeKept || CountContaining(next, "sent to the title") > 0;
    EXPECT_EQ(CountContaining(next, "sent to the title"), asked ? 1u : 0u) << next.Joined();
    EXPECT_EQ(CountContaining(next, "Title: valid, gp.bowling_gems_1 grants gems_1"), asked ? 1u : 0u) << next.Joined();
    EXPECT_TRUE(Contains(title[0], "repeated " + std::to_string(asked ? crash.repeats : 0) + " times")) << title[0];
    EXPECT_EQ(CountContaining(next, "PurchaseFinalizationSucceeded: bowling_gems_1"), 1u) << next.Joined();
    EXPECT_TRUE(next.Has("Step 1 show: store account: no unconsumed purchases")) << next.Joined();
    EXPECT_FALSE(next.StartingWith("Step 1 show: service: bowling_gems_1 Succeeded, paid, restored, finalized").empty())
        << next.Joined();

    // Finished for good: the start after it has nothing to deliver.
    const AppRun after = RunApp(Arguments(root, "show"));
    ASSERT_EQ(after.exitCode, 0) << after.Joined();
    EXPECT_EQ(CountContaining(after, "sent to the title"), 0u) << after.Joined();
    EXPECT_EQ(StartingWith(after, "Step 1 show: title: "), title) << after.Joined();
}

INSTANTIATE_TEST_SUITE_P(
    KilledRuns, PurchaseCrashTest,
    ::testing::Values(
        // Paid at the store, the receipt not yet checked.
        Crash{"AfterPaid", "  PurchaseUpdated: bowling_gems_1 Succeeded, paid", {"--title-delay", "5000"}, 0, 0},
        // Checked and granted by the title, not yet consumed at the store.
        Crash{"AfterTheTitlesAnswer", "  Title: valid", {"--store-delay", "3000"}, 1, 1, true}),
    TestSupport::NameField());

}  // namespace
