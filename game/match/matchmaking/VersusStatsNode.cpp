/*
 * Fills one statistic row from two integers: SetupValues puts up the name and icon, shows both
 * numbers, then sizes the arrows. SetCompareValue reads the values kept by the last SetupValues,
 * so calling it earlier compares 0 with 0 and gives equal arrows. Empty template references are
 * skipped, so a row that lacks a part still fills the others.
 */
#include "game/match/matchmaking/VersusStatsNode.h"

#include <cmath>
#include <string>

#include "framework/utility/TextUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

using Halvoran::UI::Widgets::SpritesProvider;

namespace {

void ShowValue(const ::Engine::Ref<::Engine::UI::Slider>& slider,
               const ::Engine::Ref<Halvoran::Localization::LocalizedUiText>& label, int value) {
    if (slider) slider->SetValue(static_cast<float>(value));
    // A raw string bypasses the key lookup that the statistic's name goes through.
    if (label) label->Text().SetRawString(std::to_string(value));
}

}  // namespace

void VersusStatsNode::SetupValues(int leftValue, int rightValue) {
    SetupBase();
    // Stored before SetCompareValue runs, since it takes no arguments and compares these fields.
    leftValue_ = leftValue;
    rightValue_ = rightValue;
    ShowValue(leftSlider, leftValueLabel, leftValue);
    ShowValue(rightSlider, rightValueLabel, rightValue);
    SetCompareValue();
}

void VersusStatsNode::SetupBase() {
    // Speed gives the label key "speed" and the sprite name "icon_Speed": the case is lowered for
    // the key alone.
    const std::string name = Halvoran::Reflection::EnumMemberName(statsType);
    if (statNameLabel)
        statNameLabel->Text().SetLocalizedStringKey(
            Halvoran::Utility::TextUtility::ToCase(name, Halvoran::Utility::TextCaseFormat::LowerCase));
    const auto provider = SpritesProvider::Instance();
    if (!provider) return;
    const auto icon = provider->GetCommonSpritesSprite(IconPrefix + name);
    for (const auto& image : statIcons)
        if (image) image->SetSprite(icon);
}

void VersusStatsNode::SetCompareValue() {
    if (leftValue_ < rightValue_) {
        SetArrow(arrowLeftIcon, ArrowSize::Small);
        SetArrow(arrowRightIcon, ArrowSize::Big);
    } else if (leftValue_ > rightValue_) {
        SetArrow(arrowLeftIcon, ArrowSize::Big);
        SetArrow(arrowRightIcon, ArrowSize::Small);
    } else {
        SetArrow(arrowLeftIcon, ArrowSize::Equal);
        SetArrow(arrowRightIcon, ArrowSize::Equal);
    }
}

float VersusStatsNode::ScaleOf(ArrowSize size) {
    switch (size) {
        case ArrowSize::Big: return 1.0F;
        case ArrowSize::Equal: return 0.75F;
        case ArrowSize::Small: return 0.5F;
    }
    // Reached only by a value outside the three enumerators; it keeps full size.
    return 1.0F;
}

void VersusStatsNode::SetArrow(const ::Engine::Ref<::Engine::UI::Image>& arrow, ArrowSize size) {
    if (!arrow) return;
    if (const auto provider = SpritesProvider::Instance()) {
        const char* sprite = size == ArrowSize::Big     ? BigArrowSprite
                             : size == ArrowSize::Equal ? EqualArrowSprite
                                                        : SmallArrowSprite;
        arrow->SetSprite(provider->GetCommonSpritesSprite(sprite));
    }
    auto& transform = arrow->GetGameObject().GetTransform();
    const float factor = ScaleOf(size);
    // The sign comes from the current x scale: an arrow at x -1.0 set to Small ends at (-0.5, 0.5,
    // 0.5). Writing the plain factor would turn a mirrored arrow round.
    transform.SetLocalScale({std::signbit(transform.LocalScale().x) ? -factor : factor, factor, factor});
}

}  // namespace Game
