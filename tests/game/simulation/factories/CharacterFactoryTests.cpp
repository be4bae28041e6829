/*
 * Builds bowlers with the character factory and checks what they wear, which body they get and who
 * counts as player, opponent and active character. Helper functions make the equipment items; the
 * fixture runs a build to its end and looks up the made objects by item type through the factory's
 * spawner. An equipment list goes to the factory, the spawner makes the character and hangs the
 * worn items on it, and the build gives back a controller holding the characters' parent. Further
 * tests change an item after the build, let builds fail, and load the worn items of the shipped
 * catalogue one by one.
 */
#include "game/simulation/factories/CharacterFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/inventory/PlayFabInventoryConfigNode.h"
#include "game/data/config/GameConfigNodes.h"
#include "game/data/equipment/ComponentData.h"
#include "game/data/equipment/ComponentsConfig.h"
#include "game/services/equipment/InventoryHelperService.h"
#include "game/simulation/characters/CharacterAttachmentsHolder.h"
#include "game/simulation/characters/CharacterGloveHandler.h"
#include "game/simulation/characters/CharacterHatHandler.h"
#include "game/simulation/characters/CharacterShoesHandler.h"
#include "game/simulation/factories/FactoryTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace FactoryTests {
namespace CharacterFactoryTests {

using Game::CharacterFactory;
using Game::CharacterSpawner;
using Game::ComponentData;
using Game::GameCharacterController;

// Without a gender the item gets no "C_Gender" entry at all, which is a different input from an
// entry with an empty value. The entry is pushed straight into AdditionalDataList, so a new
// ComponentData must already own a list.
std::shared_ptr<ComponentData> Item(const std::string& type, const std::string& itemId,
                                    std::optional<std::string> gender = std::nullopt) {
    auto item = std::make_shared<ComponentData>();
    item->ItemData.type = type;
    item->ItemData.itemId = itemId;
    if (gender) item->AdditionalDataList->push_back({"C_Gender", *gender});
    return item;
}

// The number is shared by all items but the character: Outfit("character_1", "Male", 1) also asks
// for heavy_ball_1, hat_1, glove_1 and shoes_1. These are five items, but the spawner makes four
// objects, since the ball is skipped.
CharacterFactory::EquipmentList Outfit(const std::string& character, const std::string& gender, int number) {
    const std::string n = std::to_string(number);
    return {Item("character", character, gender), Item("heavy_ball", "heavy_ball_" + n), Item("hat", "hat_" + n),
            Item("glove", "glove_" + n), Item("shoes", "shoes_" + n)};
}

void ExpectAtZero(const Engine::Transform& transform, const char* what) {
    EXPECT_EQ(transform.LocalPosition(), glm::vec3(0.0F)) << what;
    EXPECT_EQ(transform.LocalRotation(), glm::quat(1.0F, 0.0F, 0.0F, 0.0F)) << what;
    EXPECT_EQ(transform.LocalScale(), glm::vec3(1.0F)) << what;
}

class CharacterFactoryTest : public FactoryTest {
protected:
    // The object the spawner made for the item type; none when it made none.
    static Engine::Ref<Engine::GameObject> Made(const CharacterSpawner& spawner, const std::string& type) {
        for (const auto& [component, object] : spawner.CreatedObjects())
            if (component->Type() == type) return object;
        return {};
    }

    // EXPECT is used because GoogleTest's ASSERT macros return without a value and so do not
    // compile in a function that has a result. The function goes on after a failed build, so
    // callers test what it returns.
    Engine::Ref<Game::CharacterControllerBase> Build(CharacterFactory& factory, CharacterFactory::EquipmentList player) {
        const auto build = factory.GetCharacterController(std::move(player));
        RunUntilDone(build);
        EXPECT_TRUE(build->Succeeded()) << build->Error();
        return build->Result();
    }
};

TEST_F(CharacterFactoryTest, TheHatHangsOnTheHatPointAndTheGloveAndShoesOnTheBowler) {
    CharacterFactory factory(*configs);
    const auto controller = Build(factory, Outfit("character_1", "Male", 1));
    ASSERT_TRUE(controller);
    const auto bowler = factory.spawner.GetCharacterController();
    ASSERT_TRUE(bowler);
    EXPECT_EQ(bowler->GetTransform().Parent(), controller->charactersParent.Get());
    EXPECT_EQ(controller->CharactersProxy(), factory.charactersProxy);
    EXPECT_EQ(factory.charactersProxy->CurrentlyActiveCharacter(), bowler) << "the menu's bowler is the active one";
    EXPECT_TRUE(bowler->IsMaleCharacter);
    EXPECT_EQ(factory.spawner.CreatedObjects().size(), 4U) << "a ball is not worn";

    const auto& holder = bowler->attachmentsHolder;
    const auto hat = Made(factory.spawner, "hat");
    const auto glove = Made(factory.spawner, "glove");
    const auto shoes = Made(factory.spawner, "shoes");
    ASSERT_TRUE(hat && glove && shoes);
    EXPECT_EQ(hat->GetTransform().Parent(), holder.hatAttachmentPoint.Get());
    EXPECT_EQ(glove->GetTransform().Parent(), &bowler->GetTransform());
    EXPECT_EQ(shoes->GetTransform().Parent(), &bowler->GetTransform());
    for (const auto& made : {hat, glove, shoes}) ExpectAtZero(made->GetTransform(), made->Name().c_str());
    EXPECT_EQ(hat->Name(), "hat_1") << "an instance is named as its template";

    // The skinned items lie on the bowler's bones, the male fit for the shoes.
    const auto& gloveBones = glove->GetComponent<Game::CharacterGloveHandler>()->references.armBones;
    EXPECT_EQ(gloveBones.hand->Parent(), holder.rightArmBones.hand.Get());
    const auto& shoeBones = shoes->GetComponent<Game::CharacterShoesHandler>()->references.legsBones;
    EXPECT_EQ(shoeBones.leftFoot->Parent(), holder.legsBones.leftFoot.Get());
    // This is the male offset of the shipped shoes, seen here as the foot's place under the
    // bowler's own bone. The female offset is (0, 0, 0.01), so a wrong fit would show.
    EXPECT_EQ(shoeBones.leftFoot->LocalPosition(), glm::vec3(0.0F, 0.01F, 0.02F));
    const auto hatHandler = hat->GetComponent<Game::CharacterHatHandler>();
    EXPECT_TRUE(hatHandler->maleHatModel->ActiveSelf());
    EXPECT_FALSE(hatHandler->femaleHatModel->ActiveSelf());
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty()) << ::testing::PrintToString(log.Messages());
}

TEST_F(CharacterFactoryTest, EquippingOneItemReplacesOnlyThatItemsModel) {
    const auto equipment = std::make_shared<Game::InventoryHelperService>(Game::InventoryHelperService::Environment{});
    auto factory = std::make_unique<CharacterFactory>(*configs, equipment);
    ASSERT_TRUE(Build(*factory, Outfit("character_2", "Female", 1)));
    // The spawner is copied before the factory goes. The copy shares the list of made objects with
    // the one that dresses the bowler: Made(spawner, "hat") finds hat_2 below although the copy
    // was taken earlier.
    const CharacterSpawner spawner = factory->spawner;
    const auto bowler = spawner.GetCharacterController();
    const auto oldHat = Made(spawner, "hat");
    const auto glove = Made(spawner, "glove");
    const auto shoes = Made(spawner, "shoes");
    // The bowler keeps what dressed it after its factory is gone.
    factory.reset();

    equipment->EquipComponent(Item("hat", "hat_2"), 0);
    const auto newHat = Made(spawner, "hat");
    ASSERT_TRUE(newHat);
    EXPECT_NE(newHat, oldHat);
    EXPECT_EQ(newHat->Name(), "hat_2");
    EXPECT_EQ(newHat->GetTransform().Parent(), bowler->attachmentsHolder.hatAttachmentPoint.Get());
    // The glove and shoes must still be the same objects and not new ones of the same name, so
    // they are compared with the references taken before.
    EXPECT_EQ(Made(spawner, "glove"), glove);
    EXPECT_EQ(Made(spawner, "shoes"), shoes);
    // Character, hat, glove and shoes: the new hat takes the old one's place in the list and is
    // not added beside it.
    EXPECT_EQ(spawner.CreatedObjects().size(), 4U);
    // Taken off and put on again: on the bowler's bones, with the female fit.
    const auto& holder = bowler->attachmentsHolder;
    EXPECT_EQ(glove->GetComponent<Game::CharacterGloveHandler>()->references.armBones.hand->Parent(),
              holder.rightArmBones.hand.Get());
    const auto& shoeBones = shoes->GetComponent<Game::CharacterShoesHandler>()->references.legsBones;
    EXPECT_EQ(shoeBones.rightFoot->Parent(), holder.legsBones.rightFoot.Get());
    // The right foot gets the female offset with z turned round: 0.01 on the shoes becomes -0.01
    // here.
    EXPECT_EQ(shoeBones.rightFoot->LocalPosition(), glm::vec3(0.0F, 0.0F, -0.01F));
    // hat_2 hides the bun the first hat left shown.
    EXPECT_FALSE(holder.bunHair->GetGameObject().ActiveSelf());
    // Destroying takes effect when a frame runs; after it, the held reference to the old hat tests
    // as false.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(oldHat) << "the old hat is destroyed";

    // An item a bowler does not wear changes nothing.
    equipment->EquipComponent(Item("fast_ball", "fast_ball_2"), 0);
    EXPECT_EQ(spawner.CreatedObjects().size(), 4U);
}

struct GenderCase {
    std::string name;
    std::vector<Game::ComponentAdditionalData> entries;
    bool male;
};

class CharacterGenderTest : public CharacterFactoryTest, public ::testing::WithParamInterface<GenderCase> {};

TEST_P(CharacterGenderTest, TheFirstGenderEntryChoosesTheBody) {
    auto item = Item("character", "character_1");
    *item->AdditionalDataList = GetParam().entries;
    EXPECT_EQ(CharacterSpawner::IsMaleCharacter(*item), GetParam().male);

    CharacterFactory factory(*configs);
    ASSERT_TRUE(Build(factory, {item, Item("hat", "hat_1")}));
    const auto bowler = factory.spawner.GetCharacterController();
    EXPECT_EQ(bowler->IsMaleCharacter, GetParam().male);
    const auto hat = Made(factory.spawner, "hat")->GetComponent<Game::CharacterHatHandler>();
    // The hat picks its model by the bowler's body, since the hat item itself carries no gender.
    EXPECT_EQ(hat->femaleHatModel->ActiveSelf(), !GetParam().male);
}

// The key has to be "C_Gender", so "Male" under "C_Colour" leaves the body female, as does an
// empty list. With Female before Male the first wins; a search for any "Male" entry would give
// true there. The case names are plain letters, so they can serve as GoogleTest names unchanged.
INSTANTIATE_TEST_SUITE_P(
    Entries, CharacterGenderTest,
    ::testing::Values(GenderCase{"NoEntryIsFemale", {}, false}, GenderCase{"Male", {{"C_Gender", "Male"}}, true},
                      GenderCase{"OtherEntriesAreNotAsked", {{"C_Colour", "Male"}}, false},
                      GenderCase{"TheFirstEntryDecides", {{"C_Gender", "Female"}, {"C_Gender", "Male"}}, false}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST_F(CharacterFactoryTest, TheMatchGetsTwoBowlersUnderOneParent) {
    CharacterFactory factory(*configs);
    const auto build = factory.GetCharacterController(Outfit("character_1", "Male", 1), Outfit("character_2", "Female", 3));
    RunUntilDone(build);
    ASSERT_TRUE(build->Succeeded()) << build->Error();
    const auto& proxy = *factory.charactersProxy;
    ASSERT_TRUE(proxy.PlayerCharacter() && proxy.OpponentCharacter());
    EXPECT_NE(proxy.PlayerCharacter(), proxy.OpponentCharacter());
    EXPECT_EQ(proxy.OpponentCharacter()->GetTransform().Parent(), build->Result()->charactersParent.Get());
    EXPECT_FALSE(proxy.OpponentCharacter()->IsMaleCharacter);
    EXPECT_FALSE(proxy.IsSoloPlay());
    // A bowler built alone for the menu is active at once; with two, neither is until the match
    // sets one.
    EXPECT_FALSE(proxy.CurrentlyActiveCharacter()) << "the match says who throws";
    EXPECT_EQ(build->Result()->charactersParent->ChildCount(), 2U);

    // An opponent list without a character item gives no opponent, and leaves no item about.
    CharacterFactory solo(*configs);
    const auto alone = solo.GetCharacterController(Outfit("character_1", "Male", 1), {Item("hat", "hat_2")});
    RunUntilDone(alone);
    ASSERT_TRUE(alone->Succeeded()) << alone->Error();
    EXPECT_FALSE(solo.charactersProxy->OpponentCharacter());
    EXPECT_TRUE(solo.charactersProxy->IsSoloPlay());
    // Runs a frame so that objects already marked for destruction are gone. The other outfits in
    // this test use hats 1 and 3, so finding hat_2 could only mean that the opponent's hat was
    // left behind.
    Engine::PlayerLoop::RunFrame();
    EXPECT_FALSE(Engine::GameObject::Find("hat_2"));
}

TEST_F(CharacterFactoryTest, AMissingControllerOrACancelledBuildFails) {
    CharacterFactory factory(*configs);
    factory.loader.SetSource(source);
    const std::string path = factory.GetControllerPath();
    // The template loads, but its object carries no controller; the build must treat that as a
    // failure and name the path in its error.
    source->Put(path, R"({"objects": [{"name": "Empty"}]})");
    const auto missing = factory.GetCharacterController(Outfit("character_1", "Male", 1));
    source->AnswerAll();
    EXPECT_FALSE(missing->Succeeded());
    EXPECT_NE(missing->Error().find(path), std::string::npos);
    EXPECT_FALSE(log.Messages(Engine::LogType::Error).empty());

    CharacterFactory cancelled(*configs);
    cancelled.loader.SetSource(source);
    const auto cancellation = std::make_shared<Game::CancellationSource>();
    const auto build = cancelled.GetCharacterController(Outfit("character_1", "Male", 1), cancellation);
    cancellation->Cancel();
    source->AnswerAll();
    EXPECT_FALSE(build->Succeeded());
    EXPECT_FALSE(Engine::GameObject::Find("character_1"));
}

// Every character, hat, glove and shoes item of the shipped catalogue has a model that dresses.
TEST_F(CharacterFactoryTest, EveryShippedItemHasAModelThatDresses) {
    const auto config = GameTests::ShippedConfig();
    const auto catalogue = Game::ReadConfigNode<Halvoran::GameBackend::PlayFabInventoryConfigNode>(config);
    // The catalogue lists the items, while their additional data, such as the gender, is kept in
    // the components config.
    const auto components = Game::ReadConfigNode<Game::ComponentsConfig>(config);
    Game::CharacterLoader loader;
    int dressed = 0;
    for (const auto& type : catalogue->inventory.typeItems) {
        if (!Game::CharacterLoader::IsComponentWithModel(type.type)) continue;
        for (const auto& data : type.items) {
            SCOPED_TRACE(data.itemId);
            auto item = Item(type.type, data.itemId);
            // Joins the two configs by item id. Without its gender entry an item counts as female,
            // and the body check for a male character would fail below.
            for (const auto& container : components->AdditionalData)
                if (container.ItemId == data.itemId) *item->AdditionalDataList = container.AdditionalDataList;
            const auto model = loader.LoadSync(*item);
            ASSERT_TRUE(model);
            const auto instance = Engine::Templates::Instantiate(*model);
            if (type.type == "character") {
                const auto bowler = instance->GetComponent<GameCharacterController>();
                ASSERT_TRUE(bowler && bowler->characterAnimator);
                const auto& holder = bowler->attachmentsHolder;
                EXPECT_TRUE(holder.ballAttachmentPoint && holder.hatAttachmentPoint && holder.bangsHair);
                // Bones holds pointers to members, so .*bone reads that bone from the given
                // holder, and a bone added to the list is checked without a change here.
                for (const auto bone : Game::CharacterArmBonesHolder::Bones) EXPECT_TRUE(holder.rightArmBones.*bone);
                for (const auto bone : Game::CharacterLegsBonesHolder::Bones) EXPECT_TRUE(holder.legsBones.*bone);
                EXPECT_EQ(bowler->IsMaleCharacter, CharacterSpawner::IsMaleCharacter(*item));
                // Female bodies have a ponytail and male ones have none, so the two flags must be
                // opposite. The cast turns the reference into a bool for the comparison.
                EXPECT_EQ(static_cast<bool>(holder.ponytailHair), !bowler->IsMaleCharacter);
            } else if (type.type == "hat") {
                const auto hat = instance->GetComponent<Game::CharacterHatHandler>();
                ASSERT_TRUE(hat && hat->maleHatModel && hat->femaleHatModel);
            } else if (type.type == "glove") {
                const auto glove = instance->GetComponent<Game::CharacterGloveHandler>();
                ASSERT_TRUE(glove && glove->references.parent && glove->references.armBones.hand);
            } else if (type.type == "shoes") {
                const auto shoes = instance->GetComponent<Game::CharacterShoesHandler>();
                ASSERT_TRUE(shoes && shoes->references.parent);
                for (const auto bone : Game::CharacterLegsBonesHolder::Bones) EXPECT_TRUE(shoes->references.legsBones.*bone);
                // The builds tested above expect feet placed by these offsets; changing them in
                // the shipped shoes means changing those tests too.
                EXPECT_EQ(shoes->maleConfiguration.footPositionOffset, glm::vec3(0.0F, 0.01F, 0.02F));
                EXPECT_EQ(shoes->femaleConfiguration.footPositionOffset, glm::vec3(0.0F, 0.0F, 0.01F));
                EXPECT_EQ(shoes->maleConfiguration.footScaleFactor, glm::vec3(1.0F));
                EXPECT_EQ(shoes->femaleConfiguration.footScaleFactor, glm::vec3(1.0F));
            } else {
                // A newly worn type ends up in this branch until it gets checks of its own.
                ADD_FAILURE() << "a worn type without a check: " << type.type;
            }
            ++dressed;
        }
    }
    // Keeps the test from passing on a catalogue whose items were all skipped. The number counts
    // the items that reached the end of the loop body, so it changes with the worn items that are
    // shipped.
    EXPECT_EQ(dressed, 12);
}

}  // namespace CharacterFactoryTests
}  // namespace FactoryTests
