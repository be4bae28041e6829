/*
 * Maps a throw's power and speed onto the meter's images and text, using the configuration kept by
 * Initialize. Visibility and fills depend on that configuration; the speed text works without it.
 */
#include "game/match/hud/ForceMeterView.h"

#include <algorithm>

#include "base/text/Format.h"
#include "game/data/gameplay/GameplayConfigsProviderService.h"

namespace Game {

void ForceMeterView::Initialize(const GameplayConfigsProviderService* configs) {
    forceMeterParameters = configs ? configs->ForceMeterParametersConfig() : nullptr;
}

void ForceMeterView::SetActiveForceMeterView(bool active) {
    if (active && forceMeterParameters && forceMeterParameters->isActiveInGame)
        Show(true, true, true);
    else
        Hide(true, false, false);
}

void ForceMeterView::SetForce(float force) {
    if (!forceMeterParameters) return;
    const float low = forceMeterParameters->minValue;
    const float high = forceMeterParameters->maxValue;
    // With marks 0.2 and 0.7 a force of 0.5 fills to 0.2 + 0.5 * 0.5 = 0.45, and the blocked area
    // below takes 1 - 0.7 = 0.3.
    if (powerMeter) powerMeter->SetFillAmount(low + std::clamp(force, 0.0F, 1.0F) * (high - low));
    if (blockedArea) blockedArea->SetFillAmount(1.0F - high);
}

void ForceMeterView::SetForceText(float speed) {
    if (!powerMeterText) return;
    // Without a configuration the speed is shown in miles.
    const bool kilometers = forceMeterParameters && forceMeterParameters->isKilometers;
    // The speed comes in as kilometres an hour: 24 shows as 24.0, or as 15.0 in miles.
    powerMeterText->SetText(Halvoran::Text::FormatWith(SpeedFormat, kilometers ? speed : speed / KilometersPerMile));
}

}  // namespace Game
