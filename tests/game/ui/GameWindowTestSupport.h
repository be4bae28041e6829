#pragma once

#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/reflection/FieldList.h"
#include "game/ui/BaseHudWindow.h"
#include "game/ui/BaseModalWindow.h"
#include "game/ui/BaseStandardWindow.h"
#include "game/ui/BaseWindowView.h"
#include "game/ui/UIExtensionService.h"
#include "game/ui/UiGameTypes.h"
#include "ui/service/UIServiceTestSupport.h"

namespace GameWindowTests {

// What the test windows did, in order ("window: base", "view: initialize", ...).
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class ShopTestWindowView : public Game::BaseWindowView {
public:
    std::string title;
    int coins = 0;

    void Initialize() override { Journal().push_back("view: initialize " + title); }
    void Deinitialize() override { Journal().push_back("view: deinitialize"); }

    HALVORAN_FIELDS(ShopTestWindowView) {
        HALVORAN_FIELD(title);
        HALVORAN_FIELD(coins);
    }
};

// A screen written the way the game writes its screens: base first, then the view, then its own.
class ShopTestWindow : public Game::BaseStandardWindow<ShopTestWindowView> {
public:
    ShopTestWindow() { ++Alive(); }
    ~ShopTestWindow() override { --Alive(); }
    // How many shop windows exist right now.
    static int& Alive() {
        static int alive = 0;
        return alive;
    }

protected:
    void Initialize() override {
        BaseStandardWindow::Initialize();
        view.Initialize();
        Journal().push_back("window: initialize");
    }
    void Deinitialize() override {
        BaseStandardWindow::Deinitialize();
        view.Deinitialize();
        Journal().push_back("window: deinitialize");
    }
};

class NoticeTestWindowView : public Game::BaseWindowView {
    HALVORAN_FIELDS(NoticeTestWindowView) {}
};
class NoticeTestWindow : public Game::BaseModalWindow<NoticeTestWindowView> {};

class BannerTestWindowView : public Game::BaseWindowView {
    HALVORAN_FIELDS(BannerTestWindowView) {}
};
class BannerTestWindow : public Game::BaseHudWindow<BannerTestWindowView> {};

// A window class whose template was never authored.
class MissingTestWindowView : public Game::BaseWindowView {
    HALVORAN_FIELDS(MissingTestWindowView) {}
};
class MissingTestWindow : public Game::BaseStandardWindow<MissingTestWindowView> {};

inline void RegisterTestWindows() {
    auto& global = Halvoran::Utility::ReflectionUtility::Registry();
    Game::RegisterUiGameTypes(global);
    Game::RegisterGameWindow<ShopTestWindow>(global, "Tests.ShopTestWindow", "Tests.ShopTestWindowView", "Tests");
    Game::RegisterGameWindow<NoticeTestWindow>(global, "Tests.NoticeTestWindow", "Tests.NoticeTestWindowView", "Tests");
    Game::RegisterGameWindow<BannerTestWindow>(global, "Tests.BannerTestWindow", "Tests.BannerTestWindowView", "Tests");
    Game::RegisterGameWindow<MissingTestWindow>(global, "Tests.MissingTestWindow", "Tests.MissingTestWindowView", "Tests");
}

// The framework with its UI service and the game's UI extension service, over a shipped
// configuration with a "uiExtension" node and resources of the test's own.
class GameWindowTest : public UIServiceTests::UIServiceTest {
protected:
    virtual std::string UiExtensionNode() const { return "{}"; }

    void AddServices() override {
        RegisterTestWindows();
        registry_.Add<Game::UIExtensionService>();
    }

    void SetUp() override {
        Journal().clear();
        UIServiceTest::SetUp();
        Ship(R"({"diagnostics": {"throwExceptions": false},
                 "servicesFacade": {"initializeCoreAutomatically": false,
                     "servicesConfig": {"uiModuleType": "Halvoran.UI.UIService"}},
                 "UI": {}, "uiExtension": )" +
             UiExtensionNode() + "}");
    }

    void TearDown() override {
        UIServiceTest::TearDown();
        Journal().clear();
    }

    // The shop's template: a full-screen window whose view has a title and coins.
    void WriteShopTemplate(const std::string& key = "ShopTestWindow") {
        WriteResource("Windows/ShopTestWindow",
                      UIServiceTests::WindowTemplate("ShopTestWindow", "Tests.ShopTestWindow", key,
                                                     R"("isFullScreenWindow": true, "view": {"title": "Shop", "coins": 120})"));
    }
};

}  // namespace GameWindowTests
