/*
 * Checks the loading screen's progress slider, step label, changing tips, and the version and
 * player labels that depend on a backend. Shown starts the framework, places a window from a small
 * template with its view bound by hand, and shows it; the tests then drive it through UpdateView,
 * which advances slider, step text and tip clock together. The tip keys come from Tips(), which a
 * derived fixture can override. The backend tests set static fields of a fake service just before
 * a progress report, since that is when the window looks at them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/facade/ui/ILoadingWindow.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "game/ui/dialogs/LoadingWindow.h"
#include "support/CaseNames.h"
#include "game/ui/dialogs/SystemScreensTestSupport.h"

namespace SystemScreensTests {
namespace {

using Game::LoadingWindow;
using Halvoran::Localization::LocalizedUiText;
using Strings = std::vector<std::string>;

// Gives an empty key for a label without an entry instead of dereferencing null. It serves the
// other localized labels as well as the tip.
std::string TipKey(const LocalizedUiText& label) {
    const auto& entry = label.localizedText.localizedEntry;
    return entry ? entry->LocaleKey() : std::string();
}

class LoadingWindowTest : public SystemScreenTest {
protected:
    // The pool sizes expected below rest on these four keys: Show draws one, which leaves three.
    virtual std::string Tips() const { return R"(["tipA", "tipB", "tipC", "tipD"])"; }
    std::string UiExtensionNode() const override { return R"({"loadingTipKeys": )" + Tips() + "}"; }

    std::shared_ptr<LoadingWindow> Place(float tipUpdateTime = 2.5F) {
        // The object names given here must match the ones looked up in the binding callback below.
        const std::string children = Child("Progress", R"({"type": "Engine.UI.Slider"})") + ", " +
                                     Child("ProgressLabel", Label("loadingStart")) + ", " +
                                     Child("Tip", Label("authoredTip")) + ", " + Child("GameInfo", Label("")) + ", " +
                                     Child("PlayerId", Label("playerIdLabel"));
        // Qualified because this class's own Place hides the base template of the same name.
        return SystemScreenTest::Place<LoadingWindow>(
            UIServiceTests::WindowTemplate("LoadingWindow", "Game.LoadingWindow", "LoadingWindow", "", children),
            [tipUpdateTime](LoadingWindow& window, Engine::GameObject& root) {
                window.view.progressSlider = At<Engine::UI::Slider>(root, "Progress");
                window.view.progressLabel = At<LocalizedUiText>(root, "ProgressLabel");
                window.view.tipLabel = At<LocalizedUiText>(root, "Tip");
                window.view.gameInfoLabel = At<LocalizedUiText>(root, "GameInfo");
                window.view.playerIdLabel = At<LocalizedUiText>(root, "PlayerId");
                window.view.tipUpdateTime = tipUpdateTime;
            });
    }

    // Returns null when placing failed and leaves the assertion to the test, because gtest's fatal
    // assertions only work in functions returning void.
    std::shared_ptr<LoadingWindow> Shown(float tipUpdateTime = 2.5F) {
        Start();
        auto window = Place(tipUpdateTime);
        if (!window) return nullptr;
        window->Show();
        Settle();
        return window;
    }

    // The localized component and the text component it drives must both be enabled; a label with
    // just one of them on counts as off.
    static bool LabelOn(const Engine::Ref<LocalizedUiText>& label) {
        return label->Enabled() && label->LabelComponent()->Enabled();
    }
};

TEST_F(LoadingWindowTest, ItIsTheLoadingWindowOfTheStateServiceAndKeepsTheProgress) {
    Start();
    const auto window = Place();
    ASSERT_TRUE(window);
    const auto asLoading = Core::UI()->GetWindow<Halvoran::UI::ILoadingWindow>();
    // The cast brings both pointers to the interface type, so the comparison is between the same
    // base of the same object.
    ASSERT_EQ(asLoading.get(), static_cast<Halvoran::UI::ILoadingWindow*>(window.get()));
    asLoading->SetLoadingProgress(0.4F);
    // The window has not been shown yet, so progress is kept even while the screen is down.
    EXPECT_FLOAT_EQ(window->LoadingProgress(), 0.4F);
}

TEST_F(LoadingWindowTest, TheSliderShowsWithTheFirstReportAndTheLabelTakesTheStepAndItsNumbers) {
    const auto window = Shown();
    ASSERT_TRUE(window);
    auto& view = window->view;
    // Showing the window does not bring up the slider; its object stays inactive until the first
    // report.
    EXPECT_FALSE(view.progressSlider->GetGameObject().ActiveSelf());
    EXPECT_FALSE(LabelOn(view.gameInfoLabel));
    EXPECT_FALSE(LabelOn(view.playerIdLabel));

    window->UpdateView(0.25F, "loadingGameSave", "2", "7");
    EXPECT_TRUE(view.progressSlider->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(view.progressSlider->Value(), 0.25F);
    EXPECT_EQ(TipKey(*view.progressLabel), "loadingGameSave");
    // The last two arguments of UpdateView become the text's parameters in the order given.
    EXPECT_EQ(view.progressLabel->localizedText.Parameters(), (Strings{"2", "7"}));
    // Without a backend client the version and the player stay unknown.
    EXPECT_FALSE(LabelOn(view.gameInfoLabel));
    EXPECT_FALSE(LabelOn(view.playerIdLabel));
}

TEST_F(LoadingWindowTest, EveryTipShowsOnceBeforeAnyRepeats) {
    const auto window = Shown();
    ASSERT_TRUE(window);
    auto& view = window->view;
    // Show has already drawn one tip, so three more draws complete the round of four. A repeated
    // key would appear twice here and push another one out, while the order of the draws does not
    // matter.
    std::multiset<std::string> shown{TipKey(*view.tipLabel)};
    for (int change = 1; change < 4; ++change) {
        view.UpdateRandomTip();
        shown.insert(TipKey(*view.tipLabel));
    }
    EXPECT_EQ(shown, (std::multiset<std::string>{"tipA", "tipB", "tipC", "tipD"}));
    EXPECT_TRUE(view.availableTips.empty());
    view.UpdateRandomTip();
    // The fifth draw finds the pool empty, refills it with four keys and takes one, which leaves 4
    // - 1 = 3.
    EXPECT_EQ(view.availableTips.size(), 3U) << "the round starts again";
}

TEST_F(LoadingWindowTest, TheTipClockMovesOnlyWithProgressReports) {
    // Frames of 1/16 s: the clock passes 0.1 s on the second report and the third changes the tip.
    const auto window = Shown(0.1F);
    ASSERT_TRUE(window);
    auto& view = window->view;
    const std::string first = TipKey(*view.tipLabel);
    Frames(20);
    EXPECT_EQ(view.availableTips.size(), 3U) << "frames alone changed the tip";
    // The clock reads 0.0625 after this report and 0.125 after the next. That is past 0.1, yet the
    // tip stays, because the limit is tested before the report's frame time is added. The third
    // report finds 0.125 and changes the tip.
    window->UpdateView(0.1F, "loadingUI", "1", "3");
    window->UpdateView(0.2F, "loadingUI", "1", "3");
    EXPECT_EQ(view.availableTips.size(), 3U);
    window->UpdateView(0.3F, "loadingUI", "1", "3");
    EXPECT_EQ(view.availableTips.size(), 2U);
    // A drawn key leaves the pool until the round is over, so the second tip cannot equal the
    // first.
    EXPECT_NE(TipKey(*view.tipLabel), first);
    // The change set the clock back to zero and the same report then added its own frame, so one
    // frame of 1/16 s remains.
    EXPECT_FLOAT_EQ(view.currentTipTime, 1.0F / 16.0F);
}

TEST_F(LoadingWindowTest, ANonPositiveTipTimeKeepsTheFirstTip) {
    const auto window = Shown(0.0F);
    ASSERT_TRUE(window);
    // With a limit of zero, a plain comparison would change the tip on each of these ten reports.
    // Zero or less turns the rotation off instead, and the clock does not advance either.
    for (int report = 0; report < 10; ++report) window->UpdateView(0.1F * report, "loadingUI", "1", "3");
    EXPECT_EQ(window->view.availableTips.size(), 3U);
    EXPECT_FLOAT_EQ(window->view.currentTipTime, 0.0F);
}

TEST_F(LoadingWindowTest, EachShowDrawsAFreshTipAndRestartsTheClock) {
    const auto window = Shown(0.1F);
    ASSERT_TRUE(window);
    // Puts 1/16 s on the clock, so the zero expected at the end must come from the second Show.
    window->UpdateView(0.1F, "loadingUI", "1", "3");
    window->Hide();
    Settle();
    window->Show();
    Settle();
    // Each show took one key, 4 - 2 = 2; the pool carries over from one show to the next and is
    // not refilled.
    EXPECT_EQ(window->view.availableTips.size(), 2U);
    EXPECT_FLOAT_EQ(window->view.currentTipTime, 0.0F);
}

class LoadingWindowWithoutTipsTest : public LoadingWindowTest {
protected:
    std::string Tips() const override { return "[]"; }
};

TEST_F(LoadingWindowWithoutTipsTest, NoConfiguredTipLeavesTheTipLabelAsAuthored) {
    const auto window = Shown(0.01F);
    ASSERT_TRUE(window);
    // One frame of 1/16 s already exceeds the limit of 0.01 s, so tip changes fall due during
    // these reports.
    for (int report = 0; report < 5; ++report) window->UpdateView(0.2F * report, "loadingUI", "1", "3");
    // Called directly as well, so the empty pool is met without depending on the clock.
    window->view.UpdateRandomTip();
    EXPECT_EQ(TipKey(*window->view.tipLabel), "authoredTip");
    EXPECT_TRUE(log_.Messages(Engine::LogType::Error).empty());
}

// Adds a backend to the services; the plain fixture covers the window without one.
class LoadingWindowWithBackendTest : public LoadingWindowTest {
protected:
    void AddServices() override {
        LoadingWindowTest::AddServices();
        RegisterFakeBackend();
        registry_.Add<FakeBackendService>();
    }
};

// One backend state and the outcome expected from it; ready and playerId are copied into the fake
// service.
struct BackendCase {
    std::string name;
    bool ready;
    std::string playerId;
    bool labelsOn;
};

class LoadingWindowBackendCases : public LoadingWindowWithBackendTest,
                                  public ::testing::WithParamInterface<BackendCase> {};

TEST_P(LoadingWindowBackendCases, VersionAndPlayerAppearOnceTheBackendKnowsThePlayer) {
    const auto window = Shown();
    ASSERT_TRUE(window);
    // Without this check the case that expects no labels would also pass when no backend was found
    // at all.
    ASSERT_TRUE(Core::GetService<Halvoran::GameBackend::IBackendService>());
    // Both static fields are set in each case, so values left by an earlier test have no
    // influence.
    FakeBackendService::ready = GetParam().ready;
    FakeBackendService::playerId = GetParam().playerId;
    window->UpdateView(0.5F, "loadingUI", "1", "2");
    auto& view = window->view;
    EXPECT_EQ(LabelOn(view.gameInfoLabel), GetParam().labelsOn);
    EXPECT_EQ(LabelOn(view.playerIdLabel), GetParam().labelsOn);
    if (!GetParam().labelsOn) return;
    // The version is written as raw text, while the player label keeps its key and receives the id
    // as a parameter.
    EXPECT_EQ(view.gameInfoLabel->localizedText.localizedEntry->rawString, "GP " + Engine::Runtime::Version());
    EXPECT_EQ(TipKey(*view.playerIdLabel), "playerIdLabel");
    EXPECT_EQ(view.playerIdLabel->localizedText.Parameters(), (Strings{GetParam().playerId}));
}

// The labels stay off only when the backend is not ready and has no player id; either one alone
// turns them on, as the second and fourth cases show.
INSTANTIATE_TEST_SUITE_P(Backend, LoadingWindowBackendCases,
                         ::testing::Values(BackendCase{"NotLoggedIn", false, "", false},
                                           BackendCase{"LoggedInNotReady", false, "P-17", true},
                                           BackendCase{"Ready", true, "P-17", true},
                                           BackendCase{"ReadyWithoutId", true, "", true}),
                         TestSupport::NameField{});

TEST_F(LoadingWindowWithBackendTest, VersionAndPlayerAreWrittenOncePerWindowLifetime) {
    const auto window = Shown();
    ASSERT_TRUE(window);
    FakeBackendService::ready = true;
    FakeBackendService::playerId = "P-1";
    window->UpdateView(0.5F, "loadingUI", "1", "2");
    // Kept for restoring, because the version belongs to the runtime and outlives this window.
    const std::string version = Engine::Runtime::Version();
    FakeBackendService::playerId = "P-2";
    Engine::Runtime::SetVersion(version + ".1");
    // Both sources have changed by now, so a window that wrote its labels on each report would
    // show P-2 and the longer version.
    window->UpdateView(0.6F, "loadingUI", "2", "2");
    Engine::Runtime::SetVersion(version);
    EXPECT_EQ(window->view.playerIdLabel->localizedText.Parameters(), (Strings{"P-1"}));
    EXPECT_EQ(window->view.gameInfoLabel->localizedText.localizedEntry->rawString, "GP " + version);
}

}  // namespace
}  // namespace SystemScreensTests
