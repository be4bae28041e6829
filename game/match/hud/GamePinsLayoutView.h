#pragma once

#include <memory>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "game/data/arenas/ArenasConfig.h"
#include "game/data/arenas/PinsLayoutConfig.h"
#include "game/framework/injection/DIContext.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteReference.h"

namespace Dalvo {
class IDIContainer;
}  // namespace Dalvo

namespace Game {

class GameplayConfigsProviderService;

// The mini diagram of the pin rack on a player panel (and on the trophy road's layout tiles):
// one icon per pin of the layout, placed by the pins' spread across and down the lane, marking
// the pins knocked down in the current round.
class GamePinsLayoutView : public ::Engine::Behaviour {
public:
    // Where a layout without spread on an axis (all its pins on one x or one z) places its pins.
    static constexpr float FlatAxisAnchor = 0.5F;

    // Template fields.
    ::Engine::UI::SpriteReference playerSprite;
    ::Engine::UI::SpriteReference enemySprite;
    ::Engine::UI::SpriteReference specialSprite;
    ::Engine::UI::SpriteReference scoredSprite;
    ::Engine::Ref<::Engine::GameObject> pinsArea;
    ::Engine::Ref<::Engine::UI::Image> pinSpriteTemplate;
    float additionalPinScaler = 1.0F;
    std::int32_t debugLayoutType = 0;

    // From the services at Initialize; none draws empty layouts.
    std::shared_ptr<GameplayConfigsProviderService> gameplayConfigsProviderService;

    std::vector<::Engine::Ref<::Engine::UI::Image>> pins;
    std::vector<bool> pinsType;
    bool playerBoard = false;

    HALVORAN_FIELDS(GamePinsLayoutView) {
        HALVORAN_FIELD(playerSprite);
        HALVORAN_FIELD(enemySprite);
        HALVORAN_FIELD(specialSprite);
        HALVORAN_FIELD(scoredSprite);
        HALVORAN_FIELD(pinsArea);
        HALVORAN_FIELD(pinSpriteTemplate);
        HALVORAN_FIELD(additionalPinScaler);
        HALVORAN_FIELD(debugLayoutType);
    }

    // Draws the running match's layout.
    void Initialize(Dalvo::IDIContainer& diContainer, Dalvo::DIContext diContext, bool isPlayerHud);
    void SetLayout(LayoutType layoutType, bool isPlayerBoard);
    void ResetPins();
    // Indexes at or beyond the pin count are ignored.
    void ScorePins(const std::vector<int>& indexes);
    void DebugLayoutChange();
    // Places the pins of that layout, in layout order.
    void PositionPins(const PinsLayout& layout);

private:
    void ClearPins();
};

}  // namespace Game
