/*
 * Draws the looks of an item card: upgradable, maxed, locked, unlockable and coming soon.
 * UpdateBaseDisplayData stores the entry and its record, paints name, icon, background and frame,
 * and clears the badges. The owned and locked drawings work from what it stored, so it has to run
 * first; UpdateOwnedComponent then chooses between the upgradable and the maxed look. All looks
 * share the same widgets, so a drawing also switches off parts that an earlier one may have shown.
 * Widgets that are not set are skipped.
 */
#include "meta/widgets/cards/ComponentButtonView.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/text/Format.h"
#include "localization/components/LocalizedTextExtensions.h"

namespace Game {

using Halvoran::Localization::LocalizedTextExtensions;

namespace {

void ShowCardPart(const ::Engine::Ref<::Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <typename T>
void ShowCardPartOwner(const ::Engine::Ref<T>& component, bool active) {
    if (component) component->GetGameObject().SetActive(active);
}

std::string LowerCaseId(std::string text) {
    // std::tolower is undefined for most negative values, which a plain char can hold, so each
    // byte goes through unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsStarterItem(const ComponentData& data) { return data.UpgradeType() == "starter"; }

}  // namespace

// The upgrade animation formats its counter here too, so both read alike; N0 stands for whole
// numbers with digit grouping.
std::string CardCounter(std::int64_t value) { return Halvoran::Text::FormatWith("{0:N0}", value); }

void ComponentButtonView::UpdateBaseDisplayData(const std::shared_ptr<ComponentData>& componentData,
                                                const std::optional<Halvoran::GameBackend::OwnedItemData>& ownedItemData,
                                                const ComponentCardContext& context) {
    // A null entry is stored as well, which makes UpdateOwnedComponent return without drawing;
    // name, icon and background then stay as last painted.
    currentComponentData = componentData;
    currentOwnedItemData = ownedItemData;
    ScaleFrame();
    if (!componentData) return;
    const ComponentData& data = *componentData;
    if (nameLabel) LocalizedTextExtensions::SetText(*nameLabel, data.NameLocaleKey());
    const auto& sprites = context.sprites;
    if (iconImage && sprites) iconImage->SetSprite(sprites->GetComponentIconSprite(data.Icon(), context.premiumPlayer));
    ShowCardPart(levelBgImage, ownedItemData.has_value());
    const bool legendary = data.Rarity() == "legendary";
    // Characters have a background of their own, named after the item: an id of Ninja gives
    // ninja_bg. Their frame is card_2 whatever the rarity, and they show no stats.
    if (data.Type() == "character") {
        if (backgroundImage && sprites)
            backgroundImage->SetSprite(sprites->GetCommonSpritesSprite(LowerCaseId(data.ItemId()) + "_bg"));
        if (rarityFrameImage && sprites) rarityFrameImage->SetSprite(sprites->GetRarityPartSprite("card_2"));
        ShowCardPartOwner(statsInfo, false);
    } else {
        if (sprites) {
            if (backgroundImage)
                backgroundImage->SetSprite(
                    sprites->GetCommonSpritesSprite(legendary ? "legendary_component_bg" : "default_component_bg"));
            if (statsInfoBackground)
                statsInfoBackground->SetSprite(
                    sprites->GetCommonSpritesSprite(legendary ? "legendary_stats_info_bg" : "common_stats_info_bg"));
            // Common and any unknown rarity fall through to card_0.
            const std::string& rarity = data.Rarity();
            const char* frame = rarity == "rare" ? "card_1" : rarity == "epic" ? "card_2" : legendary ? "card_3" : "card_0";
            if (rarityFrameImage) rarityFrameImage->SetSprite(sprites->GetRarityPartSprite(frame));
        }
        ShowCardPartOwner(statsInfo, true);
    }
    ShowCardPartOwner(setIconImage, false);
    // Each base drawing of an entry clears both badges, so a caller has to set them afterwards.
    SetUpgradeBadge(0);
    SetNewBadge(false);
}

void ComponentButtonView::ScaleFrame() {
    if (!rootTransform || !scalableFrame) return;
    const float width = rootTransform->SizeDelta().x;
    const float frameWidth = scalableFrame->SizeDelta().x;
    // The tolerance grows with the width: at 200 units a change of up to 0.002 is ignored, while
    // below 1 it stays at 0.00001.
    if (std::fabs(width - cachedSizeDeltaX) <= 1e-5F * std::max(1.0F, std::fabs(width))) return;
    cachedSizeDeltaX = width;
    // A zero width cannot be divided by, so the frame keeps its scale. Otherwise a card 300 wide
    // with a frame of 200 gives 1.5 on all axes, which keeps the frame's proportions.
    if (frameWidth == 0.0F) return;
    const float scale = width / frameWidth;
    scalableFrame->SetLocalScale({scale, scale, scale});
}

void ComponentButtonView::UpdateOwnedComponent(const ComponentCardContext& context) {
    if (!currentComponentData || !currentOwnedItemData) return;
    const ComponentData& data = *currentComponentData;
    const auto& owned = *currentOwnedItemData;
    // These three belong to the locked look and may still be on from an earlier drawing.
    ShowCardPart(notFoundLabel, false);
    ShowCardPart(arenaLockedPanel, false);
    ShowCardPart(lockImageGo, false);
    if (levelLabel) {
        ShowCardPartOwner(levelLabel, true);
        if (auto label = levelLabel->LabelComponent())
            label->SetColor(data.Rarity() == "common" ? commonLevelFontColor : notCommonLevelFontColor);
        // Stored levels start at 0, so a record at level 0 reads 1.
        LocalizedTextExtensions::SetTextDirectly(*levelLabel, std::to_string(owned.level + 1));
    }
    // Off first; only the upgradable look with enough cards and currency turns it on again.
    ShowCardPart(upgradeReadyBlink, false);
    ShowCardPart(progressPanel, true);
    ShowCardPart(equippedLabel, showEquippedIndicator && IsEquipped);
    if (statsInfo) statsInfo->SetData(data.ItemStatsData, owned.level);

    // A limit of 0 sends starter items to the maxed look at any level from 0 up. For the others, a
    // limit of 9 means that level 8 is upgradable and level 9 is maxed.
    const bool starter = IsStarterItem(data);
    const int limit = starter ? 0 : data.MaxLevel();
    if (owned.level >= limit)
        UpdateMaxedOutComponent(context);
    else
        UpdateUpgradableComponent(context);

    // Has to come after the level label was turned on above: a starter item shows its own label in
    // place of bar and level.
    ShowCardPartOwner(progressSlider, !starter);
    ShowCardPartOwner(levelLabel, !starter);
    ShowCardPart(starterLabel, starter);
}

void ComponentButtonView::UpdateUpgradableComponent(const ComponentCardContext& context) {
    // Entry and record are dereferenced unchecked here; UpdateOwnedComponent tests both before it
    // calls.
    const ComponentData& data = *currentComponentData;
    const auto& owned = *currentOwnedItemData;
    const auto step = static_cast<std::size_t>(owned.level) + 1;
    // Below the limit the step exists: the limit is at most entries − 2.
    const Halvoran::GameBackend::ItemUpgradeData next =
        step < data.ItemUpgradeData.size() ? data.ItemUpgradeData[step] : Halvoran::GameBackend::ItemUpgradeData{};
    if (progressLabel)
        LocalizedTextExtensions::SetTextDirectly(*progressLabel,
                                                 CardCounter(owned.amount) + "/" + CardCounter(next.itemsNeeded));
    if (progressLabelOutline) progressLabelOutline->SetEnabled(false);
    // Enough cards alone bring the arrow and the second fill sprite; the blink and the arrow's
    // motion need the currency too. With 50 cards of 40 and 900 currency of 1000, the arrow shows
    // but stands still.
    const bool enoughCards = owned.amount >= next.itemsNeeded;
    ShowCardPart(arrowUp, enoughCards);
    SetFillSprite(enoughCards ? 1 : 0);
    if (progressSlider) {
        progressSlider->SetMaxValue(static_cast<float>(next.itemsNeeded));
        progressSlider->SetValue(static_cast<float>(owned.amount));
    }
    // The maxed look may have left this image on.
    ShowCardPart(cardsImage, false);
    if (enoughCards && context.softCurrency >= next.softCurrencyNeeded) {
        ShowCardPart(upgradeReadyBlink, true);
        if (arrowUpAnimation) {
            arrowUpAnimation->ClearCached();
            arrowUpAnimation->CanPlayArrowAnimation = true;
            arrowUpAnimation->TryStartArrowAnimation();
        }
    } else {
        StopArrow();
    }
}

void ComponentButtonView::UpdateMaxedOutComponent(const ComponentCardContext& context) {
    ShowCardPart(cardsImage, !context.skillshotVisible);
    ShowCardPart(arrowUp, false);
    SetFillSprite(1);
    if (progressLabel) LocalizedTextExtensions::SetTextDirectly(*progressLabel, context.maxLabelText);
    if (progressLabelOutline) progressLabelOutline->SetEnabled(true);
    // The bar is full at 1 of 1, whatever the card count.
    if (progressSlider) {
        progressSlider->SetMaxValue(1.0F);
        progressSlider->SetValue(1.0F);
    }
}

void ComponentButtonView::UpdateNotOwnedComponent() {
    ShowCardPart(equippedLabel, false);
    ShowCardPart(notFoundLabel, true);
    ShowCardPartOwner(levelLabel, false);
    ShowCardPart(starterLabel, false);
    ShowCardPart(progressPanel, false);
    StopArrow();
    // Arenas are stored from 0, so an ArenaChests of 3 is written as 4. Without an entry the label
    // keeps its text.
    if (arenaLockedLabel && currentComponentData) {
        if (currentComponentData->ExplicitDropOnly())
            LocalizedTextExtensions::SetText(*arenaLockedLabel, "onlySpecialObtainable");
        else
            LocalizedTextExtensions::SetTextRawParams(*arenaLockedLabel, "foundInArena",
                                                      {std::to_string(currentComponentData->ArenaChests() + 1)});
    }
    ShowCardPart(arenaLockedPanel, true);
    ShowCardPart(lockImageGo, true);
    // There is no record to take a level from, so the stats are those of level 0.
    if (statsInfo && currentComponentData) statsInfo->SetData(currentComponentData->ItemStatsData, 0);
}

// Reads neither the stored entry nor the record. The arena i counts from 0, so 4 is written as 5.
void ComponentButtonView::SetUnlockable(int i, bool foundInChests) {
    ShowCardPart(notFoundLabel, true);
    ShowCardPartOwner(levelLabel, false);
    ShowCardPart(starterLabel, false);
    ShowCardPartOwner(statsInfo, false);
    ShowCardPart(arenaLockedPanel, true);
    ShowCardPart(lockImageGo, true);
    if (nameLabel) LocalizedTextExtensions::SetTextDirectly(*nameLabel, "");
    if (arenaLockedLabel)
        LocalizedTextExtensions::SetTextRawParams(*arenaLockedLabel, foundInChests ? "foundInChestArena" : "foundInArena",
                                                  {std::to_string(i + 1)});
}

void ComponentButtonView::SetAsComingSoon(const std::string& componentType, const ComponentCardContext& context) {
    ScaleFrame();
    if (nameLabel) LocalizedTextExtensions::SetText(*nameLabel, "newCharacter");
    ShowCardPart(levelBgImage, false);
    ShowCardPart(starterLabel, false);
    // Other types stop here, with the name changed and only the level background and starter label
    // hidden.
    if (componentType != "character") return;
    const auto& sprites = context.sprites;
    if (sprites) {
        if (backgroundImage) backgroundImage->SetSprite(sprites->GetCommonSpritesSprite("preview_character_bg"));
        if (rarityFrameImage) rarityFrameImage->SetSprite(sprites->GetRarityPartSprite("card_2"));
        if (iconImage) iconImage->SetSprite(sprites->GetComponentIconSprite("preview_character", context.premiumPlayer));
    }
    ShowCardPartOwner(statsInfo, false);
    ShowCardPartOwner(setIconImage, false);
    ShowCardPart(equippedLabel, false);
    ShowCardPart(notFoundLabel, true);
    ShowCardPartOwner(levelLabel, false);
    ShowCardPart(progressPanel, false);
    SetUpgradeBadge(0);
    SetNewBadge(false);
    StopArrow();
    if (arenaLockedLabel) LocalizedTextExtensions::SetText(*arenaLockedLabel, "comingSoon");
    ShowCardPart(arenaLockedPanel, true);
    ShowCardPart(lockImageGo, true);
    if (statsInfo && currentComponentData) statsInfo->SetData(currentComponentData->ItemStatsData, 0);
}

void ComponentButtonView::SetMaterial(const ::Engine::Ref<::Engine::Material>& material) {
    // Null leaves the three images with the material they have.
    if (!material) return;
    for (const auto& image : {rarityFrameImage, backgroundImage, iconImage})
        if (image) image->SetMaterial(material);
}

void ComponentButtonView::SetUpgradeBadge(int count) {
    // With the flag off the object is not touched at all and keeps its active state. A count of 0
    // hides the badge without rewriting its label.
    if (!showUpgradeNotification || !upgradeNotificationObject) return;
    upgradeNotificationObject->SetActive(count > 0);
    if (count > 0 && upgradeNotificationLabel)
        LocalizedTextExtensions::SetTextDirectly(*upgradeNotificationLabel, std::to_string(count));
}

void ComponentButtonView::SetNewBadge(bool on) {
    if (!showNewNotification || !newNotificationObject) return;
    newNotificationObject->SetActive(on);
}

// Index 0 is used while cards are still missing, 1 when there are enough or the item is maxed. An
// index past the list keeps the present sprite.
void ComponentButtonView::SetFillSprite(std::size_t index) {
    if (progressFillImage && index < progressFillSprites.size()) progressFillImage->SetSprite(progressFillSprites[index]);
}

// Called by the looks that cannot be upgraded right now, such as locked or short of currency,
// because an earlier drawing may have set the arrow moving.
void ComponentButtonView::StopArrow() {
    if (arrowUpAnimation) arrowUpAnimation->StopArrowAnimation(true);
}

}  // namespace Game
