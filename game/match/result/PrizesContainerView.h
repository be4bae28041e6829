#pragma once

#include <cstdint>
#include <string>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Game {

// A currency prize: its amount and its currency's picture.
class CurrencyPrizeView : public ::Engine::Behaviour {
public:
    ::Engine::Ref<::Engine::UI::Text> valueLabel;
    ::Engine::Ref<::Engine::UI::Image> iconImage;

    HALVORAN_FIELDS(CurrencyPrizeView) {
        HALVORAN_FIELD(valueLabel);
        HALVORAN_FIELD(iconImage);
    }
};

// Cards won; the result window never fills it, so it stays hidden there.
class CardsPrizeView : public ::Engine::Behaviour {
public:
    ::Engine::Ref<::Engine::UI::Text> valueLabel;

    HALVORAN_FIELDS(CardsPrizeView) { HALVORAN_FIELD(valueLabel); }
};

// Progress-road tokens and club points, each with its own node.
class ProgressRoadPrizeView : public ::Engine::Behaviour {
public:
    ::Engine::Ref<::Engine::UI::Text> valueLabel;
    ::Engine::Ref<::Engine::UI::Text> valueClubsPointsLabel;
    ::Engine::Ref<::Engine::GameObject> prizeNode;
    ::Engine::Ref<::Engine::GameObject> clubsPrizeNode;

    HALVORAN_FIELDS(ProgressRoadPrizeView) {
        HALVORAN_FIELD(valueLabel);
        HALVORAN_FIELD(valueClubsPointsLabel);
        HALVORAN_FIELD(prizeNode);
        HALVORAN_FIELD(clubsPrizeNode);
    }
};

// One side's row of prizes under its panel on the result window.
class PrizesContainerView : public ::Engine::Behaviour {
public:
    static constexpr const char* SoftCurrency = "SC";
    static constexpr const char* HardCurrency = "HC";

    // Template fields.
    ::Engine::Ref<CurrencyPrizeView> currencyPrizeView;
    ::Engine::Ref<CardsPrizeView> cardsPrizeView;
    ::Engine::Ref<ProgressRoadPrizeView> progressRoadPrizeView;
    float moveUpValue = 50.0F;
    ::Engine::Ref<::Engine::UI::CanvasGroup> canvasGroup;
    ::Engine::Ref<::Engine::UI::RectTransform> mainRectTransform;

    // The row's anchored height as the template places it.
    float cachedInitialAnchoredHeight = 0.0F;

    HALVORAN_FIELDS(PrizesContainerView) {
        HALVORAN_FIELD(currencyPrizeView);
        HALVORAN_FIELD(cardsPrizeView);
        HALVORAN_FIELD(progressRoadPrizeView);
        HALVORAN_FIELD(moveUpValue);
        HALVORAN_FIELD(canvasGroup);
        HALVORAN_FIELD(mainRectTransform);
    }

    // Every prize hidden; the row's height recorded.
    void Initialize();
    void SetShown(bool shown);
    bool IsShown() const;
    // "SC" shows the coins picture, "HC" the gems; any other currency shows none.
    void AddCurrencyPrize(const std::string& currencyId, std::int64_t count);
    void AddProgressRoadPrize(int count, int countClubsPoints);
    // Fades the row in from moveUpValue below its place.
    ::Engine::Tweening::Tween AnimateShow(float duration);
};

}  // namespace Game
