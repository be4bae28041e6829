#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/services/CoreService.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/GameTestSupport.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/BaseWindowView.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/UiGameTypes.h"
#include "game/ui/dialogs/CustomMessageDialogWindow.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "game/ui/dialogs/WaitingWindow.h"
#include "meta/widgets/MetaWidgetsTypes.h"
#include "meta/widgets/WidgetTestSupport.h"
#include "meta/widgets/leagues/LeaderboardsPanel.h"
#include "meta/widgets/leagues/PlayerProfileRoutes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "support/FakeBackendServiceBase.h"
#include "support/FakeLeagueServiceBase.h"
#include "support/LogCapture.h"
#include "ui/service/UIServiceTestSupport.h"
#include "ui/widgets/SpritesProvider.h"
#include "ui/widgets/scroll/ScrollRectWithThreshold.h"

namespace LeaderboardsPanelTests {
namespace {

using Game::LeaderboardsPanel;
using Halvoran::GameBackend::PlayerProfileFullData;
using Halvoran::GameBackend::RankingUserData;
using Halvoran::UI::Lists::ListEntry;
using WidgetTests::Shows;

// The backend fake reports this id as the local player, so an entry carrying it counts as the own
// entry.
constexpr const char* OwnId = "OWN-PLAYER";

class Backend final : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
public:
    std::string PlayerId() const override { return OwnId; }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// League rewards by position.
class RewardsLeague final : public Halvoran::CoreService, public TestSupport::FakeLeagueServiceBase {
public:
    // Keyed by the zero-based position that ranking entries carry, so key 0 belongs to the row
    // labelled "1".
    std::map<int, Halvoran::GameBackend::RewardData> rewards;

    // Hands out a pointer into the map, or null for a place without a reward. Adding other rewards
    // leaves the pointer valid, because std::map does not move its nodes; erasing that entry does
    // not.
    const Halvoran::GameBackend::RewardData* GetRewardData(int position) const override {
        const auto found = rewards.find(position);
        return found == rewards.end() ? nullptr : &found->second;
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// Knows a single chest id. A reward with the id "SC" therefore has no chest behind it here, which
// the row cases use for a place whose reward draws no prize.
class Chests final : public Halvoran::GameBackend::IChestsService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    std::string VictoryChestId() const override { return {}; }
    std::string SupportChestId() const override { return {}; }
    const Halvoran::GameBackend::ChestsUserData& ChestsUserData() const override { return userData_; }
    // Builds new data on each call, so two results for the same id are equal in content but are
    // different objects.
    std::shared_ptr<Halvoran::GameBackend::ChestData> GetChestData(const std::string& chestId) const override {
        if (chestId != "chest_rare") return nullptr;
        auto chest = std::make_shared<Halvoran::GameBackend::ChestData>();
        chest->chestId = chestId;
        chest->icon = "chest_rare";
        return chest;
    }
    // The integer is ignored; both overloads give the same chest for an id.
    std::shared_ptr<Halvoran::GameBackend::ChestData> GetChestData(const std::string& chestId, int) const override {
        return GetChestData(chestId);
    }
    void CollectAdChest(RewardsCallback) override {}
    void CancelAdChest() override {}

private:
    Halvoran::GameBackend::ChestsUserData userData_;
};

// Holds each request until the test answers it.
class Profiles final : public Halvoran::CoreService, public Halvoran::GameBackend::IPlayerProfileService {
public:
    // Ids in the order they were requested, repeats included, so comparing the whole list shows
    // that a tap asked for the right player and asked once.
    std::vector<std::string> asked;
    // A single slot: a second request made before Answer replaces the first callback, which is
    // then never called.
    ProfileCallback pending;

    const Halvoran::GameBackend::PlayerProfileServerData& GetPlayerProfileServerData() const override { return server_; }
    const PlayerProfileFullData& GetPlayerProfileFullData() override { return own_; }
    void GetPlayerProfileFullData(const std::string& playerID, ProfileCallback callbackFunction) override {
        asked.push_back(playerID);
        pending = std::move(callbackFunction);
    }
    // Null plays the part of a player who was not found: the callback gets false, null and
    // "PlayerNotFound". Otherwise it gets true, the profile and an empty error. A request has to
    // be pending, and the profile has to live through the call because only its address is passed
    // on.
    void Answer(const PlayerProfileFullData* profile) {
        // Moved out and cleared before the call, so a callback that requests another profile can
        // store its own callback without having it wiped afterwards.
        auto callback = std::move(pending);
        pending = {};
        callback(profile != nullptr, profile, profile ? "" : "PlayerNotFound");
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::GameBackend::PlayerProfileServerData server_;
    PlayerProfileFullData own_;
};

// What the settings window stand-in was asked, in order.
std::vector<std::string>& SettingsCalls() {
    // Created on first use and returned by reference, so the window and the tests work on the same
    // list whichever of them touches it first.
    static std::vector<std::string> calls;
    return calls;
}

// Adds no fields to the base view; it is there because the window template and the type
// registration both ask for a view type.
class SettingsTestWindowView : public Game::BaseWindowView {
    HALVORAN_FIELDS(SettingsTestWindowView) {}
};
// Stands for the lobby's settings window with its profile tab.
class SettingsTestWindow : public Game::BaseModalWindow<SettingsTestWindowView>, public Game::IPlayerProfileWindow {
public:
    // Folds one call into one string: the display name, then a word for each flag that is set.
    // Another player's profile shown from its top becomes "profile Ada top"; any other combination
    // of flags gives a different string and misses the exact match in the test.
    void ShowProfileView(const PlayerProfileFullData& profile, bool ownProfile, bool scrollToTop,
                         bool openLineup) override {
        SettingsCalls().push_back("profile " + profile.userDisplayName + (ownProfile ? " own" : "") +
                                  (scrollToTop ? " top" : "") + (openLineup ? " lineup" : ""));
    }

protected:
    void OnWillShow() override {
        BaseModalWindow::OnWillShow();
        SettingsCalls().emplace_back("show");
    }
    void OnWillHide() override {
        BaseModalWindow::OnWillHide();
        SettingsCalls().emplace_back("hide");
    }
};

// Position is zero-based: 4 is labelled "5". The avatar id is set to "1", which the fixture's
// avatar configuration contains, so a test that wants an unknown avatar has to overwrite it
// afterwards.
RankingUserData Entry(std::string id, std::string name, std::int64_t score, int position, std::string type) {
    RankingUserData entry;
    entry.id = std::move(id);
    entry.name = std::move(name);
    entry.statValue = score;
    entry.position = position;
    entry.avatarId = "1";
    entry.cachedRankingType = std::move(type);
    return entry;
}

// The shipped row over the UI service with the waiting window and the message dialog.
class LeaderboardsPanelTest : public DialogTests::DialogTest {
protected:
    void AddServices() override {
        DialogTest::AddServices();
        // The type registry is shared by the whole process, while this method belongs to a fixture
        // that is built for each test. The static initializer runs the registration once, however
        // many tests come through here.
        static const bool registered = [] {
            auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
            Game::RegisterMetaWidgetsTypes(registry);
            // The window template written in the tap test refers to "Tests.SettingsTestWindow", so
            // the two strings have to stay equal.
            Game::RegisterGameWindow<SettingsTestWindow>(registry, "Tests.SettingsTestWindow",
                                                         "Tests.SettingsTestWindowView", "Tests");
            return true;
        }();
        (void)registered;
    }

    void SetUp() override {
        SettingsCalls().clear();
        DialogTest::SetUp();
        // The row is built from its shipped template and sprite catalogues, so a renamed sprite or
        // a lost reference in those resources fails these tests as well.
        for (const char* path : {"UI/Leagues/LeaderboardsPanel", "SpritesProvider/CommonSpritesSO",
                                 "SpritesProvider/ChestIconsSO", "SpritesProvider/TierImagesSO"})
            WriteResource(path, WidgetTests::ShippedResource(path));
        WriteResource("Windows/WaitingWindow", DialogTests::ShippedWindowTemplate("WaitingWindow"));
        Start();
        Engine::GameObject::Create("SpritesProvider")->AddComponent<Halvoran::UI::Widgets::SpritesProvider>();
        avatarsConfig = std::make_shared<Game::AvatarsConfigProviderService>(
            Game::AvatarsConfigProviderService::Environment{.config = GameTests::ConfigFromJson(R"({"AvatarsConfig": {"avatars": [
                {"ID": 0, "IsAvailable": true, "IsDefault": true, "FilePath": "Avatars/avatar_0"},
                {"ID": 1, "IsAvailable": true, "IsDefault": true, "FilePath": "Avatars/avatar_1"}]}})")});
        avatarsConfig->Initialize();
        avatars = std::make_shared<Game::AvatarsService>(Game::AvatarsService::Environment{
            .dataService = nullptr, .configProvider = avatarsConfig, .userData = {}, .projectBus = {}});
        // Places 0 and 1 earn a chest, place 4 earns something that is no chest, and the other
        // places earn nothing. The row cases need all three outcomes, so changing these entries
        // changes which prize they expect.
        league->rewards[0] = {"chest_rare", 1};
        league->rewards[1] = {"chest_rare", 1};
        league->rewards[4] = {"SC", 100};
        row = Row();
        ASSERT_TRUE(row);
    }
    void TearDown() override {
        // Released before the base teardown, so the fixture holds no reference to the row while
        // the base cleans up.
        row = {};
        DialogTest::TearDown();
        SettingsCalls().clear();
    }

    // Starts from the panel's own core environment and replaces five of its getters. Each lambda
    // captures the fixture and reads the member when it is called, so a service swapped in the
    // middle of a test would be picked up, and the getters must not be called once the fixture is
    // gone.
    LeaderboardsPanel::Environment Services() {
        auto environment = LeaderboardsPanel::CoreEnvironment();
        environment.backend = [this] { return backend; };
        environment.league = [this] { return league; };
        environment.chests = [this] { return chests; };
        environment.avatars = [this] { return avatars; };
        environment.profiles = [this] { return profiles; };
        return environment;
    }

    // The environment is set after the template has been instantiated, so anything the row does
    // while it is being created runs before the fakes are in place. A failed load records its
    // error and returns an empty reference, which the caller has to check before using the row.
    Engine::Ref<LeaderboardsPanel> Row(Engine::Transform* parent = nullptr) {
        const auto loaded = Engine::Templates::Load("UI/Leagues/LeaderboardsPanel");
        EXPECT_TRUE(loaded) << loaded.error;
        if (!loaded) return {};
        const auto object = Engine::Templates::Instantiate(*loaded.value, parent);
        auto panel = object->GetComponent<LeaderboardsPanel>();
        panel->SetEnvironment(Services());
        return panel;
    }

    // Entries go in through the same DisplayValue call as separators and null; the type of the
    // wrapped value decides what the row draws.
    void Show(const RankingUserData& entry) { row->DisplayValue(ListEntry::Make<RankingUserData>(entry)); }
    // A finger's tap on the row's button.
    void Tap() {
        // The click is sent without a pointer-down event before it, so the pressed state is set by
        // hand.
        row->button->pressed = true;
        row->button->OnPointerClick(click_);
    }
    // An empty reference counts as inactive, so a false result means either hidden or not there at
    // all. Only the object's own flag is read: an active child of a hidden parent still counts as
    // active.
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }
    template <typename T>
    static bool Active(const Engine::Ref<T>& component) {
        return component && component->GetGameObject().ActiveSelf();
    }
    static std::shared_ptr<Game::WaitingWindow> Waiting() { return Core::UI()->GetWindow<Game::WaitingWindow>(); }
    // Judged by the number of holders and not by visibility: a window that is loaded but held by
    // nobody counts as down, and so does one that cannot be found.
    static bool WaitingUp() {
        const auto waiting = Waiting();
        return waiting && waiting->Holders() > 0;
    }

    // As a member it exists before SetUp runs, so the creation of the row falls within its
    // lifetime too.
    TestSupport::LogCapture log;
    std::shared_ptr<Backend> backend = std::make_shared<Backend>();
    std::shared_ptr<RewardsLeague> league = std::make_shared<RewardsLeague>();
    std::shared_ptr<Chests> chests = std::make_shared<Chests>();
    std::shared_ptr<Profiles> profiles = std::make_shared<Profiles>();
    std::shared_ptr<Game::AvatarsConfigProviderService> avatarsConfig;
    std::shared_ptr<Game::AvatarsService> avatars;
    Engine::Ref<LeaderboardsPanel> row;
    Engine::UI::PointerEventData click_;
};

// One ranking entry with the look it should produce. positionColour is an index into the row's
// positionLabelColor: 0 goes with the places that have a medal, 1 with the places behind them.
// leaguePoints tells which of the two points icons is expected.
struct RowCase {
    int position;
    std::string type;
    std::int64_t score;
    std::string shownPosition;
    std::string medal;  // empty: no medal
    std::size_t positionColour;
    std::string shownScore;
    std::string prize;  // empty: no prize
    bool leaguePoints;
};

// All cases are drawn into the same row one after another, so a medal, prize or icon left over
// from one case fails the next. Traced for {1, "4", 3}: the label reads "2", the medal is medal_2,
// "4" is taken as a league kind, and the reward at key 1 gives chest_rare. The case before it has
// the same place but a score of 0, and so no prize.
TEST_F(LeaderboardsPanelTest, ARowShowsPositionMedalColoursScoreAndTheLeagueChestOfItsPlace) {
    for (const RowCase& c : {
             RowCase{0, "Global", 1500, "1", "medal_1", 0, "1,500", "", false},
             RowCase{2, "Local", 7, "3", "medal_3", 0, "7", "", false},
             RowCase{3, "Friends", 12, "4", "", 1, "12", "", false},
             RowCase{0, "League", 40, "1", "medal_1", 0, "40", "chest_rare", true},
             RowCase{1, "LeagueEnd", 0, "2", "medal_2", 0, "0", "", true},       // a score of 0 earns no chest
             RowCase{1, "4", 3, "2", "medal_2", 0, "3", "chest_rare", true},     // the kind by its number
             RowCase{4, "League", 9, "5", "", 1, "9", "", true},                 // the place's reward is no chest
             RowCase{7, "League", 9, "8", "", 1, "9", "", true},                 // the place has no reward
             RowCase{0, "league", 9, "1", "medal_1", 0, "9", "", false},         // not a kind's name
         }) {
        SCOPED_TRACE(std::to_string(c.position) + " " + c.type + " " + std::to_string(c.score));
        Show(Entry("P" + std::to_string(c.position), "Ada", c.score, c.position, c.type));
        EXPECT_EQ(Shows(row->positionLabel), c.shownPosition);
        EXPECT_EQ(row->DisplayedPosition(), c.position);
        EXPECT_EQ(Active(row->medalImage), !c.medal.empty());
        // The sprite name is compared only when a medal is due; for the other places it is enough
        // that the image is hidden.
        if (!c.medal.empty()) {
            EXPECT_EQ(row->medalImage->Sprite().name, c.medal);
        }
        EXPECT_EQ(row->positionLabel->LabelComponent()->Color(), row->positionLabelColor[c.positionColour]);
        EXPECT_EQ(row->changeLabel->Color(), row->positionLabelColor[c.positionColour]);
        EXPECT_EQ(Shows(row->throphiesLabel), c.shownScore);
        EXPECT_EQ(row->throphiesLabel->LabelComponent()->Color(), row->trophiesLabelColor[0]);
        EXPECT_EQ(Active(row->prizeImage), !c.prize.empty());
        if (!c.prize.empty()) {
            EXPECT_EQ(row->prizeImage->Sprite().name, c.prize);
        }
        // Index 1 is the league icon, drawn at full scale; the other kinds use index 0, shrunk to
        // 0.85.
        EXPECT_EQ(row->pointsIconImage->Sprite(), row->pointsIconSprites[c.leaguePoints ? 1 : 0]);
        EXPECT_EQ(row->pointsIconImage->GetTransform().LocalScale().x, c.leaguePoints ? 1.0F : 0.85F);
        EXPECT_TRUE(Active(row->toDisableWhenInactive));
        EXPECT_TRUE(Active(row->button));
        EXPECT_FALSE(Active(row->promotionZone));
        EXPECT_FALSE(Active(row->downgradeZone));
    }
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << "every sprite the rows ask for is in its catalogue";
}

// An empty name is replaced by "guest". Without a club the label shows the noClub text in the
// second club colour, and the badge and the middle name are hidden.
TEST_F(LeaderboardsPanelTest, APlayersRowShowsNameAvatarAndNoClub) {
    Show(Entry("P1", "", 10, 5, "Global"));
    EXPECT_EQ(Shows(row->playerName), "guest");
    EXPECT_EQ(Shows(row->clubName), "#noClub");
    EXPECT_EQ(row->clubName->LabelComponent()->Color(), row->clubNameColor[1]);
    EXPECT_FALSE(Active(row->clubMiddleName));
    EXPECT_FALSE(Active(row->clubBadgeImageNode));
    EXPECT_TRUE(Active(row->playerProfileImageNode));
    // Guards the comparison that follows: two unset sprites could be equal and would prove
    // nothing.
    ASSERT_TRUE(avatars->GetAvatarSprite(1).IsSet());
    EXPECT_EQ(row->playerImage->Sprite(), avatars->GetAvatarSprite(1));

    // None of these is a whole number. "1a" is the telling one: a parser that stopped at the first
    // bad character would read 1 and pick a real avatar in place of the default.
    for (const char* unknown : {"x", "", "1a"}) {
        auto entry = Entry("P1", "Bo", 10, 5, "Global");
        entry.avatarId = unknown;
        Show(entry);
        EXPECT_EQ(Shows(row->playerName), "Bo");
        EXPECT_EQ(row->playerImage->Sprite().name, "default_avatar") << unknown;
    }
}

// An integer in place of an entry makes the row a separator, and its sign picks the zone: -1 shows
// demotion, 3 shows promotion and 0 shows neither.
TEST_F(LeaderboardsPanelTest, SeparatorsShowTheirZoneAndEmptyRowsShowNothing) {
    struct Case {
        int value;
        bool demotion, promotion;
    };
    for (const Case& c : {Case{-1, true, false}, Case{0, false, false}, Case{3, false, true}}) {
        // The row is first drawn as a player and its tier icon switched on, so the separator has
        // something to hide. On a row that was already blank the checks below could pass without
        // it doing any work.
        Show(Entry("P1", "Ada", 10, 5, "League"));
        row->tierIcon->GetGameObject().SetActive(true);
        row->DisplayValue(ListEntry::Make<int>(c.value));
        EXPECT_EQ(Active(row->downgradeZone), c.demotion) << c.value;
        EXPECT_EQ(Active(row->promotionZone), c.promotion) << c.value;
        EXPECT_FALSE(Active(row->button)) << "a separator hides the player's content and its button";
        EXPECT_FALSE(Active(row->tierIcon));
        EXPECT_TRUE(row->button->playButtonSound);
    }
    // One row takes many values in turn, so an entry has to undo everything the separator before
    // it switched off or on.
    Show(Entry("P1", "Ada", 10, 5, "League"));
    EXPECT_TRUE(Active(row->button));
    EXPECT_FALSE(Active(row->promotionZone));

    // The promotion zone is brought up first, so that null has a visible zone to clear.
    row->DisplayValue(ListEntry::Make<int>(1));
    row->DisplayValue(nullptr);
    EXPECT_FALSE(Active(row->toDisableWhenInactive));
    EXPECT_FALSE(Active(row->promotionZone));
    EXPECT_FALSE(Active(row->downgradeZone));
    EXPECT_FALSE(row->button->playButtonSound) << "an empty row is silent";
}

// SetDisableWhenUser sets a lasting flag and also redraws the current value, so the own entry
// disappears without another DisplayValue. Unlike a separator, the blanked own entry leaves the
// button object active.
TEST_F(LeaderboardsPanelTest, TheOwnEntryStaysEmptyOnceAskedAndTheLastValueIsDrawnAgain) {
    Show(Entry(OwnId, "Me", 10, 5, "League"));
    EXPECT_TRUE(Active(row->toDisableWhenInactive)) << "drawn like any entry until asked";
    row->SetDisableWhenUser();
    EXPECT_TRUE(row->disableWhenUser());
    EXPECT_FALSE(Active(row->toDisableWhenInactive));
    EXPECT_TRUE(Active(row->button));

    // The flag is still set here; the entry is drawn in full because its id differs from the
    // backend's player id.
    Show(Entry("OTHER", "You", 10, 6, "League"));
    EXPECT_TRUE(Active(row->toDisableWhenInactive));
    EXPECT_EQ(Shows(row->playerName), "You");

    // A separator keeps its own look.
    row->DisplayValue(ListEntry::Make<int>(-2));
    row->SetDisableWhenUser();
    EXPECT_TRUE(Active(row->downgradeZone));
}

TEST_F(LeaderboardsPanelTest, ATapShowsTheFetchedProfileInTheSettingsWindowBehindTheWaitingWindow) {
    // Written in this test and not in SetUp, because other tests depend on there being no settings
    // window to load.
    WriteResource("Windows/SettingsWindow",
                  UIServiceTests::WindowTemplate("SettingsWindow", "Tests.SettingsTestWindow", "SettingsWindow"));
    const auto settings = Game::UIExtensions::GetOrLoadWindow(*Core::UI(), "SettingsWindow");
    ASSERT_TRUE(settings);
    // Rankings are reached with the settings window closed or open; either way it ends up open
    // on the profile.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        if (open) settings->Show();
        Settle();
        ASSERT_EQ(settings->IsVisible(), open);
        // Cleared after the window has settled, so entries left by opening it by hand or by the
        // previous round do not count in this one.
        SettingsCalls().clear();
        profiles->asked.clear();
        Show(Entry("P7", "Ada", 10, 6, "Global"));
        Tap();
        EXPECT_EQ(profiles->asked, std::vector<std::string>{"P7"});
        EXPECT_TRUE(WaitingUp());

        PlayerProfileFullData profile;
        profile.userDisplayName = "Ada";
        profiles->Answer(&profile);
        Settle();
        // Counted and not compared as a whole list, because show and hide entries may stand beside
        // it. Exactly one match also rules out a profile that is presented twice for one answer.
        EXPECT_EQ(std::ranges::count(SettingsCalls(), "profile Ada top"), 1) << "another player's profile, from its top";
        EXPECT_TRUE(settings->IsVisible());
        EXPECT_FALSE(WaitingUp());
    }
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "SettingsWindow"), 0);
}

TEST_F(LeaderboardsPanelTest, AProfileThatIsGoneSaysSoAndAMissingSettingsWindowCostsAWarning) {
    Show(Entry("GONE", "Ada", 10, 6, "Global"));
    Tap();
    profiles->Answer(nullptr);
    Settle();
    // The lookup by name gives a general window pointer. The cast yields null for a missing window
    // as well as for one of another type, and the assertion below stops the test before its view
    // is read.
    const auto dialog = std::dynamic_pointer_cast<Game::CustomMessageDialogWindow>(
        Core::UI()->GetWindow("CustomMessageDialogWindow1"));
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsVisible());
    EXPECT_EQ(dialog->view.title->Text().localizedEntry->localizedStringKey, "warning");
    EXPECT_EQ(dialog->view.message->Text().localizedEntry->localizedStringKey, "thisRankingIsNotAvailableAnymore");
    EXPECT_EQ(dialog->view.buttons[0].text->Text().localizedEntry->localizedStringKey, "okText");
    EXPECT_FALSE(WaitingUp());

    // Found, but no settings window to show it in.
    Tap();
    // A default-made profile is enough: success is told by the pointer not being null, and the id
    // in the expected warning comes from the row's entry, since this profile was never given one.
    PlayerProfileFullData profile;
    profiles->Answer(&profile);
    Settle();
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "No window 'SettingsWindow' to show the profile of 'GONE'"), 1);
    // Every way an answer can end has to release the waiting window, this one included; a holder
    // left behind would keep it up.
    EXPECT_FALSE(WaitingUp());
}

// The first three taps cover an empty row, a separator that follows a player, and an empty row
// after that. The player is shown in between on purpose: if the row remembered its id, one of the
// later taps would ask for "P1".
TEST_F(LeaderboardsPanelTest, RowsWithoutAPlayerOpenNothingAndALateAnswerOnlyFreesTheWaitingWindow) {
    row->DisplayValue(nullptr);
    Tap();
    Show(Entry("P1", "Ada", 10, 6, "Global"));
    row->DisplayValue(ListEntry::Make<int>(1));
    Tap();
    row->DisplayValue(nullptr);
    Tap();
    EXPECT_TRUE(profiles->asked.empty()) << "an empty row or a separator opens no stale profile";

    Show(Entry("P1", "Ada", 10, 6, "Global"));
    Tap();
    ASSERT_TRUE(WaitingUp());
    // The row goes away while its request is still open, so the answer reaches a callback whose
    // row no longer exists. The callback must still release the waiting window, and must stop
    // there.
    Engine::Object::Destroy(&row->GetGameObject());
    Settle();
    PlayerProfileFullData profile;
    profiles->Answer(&profile);
    Settle();
    EXPECT_FALSE(WaitingUp());
    // No settings window template is written in this test, so trying to show the profile would log
    // a warning. A count of zero means that it was not tried.
    EXPECT_EQ(log.Count(Engine::LogType::Warning, "SettingsWindow"), 0);
}

TEST_F(LeaderboardsPanelTest, ARowInAThresholdScrollHandsItsButtonToTheScroll) {
    auto list = Engine::GameObject::Create("List");
    list->AddComponent<Engine::UI::RectTransform>();
    const auto scroll = list->AddComponent<Halvoran::UI::Scroll::ScrollRectWithThreshold>();
    ASSERT_EQ(scroll->BeginScrollHandlerCount(), 0U);
    // Creating the row beneath the list is enough to raise the handler count from 0 to 1; the test
    // has not called CacheHandlers at this point.
    const auto inList = Row(&list->GetTransform());
    ASSERT_TRUE(inList);
    EXPECT_EQ(scroll->BeginScrollHandlerCount(), 1U);
    scroll->CacheHandlers();
    EXPECT_EQ(scroll->BeginScrollHandlerCount(), 1U) << "the same button counts once";
}

}  // namespace
}  // namespace LeaderboardsPanelTests
