/*
 * Tests the player's chosen avatar across the catalogue, the stored data, the profile and the
 * change event. StartService builds a catalogue as JSON, starts the config provider and then the
 * avatars service over the data service. A relaunch followed by another StartService imitates the
 * next run of the game, with the same profile object and bus recorder still in place. Because
 * those two keep what they collected earlier, tests clear the profile or remember a count before
 * they compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/services/GameServicesTypes.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "game/services/avatars/AvatarsService.h"
#include "support/ProfileAvatars.h"

namespace ChosenAvatarTests {
namespace {

using Game::AvatarsService;

using TestSupport::ProfileAvatars;

// The avatars over a real data service: a catalogue of `count` avatars, ids 0.., of which the
// ones listed in `unavailable` are switched off.
class ChosenAvatarTest : public GameTests::GameDataTest {
protected:
    static void SetUpTestSuite() {
        GameDataTest::SetUpTestSuite();
        Game::RegisterGameServicesTypes(Halvoran::Utility::ReflectionUtility::Registry());
    }
    void TearDown() override {
        // The service is shut down while the data service beneath it still exists.
        if (service && service->IsInitialized()) service->Deinitialize();
        GameDataTest::TearDown();
    }

    // Ids start at 0, so the default of -1 matches no avatar and leaves them all available.
    void StartService(int count = 6, int unavailable = -1) {
        if (!data) StartData();
        std::string avatars;
        for (int id = 0; id < count; ++id)
            avatars += std::string(id ? ", " : "") + "{\"ID\": " + std::to_string(id) + ", \"IsAvailable\": " +
                       (id == unavailable ? "false" : "true") + ", \"FilePath\": \"Avatars/avatar_" + std::to_string(id) +
                       "\"}";
        auto provider = std::make_shared<Game::AvatarsConfigProviderService>(Game::AvatarsConfigProviderService::Environment{
            .config = GameTests::ConfigFromJson("{\"AvatarsConfig\": {\"avatars\": [" + avatars + "]}}")});
        // The provider is initialized before the avatars service that receives it.
        provider->Initialize();
        service = std::make_shared<AvatarsService>(AvatarsService::Environment{
            .dataService = data,
            .configProvider = provider,
            .userData = [this] { return profile; },
            .projectBus = [this] { return &bus.bus; }});
        changes = 0;
        // Subscribed before Initialize, so a change announced during the start would be counted
        // too.
        changed = service->OnAvatarChange().Subscribe([this] { ++changes; });
        service->Initialize();
    }

    std::shared_ptr<ProfileAvatars> profile = std::make_shared<ProfileAvatars>();
    GameTests::TestProjectBus bus;
    // Needs the bus declared above it, since members are initialized in the order of their
    // declaration.
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::DataSaveAllRequestEvent>>> saves =
        bus.Record<Game::DataSaveAllRequestEvent>();
    std::shared_ptr<AvatarsService> service;
    int changes = 0;
    Halvoran::ScopedSubscription changed;
};

TEST_F(ChosenAvatarTest, ANewChoiceIsStoredPushedSavedAndAnnouncedOnce) {
    StartService();
    ASSERT_TRUE(service->IsDataLoaded());
    EXPECT_EQ(service->ChosenAvatarID(), 0);
    // Reading the picture here fills the cache, which the check after SetAvatar relies on.
    EXPECT_EQ(service->GetChosenAvatarSprite().name, "Avatars/avatar_0");

    service->SetAvatar(3);
    EXPECT_EQ(service->ChosenAvatarID(), 3);
    EXPECT_EQ(service->GetChosenAvatarSprite().name, "Avatars/avatar_3") << "the cached picture went with the choice";
    EXPECT_EQ(service->ChosenAvatarItem()->ID, 3);
    EXPECT_EQ(profile->sent, (std::vector<std::string>{"3"}));
    ASSERT_EQ(saves->size(), 1U);
    // The save is requested without the force flag.
    EXPECT_FALSE(saves->at(0)->Force);
    EXPECT_EQ(changes, 1);

    service->SetAvatar(3);
    EXPECT_EQ(profile->sent.size(), 1U) << "the current choice sends nothing";
    EXPECT_EQ(saves->size(), 1U);
    EXPECT_EQ(changes, 1);

    // The old service has to end before the relaunch, since StartService simply replaces the
    // pointer.
    service->Deinitialize();
    Relaunch();
    StartService();
    EXPECT_EQ(service->ChosenAvatarID(), 3) << "the choice outlives the run";
    EXPECT_EQ(service->GetChosenAvatarSprite().name, "Avatars/avatar_3");
}

TEST_F(ChosenAvatarTest, AChoiceTheCatalogueNoLongerOffersFallsBackToAvatarZero) {
    StartService();
    service->SetAvatar(5);
    service->Deinitialize();
    Relaunch();
    // Removes the "5" sent by the first run, so just what the second run sends is compared.
    profile->sent.clear();
    // Same six avatars, but number 5 is now switched off.
    StartService(6, 5);
    EXPECT_EQ(service->ChosenAvatarID(), 5);
    // Asking for the picture is what triggers the fallback: the stored id is still 5 on the line
    // before and 0 on the line after. Swapping these checks would hide that.
    EXPECT_EQ(service->GetChosenAvatarSprite().name, "Avatars/avatar_0");
    EXPECT_EQ(service->ChosenAvatarID(), 0);
    EXPECT_EQ(profile->sent, (std::vector<std::string>{"0"})) << "the profile follows";
    EXPECT_EQ(service->GetChosenAvatarSprite().name, "Avatars/avatar_0");
    // The second read finds avatar 0 already chosen and sends nothing more.
    EXPECT_EQ(profile->sent.size(), 1U);
}

TEST_F(ChosenAvatarTest, BeforeTheDataIsLoadedNothingIsChosenOrPushed) {
    StartService();
    service->SetAvatar(2);
    service->Deinitialize();
    Relaunch();
    profile->sent.clear();
    // SetAvatar(2) has already requested a save on the same recorder, so later checks compare
    // against this count instead of zero.
    const auto savesBefore = saves->size();

    StopData();
    Engine::PlayerPrefs::Close();
    // With automatic loading off, the service starts while its stored choice is still unknown.
    Configure({}, /*cloudLoadsAutomatically=*/false);
    StartService();
    ASSERT_FALSE(service->IsDataLoaded());
    EXPECT_EQ(service->ChosenAvatarID(), 0);
    // Ignored completely: accepting it would overwrite the stored avatar 2, which shows up again
    // once the data is loaded.
    service->SetAvatar(4);
    EXPECT_EQ(service->ChosenAvatarID(), 0);
    EXPECT_TRUE(profile->sent.empty()) << "the profile keeps the player's own choice";
    EXPECT_EQ(saves->size(), savesBefore);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(service->GetChosenAvatarSprite().name, "Avatars/avatar_0");

    // Loads the container by hand; two frames then let the service take over the stored choice.
    data->InitializeDataContainer("Cloud");
    RunFrames(2);
    ASSERT_TRUE(service->IsDataLoaded());
    EXPECT_EQ(service->ChosenAvatarID(), 2);
    EXPECT_EQ(service->GetChosenAvatarSprite().name, "Avatars/avatar_2") << "the picture cached before the load is dropped";
}

TEST_F(ChosenAvatarTest, TheChangeAvatarHintIsSeenOnTheDeviceOnly) {
    StartService();
    EXPECT_FALSE(service->SeenChangeAvatarInfo());
    service->SetSeenChangeAvatarInfo(true);
    EXPECT_TRUE(service->SeenChangeAvatarInfo());
    // The service holds the same property that the data service returns for this key in the local
    // container.
    EXPECT_EQ(service->changeAvatarInfoSeen, data->GetProperty<bool>(AvatarsService::ChangeAvatarInfoSeenKey, false,
                                                                      data->DefaultLocalContainerKey()));
    EXPECT_TRUE(service->ownedAvatarsIDs->Value().empty());
}

}  // namespace
}  // namespace ChosenAvatarTests
