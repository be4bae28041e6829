#include "ui/widgets/WidgetsTypes.h"

#include <string>

#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/Behaviour.h"
#include "platform/ui/NamedMaterials.h"
#include "ui/UiTypes.h"
#include "ui/widgets/SpritesHolderSO.h"
#include "ui/widgets/SpritesProvider.h"

namespace Halvoran::UI::Widgets {

namespace {

using MaterialRef = ::Engine::Ref<::Engine::Material>;

// A material field as templates write it: the material's name (Engine::UI::NamedMaterials),
// or an empty text for none.
template <typename Fields>
void AddMaterialField(Fields& fields, const char* name, MaterialRef SpritesProvider::*member) {
    fields.Add(
        name,
        [member](const SpritesProvider& provider) -> std::string {
            const MaterialRef& material = provider.*member;
            return material ? ::Engine::UI::NamedMaterials::PathOf(*material) : std::string();
        },
        [member](SpritesProvider& provider, const std::string& materialName) {
            provider.*member = materialName.empty() ? MaterialRef() : ::Engine::UI::NamedMaterials::Get(materialName);
        });
}

}  // namespace

void RegisterWidgetsTypes(Reflection::TypeRegistry& registry) {
    registry.Class<SpritesHolderSO::SpriteData>("Halvoran.UI.Widgets.SpritesHolderSO+SpriteData", UiAssemblyName);
    registry.Class<SpritesHolderSO::ColorData>("Halvoran.UI.Widgets.SpritesHolderSO+ColorData", UiAssemblyName);
    registry.Class<SpritesHolderSO::StringData>("Halvoran.UI.Widgets.SpritesHolderSO+StringData", UiAssemblyName);
    registry.Class<SpritesHolderSO>("Halvoran.UI.Widgets.SpritesHolderSO", UiAssemblyName);
    registry.Class<SpritesProvider>("Halvoran.UI.Widgets.SpritesProvider", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            AddMaterialField(fields, "GrayscaleMaterial", &SpritesProvider::GrayscaleMaterial);
            AddMaterialField(fields, "GrayscaleMaskableMaterial", &SpritesProvider::GrayscaleMaskableMaterial);
            AddMaterialField(fields, "LegendaryFontMaterial", &SpritesProvider::LegendaryFontMaterial);
            AddMaterialField(fields, "GoldFontMaterial", &SpritesProvider::GoldFontMaterial);
            AddMaterialField(fields, "FastUiMaterial", &SpritesProvider::FastUiMaterial);
        });
}

}  // namespace Halvoran::UI::Widgets
