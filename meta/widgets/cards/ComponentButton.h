#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend/currency/ICurrencyService.h"
#include "backend/inventory/IInventoryService.h"
#include "base/Event.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/facade/localization/ILocalizationService.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/reflection/FieldList.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "game/data/equipment/ComponentData.h"
#include "meta/widgets/cards/ComponentButtonAdditionalInfo.h"
#include "meta/widgets/cards/ComponentButtonUpgradeView.h"
#include "meta/widgets/cards/ComponentButtonView.h"
#include "ui/widgets/buttons/CustomButton.h"

namespace Game {

// The item card of every equipment screen: one catalogue item with the player's record of it, or
// the locked look. It picks its look by itself (owned with a card counter, ready to upgrade, maxed,
// starter, locked, coming soon, greyed), keeps its new and upgrades badges, redraws when its item
// is upgraded, and a tap opens the window that fits its place.
class ComponentButton : public Halvoran::UI::Buttons::CustomButton {
public:
    struct Environment {
        Halvoran::UI::Widgets::WidgetEnvironment widgets;
        std::function<std::shared_ptr<Halvoran::GameBackend::IInventoryService>()> inventory;
        std::function<std::shared_ptr<Halvoran::GameBackend::ICurrencyService>()> currency;
        std::function<std::shared_ptr<Halvoran::Localization::ILocalizationService>()> localization;
        std::function<bool()> premiumPlayer;
    };
    // Core's services; for the registration's factory.
    static Environment CoreEnvironment();

    explicit ComponentButton(Environment environment);

    ComponentButtonView view;
    ComponentButtonUpgradeView upgradeView;
    ::Engine::Ref<ComponentButtonAdditionalInfo> additionalInfo;
    bool registerForComponentUpgraded = true;
    bool isInInventory = true;
    bool eventOnly = true;

    bool grayScaled = false;
    int grayScaledArena = 0;
    // The owned level and card count of the last owned drawing; -1 when nothing was drawn.
    int displayedComponentLevel = -1;
    int displayedComponentCount = -1;

    // A card placed by hand gets its services here; a template's card has Core's.
    void SetEnvironment(Environment environment);

    // A null entry leaves the card as it is.
    void SetComponentData(const std::shared_ptr<ComponentData>& componentData,
                          const std::optional<Halvoran::GameBackend::OwnedItemData>& ownedItemData, bool inInventory,
                          bool isEventOnly);
    // Binds only the entry, with the record already bound (grids of catalogue entries).
    void UpdateBaseDisplayData(const std::shared_ptr<ComponentData>& componentData);
    // Redraws the owned look when the record's level or count changed, else the locked look.
    void UpdateChangableDisplayData();
    void SetGrayScale(bool enabled, int arena);
    void SetAsComingSoon(const std::string& componentType);
    void SetUnlockable(int i, bool foundInChests);
    void UpdateAdditionalInfo(const std::string& componentDataType);
    void PlayUpgradeAnimation(::Engine::Tweening::Sequence& sequence);
    ::Engine::Ref<::Engine::UI::RectTransform> GetTransform() const { return view.rootTransform; }
    void OnClick() override;

    const std::shared_ptr<ComponentData>& CurrentComponentData() const { return currentComponentData_; }
    const std::optional<Halvoran::GameBackend::OwnedItemData>& CurrentOwnedItemData() const {
        return currentOwnedItemData_;
    }

    void CheckForUpgradeOfTypeNotification();
    void CheckForNewNotification();

    HALVORAN_FIELDS(ComponentButton) {
        HALVORAN_FIELD(view);
        HALVORAN_FIELD(upgradeView);
        HALVORAN_FIELD(additionalInfo);
        HALVORAN_FIELD(registerForComponentUpgraded);
        HALVORAN_FIELD(isInInventory);
        HALVORAN_FIELD(eventOnly);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> Inventory();
    ComponentCardContext Context();
    void OnItemUpgraded(const std::string& itemId);
    void EnsureSubscribed();
    void OpenRoute();
    void ShowShortInfo(const std::string& text);
    std::shared_ptr<Halvoran::UI::IWindow> FindWindow(const std::string& key, bool load);

    Environment environment_;
    std::shared_ptr<ComponentData> currentComponentData_;
    std::optional<Halvoran::GameBackend::OwnedItemData> currentOwnedItemData_;
    std::shared_ptr<Halvoran::GameBackend::IInventoryService> cachedInventoryService_;
    Halvoran::ScopedSubscription itemUpgraded_;
};

}  // namespace Game
