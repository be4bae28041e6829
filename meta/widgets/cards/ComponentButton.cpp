/*
 * Shows one item as a clickable card and opens the window that suits its state. SetComponentData
 * stores the item and a copy of its owned record, has the view draw the fixed part, then
 * UpdateChangableDisplayData draws level, amount and badges. An upgrade event for the same item
 * refreshes that copy and runs the second step again. A click goes from OnClick to OpenRoute,
 * which picks the window from the event, ownership and inventory flags. Services come through the
 * callbacks in the environment, and most steps tolerate a missing one.
 */
#include "meta/widgets/cards/ComponentButton.h"

#include <algorithm>

#include "framework/Core.h"
#include "framework/logging/Log.h"
#include "platform/engine/Resources.h"
#include "game/data/services/UserSaveDataService.h"
#include "game/ui/UIExtensions.h"
#include "game/ui/dialogs/ShortInfoWindow.h"
#include "meta/widgets/cards/ComponentWindowRoutes.h"

namespace Game {

using Halvoran::GameBackend::ICurrencyService;
using Halvoran::GameBackend::IInventoryService;
using Halvoran::GameBackend::OwnedItemData;

// The entries are callbacks so that a service is looked up when it is needed, not when the button
// is built. Without a save service the player counts as not premium.
ComponentButton::Environment ComponentButton::CoreEnvironment() {
    return {.widgets = Halvoran::UI::Widgets::CoreWidgetEnvironment(),
            .inventory = [] { return Core::GetService<IInventoryService>(); },
            .currency = [] { return Core::GetService<ICurrencyService>(); },
            .localization = [] { return Core::Localization(); },
            .premiumPlayer =
                [] {
                    const auto save = Core::GetService<::Services::UserSaveDataService>();
                    return save && save->IsPremiumPlayer();
                }};
}

ComponentButton::ComponentButton(Environment environment)
    : CustomButton(environment.widgets), environment_(std::move(environment)) {}

// The cached inventory and the subscription belong to the old environment. Both must go before
// EnsureSubscribed, which would otherwise see a live subscription and return.
void ComponentButton::SetEnvironment(Environment environment) {
    environment_ = std::move(environment);
    cachedInventoryService_.reset();
    itemUpgraded_.Reset();
    EnsureSubscribed();
}

void ComponentButton::Awake() {
    CustomButton::Awake();
    EnsureSubscribed();
}

// Can be called repeatedly: an existing subscription is kept. Awake, SetComponentData and
// SetEnvironment all call it, so an inventory that was missing at first gets another try later.
void ComponentButton::EnsureSubscribed() {
    if (!registerForComponentUpgraded || itemUpgraded_) return;
    if (const auto inventory = Inventory())
        itemUpgraded_ = inventory->OnItemUpgraded().Subscribe([this](const std::string& itemId) { OnItemUpgraded(itemId); });
}

void ComponentButton::OnDestroy() {
    CustomButton::OnDestroy();
    // The handler captures this button, so the subscription must not outlive it.
    itemUpgraded_.Reset();
}

void ComponentButton::Update() {
    CustomButton::Update();
    view.ScaleFrame();
}

std::shared_ptr<IInventoryService> ComponentButton::Inventory() {
    // A null answer is not remembered; the next call asks the environment again.
    if (!cachedInventoryService_ && environment_.inventory) cachedInventoryService_ = environment_.inventory();
    return cachedInventoryService_;
}

// Collects what the view needs afresh for each drawing, so currency and premium state are current.
// A missing service leaves its field at the default, and without localization the label is the key
// itself.
ComponentCardContext ComponentButton::Context() {
    ComponentCardContext context;
    context.sprites = Halvoran::UI::Widgets::SpritesProvider::Instance();
    context.premiumPlayer = environment_.premiumPlayer && environment_.premiumPlayer();
    if (const auto currency = environment_.currency ? environment_.currency() : nullptr)
        context.softCurrency = currency->SoftCurrency();
    if (const auto ui = environment_.widgets.uiService ? environment_.widgets.uiService() : nullptr)
        if (const auto skillshot = ui->GetWindow(ComponentWindowKeys::Skillshot)) context.skillshotVisible = skillshot->IsVisible();
    const auto localization = environment_.localization ? environment_.localization() : nullptr;
    context.maxLabelText = localization ? localization->GetString("maxLabel") : "maxLabel";
    return context;
}

void ComponentButton::SetComponentData(const std::shared_ptr<ComponentData>& componentData,
                                       const std::optional<OwnedItemData>& ownedItemData, bool inInventory,
                                       bool isEventOnly) {
    if (!componentData) return;
    isInInventory = inInventory;
    eventOnly = isEventOnly;
    // No drawn level or amount is -1 in practice, so this forces a redraw. Otherwise a card moving
    // from one item at level 3 with 10 copies to another with the same numbers would keep the old
    // display.
    displayedComponentLevel = -1;
    displayedComponentCount = -1;
    currentComponentData_ = componentData;
    currentOwnedItemData_ = ownedItemData;
    const auto inventory = Inventory();
    view.IsEquipped = ownedItemData && inventory && inventory->IsItemEquipped(componentData->ItemId());
    view.UpdateBaseDisplayData(componentData, ownedItemData, Context());
    upgradeView.Reset();
    EnsureSubscribed();
    UpdateChangableDisplayData();
}

// Redraws just the fixed part; the owned record and the remembered level and amount stay as they
// were.
void ComponentButton::UpdateBaseDisplayData(const std::shared_ptr<ComponentData>& componentData) {
    currentComponentData_ = componentData;
    view.UpdateBaseDisplayData(componentData, currentOwnedItemData_, Context());
}

void ComponentButton::UpdateChangableDisplayData() {
    // An item that isn't owned has no level to compare, so it is redrawn on each call.
    if (!currentOwnedItemData_) {
        view.currentOwnedItemData.reset();
        view.UpdateNotOwnedComponent();
        return;
    }
    const OwnedItemData& owned = *currentOwnedItemData_;
    // Unchanged numbers skip the badge checks too. At level 4 with 12 copies a second call stops
    // here, while a 13th copy redraws the card.
    if (owned.level == displayedComponentLevel && owned.amount == displayedComponentCount) return;
    displayedComponentLevel = owned.level;
    displayedComponentCount = owned.amount;
    view.currentOwnedItemData = owned;
    view.UpdateOwnedComponent(Context());
    CheckForUpgradeOfTypeNotification();
    CheckForNewNotification();
}

void ComponentButton::OnItemUpgraded(const std::string& itemId) {
    // The event reports upgrades of any item, so those of other cards are dropped here.
    if (!currentComponentData_ || itemId != currentComponentData_->ItemId()) return;
    // The record is a copy: a card of the player's collection reads the raised record back. An
    // event's card keeps the record it was given.
    if (!eventOnly)
        if (const auto inventory = Inventory())
            if (const OwnedItemData* owned = inventory->GetOwnedItemData(itemId)) currentOwnedItemData_ = *owned;
    UpdateChangableDisplayData();
}

// Besides changing the look, this redirects clicks: OnClick then shows the arena hint and opens no
// item window.
void ComponentButton::SetGrayScale(bool enabled, int arena) {
    view.SetMaterial(enabled ? view.grayScaleMaterial : view.normalMaterial);
    grayScaled = enabled;
    grayScaledArena = arena;
}

void ComponentButton::SetAsComingSoon(const std::string& componentType) { view.SetAsComingSoon(componentType, Context()); }

void ComponentButton::SetUnlockable(int i, bool foundInChests) { view.SetUnlockable(i, foundInChests); }

void ComponentButton::UpdateAdditionalInfo(const std::string& componentDataType) {
    if (!additionalInfo) return;
    const char* label = nullptr;
    const char* sprite = nullptr;
    if (componentDataType == "heavy_ball") {
        label = "heavyType";
        sprite = "heavy_icon";
    } else if (componentDataType == "fast_ball") {
        label = "fastType";
        sprite = "fast_icon";
    } else if (componentDataType == "accurate_ball") {
        label = "accuracyType";
        sprite = "accuracy_icon";
    }
    // A type outside the three above has no label, so the extra info is hidden, which also clears
    // what a reused card showed before.
    if (!label) {
        additionalInfo->SetActive(false);
        return;
    }
    additionalInfo->SetActive(true);
    const auto sprites = Halvoran::UI::Widgets::SpritesProvider::Instance();
    additionalInfo->SetInfo(label, sprites ? sprites->GetCommonSpritesSprite(sprite) : ::Engine::UI::SpriteReference{});
}

void ComponentButton::PlayUpgradeAnimation(::Engine::Tweening::Sequence& sequence) {
    // The animation needs both the item and its owned record; for an item not owned the sequence
    // is left untouched.
    if (!currentComponentData_ || !currentOwnedItemData_) return;
    upgradeView.PlayUpgradeAnimation(sequence, currentComponentData_, *currentOwnedItemData_,
                                     Halvoran::UI::Widgets::SpritesProvider::Instance(),
                                     environment_.widgets.audioService ? environment_.widgets.audioService() : nullptr);
}

// Counts the available upgrades of this card's whole type, not of its item alone: three upgrades
// of which two share the type give 2. Without an inventory the count is 0.
void ComponentButton::CheckForUpgradeOfTypeNotification() {
    if (!currentComponentData_) return;
    const auto inventory = Inventory();
    int count = 0;
    if (inventory)
        for (const auto& id : inventory->GetAvailableUpgrades())
            if (const auto* item = inventory->GetItemData(id); item && item->type == currentComponentData_->Type()) ++count;
    view.SetUpgradeBadge(count);
}

void ComponentButton::CheckForNewNotification() {
    if (!currentComponentData_) return;
    if (eventOnly) {
        view.SetNewBadge(false);
        return;
    }
    const auto inventory = Inventory();
    // Without an inventory the badge keeps its last state.
    if (!inventory) return;
    bool isNew = !inventory->WasItemSeen(currentComponentData_->ItemId());
    // A card in the inventory stands for its type, so another owned item of that type that hasn't
    // been seen marks it as new too.
    if (!isNew && isInInventory)
        for (const auto& id : inventory->GetOwnedNotSeenItems())
            if (const auto* item = inventory->GetItemData(id); item && item->type == currentComponentData_->Type()) {
                isNew = true;
                break;
            }
    view.SetNewBadge(isNew);
}

void ComponentButton::OnClick() {
    // Handled before the pressed test and the base click, so a greyed card explains itself even
    // when it can't be pressed.
    if (grayScaled) {
        const auto localization = environment_.localization ? environment_.localization() : nullptr;
        // Arenas are counted from zero in the data, so 2 is shown as 3.
        const std::string arena = std::to_string(grayScaledArena + 1);
        ShowShortInfo(localization ? localization->GetStringFormat("foundInChestArena", {arena}) : "foundInChestArena " + arena);
        return;
    }
    if (!pressed || !currentComponentData_) return;
    CustomButton::OnClick();
    OpenRoute();
}

std::shared_ptr<Halvoran::UI::IWindow> ComponentButton::FindWindow(const std::string& key, bool load) {
    const auto ui = environment_.widgets.uiService ? environment_.widgets.uiService() : nullptr;
    std::shared_ptr<Halvoran::UI::IWindow> window = ui ? ui->GetWindow(key) : nullptr;
    // The template is checked first, so a key without one ends in the warning below and no load is
    // tried.
    if (!window && ui && load && ::Engine::Resources::Exists(std::string(UIExtensions::TemplatePath) + key))
        window = UIExtensions::GetOrLoadWindow(*ui, key);
    if (!window)
        Halvoran::Log::Warning("[ComponentButton] No window '" + key + "' to open for the item '" +
                               (currentComponentData_ ? currentComponentData_->ItemId() : std::string()) + "'.");
    return window;
}

// The order of the tests matters: an event card ignores ownership, and the inventory flag counts
// only for an owned item. The caller has already checked that there is item data.
void ComponentButton::OpenRoute() {
    const std::string& itemId = currentComponentData_->ItemId();
    const auto infoWindow = [&]() -> std::shared_ptr<IComponentInfoWindow> {
        // A window of another kind becomes null in the cast, and the click then opens nothing.
        auto window = std::dynamic_pointer_cast<IComponentInfoWindow>(FindWindow(ComponentWindowKeys::ComponentInfo, true));
        return window;
    };
    if (eventOnly) {
        if (auto window = infoWindow())
            window->Show(itemId, currentOwnedItemData_ ? &*currentOwnedItemData_ : nullptr, false, true);
        return;
    }
    if (!currentOwnedItemData_) {
        if (auto window = infoWindow()) window->Show(itemId, false);
        return;
    }
    if (!isInInventory) {
        if (auto window = infoWindow()) window->Show(itemId, true);
        return;
    }
    if (currentComponentData_->Type() == "character") {
        if (auto window = FindWindow(ComponentWindowKeys::ChooseCharacter, true)) window->Show();
    } else if (auto window = std::dynamic_pointer_cast<IChooseComponentWindow>(
                   FindWindow(ComponentWindowKeys::ChooseComponent, true))) {
        window->Show(currentComponentData_->Type());
    }
    // Opening the chooser may have changed which items count as seen, so the badge is worked out
    // again.
    CheckForNewNotification();
}

void ComponentButton::ShowShortInfo(const std::string& text) {
    const auto ui = environment_.widgets.uiService ? environment_.widgets.uiService() : nullptr;
    // The hint is optional: without a UI service the click simply has no visible result.
    if (!ui) return;
    if (const auto window = UIExtensions::GetOrLoadWindow<ShortInfoWindow>(*ui)) window->Show(text);
}

}  // namespace Game
