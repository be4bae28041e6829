#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTestSupport.h"
#include "game/data/services/SaveDataService.h"
#include "game/data/events/ProjectEvents.h"
#include "game/flow/systems/ProjectSystemsService.h"

namespace GameTests {
namespace {

using Halvoran::DateTime;
using Services::SaveDataService;

// The save gate over a real data service, with the game's per-frame systems on the frame host
// and a server time the test moves by hand.
class SaveDataServiceTest : public GameDataTest {
protected:
    void TearDown() override {
        if (systems && systems->IsInitialized()) systems->Deinitialize();
        systems.reset();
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
        systems = std::make_shared<Game::ProjectSystemsService>(
            Game::ProjectSystemsService::Environment{.frameHost = frameHost, .saveDataService = gate, .bus = bus});
        systems->Initialize();
    }

    // One frame after the given seconds of server time.
    void Frame(double seconds = 0) {
        serverTime->Advance(seconds);
        RunFrames(1);
    }

    void Request(bool force = false) { bus->Post(std::make_shared<Game::DataSaveAllRequestEvent>(force)); }

    std::shared_ptr<ManualServerTime> serverTime = std::make_shared<ManualServerTime>();
    std::shared_ptr<Game::ProjectEventBus> bus = std::make_shared<Game::ProjectEventBus>();
    std::shared_ptr<SaveDataService> gate;
    std::shared_ptr<Game::ProjectSystemsService> systems;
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

TEST_F(SaveDataServiceTest, ForcedRequestSavesAtOnce) {
    Start();
    gate->Unlock();
    gate->TrySaveData(false);
    ASSERT_EQ(saves, 1);

    Frame(1);
    Request();
    Request(true);
    Request();
    Frame();
    // The frame's three requests give one save, forced.
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(gate->IsSaveDataWaiting());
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
