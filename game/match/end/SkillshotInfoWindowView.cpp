/*
 * Puts the two pin values into the labels as raw parameters, leaving the wording around them to
 * the localization.
 */
#include "game/match/end/SkillshotInfoWindowView.h"

#include <string>

namespace Game {

void SkillshotInfoWindowView::SetPinPoints(int normalPinPoints, int premiumPinPoints) {
    if (normalPinPointsLabel) normalPinPointsLabel->Text().SetRawStringParameter(0, std::to_string(normalPinPoints));
    if (premiumPinPointsLabel) premiumPinPointsLabel->Text().SetRawStringParameter(0, std::to_string(premiumPinPoints));
}

}  // namespace Game
