#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "framework/activity/ActivityConfig.h"
#include "framework/activity/IActivityService.h"
#include "framework/config/Config.h"
#include "base/Event.h"
#include "framework/properties/Semaphore.h"
#include "framework/states/IState.h"
#include "base/LifetimeGuard.h"

namespace Halvoran::States {
class IStateService;
}
namespace Halvoran::UI {
class IUIService;
class IActivityWindow;
}  // namespace Halvoran::UI
namespace Halvoran::Plugins {
class IPluginsService;
class ISystem;
}  // namespace Halvoran::Plugins

namespace Halvoran {

// Turns overlapping, counted Enter/Exit requests into one blocking presence: while anyone holds
// the activity, the configured activity substate sits on top of the state stack and the
// activity window covers the screen. It waits for the state machine to start and for running
// switches to end, and resumes the activity after a base switch aborted its substate.
// Main thread only.
class ActivityService : public AsyncCoreService, public IActivityService {
public:
    // The service's partners, every entry given; the registration reads them from Core. They are
    // asked for when needed: the state machine and the window service come and go with the
    // framework.
    struct Environment {
        std::function<std::shared_ptr<Config::Config>()> config;
        std::function<std::shared_ptr<States::IStateService>()> stateService;
        std::function<std::shared_ptr<UI::IUIService>()> uiService;
        std::function<std::shared_ptr<Plugins::IPluginsService>()> pluginsService;
        // Whether the framework is being taken down (Core::IsDeinitializing).
        std::function<bool()> isDeinitializing;
    };

    explicit ActivityService(Environment environment) : environment_(std::move(environment)) {}

    bool IsEntered() const override { return entered_ && entered_->Value() != 0; }
    void Enter(bool withTransition, Callback callback) override;
    void Exit(bool withTransition, Callback callback) override;
    using IActivityService::Enter;
    using IActivityService::Exit;

protected:
    void OnInitialize(InitializeCallback callback) override;
    void OnDeinitialize(DeinitializeCallback callback) override;

private:
    using WindowCallback = std::function<void()>;

    std::shared_ptr<States::IStateService> StateMachine() const;
    std::shared_ptr<UI::IActivityWindow> FindActivityWindow() const;
    const std::string& ActivityStateKey() const;
    int Count() const { return entered_ ? entered_->Value() : 0; }
    // A callback that reaches this service only while it is alive.
    WindowCallback Bind(void (ActivityService::*method)());

    void ShowActivityWindow(bool withTransition, WindowCallback success, WindowCallback failure);
    void HideActivityWindow(bool withTransition, WindowCallback success, WindowCallback failure);
    void ChangeActivityWindow(bool show, bool withTransition, WindowCallback success, WindowCallback failure);
    void FinishEntering(bool result);
    void CallExitCallbacks(bool result);
    void OnShowCancelled();
    void OnShowSucceeded() { FinishEntering(true); }
    void OnTrackedShowCancelled();

    void EnterActivityState();
    void EnterActivityStateNow();
    void OnStartSucceeded();
    void OnActiveStateChanged(const States::StatePtr& previous, const States::StatePtr& current);
    void OnActivityStateBecameActive(const States::StatePtr& current);
    void Track(const States::StatePtr& state);
    States::StatePtr TakeActivityState();
    void OnActivityStateExited();
    void HideActivityWindowAndLeaveState(bool withTransition);

    Environment environment_;
    std::shared_ptr<ActivityConfig> config_;
    States::StatePtr activityState_;
    std::vector<Callback> enterCallback_;
    bool enterWithTransition_ = true;
    std::vector<Callback> exitCallback_;
    bool isAwaitingStateTransition_ = false;
    bool isAwaitingStateMachineStartup_ = false;
    bool isAwaitingStateTransitionDuringExit_ = false;
    bool lastExitStateWithTransition_ = true;
    bool wasActivityStateAborted_ = false;
    std::unique_ptr<Semaphore> entered_;
    bool isEntering_ = false;

    // The state machine's and the system plugin's events, for as long as the service runs.
    std::vector<ScopedSubscription> subscriptions_;
    ScopedSubscription activityStateExited_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran
