#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/services/SaveDataService.h"
#include "game/flow/ProjectCascadeTestSupport.h"

namespace GameTests {
namespace {

using Halvoran::DateTime;
using Services::SaveDataService;

// The save gate over a real data service, with the project cascade running a pass every frame
// and a server time the test moves by hand.
class SaveDataServiceTest : public GameDataTest {
protected:
    static void SetUpTestSuite() {
        GameDataTest::SetUpTestSuite();
        FlowTests::RegisterFlowTypes();
    }

    void TearDown() override {
        cascade.reset();
        if (gate && gate->IsInitialized()) gate->Deinitialize();
        gate.reset();
        GameDataTest::TearDown();
    }

    // Without receiveTime the server time never arrives, as when the device is offline.
    void Start(const std::string& extension = {}, bool receiveTime = true) {
        Configure(extension.empty() ? std::string{} : "\"DataConfigExtension\": {" + extension + "}");
        StartData();
        data->WillSaveContainer().Add([this](const std::string& key) {
            if (key == "Cloud") ++saves;
        });
        if (receiveTime) serverTime->Receive(DateTime::FromUnixTimeSeconds(1'800'000'000));
        gate = std::make_shared<SaveDataService>(
            SaveDataService::Environment{.dataService = data, .serverDateTime = serverTime, .config = config});
        gate->Initialize();
        FlowTests::ShipCascadeTemplate(previousResources, resources.Path());
        Game::ProjectServices services;
        services.saveDataService = gate;
        cascade.emplace(Game::ProjectSystemCascadeData::Environment{}, services);
    }

    // One frame after the given seconds of server time.
    void Frame(double seconds = 0) {
        serverTime->Advance(seconds);
        RunFrames(1);
    }

    static void Request(bool force = false) {
        FlowTests::TestProjectCascade::Bus().Fire(std::make_shared<Game::DataSaveAllRequestEvent>(force));
    }

    std::shared_ptr<ManualServerTime> serverTime = std::make_shared<ManualServerTime>();
    std::shared_ptr<SaveDataService> gate;
    std::optional<FlowTests::TestProjectCascade> cascade;
    int saves = 0;
};

TEST_F(SaveDataServiceTest, RequestsDuringTheInitialLoadingGiveOneSaveAtTheUnlock) {
    Start();
    EXPECT_TRUE(gate->IsSaveDataLocked());
    Request();
    Frame();
    Request(true);
    Request();
    Frame(20);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(gate->IsSaveRequestedWhenWasLocked());

    gate->Unlock();
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(gate->IsSaveDataLocked());
    EXPECT_FALSE(gate->IsSaveRequestedWhenWasLocked());

    gate->Unlock();
    Frame(20);
    EXPECT_EQ(saves, 1);
}

TEST_F(SaveDataServiceTest, UnforcedRequestsGoWhileTheServerTimeHasNotArrived) {
    Start({}, false);
    gate->Unlock();
    // The interval cannot be measured, and waiting for it would hold the save all session.
    Request();
    RunFrames(100);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(gate->IsSaveDataWaiting());
}

TEST_F(SaveDataServiceTest, UnlockWithoutRequestsSavesNothing) {
    Start();
    Frame(1);
    gate->Unlock();
    Frame(20);
    EXPECT_EQ(saves, 0);
}

TEST_F(SaveDataServiceTest, UnforcedRequestSoonAfterASaveWaitsForTheInterval) {
    Start();
    gate->Unlock();
    Request();
    Frame();
    ASSERT_EQ(saves, 1);

    Frame(3);
    Request();
    Frame();
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(gate->IsSaveDataWaiting());

    // The retry runs every frame: nothing until 10 s after the save, then exactly one save.
    Frame(6.5);
    EXPECT_EQ(saves, 1);
    Frame(0.5);
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(gate->IsSaveDataWaiting());
    Frame(30);
    EXPECT_EQ(saves, 2);
}

// The pass's requests give one try of the gate, forced when any of them was: soon after a save,
// only a forced try saves at once, and an unforced one leaves a save waiting.
TEST_F(SaveDataServiceTest, RequestsOfOnePassGiveOneTryForcedWhenAnyIs) {
    struct Case {
        const char* name;
        std::vector<bool> forced;
        int expectedSaves;
        bool waiting;
    };
    const Case cases[] = {
        {"three unforced", {false, false, false}, 1, true},
        {"one forced among three", {false, true, false}, 2, false},
        {"two forced", {true, true}, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        saves = 0;
        Start();
        gate->Unlock();
        gate->TrySaveData(false);
        ASSERT_EQ(saves, 1);

        Frame(1);
        for (const bool force : c.forced) Request(force);
        Frame();
        EXPECT_EQ(saves, c.expectedSaves);
        EXPECT_EQ(gate->IsSaveDataWaiting(), c.waiting);
        cascade.reset();
        gate->Deinitialize();
        StopData();
    }
}

TEST_F(SaveDataServiceTest, WithoutBatchingEveryRequestSaves) {
    Start("\"UseSaveBatching\": false");
    gate->Unlock();
    for (int i = 0; i < 3; ++i) {
        Request();
        Frame(0.5);
    }
    EXPECT_EQ(saves, 3);
}

TEST_F(SaveDataServiceTest, IntervalComesFromTheConfiguration) {
    Start("\"SaveBatchingTimeInS\": 2");
    gate->Unlock();
    gate->TrySaveData(false);
    Frame(1);
    EXPECT_FALSE(gate->CanSave());
    Frame(1);
    EXPECT_TRUE(gate->CanSave());
}

TEST_F(SaveDataServiceTest, EveryStartHoldsSavesAgain) {
    Start();
    gate->Unlock();
    gate->Deinitialize();
    gate->Initialize();
    EXPECT_TRUE(gate->IsSaveDataLocked());
    gate->TrySaveData(true);
    EXPECT_EQ(saves, 0);
    gate->Unlock();
    EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace GameTests
