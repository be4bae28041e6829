/*
 * Loads the shipped widget templates through the engine and checks that the locale keys and
 * sprites they name exist in the shipped data. Collect walks the JSON of each template and adds
 * what it finds to two sets, which start out with the names used by code. The keys are then looked
 * up in each language table of the core config, the sprites in the union of three catalogues.
 * These checks go on after a failure, so one run can list several gaps.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/utility/ReflectionUtility.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "meta/widgets/MetaWidgetsTypes.h"
#include "meta/widgets/WidgetTestSupport.h"
#include "platform/engine/Template.h"

namespace WidgetTemplatesTests {
namespace {

using nlohmann::json;

// The templates of the item card and the statistics, with the sprites their code asks the
// catalogues for beside those the templates name.
const std::vector<std::string> Templates = {"UI/Cards/ComponentButton", "UI/Cards/ComponentStatsInfo",
                                            "UI/Cards/SimpleComponentsView", "UI/Stats/StatisticsView",
                                            "Windows/ComponentStatisticsWindow"};
const std::vector<std::string> CodeSprites = {
    "icon_Speed", "icon_Weight", "icon_Impact", "icon_Guide", "icon_Hook", "icon_Control", "card_0", "card_1", "card_2",
    "card_3", "default_component_bg", "legendary_component_bg", "common_stats_info_bg", "legendary_stats_info_bg",
    "preview_character_bg", "preview_character", "heavy_icon", "fast_icon", "accuracy_icon", "character_1_bg"};
// Locale keys that code asks for by name, so the walk through the templates cannot be relied on to
// find them.
const std::vector<std::string> CodeKeys = {"maxLabel", "onlySpecialObtainable", "foundInArena", "foundInChestArena",
                                           "comingSoon", "newCharacter", "heavyType", "fastType", "accuracyType",
                                           "speedDescription", "weightDescription", "impactDescription",
                                           "guideDescription", "hookDescription", "controlDescription"};

// Parses without exceptions: unreadable text gives a discarded value, which is neither object nor
// array, so Collect adds nothing for it.
json Shipped(const std::string& path) { return json::parse(WidgetTests::ShippedResource(path), nullptr, false); }

void Collect(const json& node, std::set<std::string>& keys, std::set<std::string>& sprites) {
    if (node.is_object()) {
        for (const auto& [name, value] : node.items()) {
            if (name == "localizedStringKey" && value.is_string() && !value.get<std::string>().empty()) keys.insert(value);
            // A sprite left null is no object and is passed over.
            if (name == "sprite" && value.is_object() && value.contains("name")) sprites.insert(value["name"]);
            // These members name sprites under other keys than "sprite" and hold either a list or
            // one object; a single object is wrapped in an array so that one loop serves both.
            if (name == "progressFillSprites" || name == "progressFillSprite")
                for (const auto& sprite : value.is_array() ? value : json::array({value})) sprites.insert(sprite["name"]);
            Collect(value, keys, sprites);
        }
    } else if (node.is_array()) {
        for (const auto& value : node) Collect(value, keys, sprites);
    }
}

std::set<std::string> CatalogueSprites() {
    std::set<std::string> names;
    for (const char* holder : {"CommonSpritesSO", "RarityPartSpritesSO", "ComponentsIconsSO"}) {
        const json catalogue = Shipped(std::string("SpritesProvider/") + holder);
        for (const auto& entry : catalogue["spritesList"]) names.insert(entry["sprite"]["name"].get<std::string>());
    }
    return names;
}

class WidgetTemplatesTest : public DialogTests::DialogTest {
protected:
    void AddServices() override {
        DialogTest::AddServices();
        // The registry is process-wide, and the static makes the widget types go in once even when
        // several tests use this fixture.
        static const bool registered = [] {
            Game::RegisterMetaWidgetsTypes(Halvoran::Utility::ReflectionUtility::Registry());
            return true;
        }();
        (void)registered;
    }
};

TEST_F(WidgetTemplatesTest, EveryTemplateLoadsWithItsReferencesKeysAndSprites) {
    for (const auto& path : Templates) WriteResource(path, WidgetTests::ShippedResource(path));
    WidgetTests::WriteCardMaterials([this](const std::string& path, const std::string& text) { WriteResource(path, text); });
    Start();
    const json tables = Shipped("Core/config")["localization"]["languageTranslationsCollection"];
    // The key check below loops over these tables, so without this count an empty collection would
    // let it pass with nothing looked up.
    ASSERT_EQ(tables.size(), 4U);
    const auto catalogue = CatalogueSprites();
    std::set<std::string> keys(CodeKeys.begin(), CodeKeys.end());
    std::set<std::string> sprites(CodeSprites.begin(), CodeSprites.end());
    for (const auto& path : Templates) {
        // A reference to a missing object or component fails the load.
        const auto loaded = Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << path << ": " << loaded.error;
        Collect(Shipped(path), keys, sprites);
    }
    for (const auto& key : keys)
        for (const auto& [language, table] : tables.items()) EXPECT_TRUE(table.contains(key)) << key << " in " << language;
    for (const auto& sprite : sprites) EXPECT_TRUE(catalogue.contains(sprite)) << sprite;
}

}  // namespace
}  // namespace WidgetTemplatesTests
