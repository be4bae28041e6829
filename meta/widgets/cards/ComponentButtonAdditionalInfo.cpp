/*
 * Sets the strip's icon and text and keeps its layout group on until the first update of a later
 * frame.
 */
#include "meta/widgets/cards/ComponentButtonAdditionalInfo.h"

#include "localization/components/LocalizedTextExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Game {

void ComponentButtonAdditionalInfo::SetActive(bool active) { GetGameObject().SetActive(active); }

void ComponentButtonAdditionalInfo::SetInfo(const std::string& labelKey, const ::Engine::UI::SpriteReference& sprite) {
    if (layoutGroup) layoutGroup->SetEnabled(true);
    if (icon) icon->SetSprite(sprite);
    if (label) Halvoran::Localization::LocalizedTextExtensions::SetText(*label, labelKey);
    layoutFrame_ = ::Engine::Time::FrameCount();
}

void ComponentButtonAdditionalInfo::Update() {
    // After a change in frame 100, an update still in frame 100 returns here and one in frame 101
    // goes on to switch the layout off.
    if (layoutFrame_ < 0 || ::Engine::Time::FrameCount() <= layoutFrame_) return;
    layoutFrame_ = -1;
    if (layoutGroup) layoutGroup->SetEnabled(false);
}

}  // namespace Game
