/*
 * Provides the fixture and the scripted backend modules for tests of the match starters. SetUp
 * writes window templates, starts the services, registers them in a container and then builds the
 * systems over that container and a bus. A test fires an event, runs a pass and answers the
 * callback that a fake has stored, so a backend reply arrives when the test chooses and on its own
 * call stack. Results are read from the session, the container, the recorded start events, the
 * log, analytics and the windows. Venue ids, stake indexes and positions in the venue table
 * coincide, from 0 to 4.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/battlepass/IBattlePassService.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/matchmaking/PlayFabMatchmakingService.h"
#include "backend/userdata/IPlayerProfileService.h"
#include "backend/userdata/IUserDataService.h"
#include "framework/Core.h"
#include "framework/serialization/json/Json.h"
#include "game/GameTestSupport.h"
#include "game/data/ai/AiConfigsProviderService.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/modes/GameModesConfigProviderService.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/data/services/TutorialProgressionService.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/flow/starters/MatchmakingSystems.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/MatchTypes.h"
#include "game/match/matchmaking/CommunicationService.h"
#include "game/services/GameServicesTypes.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/simulation/SimulationTypes.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "game/ui/pages/MenuPagesService.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "support/FakeBackendServiceBase.h"
#include "support/FakeBattlePassServiceBase.h"
#include "support/FakeMatchmakingServiceBase.h"
#include "support/LogCapture.h"

namespace StartersTests {

using Halvoran::GameBackend::MatchData;
using Halvoran::GameBackend::MatchUserData;
using Halvoran::GameBackend::VenueData;

// The matchmaking module as the starters meet it: the venues it is given, and one search at a
// time that the test answers. A cancel during a search waits for the search's answer, is then
// confirmed and the search fails as cancelled; without a search, or when told to refuse, a cancel
// is refused at once.
class ScriptedMatchmaking final : public TestSupport::FakeMatchmakingServiceBase {
public:
    // A copy of one request's arguments, so that a test can check them after the call has
    // returned.
    struct BotRequest {
        int venueId = 0;
        std::string queueType;
    };

    // Read at the moment a cancel arrives, so it has to be set before that. Setting it later does
    // not refuse a cancel that is already waiting.
    bool refuseCancels = false;
    // Grows by one entry per request, in order. An empty list shows that no search reached the
    // backend.
    std::vector<BotRequest> botRequests;
    // Counts refused cancels as well as accepted ones.
    int cancelRequests = 0;

    // The fixture does not run Initialize on this fake, so it reports itself ready from the start.
    // The other fakes below do the same.
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    // Stores the callback and returns without an answer. A new request takes the place of an
    // unanswered one, whose callback is then dropped, and clears the waiting cancel so that a
    // cancel of the old search cannot end the new one.
    void MatchmakingBotRequest(int venueId, const std::string& queueType, MatchCallback callback) override {
        botRequests.push_back({venueId, queueType});
        search_ = std::move(callback);
        cancel_ = {};
    }
    // A refusal is delivered inside this call, before it returns; an accepted cancel is delivered
    // later, from Answer. A second cancel during the same search replaces the first, whose
    // callback is then not called.
    void CancelMatchmakingRequest(CancelCallback callback) override {
        ++cancelRequests;
        if (!search_ || refuseCancels) {
            callback(false, "");
            return;
        }
        cancel_ = std::move(callback);
    }

    // Turns false as soon as Answer takes the callback out, so code running inside that callback
    // already sees no search unless it has started another.
    bool Searching() const { return static_cast<bool>(search_); }
    // The search's answer; a cancel waiting for it is confirmed first and the search fails as
    // cancelled instead.
    void Answer(bool success, const MatchData& matchData) {
        // The callbacks are moved out of the members before they are called. A callback that
        // starts a new search can then store it here without this call erasing it afterwards.
        auto search = std::exchange(search_, {});
        ASSERT_TRUE(search) << "no search to answer";
        // With a cancel waiting, both arguments of Answer are ignored: even Answer(true, Found(1,
        // 1)) ends as a cancelled search.
        if (auto cancel = std::exchange(cancel_, {})) {
            // The confirmation goes out before the failure, so the caller already knows of the
            // cancel when its search fails.
            cancel(true, "");
            // Uses the real service's own constant, so code that compares the text sees what that
            // service defines.
            search(false, MatchData::Failure(Halvoran::GameBackend::PlayFabMatchmakingService::CancelledByUserMessage));
            return;
        }
        search(success, matchData);
    }

private:
    // Empty when no search is waiting for an answer.
    MatchCallback search_;
    // Set only while a search is held: a cancel without one is refused, and both a new request and
    // Answer empty it.
    CancelCallback cancel_;
};

// The season pass as far as a prize looks at it: premium or not, and its bonuses.
class FakeBattlePass final : public TestSupport::FakeBattlePassServiceBase {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
};

// The player's identity.
class FakeUserData final : public Halvoran::GameBackend::IUserDataService {
public:
    // The id and name match what Participant gives for "me", so the answers built by Found contain
    // this player. The isPremium flag here is separate from the season pass's isPremiumActive,
    // which the prize tests set.
    Halvoran::GameBackend::UserData identity{.id = "me", .name = "Ada", .avatarId = "4", .isPremium = false};

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    // The name and avatar are returned as references into identity, so a test that changes
    // identity changes them at once; GetUserData returns a copy.
    const std::string& UserName() const override { return identity.name; }
    const std::string& UserAvatar() const override { return identity.avatarId; }
    const std::string& UserCountry() const override { return country_; }
    int RetentionDay() const override { return 0; }
    // The setters leave identity as it is and do not call the fail callback.
    void SetUserName(const std::string&, Halvoran::GameBackend::FailCallback) override {}
    void SetAvatar(const std::string&, Halvoran::GameBackend::FailCallback) override {}
    Halvoran::GameBackend::UserData GetUserData() const override { return identity; }
    std::string GetRandomGuestName() const override { return "Guest_00000"; }

private:
    std::string country_ = "US";
};

// Other players' profiles, answered by the test.
class FakeProfiles final : public Halvoran::GameBackend::IPlayerProfileService {
public:
    // The ids asked for, in order, which shows both whose profile was fetched and that nobody
    // else's was.
    std::vector<std::string> asked;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    const Halvoran::GameBackend::PlayerProfileServerData& GetPlayerProfileServerData() const override {
        return own_.ProfileServerData;
    }
    // The player's own profile is a default-constructed one; the overload with an id is the one
    // that tests script.
    const Halvoran::GameBackend::PlayerProfileFullData& GetPlayerProfileFullData() override { return own_; }
    // Holds one callback: a second request before Answer replaces the first.
    void GetPlayerProfileFullData(const std::string& playerID, ProfileCallback callbackFunction) override {
        asked.push_back(playerID);
        pending_ = std::move(callbackFunction);
    }

    // Null stands for a failed fetch and is passed on with an error text. The pointer is handed
    // over as it is, so the profile must stay alive until this call returns.
    void Answer(const Halvoran::GameBackend::PlayerProfileFullData* profile) {
        auto callback = std::exchange(pending_, {});
        ASSERT_TRUE(callback) << "no profile asked for";
        callback(profile != nullptr, profile, profile ? "" : "Profile not found");
    }

private:
    Halvoran::GameBackend::PlayerProfileFullData own_;
    ProfileCallback pending_;
};

// Its lifecycle hooks do nothing. The fixture uses it as the source of the user data event that
// gives the inventory service the player's items.
class QuietBackend : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The game's shipped configuration, read from the source tree (the tests' resources are their
// own).
inline std::shared_ptr<Halvoran::Config::Config> SourceConfig() {
    // Without the variable the path is relative to the working directory, so the tests then have
    // to be run from the source root. A file that cannot be opened yields an empty text for the
    // parser.
    const char* root = std::getenv("HALVORAN_SOURCE_DIR");
    std::ifstream file(std::string(root ? root : ".") + "/resources/Core/config.json");
    std::stringstream text;
    text << file.rdbuf();
    return GameTests::ConfigFromJson(text.str());
}

// Five Standard stakes, "Stake0Arena" to "Stake4Arena", and a tutorial stake of two arenas.
inline std::shared_ptr<Halvoran::Config::Config> FiveStakesConfig() {
    std::string stakes;
    // The separator goes before each stake but the first, since JSON allows no trailing comma. For
    // i = 1 the loop appends a comma and a stake whose one arena is "Stake1Arena".
    for (int i = 0; i < 5; ++i)
        stakes += std::string(i ? ", " : "") + R"({"AvailableArenas": [{"ArenaId": "Stake)" + std::to_string(i) +
                  R"(Arena", "Required": true}]})";
    // ForcePlayerStart is false for the five-stake mode, so a forced start in a ranked test must
    // come from the throw plan and not from the mode.
    return GameTests::ConfigFromJson(R"({"GameModesConfig": {"modes": [{"GameModeName": 1, "ForcePlayerStart": false,
        "Stakes": [)" + stakes + R"(]}, {"GameModeName": 5, "ForcePlayerStart": true, "Stakes": [{"AvailableArenas":
        [{"ArenaId": "TutorialFirst", "Required": true}, {"ArenaId": "TutorialSecond", "Required": false}]}]}]}})");
}

// A venue of the test's table.
inline VenueData Venue(int id, int entryFee, std::vector<std::int64_t> prize, int maxWaitTime = 8) {
    // The prize may be empty, which the prize tests use for a venue that pays nothing.
    VenueData venue;
    venue.venueId = id;
    venue.entryFee = entryFee;
    venue.winCurrencyPrize = std::move(prize);
    venue.maxWaitTime = maxWaitTime;
    venue.tokensPerPlace = {3, 1};
    return venue;
}

// The id "me" gets the player's name, "Ada"; other ids give names such as "Rival bot7". Both sides
// of a match get the same avatar id, so a test can tell whether it was kept or replaced.
inline MatchUserData Participant(const std::string& id, bool isBot, bool isFemale = false, int trophies = 40) {
    MatchUserData participant;
    participant.id = id;
    participant.name = id == "me" ? "Ada" : "Rival " + id;
    participant.avatarId = "99";
    participant.isBot = isBot;
    participant.isFemaleAvatar = isFemale;
    participant.Trophies = trophies;
    return participant;
}

// The player's inventory: the third item of every kind, at levels 1 to 3.
inline constexpr const char* PlayerInventory = R"({"equippedSet": "default_1",
    "equippedSets": {"default_1": ["character_3", "hat_3", "glove_3", "shoes_3", "heavy_ball_3", "fast_ball_3",
                                   "accurate_ball_3"]},
    "ownedItems": [{"itemId": "character_3", "amount": 1, "level": 3}, {"itemId": "hat_3", "amount": 1, "level": 2},
                   {"itemId": "glove_3", "amount": 1, "level": 1}, {"itemId": "shoes_3", "amount": 1, "level": 1},
                   {"itemId": "heavy_ball_3", "amount": 1, "level": 2}, {"itemId": "fast_ball_3", "amount": 1, "level": 2},
                   {"itemId": "accurate_ball_3", "amount": 1, "level": 2}]})";

// The starters on a bus and a project container of the test's own, over the window service with
// the shipped message dialog and matchmaking screen and pages of the test's own, the shipped
// catalogue, avatars and opponent plans, five Standard stakes and venues, and fakes of the
// backend modules the test answers. Pass() runs the starters once, as a pass of the project
// cascade does.
class StartersTest : public DialogTests::DialogTest {
protected:
    static constexpr const char* Pages[] = {"MainWindow", "InventoryWindow", "MenuBottomHud"};

    // The base's version has to be called from here, since this override replaces it; leaving it
    // out would drop the services that the dialog tests set up.
    void AddServices() override {
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        GameTests::RegisterTypes();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendInventoryTypes(registry);
        Game::RegisterGameServicesTypes(registry);
        DialogTest::AddServices();
        Game::RegisterSimulationTypes(registry);
        Game::RegisterMatchTypes(registry);
    }

    void SetUp() override {
        DialogTest::SetUp();
        // The templates are written before Start, so they are in place for any window opened
        // afterwards.
        WriteResource("Windows/OpponentDrawWindow", DialogTests::ShippedWindowTemplate("OpponentDrawWindow"));
        for (const char* page : Pages)
            WriteResource(std::string("Windows/") + page,
                          UIServiceTests::WindowTemplate(page, "Tests.BannerTestWindow", page));
        Start();
        // A fatal failure inside Start returns from Start alone, so without this check SetUp would
        // go on to build services over a broken base.
        if (HasFatalFailure()) return;
        StartServices();
        StartSystems();
    }

    // Takes things down in the reverse order of SetUp: the systems first, because they were given
    // raw pointers to the bus and the container, then the container, then the services, and last
    // the base with its windows.
    void TearDown() override {
        systems.reset();
        container.Deinitialize();
        // The list is already newest first, so a plain loop stops a service before those it was
        // built on.
        for (auto* running : started_) running->Deinitialize();
        DialogTest::TearDown();
    }

    void StartServices() {
        // Read once and shared by the services that need the shipped catalogue, avatars and
        // opponent plans.
        const auto shipped = SourceConfig();
        Halvoran::GameBackend::PlayFabInventoryService::Environment inventoryEnvironment;
        inventoryEnvironment.module.backendService = backend;
        inventoryEnvironment.config = shipped;
        inventory = std::make_shared<Halvoran::GameBackend::PlayFabInventoryService>(std::move(inventoryEnvironment));
        Run(inventory);
        // The player's items arrive as a user data entry through the backend's event, so the
        // inventory service has to be running before it is raised.
        backend->UserDataEntryReceived().Invoke(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
            std::string(R"({"inventoryUserData": )") + PlayerInventory + "}"));
        components = std::make_shared<Game::ComponentsService>(Game::ComponentsService::Environment{
            .inventory = inventory, .backend = nullptr, .config = shipped, .matchesOnArena = {}, .tutorialConfig = {}});
        Run(components);
        // Comes after the inventory has received the player's items.
        components->DataPrepare();
        // The modes use the small five-stake configuration instead of the shipped one, so the
        // tests can rely on 4 as the last stake.
        gameModes = std::make_shared<Game::GameModesConfigProviderService>(
            Game::GameModesConfigProviderService::Environment{.config = FiveStakesConfig()});
        Run(gameModes);
        aiConfigs = std::make_shared<Game::AiConfigsProviderService>(Game::AiConfigsProviderService::Environment{.config = shipped});
        Run(aiConfigs);
        avatarsConfig = std::make_shared<Game::AvatarsConfigProviderService>(
            Game::AvatarsConfigProviderService::Environment{.config = shipped});
        Run(avatarsConfig);
        // Its stored choices are not asked for: only the random draw of a computer's avatar.
        avatars = std::make_shared<Game::AvatarsService>(Game::AvatarsService::Environment{
            .dataService = nullptr, .configProvider = avatarsConfig, .userData = {}, .projectBus = {}});
        Run(analytics);
        // The save data service is not initialized here, so the fixture supplies these two
        // properties itself. Played and the tests set values through them and need them to exist.
        userSaveData->MatchesInArena = std::make_shared<Halvoran::SmartProperty<MatchesByArena>>();
        userSaveData->DrawOrLoseStreak = std::make_shared<Halvoran::SmartProperty<std::int32_t>>(0);
        // The lambda asks for the total at each call, so a later Played takes effect without
        // rebuilding the pages service.
        pages = std::make_shared<Game::MenuPagesService>(Game::MenuPagesService::Environment{
            .playedMatchesInTotal = [this] { return userSaveData->PlayedMatchesInTotal(); },
            .tutorialConfig = {},
            .uiService = [] { return Core::UI(); }});
        Run(pages);
        communication = std::make_shared<Game::CommunicationService>(Game::CommunicationService::Environment{
            .projectContainer = [this]() -> Dalvo::IDIContainer* { return &container; },
            .uiService = [] { return Core::UI(); }});
        // Venue id and position are the same, which tests rely on when they replace venues[1].
        // Venue 0 is free with a prize of 50, venue 1 costs 10 for 60, and venue 4 costs 40 for
        // 90.
        for (int id = 0; id < 5; ++id) matchmaking->venues.push_back(Venue(id, 10 * id, {50 + 10 * id}));

        container.Initialize();
        container.Register(session);
        container.Register(Core::UI());
        // The fakes and the inventory are registered under their interfaces by an explicit type
        // argument; without it they would be registered under their concrete types, and a lookup
        // by interface is a different key.
        container.Register<Halvoran::GameBackend::IMatchmakingService>(matchmaking);
        container.Register<Halvoran::GameBackend::IBattlePassService>(battlePass);
        container.Register<Halvoran::GameBackend::IUserDataService>(userData);
        container.Register<Halvoran::GameBackend::IPlayerProfileService>(profiles);
        container.Register<Halvoran::GameBackend::IInventoryService>(inventory);
        container.Register(components);
        container.Register(gameModes);
        container.Register(aiConfigs);
        container.Register(avatars);
        container.Register(analytics);
        container.Register(userSaveData);
        container.Register(tutorial);
        container.Register(pages);
        container.Register(communication);
    }

    void StartSystems() {
        // Built after StartServices, when the container holds everything registered there.
        systems = std::make_unique<Game::MatchmakingSystems>(&bus.bus, &container);
        for (const auto& system : systems->InitializeSystems) system->Initialize();
    }

    // Initializes the service, to be deinitialized with the test, the last first.
    template <typename T>
    void Run(const std::shared_ptr<T>& toStart) {
        // The service is recorded after Initialize returns, so one that throws while starting is
        // not deinitialized later.
        toStart->Initialize();
        // Inserting at the front keeps the list in stopping order: after the inventory and then
        // the components it reads components, inventory. The pointers do not own; the fixture's
        // members keep the services alive.
        started_.insert(started_.begin(), toStart.get());
    }

    // Events fired on the bus are served by the systems here, so a test that fires one itself has
    // to call this before checking its effect.
    void Pass() {
        for (const auto& system : systems->ExecuteSystems) system->Execute();
    }

    // The player has played that many matches, all on the first venue.
    void Played(std::int32_t matches) {
        // Replaces the whole table, so counts from an earlier call do not add up: Played(2) after
        // Played(1) means 2 matches.
        MatchesByArena byArena;
        byArena[0] = matches;
        userSaveData->MatchesInArena->SetValue(byArena);
        // The total is kept apart from the table and has to be refreshed, or the pages service
        // would go on reading the old number.
        userSaveData->RefreshPlayedMatchesInTotal(false);
    }

    // A ranked search of the venue, passed to the starters.
    void Search(int venueId, bool playByAds = false) {
        // Returns with the search still open unless the handler found nothing to search with; the
        // test then ends it through matchmaking->Answer.
        auto search = std::make_shared<Game::MatchmakingStartEvent>();
        search->gameMode = Game::GameModeNames::Standard;
        search->VenueId = venueId;
        search->PlayByAds = playByAds;
        bus.bus.Fire(search);
        Pass();
    }

    // The answer of a search: the player and a computer opponent, the venue and stake played.
    static MatchData Found(int venueId, int arenaId, std::vector<MatchUserData> players = {}) {
        // An empty list of players means the default pair, so this helper cannot build an answer
        // without participants. The stake is an index: 2 leads to "Stake2Arena".
        MatchData found;
        found.matchVenueId = venueId;
        found.matchArenaId = arenaId;
        found.trophies = {30, -5};
        found.players = players.empty() ? std::vector<MatchUserData>{Participant("me", false), Participant("bot7", true)}
                                        : std::move(players);
        return found;
    }

    // Looks in the container at each call, so comparing two results shows whether the record was
    // replaced in between.
    std::shared_ptr<Game::GameplayPlayersStartData> Registered() const {
        return container.GetReference<Game::GameplayPlayersStartData>();
    }

    std::shared_ptr<Halvoran::UI::IWindow> Window(const std::string& key) const { return Core::UI()->GetWindow(key); }
    // A window on its way in counts as showing, one on its way out does not, even while it is
    // still visible. A missing window gives false.
    bool Showing(const std::string& key) const {
        const auto window = Window(key);
        return window && (window->IsVisible() || window->IsShowing()) && !window->IsHiding();
    }
    // The message dialogs open now.
    std::vector<std::shared_ptr<Game::CustomMessageDialogWindow>> OpenDialogs() const {
        // The window service may also return message dialogs that are closed, hence the filter.
        // Unlike Showing, this does not exclude a dialog that is hiding while still visible.
        std::vector<std::shared_ptr<Game::CustomMessageDialogWindow>> open;
        for (const auto& dialog : Core::UI()->GetWindows<Game::CustomMessageDialogWindow>())
            if (dialog->IsVisible() || dialog->IsShowing()) open.push_back(dialog);
        return open;
    }
    // Names in the order of sending, so comparing the whole list also catches an event sent twice
    // or one not expected.
    std::vector<std::string> AnalyticsNames() const {
        std::vector<std::string> names;
        for (const auto& sent : analytics->SentEvents()) names.push_back(sent.name);
        return names;
    }

    using MatchesByArena = Services::UserSaveDataService::MatchesByArena;

    // Declared first, so it exists before the other members of this class and is destroyed after
    // them.
    TestSupport::LogCapture log;
    // Has to stay above starts, whose initializer records from this bus, because members are
    // initialized in the order of declaration.
    GameTests::TestProjectBus bus;
    // Collects the match start requests fired on the bus; an empty list means that no match has
    // been started.
    std::shared_ptr<const std::vector<std::shared_ptr<Game::StartGameRequestEvent>>> starts =
        bus.Record<Game::StartGameRequestEvent>();
    Dalvo::ProjectDIContainer container;
    std::shared_ptr<Game::ProjectSessionData> session = std::make_shared<Game::ProjectSessionData>();
    std::shared_ptr<ScriptedMatchmaking> matchmaking = std::make_shared<ScriptedMatchmaking>();
    std::shared_ptr<FakeBattlePass> battlePass = std::make_shared<FakeBattlePass>();
    std::shared_ptr<FakeUserData> userData = std::make_shared<FakeUserData>();
    std::shared_ptr<FakeProfiles> profiles = std::make_shared<FakeProfiles>();
    std::shared_ptr<QuietBackend> backend = std::make_shared<QuietBackend>();
    // The pointers without an initializer, from here on, are null until StartServices has run.
    std::shared_ptr<Halvoran::GameBackend::PlayFabInventoryService> inventory;
    std::shared_ptr<Game::ComponentsService> components;
    std::shared_ptr<Game::GameModesConfigProviderService> gameModes;
    std::shared_ptr<Game::AiConfigsProviderService> aiConfigs;
    std::shared_ptr<Game::AvatarsConfigProviderService> avatarsConfig;
    std::shared_ptr<Game::AvatarsService> avatars;
    std::shared_ptr<Game::AnalyticsEventsWrapper> analytics = std::make_shared<Game::AnalyticsEventsWrapper>();
    std::shared_ptr<Services::UserSaveDataService> userSaveData =
        std::make_shared<Services::UserSaveDataService>(Services::UserSaveDataService::Environment{});
    // Its thresholds are the node's defaults; its stored progress is not asked for.
    std::shared_ptr<Services::TutorialProgressionService> tutorial =
        std::make_shared<Services::TutorialProgressionService>(Services::TutorialProgressionService::Environment{});
    std::shared_ptr<Game::MenuPagesService> pages;
    std::shared_ptr<Game::CommunicationService> communication;
    // Declared after the bus and the container, so it goes before them even if TearDown has not
    // reset it.
    std::unique_ptr<Game::MatchmakingSystems> systems;

private:
    // Non-owning and newest first; filled by Run and walked once by TearDown.
    std::vector<Halvoran::ICoreService*> started_;
};

}  // namespace StartersTests
