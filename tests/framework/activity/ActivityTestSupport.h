#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/activity/IActivityService.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/facade/ui/FakeWindowMembers.h"
#include "framework/facade/ui/IActivityWindow.h"
#include "framework/facade/ui/IUIService.h"
#include "support/FakeUIServiceBase.h"

namespace ActivityTests {

// An activity window whose shows and hides finish at once, wait for the test, or are cancelled.
class FakeActivityWindow : public UITests::FakeWindowMembers, public virtual Halvoran::UI::IActivityWindow {
public:
    // Complete runs the success callback inside the request. Wait keeps it until the test calls
    // Complete(). Cancel runs the failure callback inside the request and leaves visible
    // unchanged.
    enum class Mode { Complete, Wait, Cancel };

    const std::string& Key() const override { return key_; }
    void Show(Callback success, Callback failure) override { Begin(true, true, std::move(success), std::move(failure)); }
    void Hide(Callback success, Callback failure) override { Begin(false, true, std::move(success), std::move(failure)); }
    void ShowWithoutTransition(Callback success, Callback failure) override {
        Begin(true, false, std::move(success), std::move(failure));
    }
    void HideWithoutTransition(Callback success, Callback failure) override {
        Begin(false, false, std::move(success), std::move(failure));
    }
    bool IsVisible() const override { return visible; }
    // Visibility changes in Complete(), so a window whose show is still waiting reports itself as
    // hidden, and IsShowing stays false.
    bool IsHidden() const override { return !visible; }
    bool IsShowing() const override { return false; }
    bool IsHiding() const override { return false; }
    bool IsRegisteredInShowQueue() const override { return false; }
    bool IsRegisteredInHideQueue() const override { return false; }

    // Finishes the waiting show or hide.
    void Complete() {
        // The callback is moved out and the state updated before it runs, because it may start
        // another show or hide, whose pending callbacks must not be overwritten afterwards. With
        // nothing waiting, no callback runs and visible is set to the last stored direction.
        auto done = std::exchange(pendingSuccess, {});
        pendingFailure = {};
        visible = pendingShow;
        if (done) done();
    }

    Mode mode = Mode::Complete;
    bool visible = false;
    // "show", "show-now", "hide", "hide-now" in call order.
    std::vector<std::string> calls;
    Callback pendingSuccess;
    Callback pendingFailure;
    bool pendingShow = false;

private:
    void Begin(bool show, bool transition, Callback success, Callback failure) {
        // For example, show = true with transition = false records "show-now".
        calls.push_back(std::string(show ? "show" : "hide") + (transition ? "" : "-now"));
        // A cancelled request is recorded in calls but does not touch the pending fields.
        if (mode == Mode::Cancel) {
            if (failure) failure();
            return;
        }
        // There is room for one waiting request: a second one replaces the callbacks of the first,
        // which then never run.
        pendingShow = show;
        pendingSuccess = std::move(success);
        pendingFailure = std::move(failure);
        // In this mode the caller's callback runs before Show or Hide has returned.
        if (mode == Mode::Complete) Complete();
    }

    std::string key_ = "ActivityWindow";
};

class FakeUIService : public TestSupport::FakeUIServiceBase {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    std::shared_ptr<Halvoran::UI::IWindow> FindWindow(
        const std::function<bool(const Halvoran::UI::IWindow&)>& predicate) override {
        // The window is found only if the predicate accepts it; setting window to null makes the
        // search come back empty.
        return window && predicate(*window) ? window : nullptr;
    }

    std::shared_ptr<FakeActivityWindow> window = std::make_shared<FakeActivityWindow>();
};

// Hands out references to its public events, so a test that invokes them reaches the service's own
// subscriptions.
class FakeSystem : public Halvoran::Plugins::ISystem {
public:
    Halvoran::Event<>& DisableAllTouches() override { return disable; }
    Halvoran::Event<>& EnableAllTouches() override { return enable; }
    Halvoran::Event<> disable;
    Halvoran::Event<> enable;
};

// Offers a system but neither configuration nor tracking, which come back as null. The Initialized
// event is never raised here.
class FakePlugins : public Halvoran::Plugins::IPluginsService {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    Halvoran::Event<>& Initialized() override { return initialized_; }
    std::shared_ptr<Halvoran::Plugins::IConfig> Config() const override { return nullptr; }
    std::shared_ptr<Halvoran::Plugins::ITracking> Tracking() const override { return nullptr; }
    std::shared_ptr<Halvoran::Plugins::ISystem> System() const override { return system; }

    std::shared_ptr<FakeSystem> system = std::make_shared<FakeSystem>();

private:
    Halvoran::Event<> initialized_;
};

// Records the results a callback received.
struct Results {
    // One value per callback run, in order, so a missing or repeated answer shows up in a
    // comparison.
    std::vector<bool> values;
    // The returned function points to this object, which must therefore stay in place until the
    // last callback has run.
    Halvoran::IActivityService::Callback Callback() {
        return [this](bool result) { values.push_back(result); };
    }
};

}  // namespace ActivityTests
