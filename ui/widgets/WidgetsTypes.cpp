/*
 * Enters the catalogue, its three record types and the provider component into the type registry
 * under their full names. The catalogue types describe their fields in their own header through
 * HALVORAN_FIELDS, while the provider's materials are listed here by hand.
 */
#include "ui/widgets/WidgetsTypes.h"

#include <string>

#include "framework/framehost/MaterialField.h"
#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/Behaviour.h"
#include "ui/UiTypes.h"
#include "ui/widgets/SpritesHolderSO.h"
#include "ui/widgets/SpritesProvider.h"

namespace Halvoran::UI::Widgets {

void RegisterWidgetsTypes(Reflection::TypeRegistry& registry) {
    registry.Class<SpritesHolderSO::SpriteData>("Halvoran.UI.Widgets.SpritesHolderSO+SpriteData", UiAssemblyName);
    registry.Class<SpritesHolderSO::ColorData>("Halvoran.UI.Widgets.SpritesHolderSO+ColorData", UiAssemblyName);
    registry.Class<SpritesHolderSO::StringData>("Halvoran.UI.Widgets.SpritesHolderSO+StringData", UiAssemblyName);
    registry.Class<SpritesHolderSO>("Halvoran.UI.Widgets.SpritesHolderSO", UiAssemblyName);
    // The provider has a default constructor and takes no WidgetEnvironment, so no factory is
    // given.
    registry.Class<SpritesProvider>("Halvoran.UI.Widgets.SpritesProvider", UiAssemblyName)
        .Base<::Engine::Behaviour>()
        .Fields([](auto& fields) {
            // Materials are named by their resource path.
            using Halvoran::Engine::AddMaterialField;
            // The text and the member pointer are paired by hand and the compiler does not compare
            // them, so renaming a material means changing both.
            AddMaterialField(fields, "GrayscaleMaterial", &SpritesProvider::GrayscaleMaterial);
            AddMaterialField(fields, "GrayscaleMaskableMaterial", &SpritesProvider::GrayscaleMaskableMaterial);
            AddMaterialField(fields, "LegendaryFontMaterial", &SpritesProvider::LegendaryFontMaterial);
            AddMaterialField(fields, "GoldFontMaterial", &SpritesProvider::GoldFontMaterial);
            AddMaterialField(fields, "FastUiMaterial", &SpritesProvider::FastUiMaterial);
        });
}

}  // namespace Halvoran::UI::Widgets
