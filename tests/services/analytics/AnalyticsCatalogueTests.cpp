/*
 * Checks what the analytics wrapper sends to devtodev and Firebase, using a fixture whose services
 * the tests set by hand. Results are read in three places: SentEvents holds the events with their
 * parameters, DevToDevLines shows the devtodev calls as text, and the Firebase double keeps its
 * own lines. The devtodev records are reached by a static call, so tests that want just the lines
 * of one step take the record count before it. A golden file fixes the shape of the whole
 * catalogue, and the tests after it cover common attributes, routing, payment switches, exception
 * traces, the user card and currency events.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/purchases/IProduct.h"
#include "services/purchases/IPurchase.h"
#include "support/CaseNames.h"
#include "support/LogCapture.h"

namespace AnalyticsCatalogueTests {
namespace {

using AnalyticsTestSupport::CatalogueFixture;
using Game::AnalyticsEventsWrapper;

// Without the variable the path is relative to the working directory, so the test must then run
// from the folder that holds tests.
std::string GoldenPath() {
    const char* source = std::getenv("HALVORAN_SOURCE_DIR");
    return std::string(source ? source : ".") + "/tests/fixtures/analytics/catalogue.golden";
}

// GameStart, GameCompleted and RoundCompleted all build on this data, so a value changed here can
// alter the golden lines of all three.
Game::GameBasicEventData Basic() {
    Game::GameBasicEventData basic;
    basic.hero = "character_3";
    basic.hero_level = 0;
    basic.attemptGlobal = 11;
    basic.attemptArena = 4;
    basic.tour_id = 0;
    basic.gameMode = 1;
    return basic;
}

// Every operation once, with arguments that show each value form.
std::vector<std::pair<std::string, std::function<void(AnalyticsEventsWrapper&)>>> Operations() {
    // The lambdas below capture these two by value, because the returned list outlives the locals.
    Game::GameCompletedEventData completed{Basic(), "Player", 180, 150, true};
    Game::RoundCompletedEventData round{Basic(), "Player", 30, 20, false, 2};
    return {
        {"RewardedVideoFinished", [](auto& a) { a.RewardedVideoFinished("free_gems"); }},
        {"RewardedVideoFailed", [](auto& a) { a.RewardedVideoFailed("pr_restore_tokens"); }},
        {"RewardedVideoCancel", [](auto& a) { a.RewardedVideoCancel("refresh_components"); }},
        {"PurchaseIap", [](auto& a) { a.PurchaseIap("bowling_gems_1", "€0,99", "EUR"); }},
        {"SubscriptionTrial", [](auto& a) { a.SubscriptionTrial("vip"); }},
        {"CrossPromo", [](auto& a) { a.CrossPromo("lobby", "click", "com.example.game"); }},
        {"CrossPromo without application", [](auto& a) { a.CrossPromo("lobby", "show", ""); }},
        {"Interstitial", [](auto& a) { a.Interstitial("after_match", "show"); }},
        {"TutorialSkipped", [](auto& a) { a.TutorialSkipped("Pitcher", 4); }},
        {"TutorialStep", [](auto& a) { a.TutorialStep("Pitcher", "started", 0); }},
        {"TutorialStep with data",
         [](auto& a) { a.TutorialStep("Accuracy", "completed", 12, Game::TutorialOptionalEventData{3, "strike"}); }},
        {"TutorialStep with empty result",
         [](auto& a) { a.TutorialStep("Accuracy", "completed", 1, Game::TutorialOptionalEventData{std::nullopt, ""}); }},
        {"TourUnlock", [](auto& a) { a.TourUnlock(1); }},
        {"GameStart", [](auto& a) { a.GameStart(Basic()); }},
        {"GameCompleted", [completed](auto& a) { a.GameCompleted(completed); }},
        {"RoundCompleted", [round](auto& a) { a.RoundCompleted(round); }},
        {"GameVS", [](auto& a) { a.GameVS(true, "bot_7", "Standard"); }},
        {"RoundCompletedWithThrows", [](auto& a) { a.RoundCompletedWithThrows({{1, 3}, {2, 1}}, true); }},
        {"FirstLaunch", [](auto& a) { a.FirstLaunch(); }},
        {"CustomSession", [](auto& a) { a.CustomSession(3); }},
        {"SkillshotStart", [](auto& a) { a.SkillshotStart(false, "Skillshot_1"); }},
        {"SkillshotCompleted", [](auto& a) { a.SkillshotCompleted(true, 140, "Skillshot_1"); }},
        {"SkillshotReward", [](auto& a) { a.SkillshotReward(true, "Skillshot_1", "chest_gold", 2); }},
        {"BattlePassLevel", [](auto& a) { a.BattlePassLevel(5, "premium"); }},
        {"BattlePassCollect", [](auto& a) { a.BattlePassCollect("currency", "SC", 100, 5, "free"); }},
        {"BattlePassTokensReceived", [](auto& a) { a.BattlePassTokensReceived(30, 210, true, "tokens", 2); }},
        {"ChestOpenEvent", [](auto& a) { a.ChestOpenEvent("chest_wood"); }},
        {"RewardCurrency", [](auto& a) { a.RewardCurrency("SC", 1300, 100, "match"); }},
        {"CurrencyPayment", [](auto& a) { a.CurrencyPayment("HC", 50, "shop", 25, 1, "chest_gold"); }},
        {"PartReward", [](auto& a) { a.PartReward("heavy_ball_2", "part", "chest", 2, 5, true); }},
        {"OfferInteraction", [](auto& a) { a.OfferInteraction("shop", "seen", "offer_starter", "starter", 123450, false); }},
        {"MissionComplete", [](auto& a) { a.MissionComplete("win_3", "daily", 2); }},
        {"MissionChange", [](auto& a) { a.MissionChange("win_3", "daily"); }},
        {"AchievementComplete", [](auto& a) { a.AchievementComplete("first_strike"); }},
        {"Exception", [](auto& a) { a.Exception("NullReferenceException", "Game.Match.Ball.Roll () (at Ball.cs:10)"); }},
        {"BenchmarkIntroCompleted", [](auto& a) { a.BenchmarkIntroCompleted("3.4.5", "7", 50, 1080, 2340); }},
        {"MatchmakingFailed", [](auto& a) { a.MatchmakingFailed("Failed: No error data"); }},
    };
}

// The golden file holds, per operation, what the devtodev library and the Firebase plug-in got:
// names, order, value kinds, "-" for empty texts, "N4" floats and game_mode as an integer at
// Firebase only. HALVORAN_UPDATE_GOLDEN=1 writes it anew (read it before committing).
TEST(AnalyticsCatalogueTest, EveryOperationReachesEachDestinationInItsShape) {
    TestSupport::LogCapture log;
    CatalogueFixture fixture;
    std::ostringstream text;
    for (const auto& [name, send] : Operations()) {
        // Taken before the send, so that only the records of this operation are listed under its
        // heading. The Firebase lines are cleared for the same reason. An operation that sent
        // nothing would still leave its heading in the text.
        const auto records = DevToDev::Analytics::Records().size();
        fixture.firebase->lines.clear();
        send(*fixture.analytics);
        text << "# " << name << "\n";
        for (const auto& line : CatalogueFixture::DevToDevLines(records)) text << "devtodev: " << line << "\n";
        for (const auto& line : fixture.firebase->lines) text << "firebase: " << line << "\n";
    }
    // Being set is enough, whatever the value. The skip leaves the test here, so neither the
    // comparison nor the log check below runs when the file is written.
    if (std::getenv("HALVORAN_UPDATE_GOLDEN")) {
        std::ofstream(GoldenPath()) << text.str();
        GTEST_SKIP() << "golden file written";
    }
    std::ifstream golden(GoldenPath());
    // A missing file stops the test with its path, instead of showing the whole catalogue as a
    // difference.
    ASSERT_TRUE(golden) << GoldenPath();
    std::stringstream expected;
    expected << golden.rdbuf();
    EXPECT_EQ(text.str(), expected.str());
    // The wrapper logs this when an event already has a parameter named like a common attribute.
    // None of the catalogue's events may clash in that way.
    EXPECT_EQ(log.Count("AddCommonAttributes error"), 0);
}

TEST(AnalyticsCatalogueTest, CommonAttributesSkipMissingServicesAndClampNegatives) {
    CatalogueFixture fixture;
    // Both values are below zero and must arrive as 0. The rank attribute takes its value from
    // leagueId.
    fixture.matchmaking->trophies = -5;
    fixture.league->leagueId = -1;
    fixture.analytics->ChestOpenEvent("a");
    auto parameters = fixture.analytics->SentEvents().back().parameters;
    EXPECT_EQ(std::get<std::int32_t>(*parameters.Find("trophies")), 0);
    EXPECT_EQ(std::get<std::int32_t>(*parameters.Find("rank")), 0);

    // Only the currency service and the Firebase configuration are given. An attribute whose
    // service is null is left out, not sent with a default value.
    AnalyticsEventsWrapper alone({.config = nullptr,
                                  .inventoryService = nullptr,
                                  .currencyService = fixture.currency,
                                  .matchmakingService = nullptr,
                                  .leagueService = nullptr,
                                  .backendService = nullptr,
                                  .playerProfileService = nullptr,
                                  .devToDevAnalyticsService = nullptr,
                                  .firebaseService = nullptr,
                                  .remoteConfig = nullptr,
                                  .firebaseWrapperConfigProvider = fixture.firebaseConfig,
                                  .screenSize = {}});
    alone.ChestOpenEvent("a");
    std::vector<std::string> names;
    for (const auto& [key, value] : alone.SentEvents().back().parameters) names.push_back(key);
    // The order counts too: the event's own parameter comes first and the common attributes are
    // appended after it.
    EXPECT_EQ(names, (std::vector<std::string>{"box_id", "hard_currency_balance", "soft_currency_balance",
                                               "ab_test_name", "ab_test_group"}));
}

TEST(AnalyticsCatalogueTest, ANameAlreadyPresentStopsTheAttributesButTheEventGoesOut) {
    TestSupport::LogCapture log;
    CatalogueFixture fixture;
    // The event brings its own rank, a name that the common attributes add as well.
    fixture.analytics->SendEvent("custom", AnalyticsEventsWrapper::Parameters{{"rank", std::string("mine")}});
    std::vector<std::string> names;
    for (const auto& [key, value] : fixture.analytics->SentEvents().back().parameters) names.push_back(key);
    // trophies is added before rank, so it is kept. The clash at rank ends the adding, which is
    // why the balances and the test group are absent, and the caller's own value stays in place.
    EXPECT_EQ(names, (std::vector<std::string>{"rank", "trophies"}));
    EXPECT_EQ(log.Count("[Analytics] AddCommonAttributes error e.Message=An item with the same key has already been "
                        "added. Key: rank e.StackTrace="),
              1);
    EXPECT_EQ(fixture.firebase->lines.size(), 1U);
}

TEST(AnalyticsCatalogueTest, NoParametersSendsTheBareName) {
    CatalogueFixture fixture;
    fixture.analytics->SendEvent("bare", std::nullopt);
    // The whole line is compared, so this also shows that an event without parameters gets no
    // common attributes.
    EXPECT_EQ(CatalogueFixture::DevToDevLines().back(), "customEvent bare");
    EXPECT_EQ(fixture.firebase->lines, std::vector<std::string>{"bare"});
    // 7 is cast to a routing the wrapper does not know. The last devtodev line must still be that
    // of the event before.
    fixture.analytics->SendEvent("nowhere", std::nullopt, static_cast<Game::AnalyticType>(7));
    EXPECT_EQ(CatalogueFixture::DevToDevLines().back(), "customEvent bare") << "an unknown routing sends nothing";
    fixture.analytics->SendEvent("only_firebase", std::nullopt, Game::AnalyticType::FIREBASE_ONLY);
    EXPECT_EQ(CatalogueFixture::DevToDevLines().back(), "customEvent bare");
    EXPECT_EQ(fixture.firebase->lines.back(), "only_firebase");
}

TEST(AnalyticsCatalogueTest, ANullParameterIsLeftOutAtDevToDevAndADashAtFirebase) {
    CatalogueFixture fixture;
    // std::monostate is the null value here. 1234.5 is exact as a float, so widening it to double
    // for devtodev adds no stray digits.
    fixture.analytics->SendEvent("nulls", AnalyticsEventsWrapper::Parameters{{"nothing", std::monostate{}},
                                                                           {"amount", 1234.5f}});
    const auto devToDev = CatalogueFixture::DevToDevLines().back();
    EXPECT_EQ(devToDev.find("nothing"), std::string::npos);
    EXPECT_NE(devToDev.find("amount=1234.5(double)"), std::string::npos);
    const auto firebase = fixture.firebase->lines.back();
    EXPECT_NE(firebase.find("nothing=-(text)"), std::string::npos);
    // Firebase gets the float as text with four decimals, a comma between thousands and a point
    // before the decimals.
    EXPECT_NE(firebase.find("amount=1,234.5000(text)"), std::string::npos) << "invariant culture";
}

TEST(AnalyticsCatalogueTest, AFailingDestinationIsLoggedAndTheCallerGoesOn) {
    TestSupport::LogCapture log;
    CatalogueFixture fixture;
    fixture.firebase->failing = true;
    EXPECT_NO_THROW(fixture.analytics->ChestOpenEvent("a"));
    // The exception from the Firebase double ends in one log line that names the event and carries
    // the exception's message.
    EXPECT_EQ(log.Count("[Analytics] Firebase failed to send box_open: plug-in gone"), 1);
    // rfind with position 0 tests for a prefix. The rest of the line holds the parameters, which
    // do not matter here.
    EXPECT_EQ(CatalogueFixture::DevToDevLines().back().rfind("customEvent box_open", 0), 0U);
}

// One set of remote parameters and whether the real-money reports go out under it. A key absent
// from the map is a switch with no remote value, so the wrapper's default decides.
struct GateCase {
    std::string name;
    std::map<std::string, std::string> parameters;
    bool sent;
};

class PaymentGateTest : public ::testing::TestWithParam<GateCase> {};

// "inapp_purchase", "offer_interaction" and devtodev's real payment share the gate.
TEST_P(PaymentGateTest, RealMoneyReportsFollowTheRemoteSwitches) {
    class Product : public Halvoran::InAppPurchases::IProduct {
    public:
        // The interface returns references, so the texts are members that live as long as the
        // product does.
        const std::string& Id() const override { return id_; }
        const std::string& StoreId() const override { return id_; }
        bool Initialized() const override { return true; }
        const std::string& Price() const override { return price_; }
        const std::string& TrimmedPrice() const override { return price_; }
        double PriceAmount() const override { return 0.99; }
        const std::string& CurrencyCode() const override { return currency_; }
        Halvoran::InAppPurchases::ProductType Type() const override { return {}; }
        const std::string& OriginalJson() const override { return id_; }
        Halvoran::InAppPurchases::ProductType ResolveProductType(const std::string&) const override { return {}; }
        std::string Dump() const override { return id_; }

    private:
        std::string id_ = "bowling_gems_1", price_ = "€0,99", currency_ = "EUR";
    };
    class Purchase : public Halvoran::InAppPurchases::IPurchase {
    public:
        Halvoran::InAppPurchases::PurchaseState State() const override { return {}; }
        std::shared_ptr<Halvoran::InAppPurchases::IProduct> Product() const override { return product_; }
        const std::string& Token() const override { return token_; }
        Halvoran::DateTime Date() const override { return {}; }
        bool Restored() const override { return false; }
        bool Consumed() const override { return false; }
        bool Finalized() const override { return false; }
        Halvoran::InAppPurchases::PurchaseFailureReason FailureReason() const override { return {}; }
        std::string Dump() const override { return token_; }

    private:
        // Inside this class the name Product means the member function, which hides the local
        // class. The class keyword is needed to name the type.
        std::shared_ptr<Halvoran::InAppPurchases::IProduct> product_ = std::make_shared<class Product>();
        std::string token_ = "token-1";
    };
    CatalogueFixture fixture;
    // Set before the two sends below, so both meet the switches of this case.
    fixture.config->parameters = GetParam().parameters;
    fixture.analytics->PurchaseIap(Purchase());
    fixture.analytics->OfferInteraction("popup", "buy", "o", "starter", 499, true);
    std::vector<std::string> expected;
    // The gate lets both events through or neither; for a closed gate the expected list stays
    // empty.
    if (GetParam().sent) expected = {"inapp_purchase", "offer_interaction"};
    std::vector<std::string> names;
    for (const auto& event : fixture.analytics->SentEvents()) names.push_back(event.name);
    EXPECT_EQ(names, expected);
    // The devtodev payment is not among SentEvents, so it is looked for in the recorded lines.
    // Lines of other kinds are passed over.
    bool paid = false;
    for (const auto& line : CatalogueFixture::DevToDevLines())
        if (line.rfind("realCurrencyPayment", 0) == 0) {
            paid = true;
            // The store's amount, not its price text, which reads as no number.
            EXPECT_EQ(line, "realCurrencyPayment token-1 inAppPrice=0.99(double) inAppName=bowling_gems_1(text) "
                            "inAppCurrencyISOCode=EUR(text)");
        }
    EXPECT_EQ(paid, GetParam().sent);
}

// The two switches treat their text differently. DEBUG_MODE closes the gate only at exactly TRUE,
// so true in lower case leaves it open. The payment switch, once present, must be exactly TRUE, so
// true in lower case closes it. With neither key set the reports go out.
INSTANTIATE_TEST_SUITE_P(
    Cases, PaymentGateTest,
    ::testing::Values(GateCase{"Defaults", {}, true},
                      GateCase{"DebugMode", {{"DEBUG_MODE", "TRUE"}}, false},
                      GateCase{"DebugModeLowerCase", {{"DEBUG_MODE", "true"}}, true},
                      GateCase{"PaymentsOff", {{"EXPONEA_PAYMENT_EVENTS_ON", "FALSE"}}, false},
                      GateCase{"PaymentsLowerCase", {{"EXPONEA_PAYMENT_EVENTS_ON", "true"}}, false},
                      GateCase{"BothOn", {{"DEBUG_MODE", "FALSE"}, {"EXPONEA_PAYMENT_EVENTS_ON", "TRUE"}}, true}),
    TestSupport::NameField());

TEST(AnalyticsCatalogueTest, APriceOfZeroSendsNoPaymentEventButTheDevToDevPayment) {
    CatalogueFixture fixture;
    fixture.analytics->CurrencyPayment("SC", 0, "Upgrade", 1200, 1, "heavy_ball_2");
    EXPECT_TRUE(fixture.analytics->SentEvents().empty());
    // Of the numbers passed, 0 becomes the price under the currency's name and 1 the purchase
    // amount; 1200 does not appear in this line.
    EXPECT_EQ(CatalogueFixture::DevToDevLines().back(),
              "virtualCurrencyPayment heavy_ball_2 purchaseType=Upgrade(text) purchaseAmount=1(int) price.SC=0(int)");
}

TEST(AnalyticsExceptionTest, TheTraceIsCleanedOfPositionsAndQualifiers) {
    // For each line of the trace the bracketed file position goes, and the qualified name keeps
    // its last two parts: Game.Match.Ball.Roll becomes Ball.Roll. The space before the removed
    // bracket stays, hence the blank ahead of the line break and at the end.
    EXPECT_EQ(AnalyticsEventsWrapper::CleanStackTrace(
                  "Game.Match.Ball.Roll () (at Assets/Ball.cs:10)\nUnity.Engine.Object.Run () (at Object.cs:3)"),
              "Ball.Roll () \nObject.Run () ");
}

TEST(AnalyticsExceptionTest, TheSameTraceIsReportedOncePerRunAndTheSplitKeeps750) {
    CatalogueFixture fixture;
    // A run of one letter has no qualifier or position to clean, so its length reaches the split
    // unchanged.
    const std::string trace = std::string(600, 'x');
    fixture.analytics->Exception(std::string(300, 'm'), trace);
    // The message differs but the trace is the same, and the trace decides: this second report is
    // dropped.
    fixture.analytics->Exception("again", trace);
    ASSERT_EQ(fixture.analytics->SentEvents().size(), 1U);
    const auto& parameters = fixture.analytics->SentEvents()[0].parameters;
    // The 300 characters of the message are cut to 250. The trace of 600 is spread over three
    // parameters as 250, 250 and 100.
    EXPECT_EQ(std::get<std::string>(*parameters.Find("message")).size(), 250U);
    EXPECT_EQ(std::get<std::string>(*parameters.Find("stacktrace")).size(), 250U);
    EXPECT_EQ(std::get<std::string>(*parameters.Find("stacktrace2")).size(), 250U);
    EXPECT_EQ(std::get<std::string>(*parameters.Find("stacktrace3")).size(), 100U);
    EXPECT_TRUE(fixture.firebase->lines.empty()) << "devtodev only";

    fixture.analytics->Exception("long", std::string(900, 'y'));
    // Index 1 is the second event sent, as the repeated trace produced none. Its 900 characters
    // fill all three parts, and the last 150 are lost.
    const auto& longer = fixture.analytics->SentEvents()[1].parameters;
    EXPECT_EQ(std::get<std::string>(*longer.Find("stacktrace3")).size(), 250U) << "beyond 750 is dropped";
}

TEST(AnalyticsExceptionTest, AtMostAThousandTracesAreKept) {
    CatalogueFixture fixture;
    const auto reports = [] { return DevToDev::Analytics::Records().size(); };
    // Runs from 0 to 1000, which is 1001 different traces, one more than are kept, so the last one
    // pushes out trace 0.
    for (int i = 0; i <= 1000; ++i) fixture.analytics->Exception("e", "trace " + std::to_string(i));
    const auto sent = reports();
    // The newest trace is tried first: being known, it sends nothing and leaves the kept traces as
    // they are for the check of trace 0.
    fixture.analytics->Exception("e", "trace 1000");
    EXPECT_EQ(reports(), sent) << "a recent trace is still known";
    fixture.analytics->Exception("e", "trace 0");
    EXPECT_EQ(reports(), sent + 1) << "the oldest was forgotten";
}

TEST(AnalyticsUserCardTest, EachRefreshWritesOnlyWhatChanged) {
    CatalogueFixture fixture;
    Halvoran::GameBackend::VenueData first, second;
    // The second venue opens at 300 trophies. max_tour is the index of the highest venue that the
    // best trophies reach, so 150 gives 0 and 320 gives 1.
    second.requiredTrophies = 300;
    fixture.matchmaking->venues = {first, second};
    fixture.profile->data.maxTrophies = 150;
    const auto before = DevToDev::Analytics::Records().size();
    // The first refresh has no earlier values to compare with, so it writes all three, even a
    // max_tour of 0.
    fixture.analytics->RefreshUserData();
    EXPECT_EQ(CatalogueFixture::DevToDevLines(before),
              (std::vector<std::string>{"userCard.setInt trophies value=140(int)",
                                        "userCard.setInt max_trophies value=150(int)",
                                        "userCard.setInt max_tour value=0(int)"}));

    // Best trophies rise within the same venue: no max_tour.
    fixture.matchmaking->trophies = 160;
    fixture.profile->data.maxTrophies = 160;
    // The count is taken anew before each refresh, so the comparison sees the lines of that
    // refresh alone.
    const auto middle = DevToDev::Analytics::Records().size();
    fixture.analytics->RefreshUserData();
    EXPECT_EQ(CatalogueFixture::DevToDevLines(middle),
              (std::vector<std::string>{"userCard.setInt trophies value=160(int)",
                                        "userCard.setInt max_trophies value=160(int)"}));

    // Only the best trophies change, from 160 to 320. The current trophies stay at 160 and are not
    // written again, while passing 300 moves max_tour to 1.
    fixture.profile->data.maxTrophies = 320;
    const auto last = DevToDev::Analytics::Records().size();
    fixture.analytics->RefreshUserData();
    EXPECT_EQ(CatalogueFixture::DevToDevLines(last),
              (std::vector<std::string>{"userCard.setInt max_trophies value=320(int)",
                                        "userCard.setInt max_tour value=1(int)"}));
}

TEST(AnalyticsHandlersTest, CurrencyGainsBecomeRewardsAndSpendingIsLeftToCallers) {
    CatalogueFixture fixture;
    // The arguments are the currency, the balance after the change, the change itself and its
    // source. The sign of the change decides: +100 sends an event named after the currency, and
    // -100 sends none.
    fixture.currency->changedDetailed.Invoke("SC", 1300, 100, "match");
    fixture.currency->changedDetailed.Invoke("SC", 1200, -100, "shop");
    ASSERT_EQ(fixture.analytics->SentEvents().size(), 1U);
    EXPECT_EQ(fixture.analytics->SentEvents()[0].name, "SC_reward");
    fixture.analytics->Deinitialize();
    // Another gain, which would have made a second event had the wrapper still been listening.
    fixture.currency->changedDetailed.Invoke("SC", 1400, 100, "match");
    EXPECT_EQ(fixture.analytics->SentEvents().size(), 1U) << "unsubscribed";
}

}  // namespace
}  // namespace AnalyticsCatalogueTests
