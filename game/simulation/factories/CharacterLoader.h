#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "game/simulation/characters/ICharacterDresser.h"
#include "game/simulation/factories/BaseLoader.h"

namespace Game {

struct ComponentData;

// The character factory's loader: the bowlers controller, and the model template of every item
// a bowler wears, a character under "Bundles/Characters/", anything else under
// "Bundles/Components/", named after the item. A dressed bowler keeps one for the items the
// player equips later.
class CharacterLoader : public BaseLoader, public ICharacterTemplateLoader {
public:
    static constexpr const char* BundlesPath = "Bundles/";
    static constexpr const char* CharactersFolder = "Characters/";
    static constexpr const char* ComponentsFolder = "Components/";
    static constexpr const char* CharacterType = "character";
    // Item types a bowler does not wear: no model is looked for.
    static constexpr std::array<std::string_view, 4> TypesWithoutModel{"Food", "accurate_ball", "fast_ball", "heavy_ball"};

    // None for an item of a type a bowler does not wear, or without a template (with the
    // loader's error line).
    std::shared_ptr<const ::Engine::ObjectTemplate> LoadSync(const ComponentData& component) override;
    static bool IsComponentWithModel(const std::string& componentType);
    static std::string GetTemplatePath(const ComponentData& component);
};

}  // namespace Game
