/*
 * Checks the emotes and avatars services, each built over a started config provider that reads
 * either the shipped configuration or a small catalogue written as JSON. The emotes tests also
 * need a data service, because owned ids, equipped ids and the mute are stored values that must
 * survive a relaunch; the avatars tests work from the catalogue alone. Requests that find no entry
 * end in a fixed result such as 0, -1, an unset sprite or an empty list, and many cases pin these
 * down. Tests of random picks draw repeatedly and check the set of results, not a single one.
 */
#include <algorithm>
#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/events/ProjectEvents.h"
#include "game/services/GameServicesTypes.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/services/emotes/EmotesConfigProviderService.h"
#include "game/services/emotes/EmotesService.h"
#include "platform/engine/Random.h"
#include "support/LogCapture.h"

namespace EmotesAndAvatarsTests {
namespace {

using Game::AvatarsConfigProviderService;
using Game::AvatarsService;
using Game::EmoteOrMessageContextType;
using Game::EmotesConfigProviderService;
using Game::EmotesService;
using Ids = EmotesService::Ids;

// Fits both providers because each has an Environment with a config member. The provider comes
// back initialized, and a null config is accepted.
template <typename Provider>
std::shared_ptr<Provider> StartProvider(std::shared_ptr<Halvoran::Config::Config> config) {
    auto provider = std::make_shared<Provider>(typename Provider::Environment{.config = std::move(config)});
    provider->Initialize();
    return provider;
}

// A catalogue of ten emotes of which the first `defaults` are default ones.
std::string EmotesNode(int defaults) {
    std::string emotes;
    for (int id = 0; id < 10; ++id) {
        if (id) emotes += ", ";
        // With defaults = 3, ids 0, 1 and 2 are default and 3 to 9 are not. The entries name no
        // context, and the node has no messages.
        emotes += "{\"ID\": " + std::to_string(id) + ", \"IsDefault\": " + (id < defaults ? "true" : "false") +
                  ", \"TemplatePath\": \"Emotes/Emote_" + std::to_string(id) + "\"}";
    }
    return "{\"EmotesConfig\": {\"isEnabled\": true, \"emotes\": [" + emotes + "]}}";
}

// SetUp starts no service: each test calls StartService with the catalogue it needs, and may call
// it again after a relaunch.
class EmotesServiceTest : public GameTests::GameDataTest {
protected:
    static void SetUpTestSuite() {
        GameDataTest::SetUpTestSuite();
        Game::RegisterGameServicesTypes(Halvoran::Utility::ReflectionUtility::Registry());
        // Read before the fixture points the resources at its own folder.
        shipped = GameTests::ShippedConfig();
    }
    // A static member outlives the suite, so the configuration is released here and not at program
    // exit.
    static void TearDownTestSuite() { shipped.reset(); }
    void TearDown() override {
        // The service is null if a test never started it, and may already be ended by a test that
        // relaunches. It must end before the base takes down the data it works on.
        if (service && service->IsInitialized()) service->Deinitialize();
        GameDataTest::TearDown();
    }

    // A default argument is evaluated at each call, so this reads the configuration loaded by
    // SetUpTestSuite, not the null pointer the static member begins with.
    void StartService(std::shared_ptr<Halvoran::Config::Config> catalogue = shipped) {
        if (!data) StartData();
        provider = StartProvider<EmotesConfigProviderService>(std::move(catalogue));
        service = std::make_shared<EmotesService>(EmotesService::Environment{
            .dataService = data, .configProvider = provider, .projectBus = [this] { return &bus.bus; }});
        service->Initialize();
        // ASSERT_TRUE compiles only in a function returning void, so this helper has to keep that
        // return type.
        ASSERT_TRUE(service->IsDataLoaded());
    }
    // Keeps the order of the items, so comparing the result checks the order as well as the ids.
    static std::vector<int> IdsOf(const std::vector<Game::EmoteItem>& emotes) {
        std::vector<int> ids;
        for (const auto& emote : emotes) ids.push_back(emote.ID);
        return ids;
    }

    static inline std::shared_ptr<Halvoran::Config::Config> shipped;
    GameTests::TestProjectBus bus;
    // Members are initialized in declaration order and this one records from the bus, so the bus
    // has to stay declared above it.
    const std::shared_ptr<const std::vector<std::shared_ptr<Game::DataSaveAllRequestEvent>>> saves =
        bus.Record<Game::DataSaveAllRequestEvent>();
    std::shared_ptr<EmotesConfigProviderService> provider;
    std::shared_ptr<EmotesService> service;
};

TEST_F(EmotesServiceTest, FirstLoadOwnsTheTenDefaultsAndEquipsTheFirstEightForGood) {
    StartService();
    EXPECT_EQ(service->ownedEmotesIDs->Value(), (Ids{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // There are eight slots, so ids 8 and 9 are owned but not equipped.
    EXPECT_EQ(service->equippedEmotesIDs->Value(), (Ids{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_FALSE(service->emoteMute->Value());
    EXPECT_TRUE(saves->empty()) << "the load saves nothing by itself";

    service->emoteMute->SetValue(true);
    // The first service ends before the relaunch; StartService then builds a new one, which loads
    // what was stored. The defaults are met a second time there, yet the owned list stays at ten.
    service->Deinitialize();
    Relaunch();
    StartService();
    EXPECT_EQ(service->ownedEmotesIDs->Value().size(), 10u) << "no id is owned twice";
    EXPECT_EQ(IdsOf(service->GetEquippedEmotes()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(service->emoteMute->Value()) << "the mute outlives the run";
}

TEST_F(EmotesServiceTest, TheShippedMessagesAndEmotesSplitByContext) {
    StartService();
    struct Row {
        EmoteOrMessageContextType context;
        std::vector<int> messages;
        std::size_t emotes;
    };
    // The emote counts add up to the ten shipped emotes: 3 + 4 + 3. The messages are listed by
    // index, and the provider takes the context as an int.
    for (const auto& row : {Row{EmoteOrMessageContextType::Negative, {0, 1}, 3},
                            Row{EmoteOrMessageContextType::Positive, {2, 3}, 4},
                            Row{EmoteOrMessageContextType::Funny, {4, 5}, 3}}) {
        const int context = static_cast<int>(row.context);
        EXPECT_EQ(provider->GetIndexesOfMessagesForType(context), row.messages) << context;
        EXPECT_EQ(provider->GetEmotesByContext(context).size(), row.emotes) << context;
        Game::GameTimeForEmoteEvent occasion;
        occasion.OpponentContextType = row.context;
        // Twenty draws check that each pick belongs to the context; they say nothing about how
        // evenly the picks fall.
        for (int draw = 0; draw < 20; ++draw) {
            const int message = provider->GetMessageIdForEmoteEvent(occasion);
            EXPECT_NE(std::find(row.messages.begin(), row.messages.end(), message), row.messages.end());
            const auto* emote = provider->GetEmote(provider->GetEmoteIdForEmoteEvent(occasion));
            ASSERT_NE(emote, nullptr);
            EXPECT_EQ(emote->ContextType, row.context);
        }
    }
    // The rows above account for six indexes, so the other three messages belong to none of these
    // three contexts.
    EXPECT_EQ(provider->emotesConfig()->IngameMessages.size(), 9u);
}

TEST_F(EmotesServiceTest, RandomPicksAreZeroWithoutACandidate) {
    StartService(GameTests::ConfigFromJson(EmotesNode(0)));
    Game::GameTimeForEmoteEvent occasion;
    occasion.OpponentContextType = EmoteOrMessageContextType::Funny;
    // 0 is also the id of an emote in this catalogue, so the result alone does not tell a caller
    // that nothing matched.
    EXPECT_EQ(provider->GetEmoteIdForEmoteEvent(occasion), 0);
    EXPECT_EQ(provider->GetMessageIdForEmoteEvent(occasion), 0);
}

TEST_F(EmotesServiceTest, EquippingLandsInTheFirstFreeSlotOrOverwritesWithinTheSlots) {
    struct Row {
        const char* name;
        int slot;
        Ids expected;
    };
    StartService(GameTests::ConfigFromJson(EmotesNode(3)));
    ASSERT_EQ(service->equippedEmotesIDs->Value(), (Ids{0, 1, 2}));
    // Slots run from 0 to 7. With three equipped, slot 6 is valid but past the end, so the emote
    // lands at index 3 and leaves no gap; slot 1 replaces id 1; slot 8 does not exist and changes
    // nothing.
    for (const auto& row : {Row{"past the end appends", 6, {0, 1, 2, 7}}, Row{"inside overwrites", 1, {0, 7, 2}},
                            Row{"past the size is ignored", 8, {0, 1, 2}}}) {
        // Puts the same three emotes back, so no row depends on the one before it.
        service->equippedEmotesIDs->SetValue({0, 1, 2});
        service->EquipEmote(7, row.slot);
        EXPECT_EQ(service->equippedEmotesIDs->Value(), row.expected) << row.name;
        // Emote 0 is already equipped, so the call neither moves it to slot 5 nor adds a second
        // copy.
        service->EquipEmote(0, 5);
        EXPECT_EQ(service->equippedEmotesIDs->Value(), row.expected) << row.name << ": an equipped emote stays";
    }
}

TEST_F(EmotesServiceTest, AnEquippedIdWithoutAnEntryIsSkippedButKeepsItsSlot) {
    StartService(GameTests::ConfigFromJson(EmotesNode(0)));
    // The catalogue has an entry for 5 but none for 42. The list of emotes therefore has one item
    // while two slots are taken, so a position in that list is not a slot number.
    service->equippedEmotesIDs->SetValue({5, 42});
    EXPECT_EQ(IdsOf(service->GetEquippedEmotes()), (std::vector<int>{5}));
    EXPECT_EQ(service->equippedEmotesIDs->Value().size(), 2u);
    EXPECT_EQ(service->GetEquippedEmoteSlot(42), 1);
    // -1 means the emote is not equipped, even though the catalogue lists it.
    EXPECT_EQ(service->GetEquippedEmoteSlot(3), -1);
}

TEST_F(EmotesServiceTest, UnlockingANewEmoteSavesAndTellsOnceOnly) {
    StartService(GameTests::ConfigFromJson(EmotesNode(3)));
    std::vector<int> unlocked;
    const auto subscription = service->EmoteUnlocked().Subscribe([&unlocked](int id) { unlocked.push_back(id); });
    service->UnlockEmote(8, "shop", true);
    // The repeat is already owned and 42 has no entry, so neither call adds to the one event and
    // the one save.
    service->UnlockEmote(8, "shop", true);
    service->UnlockEmote(42, "shop", true);
    EXPECT_EQ(unlocked, (std::vector<int>{8}));
    EXPECT_EQ(saves->size(), 1u);
    EXPECT_EQ(service->equippedEmotesIDs->Value(), (Ids{0, 1, 2, 8})) << "a free slot takes it";
    EXPECT_EQ(IdsOf(service->GetAllUnownedEmotes()), (std::vector<int>{3, 4, 5, 6, 7, 9}));
}

// A catalogue of `count` available avatars, ids 0.., the first `males` of them male.
std::shared_ptr<Halvoran::Config::Config> AvatarsNode(int count, int males) {
    std::string avatars;
    for (int id = 0; id < count; ++id) {
        if (id) avatars += ", ";
        // AvatarsNode(6, 3) makes 0 to 2 male and 3 to 5 female. An entry without IsAvailable
        // counts as available.
        avatars += "{\"ID\": " + std::to_string(id) + ", \"IsFemale\": " + (id < males ? "false" : "true") +
                   ", \"FilePath\": \"Avatars/avatar_" + std::to_string(id) + "\"}";
    }
    return GameTests::ConfigFromJson("{\"AvatarsConfig\": {\"avatars\": [" + avatars + "]}}");
}

// The returned service is used straight after construction; the provider is the part that has to
// be initialized first.
AvatarsService MakeAvatars(std::shared_ptr<Halvoran::Config::Config> config) {
    return AvatarsService({.configProvider = StartProvider<AvatarsConfigProviderService>(std::move(config))});
}

struct SpriteCase {
    std::string text;
    // Empty: no picture.
    std::string picture;
};

class AvatarSpriteTest : public ::testing::TestWithParam<SpriteCase> {};

// Numbers outside the catalogue clamp to its ends: with 20 avatars, 57 gives 19 and -3 gives 0.
// Text that is not wholly a number gives no picture, and neither does 99999999999, which is too
// large for a 32-bit int and is not clamped.
TEST_P(AvatarSpriteTest, TextIdsClampIntoTheCatalogue) {
    const auto avatars = MakeAvatars(AvatarsNode(20, 10));
    const auto sprite = avatars.GetAvatarSprite(GetParam().text);
    EXPECT_EQ(sprite.name, GetParam().picture);
    EXPECT_EQ(sprite.IsSet(), !GetParam().picture.empty());
}

INSTANTIATE_TEST_SUITE_P(Texts, AvatarSpriteTest,
                         ::testing::Values(SpriteCase{"57", "Avatars/avatar_19"}, SpriteCase{"-3", "Avatars/avatar_0"},
                                           SpriteCase{"5", "Avatars/avatar_5"}, SpriteCase{"x", ""},
                                           SpriteCase{"", ""}, SpriteCase{"12a", ""},
                                           SpriteCase{"99999999999", ""}),
                         [](const auto& testCase) {
                             std::string name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "-3" becomes text__3. The cast is needed because isalnum
                             // is undefined for negative char values.
                             for (const char c : testCase.param.text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return "text_" + (name.empty() ? std::string("empty") : name);
                         });

TEST(AvatarsServiceTest, TheComputersFaceMatchesItsGenderAndIsNeverTheDefault) {
    // The fixed seed makes the draws repeat from run to run, and 200 of them are plenty for each
    // of the two or three candidates to turn up.
    Engine::Random::InitState(7);
    const auto avatars = MakeAvatars(GameTests::ShippedConfig());
    std::set<std::string> males;
    std::set<std::string> females;
    for (int draw = 0; draw < 200; ++draw) {
        males.insert(avatars.GetRandomAvatarIdByGender(false));
        females.insert(avatars.GetRandomAvatarIdByGender(true));
    }
    // Avatar 0 is male in the shipped catalogue, yet it is missing from the set because the pick
    // leaves it out.
    EXPECT_EQ(males, (std::set<std::string>{"1", "2"}));
    EXPECT_EQ(females, (std::set<std::string>{"3", "4", "5"}));
    EXPECT_TRUE(avatars.GetRandomAvatarByGender(true).IsSet());
}

TEST(AvatarsServiceTest, NoCandidateGivesZeroAndNoPicture) {
    const auto onlyFemale = MakeAvatars(AvatarsNode(3, 0));
    // The id falls back to the text "0", while the sprite stays unset and does not show avatar 0,
    // which exists here and is female.
    EXPECT_EQ(onlyFemale.GetRandomAvatarIdByGender(false), "0");
    EXPECT_FALSE(onlyFemale.GetRandomAvatarByGender(false).IsSet());
    const auto onlyDefault = MakeAvatars(AvatarsNode(1, 1));
    EXPECT_EQ(onlyDefault.GetRandomAvatarIdByGender(false), "0") << "avatar 0 is never the computer's";
    // A provider without a configuration acts like an empty catalogue.
    const auto none = MakeAvatars(nullptr);
    EXPECT_FALSE(none.GetAvatarSprite(0).IsSet());
}

TEST(AvatarsServiceTest, TheShippedCatalogueIsContiguousAndAGapIsReported) {
    const auto provider = StartProvider<AvatarsConfigProviderService>(GameTests::ShippedConfig());
    const auto avatars = provider->Avatars();
    ASSERT_EQ(avatars.size(), 6u);
    for (std::size_t i = 0; i < avatars.size(); ++i) {
        // An entry's ID has to equal its position, which is the rule the gap below breaks.
        EXPECT_EQ(avatars[i].ID, static_cast<int>(i));
        EXPECT_EQ(avatars[i].IsFemale, i >= 3);
    }
    std::vector<std::string> problems;
    provider->avatarsConfig()->CollectProblems(problems);
    EXPECT_TRUE(problems.empty());

    Game::AvatarsConfig gap;
    gap.avatars = {{.ID = 0, .FilePath = "a"}, {.ID = 2, .FilePath = "b"}};
    // CollectProblems appends to the list, which is still empty here, so the single entry comes
    // from the gap: index 1 holds ID 2.
    gap.CollectProblems(problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("avatars[1].ID"), std::string::npos) << problems[0];
}

TEST(AvatarsServiceTest, AnEmptyCatalogueHasNoPictureForAnyId) {
    const auto empty = MakeAvatars(GameTests::ConfigFromJson("{\"AvatarsConfig\": {\"avatars\": []}}"));
    // Clamping needs at least one entry, so here even id 0 has no picture.
    for (const int id : {0, 3, -1}) EXPECT_FALSE(empty.GetAvatarSprite(id).IsSet()) << id;
    EXPECT_FALSE(empty.GetAvatarSprite("0").IsSet());
    EXPECT_TRUE(empty.GetAllAvatars().empty());
    EXPECT_TRUE(empty.GetOwnedAvatars().empty());
}

TEST(AvatarsServiceTest, OwnedAreTheDefaultsAndAllComeInCatalogueOrder) {
    // The last two entries share ID 2, and the first of them is unavailable. The picture avatar_2b
    // below shows that the available one is used.
    auto config = GameTests::ConfigFromJson(
        "{\"AvatarsConfig\": {\"avatars\": [{\"ID\": 0, \"FilePath\": \"Avatars/avatar_0\"}, {\"ID\": 1, \"IsDefault\": false, "
        "\"FilePath\": \"Avatars/avatar_1\"}, {\"ID\": 2, \"IsAvailable\": false, \"FilePath\": \"Avatars/avatar_2\"}, {\"ID\": 2, "
        "\"FilePath\": \"Avatars/avatar_2b\"}]}}");
    const auto avatars = MakeAvatars(std::move(config));
    std::vector<int> all;
    for (const auto& item : avatars.GetAllAvatars()) all.push_back(item.ID);
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2})) << "an unavailable entry is left out";
    std::vector<std::string> pictures;
    for (const auto& sprite : avatars.GetAllAvatarsSprites()) pictures.push_back(sprite.name);
    EXPECT_EQ(pictures, (std::vector<std::string>{"Avatars/avatar_0", "Avatars/avatar_1", "Avatars/avatar_2b"}));
    std::vector<int> owned;
    for (const auto& item : avatars.GetOwnedAvatars()) owned.push_back(item.ID);
    // Avatar 1 is the one entry with IsDefault set to false; an entry that leaves the flag out
    // counts as a default.
    EXPECT_EQ(owned, (std::vector<int>{0, 2})) << "without stored ids only the defaults are owned";
}

TEST(AvatarsServiceTest, RandomPicturesLeaveTheFirstOutAndRefuseTooMany) {
    Engine::Random::InitState(3);
    const auto avatars = MakeAvatars(AvatarsNode(6, 3));
    std::set<std::string> seen;
    for (int draw = 0; draw < 50; ++draw) {
        // Six avatars without the first leave five, so a draw of five takes the whole pool. Only
        // the order can differ between draws, which is why the front sprite is collected.
        const auto sprites = avatars.GetRandomAvatarSprites(5);
        ASSERT_EQ(sprites.size(), 5u);
        std::set<std::string> once;
        for (const auto& sprite : sprites) once.insert(sprite.name);
        EXPECT_EQ(once.size(), 5u) << "no picture twice in one draw";
        seen.insert(sprites.front().name);
    }
    EXPECT_FALSE(seen.contains("Avatars/avatar_0"));
    EXPECT_GT(seen.size(), 1u) << "the order is shuffled";

    TestSupport::LogCapture log;
    // The limit is the pool of five. Asking for more gives an empty list and a log message, not a
    // shorter list.
    EXPECT_TRUE(avatars.GetRandomAvatarSprites(6).empty()) << "the catalogue's size is one too many";
    EXPECT_TRUE(log.Contains("Too big Count number in paramater!"));
}

}  // namespace
}  // namespace EmotesAndAvatarsTests
