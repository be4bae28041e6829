/*
 * Checks a badge that adds up the counts of several sources and steps aside while a window it
 * leads to is open. The sources are plain counters, and a changed count reaches the badge only
 * when a source calls UpdateNotifications. Window openings come in through the events of the fake
 * UI service and of the windows themselves, which the tests raise by hand. The view must have its
 * references, sources and window keys before Initialize, which the tests call themselves.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/services/CoreService.h"
#include "localization/LocalizedTextTestEnvironment.h"
#include "localization/components/LocalizedLabels.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/FakeUIServiceBase.h"
#include "ui/widgets/WidgetTestEnvironment.h"
#include "ui/widgets/animated/AnimatedTestSupport.h"
#include "ui/widgets/animated/Notificators.h"
#include "ui/windows/Window.h"

namespace AnimatedWidgetsTests {
namespace {

using Halvoran::UI::Widgets::Notificator;
using Halvoran::UI::Widgets::NotificatorView;

// A source whose count is set from outside. Changing count alone tells nobody, which lets a test
// alter one source and announce the change through another.
class CountingNotificator : public Notificator {
public:
    std::int32_t GetNotificationsCount() override { return count; }
    std::int32_t count = 0;
    int initializations = 0;
    int deinitializations = 0;

protected:
    void OnInitialize() override { ++initializations; }
    void OnDeinitialize() override { ++deinitializations; }
};

class BadgeUIService : public Halvoran::CoreService, public TestSupport::FakeUIServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// A concrete window for both roles in the test: the badge matches windows by key, so the same
// class serves as the shop and as an unrelated window.
class ShopWindow : public Halvoran::UI::Window {};

class NotificatorTest : public WidgetTest {
protected:
    // The frame is an object apart from the one that carries the view, so hiding the frame at zero
    // does not switch off the view itself. The same service object goes into the view's
    // environment and stays in the fixture, so events raised on it reach the view.
    void SetUp() override {
        WidgetTest::SetUp();
        service_ = std::make_shared<BadgeUIService>();
        auto object = Engine::GameObject::Create("Badge");
        group_ = object->AddComponent<Engine::UI::CanvasGroup>();
        frame_ = Engine::GameObject::Create("Frame");
        frame_->AddComponent<Engine::UI::Text>();
        auto label = frame_->AddComponent<Halvoran::Localization::LocalizedUiText>(LocalizationTests::CoreLocalizedTextEnvironment());
        view_ = object->AddComponent<NotificatorView>(UiTests::MakeWidgetEnvironment(service_));
        view_->frame = frame_;
        view_->countLabel = label;
        view_->canvasGroup = group_;
        for (auto& source : sources_) {
            source = Engine::GameObject::Create("Source")->AddComponent<CountingNotificator>();
            view_->notificators.push_back(source);
        }
    }

    std::string Shown() const { return frame_->GetComponent<Halvoran::Localization::LocalizedUiText>()->Text().Value(); }

    std::shared_ptr<BadgeUIService> service_;
    Engine::Ref<Engine::UI::CanvasGroup> group_;
    Engine::Ref<Engine::GameObject> frame_;
    Engine::Ref<NotificatorView> view_;
    Engine::Ref<CountingNotificator> sources_[2];
};

// The badge starts with 2 + 0 and shows "2".
TEST_F(NotificatorTest, TheBadgeShowsTheSumOfItsSourcesAndHidesAtZero) {
    sources_[0]->count = 2;
    view_->Initialize();
    EXPECT_TRUE(frame_->ActiveSelf());
    EXPECT_EQ(Shown(), "2");
    EXPECT_EQ(view_->CurrentNotificationsCount(), 2);
    EXPECT_EQ(sources_[0]->initializations, 1);

    // The first source drops to zero, but the second one announces. The frame can hide only if the
    // view asks both sources again instead of adjusting a stored sum.
    sources_[0]->count = 0;
    sources_[1]->UpdateNotifications();
    EXPECT_FALSE(frame_->ActiveSelf());

    sources_[1]->count = 5;
    sources_[1]->UpdateNotifications();
    EXPECT_TRUE(frame_->ActiveSelf());
    EXPECT_EQ(Shown(), "5");

    // Initializing again recounts without initializing the sources again.
    view_->Initialize();
    EXPECT_EQ(sources_[1]->initializations, 1);

    // After Deinitialize the view no longer follows its sources. The sum is now zero, yet the
    // frame stays active because the update is not acted on.
    view_->Deinitialize();
    EXPECT_FALSE(sources_[0]->IsInitialized());
    sources_[1]->count = 0;
    sources_[1]->UpdateNotifications();
    EXPECT_TRUE(frame_->ActiveSelf());
}

// The sources keep a count of 1 throughout, so the visibility changes come from the windows alone.
TEST_F(NotificatorTest, TheBadgeGoesTransparentWhileAWindowItLeadsToIsOpen) {
    view_->openingWindowKeys = {"ShopWindow"};
    sources_[0]->count = 1;
    view_->Initialize();
    EXPECT_TRUE(view_->GetVisibilityStatus());

    // A window whose key is not in openingWindowKeys leaves the badge visible.
    auto other = Engine::GameObject::Create("Other")->AddComponent<ShopWindow>();
    other->SetKey("OtherWindow");
    service_->WindowWillShow().Invoke(*other);
    EXPECT_TRUE(view_->GetVisibilityStatus());

    auto shop = Engine::GameObject::Create("Shop")->AddComponent<ShopWindow>();
    shop->SetKey("ShopWindow");
    service_->WindowWillShow().Invoke(*shop);
    EXPECT_FALSE(view_->GetVisibilityStatus());
    // From here on the shop window raises its own events and the service is not used again. The
    // view must therefore have subscribed to the window when the service announced it, and must
    // keep listening over repeated hides and shows.
    shop->WillHide().Invoke();
    EXPECT_TRUE(view_->GetVisibilityStatus());
    shop->WillShow().Invoke();
    EXPECT_FALSE(view_->GetVisibilityStatus());
    shop->WillHide().Invoke();
    EXPECT_TRUE(view_->GetVisibilityStatus());
}

}  // namespace
}  // namespace AnimatedWidgetsTests
