#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/Event.h"
#include "framework/services/CoreService.h"
#include "game/data/tutorial/TutorialConfig.h"

namespace Halvoran::UI {
class IUIService;
}  // namespace Halvoran::UI

namespace Game {

// The main menu is a row of pages (HUD windows): this service remembers the current one,
// switches pages, tells which pages the matches played so far have unlocked, hides windows and
// HUDs in bulk and turns the back key into moves between related pages. Pages are known here
// only by their keys.
class MenuPagesService : public Halvoran::CoreService {
public:
    static constexpr const char* MainWindowKey = "MainWindow";
    static constexpr const char* InventoryWindowKey = "InventoryWindow";
    static constexpr const char* ShopWindowKey = "ShopWindow";
    static constexpr const char* EventsWindowKey = "EventsWindow";
    static constexpr const char* ClubsWindowKey = "ClubsWindow";
    static constexpr const char* ArenaSelectWindowKey = "ArenaSelectWindow";
    static constexpr const char* SkillshotWindowKey = "SkillshotWindow";
    static constexpr const char* SpecialEventWindowKey = "SpecialEventWindow";
    static constexpr const char* LuckyWheelWindowKey = "LuckyWheelWindow";
    // The HUDs that stay when the menu's HUDs are hidden without the top one.
    static constexpr const char* MenuTopHudKey = "MenuTopHud";
    static constexpr const char* LoadingWindowKey = "LoadingWindow";

    // Where the service reads the player's progress and finds the windows, as the registration
    // entry takes them from Core's services when the service is made.
    struct Environment {
        // None: no match counts as played.
        std::function<std::int32_t()> playedMatchesInTotal;
        // The unlock thresholds, asked for at initialization; none (or none given): the node's
        // defaults.
        std::function<std::shared_ptr<TutorialConfig>()> tutorialConfig;
        // The window service, asked for at each use: it starts after this one. None (or none
        // given): no window to show or hide.
        std::function<std::shared_ptr<Halvoran::UI::IUIService>()> uiService;
    };

    explicit MenuPagesService(Environment environment) : environment_(std::move(environment)) {}

    // The new page's key, raised once the page was asked to show.
    Halvoran::Event<const std::string&>& OnPageChanged() { return onPageChanged_; }
    const std::string& CurrentWindowKey() const { return currentWindowKey_; }

    // Hides the current page and shows the page of that key, loading it when needed. An empty
    // or the current key changes nothing; so does a key no window can be found or loaded for
    // (with an error in the log), which leaves the current page on screen.
    void SetPage(const std::string& windowKey);
    // A page that starts to show by any road becomes current: the previous page is hidden.
    void UpdatePage(const std::string& windowKey);
    // The shop, inventory, events and clubs pages open after enough matches; every other key
    // (the empty one too) is always open.
    bool IsPageUnlocked(std::string_view windowKey) const;
    // Leaves only HUDs and menu pages on screen: drops the hidden windows from the history and
    // hides every visible focusable window without letting the history bring one back.
    void HideAllWindows();
    // Hides every visible HUD the same way; without the top HUD, the menu's top bar and the
    // loading screen stay.
    void HideAllHuds(bool withTopHud);
    // True when the back key was taken to move to a related page (or held by it).
    bool TryHandleBackRequest();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    std::shared_ptr<Halvoran::UI::IUIService> UI() const;
    std::int32_t PlayedMatchesInTotal() const;
    const TutorialConfig& Thresholds() const;
    // Steps 1 to 3 of a page change: false when nothing changes.
    bool ReplaceCurrentPage(const std::string& windowKey);

    Environment environment_;
    std::shared_ptr<TutorialConfig> tutorialConfig_;
    std::string currentWindowKey_;
    Halvoran::Event<const std::string&> onPageChanged_;
};

}  // namespace Game
