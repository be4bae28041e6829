/*
 * Feeds owned items to one information pane and reads back its labels, sprites, materials and
 * lock. SetData takes the item, a type number and a locked flag: the type label follows the
 * number, while the ball's picture is looked up by item id. The pane is assembled by hand over
 * shipped equipment and sprite catalogues, but its words come from a small table of the test's
 * own. That is why SetUp switches the resource folder after Boot and TearDown switches it back.
 */
#include "game/simulation/effects/GameBallInfoPaneElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/Core.h"
#include "game/GameTestSupport.h"
#include "game/services/equipment/ShippedComponents.h"
#include "localization/LocalizationTestSupport.h"
#include "localization/LocalizedTextTestEnvironment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Text.h"
#include "ui/UiFrameworkSupport.h"
#include "ui/widgets/SpritesProvider.h"

namespace EffectsTests {
namespace {

using Engine::Ref;
using Game::GameBallInfoPaneElement;
using Halvoran::GameBackend::OwnedItemData;
using Halvoran::Localization::LocalizedUiText;
using Halvoran::UI::Widgets::SpritesProvider;

// One pane as the HUD's ball information holds it, over the shipped catalogue and the shipped
// sprite catalogues, with a small string table of its own.
class GameBallInfoPaneElementTest : public LocalizationTests::LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        Boot(std::string(R"({"languages": )") + LocalizationTests::ShippedLanguages +
             R"(, "languageTranslationsCollection": {"english": {"level": "Level", "heavyType": "Heavy",
                 "fastType": "Fast", "ballLabel": "Ball"}}})");
        // The string table stays the test's; the equipment and the sprite catalogues are shipped.
        ownRoot = Engine::Resources::RootFolder();
        Engine::Resources::SetRootFolder({});
        config = GameTests::ShippedConfig();
        // The sprite catalogues are read as records of the UI kit.
        UiFrameworkSupport::RegisterGlobalTypes();

        // The shipped items are drawn by their catalogue pictures' names.
        config->Update(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"PlayFabInventoryConfig": {"inventory": {"typeItems": [{}, {}, {}, {}, {"items": [{}, {"icon": "Heavy_Ball"}]},
                                                   {"items": [{}, {}, {"icon": "fast_ball"}]}]}}})"));
        // The empty objects in the JSON hold positions: the icons go to the second item of entry 4
        // and the third of entry 5. The first is the one the tests name heavy_ball_2. The
        // components are built after the update, from a config that already has these icons.
        equipment = std::make_unique<EquipmentTests::ShippedComponents>(config);

        sprites = Engine::GameObject::Create("SpritesProvider")->AddComponent<SpritesProvider>();
        // Two separate materials, so a test can tell a greyed picture from a normal one by
        // comparing references.
        sprites->GrayscaleMaterial = Engine::Material::Create("UI/Grayscale");
        sprites->FastUiMaterial = Engine::Material::Create("UI/Fast");

        auto root = Engine::GameObject::Create("BallInfoPane");
        pane = root->AddComponent<GameBallInfoPaneElement>();
        // Set by hand before a test calls SetData, which looks the item up through it.
        pane->componentsService = equipment->components;
        // Puts each image on its own child of the pane. The lambda holds the local root by
        // reference, so it is of use within SetUp only.
        auto image = [&](const char* name) {
            auto object = Engine::GameObject::Create(name);
            object->GetTransform().SetParent(&root->GetTransform(), false);
            return object->AddComponent<Engine::UI::Image>();
        };
        auto label = [&](const char* name) {
            auto object = Engine::GameObject::Create(name);
            object->GetTransform().SetParent(&root->GetTransform(), false);
            // Text goes on before the localized component, which needs a label on the same object.
            object->AddComponent<Engine::UI::Text>();
            return object->AddComponent<LocalizedUiText>(LocalizationTests::CoreLocalizedTextEnvironment());
        };
        pane->component = image("Component");
        pane->componentLock = image("Lock");
        pane->componentTypeIcon = image("TypeIcon");
        pane->typeBg = image("TypeBg");
        pane->componentLabel = label("Level");
        pane->typeLabel = label("Type");
        Engine::PlayerLoop::RunFrame();
    }

    // Puts back the folder that was in force after Boot before the base class tears down, so later
    // tests do not start on the shipped resources.
    void TearDown() override {
        Engine::Resources::SetRootFolder(ownRoot);
        LocalizationTest::TearDown();
    }

    static std::string Shown(const Ref<LocalizedUiText>& label) { return label->LabelComponent()->GetText(); }

    std::string ownRoot;
    std::shared_ptr<Halvoran::Config::Config> config;
    // Owned by the fixture, so the components handed to the pane last through the whole test.
    std::unique_ptr<EquipmentTests::ShippedComponents> equipment;
    Ref<SpritesProvider> sprites;
    Ref<GameBallInfoPaneElement> pane;
};

TEST_F(GameBallInfoPaneElementTest, AnOwnedBallShowsItsLevelFromOneItsTypeAndItsPictures) {
    // Levels are stored from zero and shown from one: a stored level of 2 reads "Level 3".
    pane->SetData(OwnedItemData{.itemId = "heavy_ball_2", .amount = 1, .level = 2}, 0, false);
    EXPECT_EQ(Shown(pane->componentLabel), "Level 3");
    EXPECT_EQ(Shown(pane->typeLabel), "Heavy");
    EXPECT_EQ(pane->component->Sprite().name, "heavy_ball") << "the icon's name is looked up lower-cased";
    EXPECT_EQ(pane->componentTypeIcon->Sprite().name, "heavy_icon");
    EXPECT_EQ(pane->typeBg->Sprite().name, "rare_label_bg");
    EXPECT_FALSE(pane->componentLock->Enabled());
    // The lock is made transparent as well as disabled, so both have to be restored when a ball is
    // locked.
    EXPECT_EQ(pane->componentLock->Color().a, 0.0F);
    EXPECT_EQ(pane->component->GetMaterial(), sprites->FastUiMaterial);
}

TEST_F(GameBallInfoPaneElementTest, ALockedBallIsGreyedOutUnderAnOpaqueLockAndUnlockingLiftsIt) {
    // The same item is used for both calls, so the differences below come from the locked flag
    // alone.
    const OwnedItemData fast{.itemId = "fast_ball_3", .amount = 1, .level = 0};
    pane->SetData(fast, 2, true);
    EXPECT_TRUE(pane->componentLock->Enabled());
    EXPECT_EQ(pane->componentLock->Color().a, 1.0F);
    EXPECT_EQ(pane->component->GetMaterial(), sprites->GrayscaleMaterial);
    EXPECT_EQ(pane->typeBg->Sprite().name, "epic_label_bg");
    EXPECT_EQ(Shown(pane->componentLabel), "Level 1");

    // Reuses the locked pane: SetData must undo the lock and the grey material itself and not rely
    // on a fresh pane.
    pane->SetData(fast, 2, false);
    EXPECT_FALSE(pane->componentLock->Enabled());
    EXPECT_EQ(pane->component->GetMaterial(), sprites->FastUiMaterial);
}

TEST_F(GameBallInfoPaneElementTest, TypeNamesByValue) {
    struct Case {
        int type;
        const char* shown;
    };
    // The item stays the same heavy ball, so "Fast" for 2 shows that the name comes from the
    // argument and not from the item. The value 7 has no name of its own and falls back to the
    // ballLabel text.
    for (const Case& c : {Case{0, "Heavy"}, Case{2, "Fast"}, Case{7, "Ball"}}) {
        pane->SetData(OwnedItemData{.itemId = "heavy_ball_2", .amount = 1, .level = 0}, c.type, false);
        EXPECT_EQ(Shown(pane->typeLabel), c.shown) << c.type;
    }
}

TEST_F(GameBallInfoPaneElementTest, AnItemOutsideTheCatalogueKeepsThePicturesButShowsLevelAndType) {
    // A known item goes first, so the pane has a picture that the unknown one could wrongly clear.
    pane->SetData(OwnedItemData{.itemId = "heavy_ball_2", .amount = 1, .level = 0}, 0, false);
    const auto picture = pane->component->Sprite().name;
    // The lookup fails for this id, but the level does not depend on it: the stored 4 still
    // becomes "Level 5".
    pane->SetData(OwnedItemData{.itemId = "no_such_ball", .amount = 1, .level = 4}, 0, false);
    EXPECT_EQ(Shown(pane->componentLabel), "Level 5");
    EXPECT_EQ(pane->component->Sprite().name, picture);
}

}  // namespace
}  // namespace EffectsTests
