/*
 * Fills one ball pane from an owned item: level and type texts first, then pictures looked up
 * through the catalogue, then the lock state. Each widget is optional and is skipped when its
 * reference is empty.
 */
#include "game/simulation/effects/GameBallInfoPaneElement.h"

#include <string>

#include "game/simulation/effects/GameBallInfoController.h"
#include "ui/utils/DefinedLocaleKeys.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

using Halvoran::UI::Widgets::SpritesProvider;

void GameBallInfoPaneElement::SetData(const Halvoran::GameBackend::OwnedItemData& ballData, int ballType, bool locked) {
    if (componentLabel) {
        auto& text = componentLabel->Text();
        text.BeginBatchEdit();
        text.SetRawString("{0} {1}");
        text.SetLocalizedStringParameter(0, std::string(Halvoran::UI::Utils::DefinedLocaleKeys::LVL));
        text.SetRawStringParameter(1, std::to_string(ballData.level + 1));
        text.EndBatchEdit();
    }
    if (typeLabel) typeLabel->Text().SetLocalizedStringKey(GameBallInfoController::TypeKey(ballType));

    const auto item = componentsService ? componentsService->GetComponent(ballData.itemId) : nullptr;
    const auto sprites = SpritesProvider::Instance();
    // When the item or the sprites provider is missing, the pictures keep whatever they showed
    // before.
    if (item && sprites) {
        const bool premium = userSaveDataService && userSaveDataService->IsPremiumPlayer();
        if (component) component->SetSprite(sprites->GetComponentIconSprite(item->Icon(), premium));
        if (componentTypeIcon) componentTypeIcon->SetSprite(SpritesProvider::GetBallIcon(item->Type()));
        if (typeBg) typeBg->SetSprite(SpritesProvider::GerRarityLabelBg(item->Rarity()));
    }

    if (componentLock) {
        auto color = componentLock->Color();
        color.a = locked ? 1.0F : 0.0F;
        componentLock->SetColor(color);
        componentLock->SetEnabled(locked);
    }
    // Needs only the provider, not the catalogue item, so a locked ball turns grey even when its
    // picture was not updated.
    if (component && sprites) component->SetMaterial(locked ? sprites->GrayscaleMaterial : sprites->FastUiMaterial);
}

}  // namespace Game
