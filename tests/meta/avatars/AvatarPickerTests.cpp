/*
 * Builds the avatar picker's row of buttons from the shipped template and a real avatars service,
 * then checks order, marks, positions and what a click sets off. A click travels from the button
 * into the service, which sends the choice to the profile, requests a save and announces the
 * change, and the back callback closes the picker. The fixture records those effects in counters
 * and lists that the tests compare. Types must be registered and the template loaded before a
 * button can be made, which is why the setup is split between suite and test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTestSupport.h"
#include "game/data/events/ProjectEvents.h"
#include "game/services/GameServicesTypes.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/ui/UiGameTypes.h"
#include "localization/LocalizationTypes.h"
#include "meta/avatars/AvatarButton.h"
#include "meta/avatars/AvatarSelectionWindowView.h"
#include "meta/avatars/AvatarsTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/ProfileAvatars.h"
#include "ui/UiTypes.h"

namespace AvatarPickerTests {
namespace {

using Game::AvatarButton;
using Game::AvatarsService;

using TestSupport::ProfileAvatars;

// The picker's list over a real avatars service (four avatars, the player's data loaded) and the
// shipped button template.
class AvatarPickerTest : public GameTests::GameDataTest {
protected:
    // The registry is filled once for the suite, after the base class's own setup and before a
    // SetUp loads the template whose components need these types.
    static void SetUpTestSuite() {
        GameDataTest::SetUpTestSuite();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Game::RegisterGameServicesTypes(registry);
        Halvoran::Localization::RegisterLocalizationTypes(registry);
        Halvoran::UI::RegisterUiTypes(registry);
        Game::RegisterUiGameTypes(registry);
        Game::RegisterAvatarsTypes(registry);
    }

    void SetUp() override {
        GameDataTest::SetUp();
        // Copies the shipped JSON into the test's resources, so the test follows the real template
        // and notices when it changes.
        resources.WriteResource("UI/Avatars/AvatarButton", Shipped("UI/Avatars/AvatarButton"));
        const auto loaded = Engine::Templates::Load("UI/Avatars/AvatarButton");
        ASSERT_TRUE(loaded) << loaded.error;
        StartData();
        auto provider = std::make_shared<Game::AvatarsConfigProviderService>(Game::AvatarsConfigProviderService::Environment{
            .config = GameTests::ConfigFromJson(
                R"({"AvatarsConfig": {"avatars": [{"ID": 0, "FilePath": "Avatars/avatar_0"}, {"ID": 1, "FilePath": "Avatars/avatar_1"},
                   {"ID": 2, "FilePath": "Avatars/avatar_2"}, {"ID": 3, "FilePath": "Avatars/avatar_3"}]}})")});
        provider->Initialize();
        avatars = std::make_shared<AvatarsService>(AvatarsService::Environment{
            .dataService = data,
            .configProvider = provider,
            .userData = [this] { return profile; },
            .projectBus = [this] { return &bus.bus; }});
        // Subscribed before Initialize, so an announcement made while the saved choice is loaded
        // would be counted and would upset the expected count of 1 after the first click.
        changed = avatars->OnAvatarChange().Subscribe([this] { ++changes; });
        avatars->Initialize();
        ASSERT_TRUE(avatars->IsDataLoaded());

        row = Engine::GameObject::Create("Content");
        auto rect = row->AddComponent<Engine::UI::RectTransform>();
        rect->SetSizeDelta({1000.0F, 170.0F});
        row->AddComponent<Engine::UI::HorizontalLayoutGroup>()->spacing = 20.0F;
        // The view is a plain member here, not created from a template, so its parent has to be
        // set by hand.
        view.buttonsParent = Engine::Ref<Engine::Transform>::From(&row->GetTransform());
    }

    // The buttons go while the service they ask is still there. The checks matter because SetUp
    // may have stopped before the service was made, and a test may already have shut it down.
    void TearDown() override {
        view.UnloadButtons();
        if (avatars && avatars->IsInitialized()) avatars->Deinitialize();
        GameDataTest::TearDown();
    }

    // Falls back to the working directory when the variable is unset. A file that can't be opened
    // is reported as a failure and gives an empty string.
    static std::string Shipped(const std::string& path) {
        const char* source = std::getenv("HALVORAN_SOURCE_DIR");
        std::ifstream in(std::string(source ? source : ".") + "/resources/" + path + ".json");
        EXPECT_TRUE(in) << path;
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    void Open() {
        // The first callback hands the buttons the service, the second stands for leaving the
        // picker and only counts.
        view.CreateButtons(avatars->GetAllAvatars(), {[this] { return avatars; }, [this] { ++backs; }});
        view.LayoutButtons();
    }

    // A button that is gone yields an empty name, so a comparison fails readably; Marks below
    // dereferences without this check and needs live buttons.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& button : view.Buttons()) names.push_back(button ? button->GetGameObject().Name() : "");
        return names;
    }
    std::vector<bool> Marks() const {
        std::vector<bool> marks;
        for (const auto& button : view.Buttons()) marks.push_back(button->IsSelected());
        return marks;
    }

    std::shared_ptr<ProfileAvatars> profile = std::make_shared<ProfileAvatars>();
    GameTests::TestProjectBus bus;
    // Its initializer uses bus, so it must stay declared after it. The shared vector grows as save
    // requests pass over the bus.
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::DataSaveAllRequestEvent>>> saves =
        bus.Record<Game::DataSaveAllRequestEvent>();
    std::shared_ptr<AvatarsService> avatars;
    Halvoran::ScopedSubscription changed;
    int changes = 0;
    int backs = 0;
    Engine::Ref<Engine::GameObject> row;
    Game::AvatarSelectionWindowView view;
};

TEST_F(AvatarPickerTest, OneButtonPerAvatarInOrderTheChosenOneMarkedAndLaidOutInARow) {
    // Chosen before the row is built, so the mark has to come from the service's state at
    // creation, not from a click.
    avatars->SetAvatar(2);
    Open();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Avatar0", "Avatar1", "Avatar2", "Avatar3"}));
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true, false}));
    const auto& chosen = *view.Buttons()[2];
    EXPECT_EQ(chosen.avatarImage->Sprite().name, "Avatars/avatar_2");
    EXPECT_FALSE(chosen.frameImage->GetGameObject().ActiveSelf()) << "the mark takes the frame's place";
    EXPECT_TRUE(view.Buttons()[0]->frameImage->GetGameObject().ActiveSelf());
    std::vector<float> lefts;
    for (const auto& button : view.Buttons()) lefts.push_back(button->GetGameObject().GetComponent<Engine::UI::RectTransform>()->AnchoredPosition().x);
    // The step of 170 is a 150-unit button plus the spacing of 20, and the first button's centre
    // lies at 150 / 2 = 75.
    EXPECT_EQ(lefts, (std::vector<float>{75.0F, 245.0F, 415.0F, 585.0F}));
}

TEST_F(AvatarPickerTest, AClickChoosesPushesSavesAnnouncesAndGoesBack) {
    Open();
    view.Buttons()[3]->OnClick();
    EXPECT_EQ(avatars->ChosenAvatarID(), 3);
    EXPECT_EQ(profile->sent, (std::vector<std::string>{"3"}));
    EXPECT_EQ(saves->size(), 1U);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(backs, 1);

    // The current avatar closes the picker and changes nothing.
    Open();
    EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false, true})) << "a new show follows the choice";
    // Choosing the current avatar again only calls back: the push, save and change counts stay at
    // 1 while backs rises to 2.
    view.Buttons()[3]->OnClick();
    EXPECT_EQ(profile->sent.size(), 1U);
    EXPECT_EQ(saves->size(), 1U);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(backs, 2);

    avatars->Deinitialize();
    // The service is shut down before the relaunch and started again after it, so the 3 has to
    // come from stored data rather than from memory.
    Relaunch();
    avatars->Initialize();
    EXPECT_EQ(avatars->ChosenAvatarID(), 3) << "the choice is kept";
}

TEST_F(AvatarPickerTest, UnloadingDestroysEveryButtonAndAnotherOpenStartsFromAnEmptyRow) {
    Open();
    Open();
    EXPECT_EQ(Names().size(), 4U) << "a second show does not double the row";
    // A copy of the reference, because UnloadButtons empties the view's list and the button's end
    // is still to be watched.
    const auto first = view.Buttons()[0];
    view.UnloadButtons();
    EXPECT_TRUE(view.Buttons().empty());
    EXPECT_FALSE(first->Avatar().has_value());
    // Destruction is deferred to the frame: after unloading the button can still be read and has
    // lost its avatar, and only once the frame has run does the reference turn false.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(first) << "the button's object is destroyed";
    EXPECT_EQ(row->GetTransform().ChildCount(), 0U);
}

}  // namespace
}  // namespace AvatarPickerTests
