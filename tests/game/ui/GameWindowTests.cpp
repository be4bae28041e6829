/*
 * Follows a window from its template to its registration with the UI service, through the calls of
 * UIExtensions. A typical test writes the template as a resource, starts the framework, asks for
 * the window by class or by key, and then checks the instance, the journal and the log. The
 * journal shows which initialize and deinitialize steps ran and in what order, while the log shows
 * what was registered or refused. Direct loading gives the window at once; LoadWindow gives a
 * request that needs frames to finish.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/Core.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/ui/CanvasGroup.h"
#include "game/ui/GameWindowTestSupport.h"
#include "game/ui/UIExtensions.h"

namespace GameWindowTests {
namespace {

using Game::UIExtensions;
using Strings = std::vector<std::string>;

class GameWindowLoadingTest : public GameWindowTest {};

TEST_F(GameWindowLoadingTest, TemplateFillsTheWindowAndItsViewAndInitializesBaseThenViewThenWindow) {
    WriteShopTemplate();
    Start();
    const auto shop = UIExtensions::GetOrLoadWindow<ShopTestWindow>(*Core::UI());
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->Key(), "ShopTestWindow");
    EXPECT_TRUE(shop->IsFullScreenWindow());
    // The template does not mention this field, so it keeps its default.
    EXPECT_FALSE(shop->skipWindowAnalytics);
    EXPECT_EQ(shop->view.title, "Shop");
    EXPECT_EQ(shop->view.coins, 120);
    // The canvas group is asked for through the interface, and must be the component on the
    // window's own object.
    const Game::IBaseWindow& asBase = *shop;
    ASSERT_TRUE(asBase.BaseCanvasGroup());
    EXPECT_EQ(asBase.BaseCanvasGroup().Get(), shop->GetGameObject().GetComponent<Engine::UI::CanvasGroup>().Get());
    // The title inside the first entry proves that the template's fields were filled in before the
    // view was initialized.
    EXPECT_EQ(Journal(), (Strings{"view: initialize Shop", "window: initialize"}));

    // Clearing the journal leaves only the entries of the unload for the next comparison.
    Journal().clear();
    UIExtensions::UnloadWindow(*Core::UI(), shop);
    EXPECT_EQ(Journal(), (Strings{"view: deinitialize", "window: deinitialize"}));
    EXPECT_FALSE(Core::UI()->GetWindow<ShopTestWindow>());
}

TEST_F(GameWindowLoadingTest, GetOrLoadWindowTwiceGivesTheSameWindowAndLoadsItsTemplateOnce) {
    WriteShopTemplate();
    Start();
    const auto first = UIExtensions::GetOrLoadWindow<ShopTestWindow>(*Core::UI());
    const auto second = UIExtensions::GetOrLoadWindow<ShopTestWindow>(*Core::UI());
    const auto byKey = UIExtensions::GetOrLoadWindow(*Core::UI(), "ShopTestWindow");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    // The call by key returns the interface, so the typed pointer is converted to it before the
    // addresses are compared.
    EXPECT_EQ(byKey.get(), static_cast<Halvoran::UI::IWindow*>(first.get()));
    EXPECT_EQ(Core::UI()->GetWindows<ShopTestWindow>().size(), 1U);
    // Three requests leave one registration line and one pair of journal entries, so the later two
    // neither loaded nor initialized anything.
    EXPECT_EQ(log_.Count("[ui] Registered a window with key \"ShopTestWindow\""), 1);
    EXPECT_EQ(Journal(), (Strings{"view: initialize Shop", "window: initialize"}));
}

TEST_F(GameWindowLoadingTest, ByKeyTheTemplateOfThatNameIsLoaded) {
    WriteShopTemplate();
    Start();
    const auto window = UIExtensions::GetOrLoadWindow(*Core::UI(), "ShopTestWindow");
    ASSERT_TRUE(window);
    // The order is reversed here: the window is loaded by key first, and the typed call has to
    // find that same instance.
    EXPECT_EQ(UIExtensions::GetOrLoadWindow<ShopTestWindow>(*Core::UI()).get(),
              dynamic_cast<ShopTestWindow*>(window.get()));
}

TEST_F(GameWindowLoadingTest, AWindowWithoutTemplateIsNoneWithAnEngineErrorNamingIt) {
    Start();
    EXPECT_FALSE(UIExtensions::GetOrLoadWindow<MissingTestWindow>(*Core::UI()));
    // The two failures are logged in the order of the calls, the first naming the class and the
    // second the key that was asked for.
    EXPECT_FALSE(UIExtensions::GetOrLoadWindow(*Core::UI(), "NoSuchWindow"));
    const auto errors = log_.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 2U);
    // With a start position of 0, rfind matches only at the very beginning, so this tests a prefix
    // and not just a mention.
    EXPECT_EQ(errors[0].rfind("[UIExtensions] GetOrLoadWindow", 0), 0U) << errors[0];
    EXPECT_NE(errors[0].find("'MissingTestWindow'"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[1].rfind("[UIExtensions] GetOrLoadWindow", 0), 0U) << errors[1];
    EXPECT_NE(errors[1].find("'NoSuchWindow'"), std::string::npos) << errors[1];
}

TEST_F(GameWindowLoadingTest, ATemplateHoldingAnotherWindowClassIsACastError) {
    // The resource has the name the notice window is looked up by, but its window is of the shop
    // class, so the load succeeds and the cast does not.
    WriteResource("Windows/NoticeTestWindow",
                  UIServiceTests::WindowTemplate("NoticeTestWindow", "Tests.ShopTestWindow", "NoticeTestWindow"));
    Start();
    EXPECT_FALSE(UIExtensions::GetOrLoadWindow<NoticeTestWindow>(*Core::UI()));
    // The shipped configuration sets throwExceptions to false, which is why the failed cast
    // appears as a logged error and the call returns none.
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "Exception has not been thrown! The window 'NoticeTestWindow' loaded from 'Windows/NoticeTestWindow' "
                         "is not a NoticeTestWindow."),
              1);
}

TEST_F(GameWindowLoadingTest, ModalAndHudBasesLoadAsTheirFrameworkKinds) {
    WriteResource("Windows/NoticeTestWindow",
                  UIServiceTests::WindowTemplate("NoticeTestWindow", "Tests.NoticeTestWindow", "NoticeTestWindow"));
    WriteResource("Windows/BannerTestWindow",
                  UIServiceTests::WindowTemplate("BannerTestWindow", "Tests.BannerTestWindow", "BannerTestWindow",
                                                 R"("hudLayer": 2, "renderOffset": 3)"));
    Start();
    const auto notice = UIExtensions::GetOrLoadWindow<NoticeTestWindow>(*Core::UI());
    const auto banner = UIExtensions::GetOrLoadWindow<BannerTestWindow>(*Core::UI());
    ASSERT_TRUE(notice);
    ASSERT_TRUE(banner);
    // The cast to the framework's base class shows that the game's modal base is still a modal
    // window to the framework.
    EXPECT_TRUE(dynamic_cast<Halvoran::UI::ModalWindow*>(notice.get()));
    EXPECT_FALSE(notice->IsFullScreenWindow());
    const Game::IBaseWindow& hud = *banner;
    // The template sets hudLayer 2 and renderOffset 3, and the render layer comes out as their
    // sum, 5.
    EXPECT_EQ(hud.RenderLayer(), 5);
    EXPECT_EQ(hud.RenderOffset(), 3);
}

TEST_F(GameWindowLoadingTest, CreateAndRegisterWindowWithATakenKeyDestroysTheNewInstance) {
    WriteShopTemplate();
    Start();
    const auto registered = UIExtensions::GetOrLoadWindow<ShopTestWindow>(*Core::UI());
    // The template is loaded directly so that a second instance can be made from it;
    // GetOrLoadWindow would only return the registered one.
    const auto loaded = Engine::Templates::Load("Windows/ShopTestWindow");
    ASSERT_TRUE(loaded);
    // The first window has already written to the journal and the log, so both are emptied to
    // leave only what the refused copy causes.
    Journal().clear();
    log_.Clear();

    EXPECT_FALSE(UIExtensions::CreateAndRegisterWindow(*loaded.value));
    // A frame runs before the instances are counted, so that a destruction put off to the end of
    // the frame is included.
    Frames(1);
    EXPECT_EQ(Core::UI()->GetWindows<ShopTestWindow>(), (std::vector<std::shared_ptr<ShopTestWindow>>{registered}));
    EXPECT_TRUE(Journal().empty()) << "the refused copy was initialized";
    EXPECT_EQ(log_.Count(Engine::LogType::Error,
                         "[UIExtensions] CreateAndRegisterWindow: the window 'ShopTestWindow' of "
                         "'Windows/ShopTestWindow' was refused (its key is empty or taken); the new instance is "
                         "destroyed."),
              1);
    // The count goes up in the constructor and down in the destructor, so 2 here would mean that
    // the refused copy is still alive.
    EXPECT_EQ(ShopTestWindow::Alive(), 1);
}

TEST_F(GameWindowLoadingTest, CreateAndRegisterWindowNamesTheObjectAfterItsTemplateAndRegistersIt) {
    // The authored object name differs from the resource name on purpose; otherwise the name check
    // below would pass without any renaming.
    WriteResource("Windows/ShopTestWindow",
                  UIServiceTests::WindowTemplate("Authored Name", "Tests.ShopTestWindow", "ShopTestWindow"));
    Start();
    const auto loaded = Engine::Templates::Load("Windows/ShopTestWindow");
    ASSERT_TRUE(loaded);
    const auto window = UIExtensions::CreateAndRegisterWindow(*loaded.value);
    ASSERT_TRUE(window);
    EXPECT_EQ(Core::UI()->GetWindow("ShopTestWindow"), window);
    auto& shop = dynamic_cast<ShopTestWindow&>(*window);
    EXPECT_EQ(shop.GetGameObject().Name(), "ShopTestWindow");
    EXPECT_TRUE(window->SourceScene().empty());
    // This reference tests false once the object is destroyed, so it can tell after the show
    // whether the window outlived the place it was loaded in.
    const auto object = Engine::Ref<Engine::GameObject>::From(&shop.GetGameObject());
    window->Show({}, {});
    Settle();
    ASSERT_TRUE(object) << "the window went with its loading place";
    EXPECT_TRUE(window->IsVisible());
}

TEST_F(GameWindowLoadingTest, LoadWindowRegistersTheWindowOnceTheTemplateArrives) {
    WriteShopTemplate();
    Start();
    const auto request = UIExtensions::LoadWindow<ShopTestWindow>(*Core::UI());
    ASSERT_TRUE(request);
    // The call only starts the load; the window is registered during the frames that follow.
    EXPECT_FALSE(Core::UI()->GetWindow<ShopTestWindow>());
    Frames(2);
    EXPECT_TRUE(request.request->IsDone());
    EXPECT_TRUE(Core::UI()->GetWindow<ShopTestWindow>());
}

TEST_F(GameWindowLoadingTest, AClearedLoadWindowRequestMakesNoWindow) {
    WriteShopTemplate();
    Start();
    const auto request = UIExtensions::LoadWindow<ShopTestWindow>(*Core::UI());
    // The request is cleared before any frame runs. It still reaches its done state, but no
    // instance is initialized or registered.
    UIExtensions::ClearLoadWindowRequest(*Core::UI(), request);
    Frames(2);
    EXPECT_TRUE(request.request->IsDone());
    EXPECT_FALSE(Core::UI()->GetWindow<ShopTestWindow>());
    EXPECT_TRUE(Journal().empty());
}

TEST_F(GameWindowLoadingTest, LoadWindowWithoutTemplateRegistersNothingAndLogsAnError) {
    Start();
    // A request is handed out even without a template. It finishes like any other, and the missing
    // resource shows only as a single logged error.
    const auto request = UIExtensions::LoadWindow<MissingTestWindow>(*Core::UI());
    Frames(2);
    EXPECT_TRUE(request.request->IsDone());
    EXPECT_FALSE(Core::UI()->GetWindow<MissingTestWindow>());
    const auto errors = log_.Messages(Engine::LogType::Error);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0].rfind("[UIExtensions] LoadWindow: Template 'Windows/MissingTestWindow'", 0), 0U) << errors[0];
}

}  // namespace
}  // namespace GameWindowTests
