#pragma once

#include <memory>
#include <string>
#include <utility>

#include "ads/crosspromo/AdUnitControllerBase.h"
#include "ads/crosspromo/EmbeddedSquare.h"

namespace Halvoran::CrossPromo {

// Hands out embedded squares for ads whose creative is on the device; they play inside the
// game, so no plug-in events come back and nothing is tracked here.
class EmbeddedSquareController : public AdUnitControllerBase {
public:
    explicit EmbeddedSquareController(CrossPromoServiceAccess service = RunningCrossPromoService())
        : AdUnitControllerBase(std::move(service)) {}

    AdUnit SupportedAdUnit() const override { return AdUnit::EmbeddedSquare; }
    std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) override {
        const auto element = NextReadyElement(placement, false);
        if (!element) return nullptr;
        return std::make_shared<EmbeddedSquare>(element->localContentAssetUrl, true,
                                                MakeDisplayedAdInfo(placement, *element), ServiceAccess());
    }
};

}  // namespace Halvoran::CrossPromo
