/*
 * Applies a league tier's data to the emblem, its position, three background boxes and the name
 * label. SetTier drives it all and calls SetImagesForTier, which turns the tier id into a sprite
 * group and the group into sprite names. Null data hides the object, and the next real tier brings
 * it back.
 */
#include "meta/widgets/leagues/TierIcon.h"

#include "base/text/Format.h"
#include "platform/engine/GameObject.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

using Halvoran::UI::Widgets::SpritesProvider;

int TierIcon::GetTierSpriteValue(int tierNo) {
    static constexpr int Groups[] = {2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6};
    if (tierNo < 1 || tierNo > 12) return 1;
    return Groups[tierNo - 1];
}

void TierIcon::SetTier(const Halvoran::GameBackend::LeagueTierData* tierData) {
    if (!tierData) {
        if (GetGameObject().ActiveSelf()) {
            // Set only if this call does the hiding, so an icon switched off by someone else is
            // not switched on by the next tier.
            hiddenForNoData_ = true;
            GetGameObject().SetActive(false);
        }
        return;
    }
    if (hiddenForNoData_) {
        hiddenForNoData_ = false;
        GetGameObject().SetActive(true);
    }
    const int id = tierData->Id;
    const auto provider = SpritesProvider::Instance();
    if (tierImage && provider) tierImage->SetSprite(provider->GetTierImages(id));
    if (!tierIconRT && tierImage)
        if (auto* rect = tierImage->GetRectTransform()) tierIconRT = ::Engine::Ref<::Engine::UI::RectTransform>::From(rect);
    // The id indexes the list directly, so id 0 uses the first entry; an id past the end, or an
    // unset entry, leaves the emblem where it is.
    if (tierIconRT && id >= 0 && static_cast<std::size_t>(id) < iconPositions.size())
        if (const auto& position = iconPositions[static_cast<std::size_t>(id)])
            tierIconRT->SetAnchoredPosition(position->AnchoredPosition());
    SetImagesForTier(id);
    if (tierNameLabel) tierNameLabel->Text().SetLocalizedStringKey(tierData->LocaleKey);
}

void TierIcon::SetImagesForTier(int tier) {
    const auto provider = SpritesProvider::Instance();
    if (!provider) return;
    // Tier 5 falls in group 3, which gives "league_box_3", "league_btn_3" and
    // "league_small_box_3".
    const int group = GetTierSpriteValue(tier);
    const auto set = [&](const ::Engine::Ref<::Engine::UI::Image>& image, const char* format) {
        if (image) image->SetSprite(provider->GetTierAdditionalImages(Halvoran::Text::Format(format, {group})));
    };
    set(bigBackgroundImage, BigBackgroundFormat);
    set(smallBackgroundImage, SmallBackgroundFormat);
    set(positionBackgroundImage, PositionBackgroundFormat);
}

}  // namespace Game
