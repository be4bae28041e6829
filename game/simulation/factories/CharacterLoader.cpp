/*
 * Turns an equipment item into a template path and loads it at once, after sorting out the types
 * that have no model.
 */
#include "game/simulation/factories/CharacterLoader.h"

#include <algorithm>

#include "game/data/equipment/ComponentData.h"
#include "game/services/equipment/ComponentsService.h"

namespace Game {

std::shared_ptr<const ::Engine::ObjectTemplate> CharacterLoader::LoadSync(const ComponentData& component) {
    // Returns before a path is formed, so these items cause no failed load.
    if (!IsComponentWithModel(component.Type())) return nullptr;
    return LoadResources<::Engine::GameObject>(GetTemplatePath(component)).source;
}

bool CharacterLoader::IsComponentWithModel(const std::string& componentType) {
    // The match is exact and case-sensitive: "Food" is listed, "food" is not.
    return std::find(TypesWithoutModel.begin(), TypesWithoutModel.end(), componentType) == TypesWithoutModel.end();
}

std::string CharacterLoader::GetTemplatePath(const ComponentData& component) {
    // A hat is looked up under "Bundles/Components/", a character under "Bundles/Characters/".
    const std::string name = ComponentsService::GetComponentTemplatePath(component.Type(), component.ItemId());
    return std::string(BundlesPath) + (component.Type() == CharacterType ? CharactersFolder : ComponentsFolder) + name;
}

}  // namespace Game
