/*
 * Runs the player save data service on top of the data service and checks how progress is loaded,
 * changed and carried over a relaunch. The fixture adds a hand-driven server clock and an
 * analytics service, and each test decides when the data starts and when the service starts on it.
 * To test stored values, a test stops the service, relaunches the data and builds a new service,
 * so the values it reads can no longer come from the old object. Until the cloud data is loaded
 * the service is initialized but holds no properties, so tests about progress start the data
 * first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "game/GameTestSupport.h"
#include "game/data/services/UserSaveDataService.h"
#include "services/analytics/DevToDevAnalyticsService.h"

namespace GameTests {
namespace {

using Game::EloWinner;
using Halvoran::DateTime;
using Services::UserSaveDataService;

// A fixed instant, so creation dates can be compared for equality without depending on the real
// clock.
const DateTime ServerNow = DateTime::FromUnixTimeSeconds(1'800'000'000);

// The clock and the analytics service live as long as the test, while the save data service may be
// replaced several times within it. A restarted service therefore meets the same server time and
// the same analytics state.
class UserSaveDataServiceTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        serverTime = std::make_shared<ManualServerTime>();
        analytics = std::make_shared<Game::DevToDevAnalyticsService>();
    }
    void TearDown() override {
        // The service must be stopped before the base fixture tears down, because it still works
        // on the data held there.
        StopService();
        GameDataTest::TearDown();
    }

    // Builds a new instance on each call, so no member of an earlier run survives. The environment
    // takes the data pointer as it stands at the call, so a test that replaces it must do so
    // first.
    void StartService() {
        service = std::make_shared<UserSaveDataService>(UserSaveDataService::Environment{
            .dataService = data, .serverDateTime = serverTime, .analytics = analytics, .config = config});
        service->Initialize();
    }
    void StopService() {
        // The check allows a call when no service was started or when the test has already stopped
        // it, which happens when TearDown follows an explicit stop.
        if (service && service->IsInitialized()) service->Deinitialize();
        service.reset();
    }
    // Plays the matches on arena 1.
    void PlayMatches(int count) {
        for (int i = 0; i < count; ++i) service->AddMatchOnArena(1);
    }

    std::shared_ptr<ManualServerTime> serverTime;
    std::shared_ptr<Game::DevToDevAnalyticsService> analytics;
    std::shared_ptr<UserSaveDataService> service;
};

TEST_F(UserSaveDataServiceTest, PropertiesWaitForTheCloudContainerAndLiveInTheirContainers) {
    // With automatic loading off, the cloud container stays closed until the test opens it, which
    // makes the waiting state observable.
    Configure({}, /*cloudLoadsAutomatically=*/false);
    StartData();
    StartService();
    EXPECT_TRUE(service->IsInitialized());
    EXPECT_FALSE(service->IsDataLoaded());
    // Initialized and loaded are separate states. In between, the property pointers are null and
    // must not be dereferenced, while a getter such as GetMatchesOnArena already answers with 0.
    EXPECT_EQ(service->FirstLaunch, nullptr);
    EXPECT_EQ(service->GetMatchesOnArena(1), 0);

    data->InitializeDataContainer("Cloud");
    // The frames give the load time to reach the service; the properties are expected only after
    // them.
    RunFrames(2);

    ASSERT_TRUE(service->IsDataLoaded());
    ASSERT_NE(service->FirstLaunch, nullptr);
    EXPECT_TRUE(service->FirstLaunch->Value());
    EXPECT_TRUE(service->WaitForFinalAnimation->Value());
    EXPECT_TRUE(service->AlwaysShowRankingChange->Value());
    // The exact count pins down which container the properties go to: moving one into or out of
    // the local data changes it.
    EXPECT_EQ(data->GetProperties("Local").Count(), 3u);
    EXPECT_TRUE(data->GetProperties("Local").ContainsKey("Game-AskedForNotifications"));
    EXPECT_TRUE(data->GetProperties("Cloud").ContainsKey("Game-MatchesInArena"));
}

TEST_F(UserSaveDataServiceTest, TheKeyOfAnEarlierVersionIsDeletedWhereItWasStoredAndQuietlySkippedElsewhere) {
    StartData();
    StartService();
    // On fresh data there is no old key to delete, and that must not be reported as a failed
    // removal.
    EXPECT_FALSE(log.Contains("Unable to remove property"));

    // A player of the earlier version has arena progress in the cloud data.
    StopService();
    // Asking for the property with a default of 4 also creates it. The service is stopped at this
    // point, so it cannot remove the key before the relaunch.
    data->GetProperty<std::int32_t>(UserSaveDataService::ArenaProgressionDataKey, 4, "Cloud");
    Relaunch();
    // Without this check the deletion below could pass merely because the key had never been
    // stored.
    ASSERT_TRUE(data->ContainsPropertyKey(UserSaveDataService::ArenaProgressionDataKey));
    StartService();
    RunFrames(2);
    EXPECT_FALSE(data->ContainsPropertyKey(UserSaveDataService::ArenaProgressionDataKey));

    // A second relaunch shows that the deletion itself was saved and that the key does not come
    // back from the stored data.
    StopService();
    Relaunch();
    EXPECT_FALSE(data->ContainsPropertyKey(UserSaveDataService::ArenaProgressionDataKey));
    EXPECT_FALSE(log.Contains("Unable to remove property"));
}

TEST_F(UserSaveDataServiceTest, ServiceStartedBeforeTheDataServiceWaitsForItsCloudData) {
    // The start-up may initialize a game service before the data service it only knows by
    // Core::Data: the container keys are not known yet then.
    Configure();
    // The data service is constructed but not initialized, and it is assigned before StartService
    // so that the service receives this very instance.
    data = std::make_shared<Halvoran::Data::DataService>(Halvoran::Data::DataService::Environment{});
    StartService();
    EXPECT_FALSE(service->IsDataLoaded());

    // Initialize is not called on the save data service again: it has to notice by itself that the
    // data has become available.
    data->Initialize();
    RunFrames(2);
    ASSERT_TRUE(service->IsDataLoaded());
    EXPECT_TRUE(service->FirstLaunch->Value());
}

TEST_F(UserSaveDataServiceTest, MatchesCountPerArenaSurviveARelaunchAndReachAnalytics) {
    StartData();
    StartService();
    ASSERT_TRUE(service->IsDataLoaded());
    service->AddMatchOnArena(1);
    service->AddMatchOnArena(1);
    service->AddMatchOnArena(4);
    EXPECT_EQ(service->GetMatchesOnArena(1), 2);
    EXPECT_EQ(service->GetMatchesOnArena(4), 1);
    EXPECT_EQ(service->GetMatchesOnArena(9), 0);
    // The total runs over the arenas: 2 matches on arena 1 and 1 on arena 4 give 3. Arena 9 was
    // never played and reads 0.
    EXPECT_EQ(service->PlayedMatchesInTotal(), 3);
    ASSERT_NE(analytics->UserProperties().Find("played_matches"), nullptr);
    EXPECT_EQ(std::get<std::int64_t>(*analytics->UserProperties().Find("played_matches")), 3);
    service->ReportResultOnArena(4, EloWinner::Draw);

    StopService();
    Relaunch();
    StartService();

    EXPECT_EQ(service->GetMatchesOnArena(1), 2);
    EXPECT_EQ(service->GetAllMatches(), 3);
    EXPECT_EQ(service->PlayedMatchesInTotal(), 3);
    EXPECT_EQ(service->GetLastResultOnArena(4), std::optional<EloWinner>(EloWinner::Draw));
    // Counting a match and reporting its result are separate calls. Arena 1 has two matches but no
    // reported result, so its last result stays empty even after the relaunch.
    EXPECT_EQ(service->GetLastResultOnArena(1), std::nullopt);
}

TEST_F(UserSaveDataServiceTest, ResultsMoveTheStreaks) {
    struct Case {
        std::vector<EloWinner> results;
        // A result raises its own streak and clears the ones it breaks; drawOrLose is cleared by a
        // win alone. For Opponent, Draw, Opponent the lose streak goes 1, 0, 1, the draw streak 0,
        // 1, 0 and the combined one 1, 2, 3.
        int win, lose, draw, drawOrLose;
    };
    const Case cases[] = {
        {{EloWinner::Player, EloWinner::Player}, 2, 0, 0, 0},
        {{EloWinner::Player, EloWinner::Player, EloWinner::Draw}, 0, 0, 1, 1},
        {{EloWinner::Opponent, EloWinner::Draw, EloWinner::Opponent}, 0, 1, 0, 3},
        {{EloWinner::Draw, EloWinner::Draw, EloWinner::Player}, 1, 0, 0, 0},
        {{EloWinner::Opponent, EloWinner::Opponent}, 0, 2, 0, 2},
    };
    StartData();
    StartService();
    for (const auto& c : cases) {
        // The cases share one service, so the streaks are set back first; otherwise the second
        // case would start with the two wins of the first.
        for (auto* streak : {&service->WinStreak, &service->LoseStreak, &service->DrawStreak, &service->DrawOrLoseStreak})
            (*streak)->SetValue(0);
        for (const auto result : c.results) service->ReportResultOnArena(2, result);
        SCOPED_TRACE(c.results.size());
        EXPECT_EQ(service->GetWinStreak(), c.win);
        EXPECT_EQ(service->GetLoseStreak(), c.lose);
        EXPECT_EQ(service->GetDrawStreak(), c.draw);
        EXPECT_EQ(service->GetLoseOrDrawStreak(), c.drawOrLose);
        EXPECT_EQ(service->GetLastResultOnArena(2), c.results.back());
    }
}

TEST_F(UserSaveDataServiceTest, FeatureGatesFollowTheMatchCountsOfTheTutorialConfiguration) {
    struct Case {
        int played;
        // nameChanged is an input, the other four are expected answers. The nickname hint is not a
        // plain threshold: it shows at 2 and 4 matches but not at 3, and not at 4 once the name
        // was changed.
        bool nameChanged, nickname, battlePass, trophyRoad, leagues;
    };
    // Defaults: nickname hints from 2, season pass and trophy road from 3, leagues from 2.
    const Case cases[] = {
        {1, false, false, false, false, false}, {2, false, true, false, false, true},
        {3, false, false, true, true, true},    {4, false, true, true, true, true},
        {4, true, false, true, true, true},
    };
    StartData();
    StartService();
    for (const auto& c : cases) {
        // This replaces the whole map, so arena 1 alone makes up the total. The write bypasses
        // AddMatchOnArena, hence the explicit refresh of the total before the gates are read.
        service->MatchesInArena->SetValue({{1, c.played}});
        service->NameChanged->SetValue(c.nameChanged);
        service->RefreshPlayedMatchesInTotal(false);
        SCOPED_TRACE(c.played);
        EXPECT_EQ(service->CanShowNicknameInfo(), c.nickname);
        EXPECT_EQ(service->CanShowBattlePassButton(), c.battlePass);
        EXPECT_EQ(service->CanShowTrophyRoadButton(), c.trophyRoad);
        EXPECT_EQ(service->CanShowLeaguesButton(), c.leagues);
        EXPECT_EQ(service->CanShowAutoPremiumPassPopup(), c.played >= 3);
    }
    service->MatchesInArena->SetValue({{1, 2}});
    service->RefreshPlayedMatchesInTotal(false);
    // Two matches are one short of the season pass limit of 3, and the plain call refuses them in
    // the table above. The argument of 1 closes that gap.
    EXPECT_TRUE(service->CanShowBattlePassButton(1));
}

TEST_F(UserSaveDataServiceTest, ArenasPresentationIsShownOnlyToNewPlayers) {
    StartData();
    StartService();
    EXPECT_TRUE(service->FirstLaunch->Value());
    EXPECT_FALSE(service->ArenasPresentationShown->Value());

    // A player of an earlier version: launched before, no presentation flag stored.
    service->FirstLaunch->SetValue(false);
    StopService();
    // The flag is removed after the service has stopped and before the relaunch, so the next
    // service finds first launch false and no flag at all.
    data->RemoveProperty("Game-ArenasPresentationShown");
    Relaunch();
    ASSERT_FALSE(data->ContainsPropertyKey("Game-ArenasPresentationShown"));
    StartService();

    EXPECT_FALSE(service->FirstLaunch->Value());
    // With the flag missing, the service fills it in from the first launch state: a new player
    // starts with false, a returning one with true and so is not shown the presentation.
    EXPECT_TRUE(service->ArenasPresentationShown->Value());
}

TEST_F(UserSaveDataServiceTest, NameChangeIsStoredAndAnnounced) {
    StartData();
    StartService();
    std::vector<std::string> names;
    service->UserNameChanged().Add([&names](const std::string& name) { names.push_back(name); });
    service->TriggerUserNameChanged("Bowler");
    EXPECT_TRUE(service->NameChanged->Value());
    // Comparing the whole list also proves that the listener was called exactly once.
    EXPECT_EQ(names, std::vector<std::string>{"Bowler"});
}

TEST_F(UserSaveDataServiceTest, CreationDateComesFromTheServerTimeOnly) {
    // Known server time: the new player's date is the server's.
    serverTime->Receive(ServerNow);
    StartData();
    StartService();
    EXPECT_EQ(service->PlayerCreationDate->Value(), ServerNow);

    // A stored date is kept, whatever the server says now.
    serverTime->Advance(3600);
    StopService();
    Relaunch();
    StartService();
    EXPECT_EQ(service->PlayerCreationDate->Value(), ServerNow);
}

TEST_F(UserSaveDataServiceTest, CreationDateWaitsForAServerTimeThatHasNotArrived) {
    StartData();
    StartService();
    // MinValue marks a date that is not known yet; no other clock is used in its place.
    EXPECT_EQ(service->PlayerCreationDate->Value(), DateTime::MinValue);

    serverTime->Receive(ServerNow);
    // No frame runs in between, so the date has to be set while the server answer is being
    // delivered.
    EXPECT_EQ(service->PlayerCreationDate->Value(), ServerNow);
    // Later answers do not move it.
    serverTime->Receive(ServerNow + Halvoran::TimeSpan::FromSeconds(60));
    EXPECT_EQ(service->PlayerCreationDate->Value(), ServerNow);
}

TEST_F(UserSaveDataServiceTest, StoredCreationDateIsKeptWhileTheServerTimeIsMissing) {
    serverTime->Receive(ServerNow);
    StartData();
    StartService();
    StopService();
    Relaunch();

    // This clock has not received a time. The service is built by hand because StartService would
    // pass the fixture's clock, which already knows one.
    auto lateTime = std::make_shared<ManualServerTime>();
    service = std::make_shared<UserSaveDataService>(UserSaveDataService::Environment{
        .dataService = data, .serverDateTime = lateTime, .analytics = analytics, .config = config});
    service->Initialize();
    EXPECT_EQ(service->PlayerCreationDate->Value(), ServerNow);
    // The first answer of this clock comes 600 seconds later than the stored date and must not
    // replace it.
    lateTime->Receive(ServerNow + Halvoran::TimeSpan::FromSeconds(600));
    EXPECT_EQ(service->PlayerCreationDate->Value(), ServerNow);
}

TEST_F(UserSaveDataServiceTest, WritersRefuseBeforeTheDataIsLoaded) {
    Configure({}, /*cloudLoadsAutomatically=*/false);
    StartData();
    StartService();
    service->AddMatchOnArena(1);
    service->ReportResultOnArena(1, EloWinner::Player);
    // Each of the two writers logs one warning and changes nothing, while the getters below still
    // answer with 0 and false.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "before the player data is loaded"), 2);
    EXPECT_EQ(service->GetWinStreak(), 0);
    EXPECT_FALSE(service->CanShowNicknameInfo());
}

}  // namespace
}  // namespace GameTests
