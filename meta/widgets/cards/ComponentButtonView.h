/*
 * Keeps an item card's drawing apart from the card itself. Widget references and display switches
 * are filled from the template through the field list, while the item shown, its owned record and
 * the last width are run state kept beside them. Facts from outside, such as the sprite provider,
 * the currency and the translated label, arrive in a ComponentCardContext with the draws that take
 * one. The draws for the owned and not owned looks receive no item, so the current item has to be
 * in place before them.
 */
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/inventory/InventoryConfig.h"
#include "backend/records/InventoryUserData.h"
#include "framework/framehost/MaterialField.h"
#include "framework/reflection/FieldList.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SpriteReference.h"
#include "game/data/equipment/ComponentData.h"
#include "meta/widgets/cards/ComponentStatsInfo.h"
#include "ui/widgets/animated/LoopingAnimations.h"
#include "ui/widgets/SpritesProvider.h"

namespace Game {

// A card counter: "N0" in the invariant culture ("1,500").
std::string CardCounter(std::int64_t value);

// What the card's drawing reads beyond its own widgets, asked by the card when it draws.
struct ComponentCardContext {
    ::Engine::Ref<Halvoran::UI::Widgets::SpritesProvider> sprites;
    // The defaults describe a player without premium and without coins, so a field the caller
    // leaves unset is drawn for that player.
    bool premiumPlayer = false;
    std::int64_t softCurrency = 0;
    // The skillshot window is registered and visible: a maxed card then shows no cards picture.
    bool skillshotVisible = false;
    // The translation of "maxLabel".
    std::string maxLabelText;
};

// The widgets of an item card and the drawing of its looks. A plain part of the card stored in
// its template.
class ComponentButtonView {
public:
    ::Engine::Ref<::Engine::UI::RectTransform> rootTransform;
    ::Engine::Ref<::Engine::UI::RectTransform> scalableFrame;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> nameLabel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> levelLabel;
    ::Engine::Ref<::Engine::GameObject> levelBgImage;
    ::Engine::Ref<::Engine::UI::Image> backgroundImage;
    ::Engine::Ref<::Engine::UI::Image> setIconImage;
    ::Engine::Ref<::Engine::UI::Image> iconImage;
    ::Engine::Ref<::Engine::UI::Image> rarityFrameImage;
    ::Engine::Ref<::Engine::GameObject> cardsImage;
    ::Engine::Ref<::Engine::GameObject> equippedLabel;
    ::Engine::Ref<::Engine::GameObject> progressPanel;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> progressLabel;
    // The outline effect of the progress text; switched on for the maxed look.
    ::Engine::Ref<::Engine::Behaviour> progressLabelOutline;
    ::Engine::Ref<::Engine::UI::Image> progressFillImage;
    ::Engine::Ref<::Engine::UI::Slider> progressSlider;
    ::Engine::Ref<::Engine::GameObject> starterLabel;
    ::Engine::Ref<::Engine::GameObject> arrowUp;
    ::Engine::Ref<::Engine::GameObject> upgradeReadyBlink;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> arenaLockedLabel;
    ::Engine::Ref<::Engine::GameObject> arenaLockedPanel;
    ::Engine::Ref<::Engine::GameObject> lockImageGo;
    ::Engine::Ref<::Engine::GameObject> notFoundLabel;
    ::Engine::Ref<Halvoran::UI::Widgets::ArrowUpAnimation> arrowUpAnimation;
    ::Engine::Ref<::Engine::GameObject> upgradeNotificationObject;
    ::Engine::Ref<Halvoran::Localization::LocalizedUiText> upgradeNotificationLabel;
    ::Engine::Ref<::Engine::GameObject> newNotificationObject;
    ::Engine::Ref<ComponentStatsInfo> statsInfo;
    ::Engine::Ref<::Engine::UI::Image> statsInfoBackground;
    // [0] while collecting cards, [1] when enough are collected and when maxed out.
    std::vector<::Engine::UI::SpriteReference> progressFillSprites;
    ::Engine::Ref<::Engine::Material> normalMaterial;
    ::Engine::Ref<::Engine::Material> grayScaleMaterial;
    ::Engine::Color commonLevelFontColor = ::Engine::Color::White();
    ::Engine::Color notCommonLevelFontColor = ::Engine::Color::White();
    // These three switches keep the values given here when the template leaves them out: the
    // equipped and new markers are on, the upgrade badge is off.
    bool showEquippedIndicator = true;
    bool showNewNotification = true;
    bool showUpgradeNotification = false;

    bool IsEquipped = false;
    // Shared with whoever else holds the item's data, and null until a first item is set.
    std::shared_ptr<ComponentData> currentComponentData;
    // A copy of the record, so a later change to the player's inventory does not reach the card
    // until a new record is put here. Empty stands for an item the player does not own.
    std::optional<Halvoran::GameBackend::OwnedItemData> currentOwnedItemData;
    // The starting -1 matches no real card width, so the first measured width counts as a change
    // for ScaleFrame.
    float cachedSizeDeltaX = -1.0F;

    // The one draw that is handed the item itself; an empty ownedItemData is the valid input for
    // an item that is not owned.
    void UpdateBaseDisplayData(const std::shared_ptr<ComponentData>& componentData,
                               const std::optional<Halvoran::GameBackend::OwnedItemData>& ownedItemData,
                               const ComponentCardContext& context);
    // Rescales the frame to the card's width when that changed.
    void ScaleFrame();
    // Takes no item, so currentComponentData and currentOwnedItemData must both describe the
    // card's item before the call.
    void UpdateOwnedComponent(const ComponentCardContext& context);
    // Gets neither a record nor a context, so this look cannot depend on the player's coins, the
    // premium state or the translated maximum label being passed in.
    void UpdateNotOwnedComponent();
    void SetUnlockable(int i, bool foundInChests);
    // Needs just a type name and the context, which lets a card be drawn for a slot that has no
    // ComponentData.
    void SetAsComingSoon(const std::string& componentType, const ComponentCardContext& context);
    void SetMaterial(const ::Engine::Ref<::Engine::Material>& material);
    void SetUpgradeBadge(int count);
    void SetNewBadge(bool on);

    // Members missing from this list keep their initial values until code sets them: IsEquipped,
    // the current item and record, and cachedSizeDeltaX. A new widget reference must be added here
    // as well, or the template cannot fill it.
    HALVORAN_FIELDS(ComponentButtonView) {
        HALVORAN_FIELD(rootTransform);
        HALVORAN_FIELD(scalableFrame);
        HALVORAN_FIELD(nameLabel);
        HALVORAN_FIELD(levelLabel);
        HALVORAN_FIELD(levelBgImage);
        HALVORAN_FIELD(backgroundImage);
        HALVORAN_FIELD(setIconImage);
        HALVORAN_FIELD(iconImage);
        HALVORAN_FIELD(rarityFrameImage);
        HALVORAN_FIELD(cardsImage);
        HALVORAN_FIELD(equippedLabel);
        HALVORAN_FIELD(progressPanel);
        HALVORAN_FIELD(progressLabel);
        HALVORAN_FIELD(progressLabelOutline);
        HALVORAN_FIELD(progressFillImage);
        HALVORAN_FIELD(progressSlider);
        HALVORAN_FIELD(starterLabel);
        HALVORAN_FIELD(arrowUp);
        HALVORAN_FIELD(upgradeReadyBlink);
        HALVORAN_FIELD(arenaLockedLabel);
        HALVORAN_FIELD(arenaLockedPanel);
        HALVORAN_FIELD(lockImageGo);
        HALVORAN_FIELD(notFoundLabel);
        HALVORAN_FIELD(arrowUpAnimation);
        HALVORAN_FIELD(upgradeNotificationObject);
        HALVORAN_FIELD(upgradeNotificationLabel);
        HALVORAN_FIELD(newNotificationObject);
        HALVORAN_FIELD(statsInfo);
        HALVORAN_FIELD(statsInfoBackground);
        HALVORAN_FIELD(progressFillSprites);
        // Materials are named by their resource path.
        Halvoran::Engine::AddMaterialField(fields, "normalMaterial", &ComponentButtonView::normalMaterial);
        // The key is a string of its own, so renaming the member does not rename it, while
        // changing the string breaks templates that use the present key.
        Halvoran::Engine::AddMaterialField(fields, "grayScaleMaterial", &ComponentButtonView::grayScaleMaterial);
        HALVORAN_FIELD(commonLevelFontColor);
        HALVORAN_FIELD(notCommonLevelFontColor);
        HALVORAN_FIELD(showEquippedIndicator);
        HALVORAN_FIELD(showNewNotification);
        HALVORAN_FIELD(showUpgradeNotification);
    }

private:
    void UpdateUpgradableComponent(const ComponentCardContext& context);
    // The maxed look is where the context's skillshotVisible and maxLabelText matter, next to the
    // outline effect and the second fill sprite.
    void UpdateMaxedOutComponent(const ComponentCardContext& context);
    // The index goes into progressFillSprites, so with the two sprites described there the valid
    // values are 0 and 1.
    void SetFillSprite(std::size_t index);
    void StopArrow();
};

}  // namespace Game
