#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/modules/ModuleServerTime.h"
#include "backend/modules/ModuleTestSupport.h"
#include "backend/records/IntervalDataRefreshFlags.h"
#include "backend/service/FlagsDataService.h"
#include "backend/specialoffers/PlayFabSpecialOffersService.h"
#include "backend/specialoffers/SpecialOffersTypes.h"
#include "framework/config/Config.h"
#include "support/FakeMatchmakingServiceBase.h"

namespace SpecialOffersModuleTests {
namespace {

using Halvoran::DateTime;
using Halvoran::DateTimeKind;
using Halvoran::GameBackend::PlayFabSpecialOffersService;
using Halvoran::GameBackend::SpecialOffersUpdateUserDataResponse;
using ModuleTests::Tree;

class Matchmaking final : public TestSupport::FakeMatchmakingServiceBase {
public:
    // Each venue's id equals its index, 0 to 3, so the venues 2 and 3 that the venue test sets
    // both name existing entries.
    Matchmaking() { venues.resize(4); for (int i = 0; i < 4; ++i) venues[static_cast<std::size_t>(i)].venueId = i; }
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
};

// Two offers of 48 h and 24 h, and a third whose fixed start is given.
std::string ConfigText(const std::string& fixedStart = "", const std::string& laterStart = "") {
    // Only the id, hours and start differ between offers. The hours go through std::to_string, so
    // 48 is written as 48.000000, which is still a valid JSON number.
    const auto offer = [](const std::string& id, double hours, const std::string& start) {
        return R"({"OfferId": ")" + id + R"(", "BuyLimit": 1, "PictureUrl": ")" + id + R"(", "TimeLimit": {"StartDate": ")" +
               start + R"(", "DurationHours": )" + std::to_string(hours) + R"(}, "Rewards": [{"rewardType": "Currency", "name": "HC", "count": 5}]})";
    };
    // fixedStart goes to arena in group A and laterStart to later in group B; starter takes
    // neither. The 4 and the 1 at the end are what the first test reads back as the match count
    // and the maximum to show.
    return R"({"PlayFaSpecialOffersConfig": {"specialOffersConfig": {"OffersGroups": [{"GroupName": "A", "Offers": [)" +
           offer("starter", 48, "") + "," + offer("arena", 24, fixedStart) + R"(]}, {"GroupName": "B", "Offers": [)" +
           offer("later", 24, laterStart) + R"(]}], "MinumumGamesToSeeOffer": 4, "MaxOfferToShow": 1}}})";
}

// The start text is inserted as given, which lets a test pass a date with an offset or one that
// cannot be read.
std::string Running(const std::string& id, const std::string& start, bool seen = false) {
    return R"({"OfferId": ")" + id + R"(", "BuyCount": 0, "Used": false, "LogicStartDate": ")" + start +
           R"(", "WasSeen": )" + (seen ? "true" : "false") + "}";
}

// Both arguments are JSON objects already joined by commas; only the brackets are added here.
std::string Record(const std::string& offers, const std::string& shown = "") {
    return R"({"currentOffers": [)" + offers + R"(], "offersShown": [)" + shown + "]}";
}

std::string UserTree(const std::string& record) { return R"({"specialOffersUserData": )" + record + "}"; }

// The backend, cloud and log used by the tests are inherited from ModuleTest.
class SpecialOffersModuleTest : public ModuleTests::ModuleTest {
protected:
    void SetUp() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendSpecialOffersTypes(registry);
    }
    void TearDown() override {
        // The service can be null here, since a test may already have shut it down and reset it.
        if (service) service->Deinitialize();
    }

    void Start(const std::string& configText, DateTime now) {
        // The clock is set before the service exists, so Initialize already sees the test's time
        // and not the default DateTime.
        clock->Set(now);
        service = std::make_unique<PlayFabSpecialOffersService>(PlayFabSpecialOffersService::Environment{
            .module = {.backendService = backend, .dataService = data},
            .config = std::make_shared<Halvoran::Config::Config>(*Tree(configText)),
            .matchmakingService = matchmaking,
            .serverDateTime = clock,
            .sendFunction = cloud.Sender()});
        service->Initialize();
        // Subscribed after Initialize, so the count covers only events raised from here on.
        updates = service->OnSpecialOffersUserDataUpdated().Subscribe([this] { ++updated; });
    }
    void Receive(const std::string& record) { backend->UserDataEntryReceived().Invoke(Tree(UserTree(record))); }
    bool AsksForUserData() {
        std::vector<std::string> flags;
        backend->GetIntervalDataRefreshFlags().Collect(flags);
        // The comparison is with the whole list: true means the user-data flag was collected
        // exactly once and nothing else with it.
        return flags == std::vector<std::string>{Halvoran::GameBackend::IntervalDataRefreshFlags::intervalDataFlagUserData};
    }

    std::shared_ptr<ModuleTests::ModuleServerTime> clock = std::make_shared<ModuleTests::ModuleServerTime>(DateTime());
    std::shared_ptr<BackendServiceTests::FlagsDataService> data = std::make_shared<BackendServiceTests::FlagsDataService>();
    std::shared_ptr<Matchmaking> matchmaking = std::make_shared<Matchmaking>();
    std::unique_ptr<PlayFabSpecialOffersService> service;
    Halvoran::ScopedSubscription updates;
    // Runs on through the whole test; Start does not set it back to zero.
    int updated = 0;
};

const DateTime March1(2024, 3, 1, 10, 0, 0, DateTimeKind::Utc);

// The record names two runs, but ConfigText has no offer called gone. That run is logged and left
// out, while the rest of the record is still taken and raises one event.
TEST_F(SpecialOffersModuleTest, ARunIsLinkedToItsCatalogueEntryAndOneWithoutIsDropped) {
    Start(ConfigText(), March1);
    EXPECT_TRUE(AsksForUserData()) << "without a record the module asks at every tick";
    Receive(Record(Running("gone", "2024-03-01T10:00:00") + "," + Running("starter", "2024-03-01T10:00:00")));
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(log.Count("[PlayFanSpecialOffersService] UpdateSpecialOffersUserData currentOffer gone has no corresponding config!"), 1);
    const auto& offers = service->GetCurrentOffers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].OfferId, "starter");
    ASSERT_TRUE(offers[0].OfferData);
    EXPECT_EQ(offers[0].OfferData->PictureUrl, "starter");
    EXPECT_EQ(service->GetAllOffers().size(), 3u) << "group after group";
    EXPECT_EQ(service->GetMatchesCountForPopup(), 4);
    EXPECT_EQ(service->GetMaxOffersToShow(), 1);
}

// 48 hours from 1 March 10:00 is 3 March 10:00. The end itself already counts as over: one second
// earlier the refresh stays quiet, at 10:00:00 it asks.
TEST_F(SpecialOffersModuleTest, ARunEndsAfterItsHoursAndFromThenTheRefreshAsks) {
    Start(ConfigText(), March1);
    Receive(Record(Running("starter", "2024-03-01T10:00:00")));
    EXPECT_EQ(service->GetCurrentOffers()[0].EndDateTime, DateTime(2024, 3, 3, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(service->NextOfferExpirationDateTime(), DateTime(2024, 3, 3, 10, 0, 0, DateTimeKind::Utc));
    clock->Set(DateTime(2024, 3, 3, 9, 59, 59, DateTimeKind::Utc));
    EXPECT_FALSE(AsksForUserData());
    clock->Set(DateTime(2024, 3, 3, 10, 0, 0, DateTimeKind::Utc));
    EXPECT_TRUE(AsksForUserData());
}

TEST_F(SpecialOffersModuleTest, StartDatesAreReadAsUtcWhateverTheDevicesZone) {
    // The device lives nine hours east of UTC; the server's times are UTC all the same.
    const char* zone = std::getenv("TZ");
    // Copied into a string because the pointer from getenv may no longer hold the old value once
    // setenv has run.
    const std::optional<std::string> saved = zone ? std::optional<std::string>(zone) : std::nullopt;
    // POSIX zone strings count westwards, so the minus sign means nine hours ahead of UTC. tzset
    // makes the C library take up the change.
    setenv("TZ", "JST-9", 1);
    tzset();
    Start(ConfigText(), March1);
    // 12:00 at +02:00 is 10:00 UTC, so both runs begin at March1. Arena lasts 24 hours and
    // therefore ends on 2 March at 10:00.
    Receive(Record(Running("starter", "2024-03-01T10:00:00") + "," + Running("arena", "2024-03-01T12:00:00+02:00")));
    const auto& offers = service->GetCurrentOffers();
    ASSERT_EQ(offers.size(), 2u);
    EXPECT_EQ(offers[0].StartDateTime, March1);
    EXPECT_EQ(offers[0].StartDateTime.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(offers[1].StartDateTime, March1) << "a zone given is moved to UTC";
    EXPECT_EQ(offers[1].EndDateTime, DateTime(2024, 3, 2, 10, 0, 0, DateTimeKind::Utc));
    // The zone belongs to the whole process and would carry over into later tests; a variable that
    // was not set before is removed again, not left empty.
    if (saved)
        setenv("TZ", saved->c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST_F(SpecialOffersModuleTest, OnlyAFutureFixedStartMovesTheNextStartAndTheEarliestWins) {
    struct Case {
        std::string arenaStart;
        std::string laterStart;
        DateTime expected;
    };
    // MaxValue is what the service reports when no fixed start lies ahead.
    const DateTime none = DateTime::MaxValue;
    // Seen from 1 March, 1 February is past and gives no next start, 5 March is taken as it is,
    // and of 5 March and 2 March 06:00 the latter wins although it sits in the second group.
    for (const Case& c : {Case{"2024-02-01T00:00:00", "", none},
                          Case{"2024-03-05T00:00:00", "", DateTime(2024, 3, 5, 0, 0, 0, DateTimeKind::Utc)},
                          Case{"2024-03-05T00:00:00", "2024-03-02T06:00:00", DateTime(2024, 3, 2, 6, 0, 0, DateTimeKind::Utc)}}) {
        Start(ConfigText(c.arenaStart, c.laterStart), March1);
        Receive(Record(""));
        EXPECT_EQ(service->NextOfferStartDateTime(), c.expected) << c.arenaStart << " " << c.laterStart;
        EXPECT_FALSE(AsksForUserData());
        if (c.expected != none) {
            // Setting the clock exactly to the start is enough; the moment itself counts as
            // reached.
            clock->Set(c.expected);
            EXPECT_TRUE(AsksForUserData()) << "the fixed start has come";
        }
        service->Deinitialize();
        service.reset();
    }
}

// The venue is compared with the one noted at the last record: 2 against 2 is quiet, 3 against 2
// asks, and the second record makes 3 the noted one.
TEST_F(SpecialOffersModuleTest, AHigherVenueAsksForUserDataThoughNoOfferEnded) {
    matchmaking->currentVenue = 2;
    Start(ConfigText(), March1);
    Receive(Record(""));
    EXPECT_FALSE(AsksForUserData());
    matchmaking->currentVenue = 3;
    EXPECT_TRUE(AsksForUserData());
    Receive(Record(""));
    EXPECT_FALSE(AsksForUserData()) << "the new venue is the one seen";
}

TEST_F(SpecialOffersModuleTest, SetAsSeenSendsOnceAndCallsBackEvenWithNothingToSend) {
    Start(ConfigText(), March1);
    // Starter runs and is unseen; arena stands only among the shown offers. This separates being
    // new, which depends on the shown list, from being a current offer.
    Receive(Record(Running("starter", "2024-03-01T10:00:00"), R"({"OfferId": "arena", "StatusDate": "2024-02-01T00:00:00"})"));
    EXPECT_FALSE(service->IsOfferNew("arena")) << "shown before, though not running";
    EXPECT_TRUE(service->IsOfferNew("starter"));
    EXPECT_EQ(service->GetUnseenCurrentOffers().size(), 1u);

    std::vector<std::pair<bool, bool>> answers;  // (success, with an answer)
    const auto callback = [&](bool success, const SpecialOffersUpdateUserDataResponse* response, const std::string&) {
        answers.emplace_back(success, response != nullptr);
    };
    service->SetAsSeen(callback);
    ASSERT_EQ(cloud.Count(PlayFabSpecialOffersService::SetAsSeenFunction), 1u);
    EXPECT_TRUE(service->GetUnseenCurrentOffers().empty()) << "marked before the answer";
    // The answer carries a full record, which replaces the local one: starter is now seen and also
    // listed as shown, so it stops being new.
    cloud.AnswerLast(R"({"UserData": )" +
                     Record(Running("starter", "2024-03-01T10:00:00", true),
                            R"({"OfferId": "starter", "StatusDate": "2024-03-01T10:00:00"})") +
                     "}");
    EXPECT_EQ(answers, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_FALSE(service->IsOfferNew("starter"));
    // One event comes from Receive and one from the record in the answer; marking the offers
    // locally raises none.
    EXPECT_EQ(updated, 2);

    service->SetAsSeen(callback);
    EXPECT_EQ(cloud.Count(PlayFabSpecialOffersService::SetAsSeenFunction), 1u) << "all seen: nothing sent";
    EXPECT_EQ(answers.back(), std::make_pair(true, false)) << "but the caller hears back";
    EXPECT_EQ(answers.size(), 2u);
}

TEST_F(SpecialOffersModuleTest, ARefusedCallKeepsTheLocalMarksAndAnUnreadableRecordEmptiesTheList) {
    Start(ConfigText(), March1);
    Receive(Record(Running("starter", "2024-03-01T10:00:00")));
    std::string failure;
    service->SetAsSeen([&](bool success, const auto*, const std::string& text) { failure = success ? "" : text; });
    cloud.Answer(0, ModuleTests::FailedEnvelope("Invalid parameters"));
    EXPECT_EQ(failure, "Invalid parameters");
    // The local marks are not rolled back when the call fails.
    EXPECT_TRUE(service->GetUnseenCurrentOffers().empty());

    // The earlier list is not kept when a start date cannot be read: the offers are emptied, yet
    // the count stays at the one event of the first record.
    Receive(Record(Running("starter", "not a date")));
    EXPECT_TRUE(service->GetCurrentOffers().empty());
    EXPECT_EQ(updated, 1) << "no event for a record that could not be worked out";
}

}  // namespace
}  // namespace SpecialOffersModuleTests
