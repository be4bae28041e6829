/*
 * Turns a pin layout into icons on a panel. Initialize and SetLayout both fetch a layout, hand it
 * to PositionPins and then call ResetPins, because fresh clones still wear the template's sprite.
 * The vectors pins and pinsType run parallel to the layout's own pin order, so an index given to
 * ScorePins is a position in that layout. Scoring swaps sprites and moves nothing, which lets
 * ResetPins restore the board without building it again.
 */
#include "game/match/hud/GamePinsLayoutView.h"

#include <algorithm>

#include "game/data/gameplay/GameplayConfigsProviderService.h"
#include "game/framework/injection/IDIContainer.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"

namespace Game {

namespace {

// Where value lies between low and high, 0..1; a span of nothing puts every pin on the middle.
float AnchorOf(float value, float low, float high) {
    // With low -2 and high 2, a value of 1 gives 3 / 4 = 0.75. The test on the span also keeps a
    // zero span from being divided by.
    const float span = high - low;
    return span > 0.0F ? (value - low) / span : GamePinsLayoutView::FlatAxisAnchor;
}

}  // namespace

void GamePinsLayoutView::Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, bool isPlayerHud) {
    gameplayConfigsProviderService = diContainer.GetReference<GameplayConfigsProviderService>(diContext);
    playerBoard = isPlayerHud;
    if (gameplayConfigsProviderService)
        PositionPins(gameplayConfigsProviderService->GetPinLayoutData(gameplayConfigsProviderService->currentPinLayout));
    else
        PositionPins(PinsLayout{});
    ResetPins();
}

void GamePinsLayoutView::SetLayout(LayoutType layoutType, bool isPlayerBoard) {
    // The side has to be known before ResetPins runs below, since it picks the sprites by it.
    playerBoard = isPlayerBoard;
    PinsLayout layout;
    layout.type = layoutType;
    if (gameplayConfigsProviderService) layout = gameplayConfigsProviderService->GetPinLayoutData(layoutType);
    PositionPins(layout);
    ResetPins();
}

void GamePinsLayoutView::DebugLayoutChange() { SetLayout(static_cast<LayoutType>(debugLayoutType), playerBoard); }

void GamePinsLayoutView::ResetPins() {
    for (std::size_t i = 0; i < pins.size(); ++i) {
        if (!pins[i]) continue;
        // Special pins are told apart on the player's board alone; the enemy board shows one
        // sprite for all.
        if (!playerBoard)
            pins[i]->SetSprite(enemySprite);
        else
            pins[i]->SetSprite(pinsType[i] ? specialSprite : playerSprite);
    }
}

void GamePinsLayoutView::ScorePins(const std::vector<int>& indexes) {
    for (const int index : indexes) {
        // The size is cast to int so that a negative index compares as negative and is skipped,
        // instead of turning into a huge unsigned number.
        if (index < 0 || index >= static_cast<int>(pins.size())) continue;
        if (const auto& pin = pins[static_cast<std::size_t>(index)]) pin->SetSprite(scoredSprite);
    }
}

void GamePinsLayoutView::PositionPins(const PinsLayout& layout) {
    ClearPins();
    float minX = 0.0F, maxX = 0.0F, minZ = 0.0F, maxZ = 0.0F;
    if (!layout.pins.empty()) {
        // Each axis is measured on its own, so the outermost pins touch the edges of the area both
        // ways, whatever the proportions of the rack.
        const auto [lowX, highX] = std::minmax_element(layout.pins.begin(), layout.pins.end(),
                                                       [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
        const auto [lowZ, highZ] = std::minmax_element(layout.pins.begin(), layout.pins.end(),
                                                       [](const auto& a, const auto& b) { return a.position.z < b.position.z; });
        minX = lowX->position.x;
        maxX = highX->position.x;
        minZ = lowZ->position.z;
        maxZ = highZ->position.z;
    }
    // Both vectors get their full size before the early return. Without a template or area the
    // entries stay null, and ResetPins and ScorePins step over them.
    pins.assign(layout.pins.size(), nullptr);
    pinsType.assign(layout.pins.size(), false);
    if (!pinSpriteTemplate || !pinsArea) return;
    for (std::size_t i = 0; i < layout.pins.size(); ++i) {
        const auto& pin = layout.pins[i];
        const auto object = ::Engine::Instantiate(pinSpriteTemplate->GetGameObject());
        object->SetActive(true);
        object->GetTransform().SetParent(&pinsArea->GetTransform(), false);
        pins[i] = object->GetComponent<::Engine::UI::Image>();
        pinsType[i] = pin.specialPin;
        if (const auto rect = object->GetComponent<::Engine::UI::RectTransform>()) {
            // The layout's z becomes the vertical anchor. Giving the same point as minimum and
            // maximum ties the icon to one spot of the area without stretching it.
            const glm::vec2 anchor{AnchorOf(pin.position.x, minX, maxX), AnchorOf(pin.position.z, minZ, maxZ)};
            rect->SetAnchorMin(anchor);
            rect->SetAnchorMax(anchor);
            rect->SetAnchoredPosition({0.0F, 0.0F});
        }
        object->GetTransform().SetLocalScale(layout.scale * additionalPinScaler);
    }
}

void GamePinsLayoutView::ClearPins() {
    if (pinsArea) {
        for (const auto& image : pinsArea->GetComponentsInChildren<::Engine::UI::Image>(true)) {
            // The search can also find the template and the area's own image. Both must survive,
            // as the next PositionPins clones the one and fills the other.
            if (image == pinSpriteTemplate || &image->GetGameObject() == pinsArea.Get()) continue;
            ::Engine::Object::Destroy(&image->GetGameObject());
        }
    }
    pins.clear();
    pinsType.clear();
}

}  // namespace Game
