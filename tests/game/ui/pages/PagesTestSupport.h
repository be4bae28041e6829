#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/FieldList.h"
#include "game/services/GameServicesTypes.h"
#include "game/services/InputBlockingService.h"
#include "platform/engine/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "game/ui/GameWindowTestSupport.h"
#include "game/ui/pages/MenuPageWindow.h"
#include "game/ui/pages/MenuPagesService.h"
#include "game/ui/pages/PageTypes.h"
#include "game/ui/pages/WindowsVisibilityService.h"

namespace PagesTests {

class PageTestWindowView : public Game::BaseWindowView {
    HALVORAN_FIELDS(PageTestWindowView) {}
};

// A menu page written the way the game writes its pages.
class PageTestWindow : public Game::MenuPageWindow<PageTestWindowView> {
public:
    using MenuPageBase::MenuPageBase;

protected:
    void Initialize() override {
        MenuPageWindow::Initialize();
        view.Initialize();
    }
};

// The menu pages over a player who has played as many matches as the test says, with the
// tutorial node's default thresholds.
class CountedMenuPagesService : public Game::MenuPagesService {
public:
    static inline std::int32_t playedMatches = 0;
    CountedMenuPagesService()
        : MenuPagesService({.playedMatchesInTotal = [] { return playedMatches; },
                            .tutorialConfig = nullptr,
                            .uiService = [] { return Core::UI(); }}) {}
};

inline void RegisterPageTestTypes() {
    auto& global = Halvoran::Utility::ReflectionUtility::Registry();
    GameWindowTests::RegisterTestWindows();
    Game::RegisterGameServicesTypes(global);
    Game::RegisterMenuPageWindow<PageTestWindow>(global, "Tests.PageTestWindow", "Tests.PageTestWindowView", "Tests");
    using namespace Halvoran::Initialization;
    global.Class<CountedMenuPagesService>("Tests.CountedMenuPagesService", "Tests")
        .Base<Game::MenuPagesService>()
        .Mark<RequiredServicesAttribute>()
        .Mark<InitializeAfterServicesAttribute>(ServiceTypes<Halvoran::UI::IUIService>());
}

// The UI service with the game's UI extension, the menu pages, the window visibility and the
// input blocking, over a row of five menu pages; the templates are the test's own.
class PagesTest : public GameWindowTests::GameWindowTest {
protected:
    static constexpr const char* Page = "Tests.PageTestWindow";
    static constexpr const char* Hud = "Tests.BannerTestWindow";
    static constexpr const char* Standard = "Tests.ShopTestWindow";
    static constexpr const char* Modal = "Tests.NoticeTestWindow";

    std::string UiExtensionNode() const override {
        return R"({"menuWindows": ["ShopWindow", "InventoryWindow", "MainWindow", "EventsWindow", "ClubsWindow"]})";
    }

    void AddServices() override {
        GameWindowTest::AddServices();
        RegisterPageTestTypes();
        registry_.Add<Game::InputBlockingService>();
        registry_.Add<CountedMenuPagesService>();
        registry_.Add<Game::WindowsVisibilityService>();
    }

    void SetUp() override {
        CountedMenuPagesService::playedMatches = 0;
        GameWindowTest::SetUp();
    }

    void TearDown() override {
        GameWindowTest::TearDown();
        CountedMenuPagesService::playedMatches = 0;
    }

    // A template at "Windows/<key>" whose window has that key.
    void Window(const std::string& key, const char* type, const std::string& fields = "") {
        WriteResource("Windows/" + key, UIServiceTests::WindowTemplate(key, type, key, fields));
    }
    void Pages(const std::vector<std::string>& keys) {
        for (const auto& key : keys) Window(key, Page);
    }

    std::shared_ptr<Halvoran::UI::IWindow> Get(const std::string& key) { return Core::UI()->GetWindow(key); }
    std::shared_ptr<Halvoran::UI::IWindow> Load(const std::string& key) {
        return Core::UI()->LoadAndRegisterWindow("Windows/" + key);
    }
    std::shared_ptr<Halvoran::UI::IWindow> Show(const std::string& key) {
        auto window = Get(key);
        if (!window) window = Load(key);
        if (window) window->Show();
        Settle();
        return window;
    }
    void Hide(const std::string& key) {
        Get(key)->Hide();
        Settle();
    }
    bool Visible(const std::string& key) {
        const auto window = Get(key);
        return window && window->IsVisible();
    }
    float Alpha(const std::string& key) {
        const auto window = std::dynamic_pointer_cast<Game::IBaseWindow>(Get(key));
        return window && window->BaseCanvasGroup() ? window->BaseCanvasGroup()->Alpha() : -1.0f;
    }

    std::shared_ptr<Game::MenuPagesService> Menu() { return Core::GetService<Game::MenuPagesService>(); }
    void SetPage(const std::string& key) {
        Menu()->SetPage(key);
        Settle();
    }

    // A press at from and a release at to, in screen pixels, each seen by its own frame.
    void Swipe(glm::vec2 from, glm::vec2 to) {
        Engine::Input::PressPointer(from);
        Frames(1);
        Engine::Input::ReleasePointer(to);
        Frames(1);
        Settle();
    }
};

}  // namespace PagesTests
