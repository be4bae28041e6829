#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/BackendTypes.h"
#include "backend/currency/CurrencyTypes.h"
#include "backend/currency/PlayFabCurrencyService.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/inventory/PlayFabInventoryService.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ReflectionUtility.h"
#include "game/GameTestSupport.h"
#include "game/match/RecordingAudioService.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "meta/widgets/MetaWidgetsTypes.h"
#include "meta/widgets/WidgetTestSupport.h"
#include "meta/widgets/cards/ComponentButton.h"
#include "meta/widgets/cards/ComponentWindowRoutes.h"
#include "meta/widgets/cards/SimpleComponentsView.h"
#include "platform/engine/Template.h"
#include "support/FakeBackendServiceBase.h"
#include "support/LogCapture.h"

namespace CardTests {

// What the windows the card opens were asked, in order.
inline std::vector<std::string>& Opened() {
    // One list is shared by all source files that include this header; it outlives each test, so
    // CardTest clears it in SetUp and again in TearDown.
    static std::vector<std::string> opened;
    return opened;
}

class InfoTestWindowView : public Game::BaseWindowView {
    HALVORAN_FIELDS(InfoTestWindowView) {}
};
// Stands for the component info window of the lobby's screens.
class InfoTestWindow : public Game::BaseModalWindow<InfoTestWindowView>, public Game::IComponentInfoWindow {
public:
    using BaseModalWindow::Show;
    // Writes for example "info hat_1 inventory". The using declaration above keeps the base
    // class's Show overloads visible, which the two declared here would otherwise hide.
    void Show(const std::string& itemId, bool isInventory) override {
        Opened().push_back("info " + itemId + (isInventory ? " inventory" : ""));
    }
    // A null record is written as unowned: hat_1 at level 2 in the inventory gives "info hat_1
    // level 2 inventory", the same item without a record and for an event "info hat_1 unowned
    // event".
    void Show(const std::string& itemId, const Halvoran::GameBackend::OwnedItemData* owned, bool isInventory,
              bool eventOnly) override {
        Opened().push_back("info " + itemId + (owned ? " level " + std::to_string(owned->level) : " unowned") +
                           (isInventory ? " inventory" : "") + (eventOnly ? " event" : ""));
    }
};

class ChooseTestWindowView : public Game::BaseWindowView {
    HALVORAN_FIELDS(ChooseTestWindowView) {}
};
// Stands for the choose component window.
class ChooseTestWindow : public Game::BaseModalWindow<ChooseTestWindowView>, public Game::IChooseComponentWindow {
public:
    using BaseModalWindow::Show;
    void Show(const std::string& componentType) override { Opened().push_back("choose " + componentType); }
};

class CharactersTestWindowView : public Game::BaseWindowView {
    HALVORAN_FIELDS(CharactersTestWindowView) {}
};
// Stands for the choose character window, which the card only shows.
class CharactersTestWindow : public Game::BaseModalWindow<CharactersTestWindowView> {};

// Does nothing when started or stopped; player data reaches the inventory through the user data
// event that Own raises on it.
class QuietBackend final : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// Item kinds in slot order; the "common" table's second step needs 10 cards and 100 coins, its
// third 1,500 cards, and with six entries its items stop at level 4.
inline constexpr const char* Catalogue = R"({"PlayFabInventoryConfig": {"inventory": {
    "typeItems": [
      {"type": "character", "slotId": 0, "items": [
        {"itemId": "character_1", "type": "character", "rarity": "common", "upgradeType": "starter", "nameLocaleKey": "character_1_name", "icon": "character_1", "enabled": true}]},
      {"type": "heavy_ball", "slotId": 1, "items": [
        {"itemId": "heavy_ball_1", "type": "heavy_ball", "rarity": "common", "upgradeType": "common", "nameLocaleKey": "heavy_ball_1_name", "icon": "heavy_ball_1", "enabled": true},
        {"itemId": "heavy_ball_2", "type": "heavy_ball", "rarity": "epic", "upgradeType": "common", "arenaChests": 2, "nameLocaleKey": "heavy_ball_2_name", "icon": "heavy_ball_2", "enabled": true},
        {"itemId": "heavy_ball_3", "type": "heavy_ball", "rarity": "legendary", "upgradeType": "common", "arenaChests": 1, "explicitDropOnly": true, "nameLocaleKey": "heavy_ball_3_name", "icon": "heavy_ball_3", "enabled": true}]},
      {"type": "hat", "slotId": 2, "items": [
        {"itemId": "hat_1", "type": "hat", "rarity": "rare", "upgradeType": "common", "nameLocaleKey": "hat_1_name", "icon": "hat_1", "enabled": true}]}],
    "typesUpgradeData": [
      {"type": "common", "upgradeData": [{"itemsNeeded": 1}, {"itemsNeeded": 10, "softCurrencyNeeded": 100},
        {"itemsNeeded": 1500, "softCurrencyNeeded": 200}, {"itemsNeeded": 20, "softCurrencyNeeded": 300},
        {"itemsNeeded": 30, "softCurrencyNeeded": 400}, {"itemsNeeded": 40, "softCurrencyNeeded": 500}]},
      {"type": "starter", "upgradeData": [{"itemsNeeded": 0}]}]}},
  "ComponentsConfig": {"ItemStatsDataList": [
    {"Name": "heavy_ball_1", "Power": [10, 20, 30, 40, 50], "Impact": [5, 6, 7, 8, 9]},
    {"Name": "hat_1", "Control": [3, 4, 5, 6, 7]}]}})";

// The shipped item card over an inventory, a wallet and the UI service with the short notice and
// stand-ins for the windows a tap opens; frames of 1/16 s.
class CardTest : public DialogTests::DialogTest {
protected:
    void AddServices() override {
        DialogTest::AddServices();
        auto& registry = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::GameBackend::RegisterBackendTypes(registry);
        Halvoran::GameBackend::RegisterBackendCurrencyTypes(registry);
        Halvoran::GameBackend::RegisterBackendInventoryTypes(registry);
        // The registry outlives a single test, so the static runs this block once per process,
        // while the registrations above are repeated with each call.
        static const bool registered = [&registry] {
            Game::RegisterMetaWidgetsTypes(registry);
            Game::RegisterGameWindow<InfoTestWindow>(registry, "Tests.InfoTestWindow", "Tests.InfoTestWindowView", "Tests");
            Game::RegisterGameWindow<ChooseTestWindow>(registry, "Tests.ChooseTestWindow", "Tests.ChooseTestWindowView",
                                                       "Tests");
            Game::RegisterGameWindow<CharactersTestWindow>(registry, "Tests.CharactersTestWindow",
                                                           "Tests.CharactersTestWindowView", "Tests");
            return true;
        }();
        (void)registered;
    }

    void SetUp() override {
        Opened().clear();
        DialogTest::SetUp();
        WriteResource("UI/Cards/ComponentButton", WidgetTests::ShippedResource("UI/Cards/ComponentButton"));
        WidgetTests::WriteCardMaterials([this](const std::string& path, const std::string& text) { WriteResource(path, text); });
        Start();
        const auto config = GameTests::ConfigFromJson(Catalogue);
        currency->Initialize();
        // 50 coins are less than the 100 that the second step of the "common" table costs, so a
        // test of an affordable upgrade has to raise them.
        SetCoins(50);
        Halvoran::GameBackend::PlayFabInventoryService::Environment inventoryEnvironment;
        inventoryEnvironment.module.backendService = backend;
        inventoryEnvironment.config = config;
        inventoryEnvironment.currencyService = currency;
        inventory = std::make_shared<Halvoran::GameBackend::PlayFabInventoryService>(std::move(inventoryEnvironment));
        inventory->Initialize();
        // Takes the finished inventory, hence its place after it; DataPrepare runs here too, so
        // that Card can ask GetComponent for items.
        components = std::make_shared<Game::ComponentsService>(Game::ComponentsService::Environment{
            .inventory = inventory, .backend = nullptr, .config = config, .matchesOnArena = {}, .tutorialConfig = {}});
        components->Initialize();
        components->DataPrepare();
    }

    void TearDown() override {
        // Released first, since the card's services are lambdas that point back into this fixture
        // and to the services stopped below.
        card = {};
        // Null when SetUp ended before making it; the currency service is built with the fixture
        // and needs no check.
        if (inventory) inventory->Deinitialize();
        currency->Deinitialize();
        DialogTest::TearDown();
        Opened().clear();
    }

    void SetCoins(std::int64_t coins) {
        Halvoran::GameBackend::ICurrencyService::Wallet wallet;
        wallet["SC"].name = "SC";
        wallet["SC"].amount = coins;
        currency->SetVirtualCurrencies(wallet);
    }

    // The player's records: owned items as JSON objects; the equipped set names the ids given.
    void Own(const std::string& ownedItems, const std::string& equipped = "") {
        // Both arguments are pasted between brackets as they are, so several items are separated
        // by commas and equipped ids carry their own quotes, as in "hat_1","heavy_ball_1". Left
        // empty, they give empty lists. The result goes out as a backend event and not as a direct
        // call on the inventory.
        backend->UserDataEntryReceived().Invoke(Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(
            R"({"inventoryUserData": {"equippedSet": "0", "equippedSets": {"0": [)" + equipped + R"(]}, "ownedItems": [)" +
            ownedItems + "]}}"));
    }

    std::optional<Halvoran::GameBackend::OwnedItemData> Record(const std::string& itemId) const {
        const auto* owned = inventory->GetOwnedItemData(itemId);
        // Copies the record, so a later Own does not change what was returned; an item without a
        // record gives nullopt.
        return owned ? std::optional(*owned) : std::nullopt;
    }

    Game::ComponentButton::Environment Services() {
        Game::ComponentButton::Environment environment;
        environment.widgets = Halvoran::UI::Widgets::CoreWidgetEnvironment();
        // The lambdas look the services up through this fixture at each call, so the card must not
        // use them after the test has ended.
        environment.widgets.audioService = [this] { return audio; };
        environment.inventory = [this] { return inventory; };
        environment.currency = [this] { return currency; };
        return environment;
    }

    // A card from the shipped template, bound to the item and the player's record of it.
    Engine::Ref<Game::ComponentButton> Card(const std::string& itemId, bool inInventory = false, bool eventOnly = false) {
        const auto loaded = Engine::Templates::Load("UI/Cards/ComponentButton");
        EXPECT_TRUE(loaded) << loaded.error;
        // A fatal ASSERT cannot be used in a function that returns a value, so EXPECT reports the
        // failed load and an empty Ref goes back.
        if (!loaded) return {};
        auto object = Engine::Templates::Instantiate(*loaded.value);
        // Kept as the fixture's card: Tap and View act on the one made last.
        card = object->GetComponent<Game::ComponentButton>();
        card->SetEnvironment(Services());
        card->SetComponentData(components->GetComponent(itemId), Record(itemId), inInventory, eventOnly);
        return card;
    }

    // A finger's tap on the card.
    void Tap() {
        // OnClick is called directly, with no pointer event before it, so the pressed flag is set
        // by hand.
        card->pressed = true;
        card->OnClick();
    }

    const Game::ComponentButtonView& View() const { return card->view; }
    // An empty Ref counts as inactive, so an object the template lacks fails an expectation of
    // being shown instead of crashing the test.
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }
    template <typename T>
    static bool Active(const Engine::Ref<T>& component) {
        return component && component->GetGameObject().ActiveSelf();
    }

    std::shared_ptr<QuietBackend> backend = std::make_shared<QuietBackend>();
    // With neither a backend nor a data service behind it, the wallet gets its coins from
    // SetCoins.
    std::shared_ptr<Halvoran::GameBackend::PlayFabCurrencyService> currency =
        std::make_shared<Halvoran::GameBackend::PlayFabCurrencyService>(
            Halvoran::GameBackend::PlayFabCurrencyService::Environment{
                .module = {.backendService = nullptr, .dataService = nullptr}});
    std::shared_ptr<Halvoran::GameBackend::PlayFabInventoryService> inventory;
    std::shared_ptr<Game::ComponentsService> components;
    std::shared_ptr<HudTests::RecordingAudioService> audio = std::make_shared<HudTests::RecordingAudioService>();
    Engine::Ref<Game::ComponentButton> card;
};

}  // namespace CardTests
