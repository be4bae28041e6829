/*
 * Turns statistic types into names and keys, and draws one statistic on up to three sliders: the
 * value, its maximum and the next level. SetValue records the number it shows in shownValue, and
 * both the maximum and the next level are compared with that number, so the normal value has to be
 * set before either of them.
 */
#include "meta/widgets/stats/StatisticSliderView.h"

#include <cctype>

#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/GameObject.h"
#include "ui/utils/NumbersUtility.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;
using Halvoran::UI::Widgets::SpritesProvider;

std::string StatisticName(ComponentStat stat) {
    switch (stat) {
        case ComponentStat::Speed: return "Speed";
        case ComponentStat::Weight: return "Weight";
        case ComponentStat::Impact: return "Impact";
        case ComponentStat::Guide: return "Guide";
        case ComponentStat::Hook: return "Hook";
        case ComponentStat::Control: return "Control";
    }
    // A value outside the named ones gives its number as text, so 7 becomes "7" and the name is
    // not empty.
    return std::to_string(static_cast<int>(stat));
}

std::string StatisticKey(ComponentStat stat) {
    std::string key = StatisticName(stat);
    // tolower is undefined for negative values other than EOF, and char may be signed, hence the
    // step through unsigned char.
    for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key;
}

void StatisticSliderView::Initialize() {
    if (nameLabel) LocalizedTextExtensions::SetTextDirectly(*nameLabel, StatisticKey(statisticType));
    if (iconImage) {
        if (auto sprites = SpritesProvider::Instance())
            iconImage->SetSprite(sprites->GetCommonSpritesSprite("icon_" + StatisticName(statisticType)));
    }
    // No maximum or next level is known yet, so both extra sliders start at 0 and the gain label
    // is hidden.
    if (maxSlider) maxSlider->SetValue(0.0F);
    if (nextLevelValueLabel) nextLevelValueLabel->GetGameObject().SetActive(false);
    if (nextLevelSlider) nextLevelSlider->SetValue(0.0F);
}

// With 40 shown, a maximum of 60 leaves slider at 40 and moves maxSlider and the label to 60. A
// normal call afterwards sets slider and puts maxSlider back to 0.
void StatisticSliderView::SetValue(int statisticValue, bool showMax, const ::Engine::Color& textColor) {
    (void)textColor;
    if (showMax) {
        // The maximum is drawn over the value, which stays where it was.
        if (statisticValue == shownValue) return;
        if (maxSlider) maxSlider->SetValue(static_cast<float>(statisticValue));
    } else {
        if (slider) slider->SetValue(static_cast<float>(statisticValue));
        if (maxSlider) maxSlider->SetValue(0.0F);
    }
    if (valueLabel)
        LocalizedTextExtensions::SetTextDirectly(
            *valueLabel, Halvoran::UI::Utils::NumbersUtility::GetFormattedNumber(statisticValue, true));
    // After a maximum this holds the maximum, so a next-level gain is then measured from it.
    shownValue = statisticValue;
}

void StatisticSliderView::SetValueNextLevel(bool show, int statisticValue) {
    if (!nextLevelSlider) return;
    // Only a real gain is drawn: with 40 shown and 46 next, the slider goes to 46 and the label
    // gets 6. An equal or lower next value falls through to the reset below.
    if (show && shownValue < statisticValue) {
        nextLevelSlider->SetValue(static_cast<float>(statisticValue));
        if (nextLevelValueLabel) {
            LocalizedTextExtensions::SetTextDirectly(
                *nextLevelValueLabel, Halvoran::UI::Utils::NumbersUtility::GetFormattedNumber(statisticValue - shownValue, true));
            nextLevelValueLabel->GetGameObject().SetActive(true);
        }
        return;
    }
    nextLevelSlider->SetValue(0.0F);
    if (nextLevelValueLabel) nextLevelValueLabel->GetGameObject().SetActive(false);
}

void StatisticSliderView::SetupColors(const ::Engine::Color& sliderBg, const ::Engine::Color& sliderMax) {
    if (backgroundSliderImage) backgroundSliderImage->SetColor(sliderBg);
    if (maxValueSliderImage) maxValueSliderImage->SetColor(sliderMax);
}

}  // namespace Game
