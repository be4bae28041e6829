/*
 * Shows item cards and statistics panels, both as gallery states made from hand-built data and as
 * screens over the player's real data. The gallery side describes each state as a closure that
 * places a template, binds made-up records and returns the object, so nothing is loaded at
 * registration. The screen side asks the running services instead and fails with a message when
 * one it needs is absent. Both card paths end in the same SetComponentData call, which makes the
 * gallery a stand-alone check of what the screen draws.
 */
#include "app/gallery/Gallery.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/inventory/IInventoryService.h"
#include "framework/Core.h"
#include "game/services/equipment/ComponentsService.h"
#include "game/ui/UIExtensions.h"
#include "meta/widgets/cards/ComponentButton.h"
#include "meta/widgets/stats/ComponentStatisticsWindow.h"
#include "meta/widgets/stats/StatisticsView.h"
#include "ui/windows/Window.h"

namespace App::Gallery {

namespace {

using Halvoran::GameBackend::ItemUpgradeData;
using Halvoran::GameBackend::OwnedItemData;

// A hand-made catalogue entry: a common heavy ball whose second step needs 10 cards and the
// given coins, with six steps in all (so its items stop at level 4).
std::shared_ptr<Game::ComponentData> Ball(std::int64_t stepCoins = 100, int arenaChests = 0, bool explicitDrop = false,
                                          std::string rarity = "common") {
    auto entry = std::make_shared<Game::ComponentData>();
    entry->ItemData.itemId = "heavy_ball_1";
    entry->ItemData.type = "heavy_ball";
    entry->ItemData.rarity = std::move(rarity);
    entry->ItemData.upgradeType = "common";
    entry->ItemData.nameLocaleKey = "heavy_ball_1";
    entry->ItemData.icon = "heavy_ball_1";
    entry->ItemData.arenaChests = arenaChests;
    entry->ItemData.explicitDropOnly = explicitDrop;
    entry->ItemData.enabled = true;
    // Each pair is cards, then coins. An item at level 0 works towards the second pair: 3 cards
    // fall short of its 10, 12 cover it. At level 1 it works towards {1500, 200}, which 2345 cards
    // cover. Changing these numbers changes what the states in CardStates show.
    entry->ItemUpgradeData = {ItemUpgradeData{1, 0},  ItemUpgradeData{10, stepCoins}, ItemUpgradeData{1500, 200},
                              ItemUpgradeData{20, 300}, ItemUpgradeData{30, 400},      ItemUpgradeData{40, 500}};
    Game::ItemStatsData stats;
    stats.Name = "heavy_ball_1";
    // Five values, one for each level from 0 to 4, so the list must grow if the items are to go
    // further. The stats not set here keep their defaults.
    stats.Power = std::vector<std::int32_t>{10, 20, 30, 40, 50};
    stats.Impact = std::vector<std::int32_t>{5, 6, 7, 8, 9};
    entry->ItemStatsData = stats;
    return entry;
}

// The upgrade type is the one thing that varies between the character cards. There is a single
// free step and no stats record, unlike Ball.
std::shared_ptr<Game::ComponentData> Character(const std::string& upgradeType) {
    auto entry = std::make_shared<Game::ComponentData>();
    entry->ItemData.itemId = "character_1";
    entry->ItemData.type = "character";
    entry->ItemData.rarity = "epic";
    entry->ItemData.upgradeType = upgradeType;
    entry->ItemData.nameLocaleKey = "character_1";
    entry->ItemData.icon = "character_1";
    entry->ItemUpgradeData = {ItemUpgradeData{0, 0}};
    return entry;
}

// The record names Ball's item, so it fits no other entry; the character state writes its own
// record with "character_1".
std::optional<OwnedItemData> Owned(int amount, int level) { return OwnedItemData{"heavy_ball_1", amount, level}; }

// One card state: the shipped card bound to the entry and record, then the finishing touch.
GalleryState CardState(std::string state, std::function<std::shared_ptr<Game::ComponentData>()> entry,
                       std::optional<OwnedItemData> owned, bool eventOnly = false,
                       std::function<void(Game::ComponentButton&)> finish = {}) {
    // The entry is passed as a function, so each build gets a fresh ComponentData and no two cards
    // share one. Everything is moved into the closure because it runs after CardState has
    // returned.
    return {"ComponentButton", std::move(state),
            [entry = std::move(entry), owned = std::move(owned), eventOnly, finish = std::move(finish)](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Cards/ComponentButton", stage);
                const auto card = object ? object->GetComponent<Game::ComponentButton>() : nullptr;
                if (!card) return Shown::Failed("the item card's template did not load");
                card->SetComponentData(entry(), owned, false, eventOnly);
                // Runs after the data is bound, since the finishing calls change a card that
                // already shows its item. Most states pass none, and calling an empty
                // std::function would throw.
                if (finish) finish(*card);
                return Shown::Of(object);
            }};
}

// Each state is a choice of entry, record and eventOnly. No record gives the locked looks; 12
// cards against 10 make a step payable in cards, and a coin price of 0 then makes "ready"
// independent of the wallet. "badges" repeats the data of "ready" and differs just in eventOnly
// being false, so the two pictures isolate what that flag adds.
std::vector<GalleryState> CardStates() {
    return {
        CardState("locked", [] { return Ball(100, 2); }, std::nullopt),
        CardState("locked_special", [] { return Ball(100, 1, true, "legendary"); }, std::nullopt),
        CardState("counter", [] { return Ball(); }, Owned(3, 0), true),
        // Enough cards, but the step costs more coins than any wallet holds: arrow, no blink.
        CardState("arrow", [] { return Ball(1'000'000'000'000); }, Owned(12, 0), true),
        CardState("ready", [] { return Ball(0); }, Owned(12, 0), true),
        CardState("big_counter", [] { return Ball(); }, Owned(2345, 1), true),
        CardState("maxed", [] { return Ball(); }, Owned(100, 4), true),
        CardState("starter", [] { return Character("starter"); }, OwnedItemData{"character_1", 1, 0}, true),
        CardState("coming_soon", [] { return Character("common"); }, std::nullopt, true,
                  [](Game::ComponentButton& card) { card.SetAsComingSoon("character"); }),
        CardState("greyed", [] { return Ball(100, 4); }, std::nullopt, true,
                  [](Game::ComponentButton& card) { card.SetGrayScale(true, 4); }),
        // A card of the player's collection whose item was never seen: the new badge.
        CardState("badges", [] { return Ball(0); }, Owned(12, 0), false),
    };
}

Game::EquipmentStatisticsData Statistics(int power, int weight, int impact, int guide, int hook, int control) {
    Game::EquipmentStatisticsData data;
    data.Power = power;
    data.Weight = weight;
    data.Impact = impact;
    data.Guide = guide;
    data.Hook = hook;
    data.Control = control;
    // The total is the plain sum, so it cannot disagree with the parts: 60, 0, 45, 20, 0 and 150
    // give 275.
    data.TotalPower = power + weight + impact + guide + hook + control;
    return data;
}

GalleryState PanelState(std::string state, std::function<void(Game::StatisticsView&)> fill) {
    return {"StatisticsView", std::move(state), [fill = std::move(fill)](const Stage& stage) {
                const auto object = PlaceTemplate("UI/Stats/StatisticsView", stage);
                const auto panel = object ? object->GetComponent<Game::StatisticsView>() : nullptr;
                if (!panel) return Shown::Failed("the statistics panel's template did not load");
                // Initialize comes before fill, so each state's calls meet a panel that is already
                // set up. Unlike the card's finish, fill is not tested and must not be empty.
                panel->Initialize();
                fill(*panel);
                return Shown::Of(object);
            }};
}

std::vector<GalleryState> PanelStates() {
    // The closures below copy this set, as they run after the function has returned.
    const auto now = Statistics(60, 0, 45, 20, 0, 150);
    return {
        PanelState("values", [now](Game::StatisticsView& panel) { panel.ShowStats(now); }),
        PanelState("max",
                   [now](Game::StatisticsView& panel) {
                       panel.ShowStats(now);
                       // Laid over the values just shown: power is at half (60 of 120), control is
                       // at its maximum (150 of 150), and weight and hook are 0 of 0.
                       panel.ShowMaxStats(Statistics(120, 0, 90, 40, 0, 150));
                   }),
        PanelState("next_level",
                   [now](Game::StatisticsView& panel) {
                       panel.ShowStats(now);
                       // Against the current set, power rises by 15 and impact by 5 while the
                       // other four stay equal, so one picture holds both changed and unchanged
                       // rows.
                       panel.ShowStatsLevelUp(Statistics(75, 0, 50, 20, 0, 150), true);
                   }),
    };
}

// The card of a catalogue item with the player's record of it.
Shown OpenCard(const std::vector<std::string>& arguments, const Stage& stage) {
    const auto components = Core::GetService<Game::ComponentsService>();
    if (!components) return Shown::Failed("the components service is not running");
    // Gathered before the argument is checked, because a failure hands the ids over as the choices
    // from which the driver names the nearest.
    std::vector<std::string> ids;
    for (const auto& entry : components->GetAllComponents())
        if (entry) ids.push_back(entry->ItemId());
    // front() on an empty vector is undefined, so a missing argument becomes an empty id; the size
    // test below refuses it whatever the lookup returns.
    const std::string itemId = arguments.empty() ? std::string() : arguments.front();
    const auto entry = components->GetComponent(itemId);
    if (arguments.size() != 1 || !entry) return Shown::Failed("unknown item '" + itemId + "'", ids);
    const auto object = PlaceTemplate("UI/Cards/ComponentButton", stage);
    const auto card = object ? object->GetComponent<Game::ComponentButton>() : nullptr;
    if (!card) return Shown::Failed("the item card's template did not load");
    const auto inventory = Core::GetService<Halvoran::GameBackend::IInventoryService>();
    // Null when the inventory is not running or has no record of the item; the card then gets no
    // record, as in the "locked" states. A found record is copied into the optional.
    const auto* owned = inventory ? inventory->GetOwnedItemData(itemId) : nullptr;
    card->SetComponentData(entry, owned ? std::optional(*owned) : std::nullopt, false, false);
    return Shown::Of(object);
}

// The statistics window over the player's equipped set.
Shown OpenStatisticsWindow(const std::vector<std::string>&, const Stage&) {
    const auto ui = Core::UI();
    if (!ui) return Shown::Failed("the window system is not running");
    // WindowOpener does not serve here, because this window's Show takes the statistics to
    // display.
    const auto window = Game::UIExtensions::GetOrLoadWindow<Game::ComponentStatisticsWindow>(*ui);
    if (!window) return Shown::Failed("the window 'ComponentStatisticsWindow' cannot be loaded");
    const auto components = Core::GetService<Game::ComponentsService>();
    // A missing components service is no failure here: the window opens on a default-made set.
    window->Show(components ? components->GetEquipmentStatistics() : Game::EquipmentStatisticsData{});
    return Shown::Of(Engine::Ref<Engine::GameObject>::From(&window->GetGameObject()));
}

}  // namespace

void RegisterCardsScreens(ScreenTable& table) {
    table.RegisterScreen({"ComponentButton", "ITEM_ID", "the item card of a catalogue item with the player's record",
                          OpenCard});
    table.RegisterScreen({"ComponentStatisticsWindow", "", "the statistics window over the equipped set",
                          OpenStatisticsWindow});
    // The state lists are built now, but they hold closures alone; templates are loaded when the
    // driver builds a state.
    table.RegisterGallery("item_cards", CardStates());
    table.RegisterGallery("stats", PanelStates());
}

}  // namespace App::Gallery
