#include "framework/activity/ActivityService.h"

#include <string>
#include <utility>

#include "framework/logging/Log.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/states/IStateService.h"
#include "framework/facade/ui/IActivityWindow.h"
#include "framework/facade/ui/IUIService.h"

namespace Halvoran {

namespace {

std::string IdentifierOf(const States::StatePtr& state) { return state ? state->Identifier() : std::string(); }

void CallAll(std::vector<IActivityService::Callback> callbacks, bool result) {
    for (auto& callback : callbacks)
        if (callback) callback(result);
}

}  // namespace

void ActivityService::OnInitialize(InitializeCallback callback) {
    const auto config = environment_.config();
    if (config) config_ = config->GetDeserializedPropertyTree<ActivityConfig>(ActivityConfig::ConfigKey);
    if (!config_) config_ = std::make_shared<ActivityConfig>();
    entered_ = std::make_unique<Semaphore>();

    // Guarded as well: a handler ended during a pass still runs in it, after this service may be
    // gone.
    if (auto states = StateMachine()) {
        subscriptions_.push_back(states->ActiveStateChanged().Subscribe(lifetime_.Guard(
            [this](const States::StatePtr& previous, const States::StatePtr& current) {
                OnActiveStateChanged(previous, current);
            })));
        subscriptions_.push_back(states->StartSucceeded().Subscribe(Bind(&ActivityService::OnStartSucceeded)));
    }
    const auto plugins = environment_.pluginsService();
    if (auto system = plugins ? plugins->System() : nullptr) {
        subscriptions_.push_back(system->DisableAllTouches().Subscribe(lifetime_.Guard([this] { Enter(); })));
        subscriptions_.push_back(system->EnableAllTouches().Subscribe(lifetime_.Guard([this] { Exit(); })));
    }
    if (callback) callback(true);
}

void ActivityService::OnDeinitialize(DeinitializeCallback callback) {
    subscriptions_.clear();
    TakeActivityState();
    entered_.reset();
    config_.reset();
    if (callback) callback();
}

std::shared_ptr<States::IStateService> ActivityService::StateMachine() const {
    return environment_.stateService();
}

std::shared_ptr<UI::IActivityWindow> ActivityService::FindActivityWindow() const {
    const auto ui = environment_.uiService();
    return ui ? ui->GetWindow<UI::IActivityWindow>() : nullptr;
}

const std::string& ActivityService::ActivityStateKey() const { return config_->activityStateKey; }

ActivityService::WindowCallback ActivityService::Bind(void (ActivityService::*method)()) {
    return lifetime_.Guard([this, method] { (this->*method)(); });
}

void ActivityService::ShowActivityWindow(bool withTransition, WindowCallback success, WindowCallback failure) {
    ChangeActivityWindow(true, withTransition, std::move(success), std::move(failure));
}

void ActivityService::HideActivityWindow(bool withTransition, WindowCallback success, WindowCallback failure) {
    ChangeActivityWindow(false, withTransition, std::move(success), std::move(failure));
}

void ActivityService::ChangeActivityWindow(bool show, bool withTransition, WindowCallback success,
                                           WindowCallback failure) {
    const auto window = FindActivityWindow();
    // A window already shown needs no second show; a hide always goes to the window.
    if (window && !(show && window->IsVisible())) {
        Log::Info(show ? "Activity show ActivityWindow" : "Activity hide ActivityWindow");
        using Change = void (UI::IUIElement::*)(UI::IUIElement::Callback, UI::IUIElement::Callback);
        const Change change = show ? (withTransition ? Change(&UI::IUIElement::Show)
                                                     : Change(&UI::IUIElement::ShowWithoutTransition))
                                   : (withTransition ? Change(&UI::IUIElement::Hide)
                                                     : Change(&UI::IUIElement::HideWithoutTransition));
        ((*window).*change)(std::move(success), std::move(failure));
        return;
    }
    Log::Info(show ? "Activity cannot show ActivityWindow. Reporting successful show anyways."
                   : "Activity cannot hide ActivityWindow. Reporting successful hide anyways.");
    if (success) success();
}

void ActivityService::FinishEntering(bool result) {
    isEntering_ = false;
    Log::InfoFormat("Activity finish entering with result '{0}'", result);
    CallAll(std::exchange(enterCallback_, {}), result);
}

void ActivityService::CallExitCallbacks(bool result) {
    Log::InfoFormat("Activity call exit callback with result '{0}'", result);
    CallAll(std::exchange(exitCallback_, {}), result);
}

void ActivityService::OnShowCancelled() {
    if (Count() == 0) return;
    Log::Error("Something is interfering with ActivityWindow while Activity is using it. This should never happen!");
    FinishEntering(false);
}

void ActivityService::OnTrackedShowCancelled() {
    if (!activityState_) return;
    OnShowCancelled();
    // Stop following first: leaving it ourselves is no abort to resume from.
    auto state = TakeActivityState();
    if (auto states = StateMachine()) states->ExitState(state);
}

void ActivityService::Enter(bool withTransition, Callback callback) {
    if (!entered_) {
        Log::Warning("Activity Enter refused: the activity service is not initialized.");
        if (callback) callback(false);
        return;
    }
    Log::Info("Activity Enter");
    enterWithTransition_ = withTransition;
    entered_->Raise();

    if (isAwaitingStateTransitionDuringExit_) {
        isAwaitingStateTransitionDuringExit_ = false;
        CallExitCallbacks(false);
        if (callback) callback(true);
        return;
    }
    if (Count() > 1) {
        Log::InfoFormat("Activity was already entered. Raising entered state to '{0}'", Count());
        if (!isEntering_) {
            if (callback) callback(true);
        } else {
            enterCallback_.push_back(std::move(callback));
        }
        return;
    }

    isEntering_ = true;
    enterCallback_.push_back(std::move(callback));
    if (StateMachine())
        EnterActivityState();
    else
        ShowActivityWindow(enterWithTransition_, Bind(&ActivityService::OnShowSucceeded),
                           Bind(&ActivityService::OnShowCancelled));
}

void ActivityService::EnterActivityState() {
    const auto states = StateMachine();
    if (!states) return;
    if (states->IsShuttingDown()) {
        Log::Warning(
            "Activity attempting to enter activity state while state machine is shutting down. This is a prohibited "
            "action.");
        isAwaitingStateMachineStartup_ = true;
        return;
    }
    if (!states->IsStarted()) {
        Log::Info("Activity awaiting for state machine startup.");
        isAwaitingStateMachineStartup_ = true;
        return;
    }
    if (states->IsSwitchingState()) {
        Log::Info("Activity awaiting for end of state transition.");
        isAwaitingStateTransition_ = true;
        return;
    }
    EnterActivityStateNow();
}

void ActivityService::EnterActivityStateNow() {
    const auto states = StateMachine();
    if (!states) return;
    if (ActivityStateKey().empty()) {
        Log::Error("Activity State in activity config is not configured. Check ActivityConfig.");
        return;
    }
    Log::InfoFormat("Enter ActivityState '{0}'", ActivityStateKey());
    states->EnterState(ActivityStateKey());
}

void ActivityService::OnStartSucceeded() {
    if (!isAwaitingStateMachineStartup_) return;
    isAwaitingStateMachineStartup_ = false;
    EnterActivityState();
}

void ActivityService::OnActiveStateChanged(const States::StatePtr& previous, const States::StatePtr& current) {
    const auto states = StateMachine();
    const bool deinitializing = environment_.isDeinitializing();
    if (!config_ || (states && states->IsSwitchingState()) || deinitializing) return;

    if (isAwaitingStateTransition_) {
        isAwaitingStateTransition_ = false;
        if (wasActivityStateAborted_) {
            wasActivityStateAborted_ = false;
            ShowActivityWindow(false, {}, {});
        }
        EnterActivityStateNow();
        return;
    }
    if (!current) return;
    const bool isActivityState = current->Identifier() == ActivityStateKey();
    // Someone entered the substate by hand: say so even though no entry of ours is running.
    if (isActivityState && Count() == 0 && !isAwaitingStateTransitionDuringExit_) {
        Log::InfoFormat("ActivityState became active over '{0}'", IdentifierOf(previous));
        Log::Warning(
            "Activity State became active without use of Core.Activity service. This is not recommended.Use "
            "'Core.Activity.Enter' instead of manipulating ActivityState yourself.");
        return;
    }
    if (!isEntering_ || !isActivityState) return;
    Log::InfoFormat("ActivityState became active over '{0}'", IdentifierOf(previous));
    OnActivityStateBecameActive(current);
}

void ActivityService::OnActivityStateBecameActive(const States::StatePtr& current) {
    if (!activityState_) Track(current);
    if (isAwaitingStateTransitionDuringExit_) {
        isAwaitingStateTransitionDuringExit_ = false;
        // The entry callbacks stay registered until the next entry completes.
        isEntering_ = false;
        HideActivityWindowAndLeaveState(lastExitStateWithTransition_);
        return;
    }
    ShowActivityWindow(enterWithTransition_, Bind(&ActivityService::OnShowSucceeded),
                       Bind(&ActivityService::OnTrackedShowCancelled));
}

void ActivityService::Track(const States::StatePtr& state) {
    activityState_ = state;
    activityStateExited_ =
        state->Exited().Subscribe(lifetime_.Guard([this](const States::StatePtr&) { OnActivityStateExited(); }));
}

States::StatePtr ActivityService::TakeActivityState() {
    auto state = std::move(activityState_);
    activityState_.reset();
    activityStateExited_.Reset();
    return state;
}

void ActivityService::OnActivityStateExited() {
    TakeActivityState();
    if (Count() == 0) return;
    Log::Info("ActivityState exited. It will be resumed once next state is loaded.");
    wasActivityStateAborted_ = true;
    isAwaitingStateTransition_ = true;
    HideActivityWindow(false, {}, {});
}

void ActivityService::Exit(bool withTransition, Callback callback) {
    if (!entered_) {
        Log::Warning("Activity Exit refused: the activity service is not initialized.");
        if (callback) callback(false);
        return;
    }
    Log::Info("Activity Exit");
    exitCallback_.push_back(std::move(callback));
    try {
        entered_->Release();
    } catch (...) {
        // The error policy refused the unmatched exit: its callback must not fire on a later one.
        exitCallback_.pop_back();
        throw;
    }
    if (Count() > 0) {
        Log::InfoFormat("Activity entered state released. Current entered state is '{0}'", Count());
        return;
    }
    lastExitStateWithTransition_ = withTransition;

    if (isAwaitingStateMachineStartup_ || isAwaitingStateTransition_) {
        if (isAwaitingStateMachineStartup_) {
            isAwaitingStateMachineStartup_ = false;
            Log::Info("Exit Activity during state during state machine startup wait");
        } else {
            isAwaitingStateTransition_ = false;
            Log::Info("Exit Activity during state transition wait");
        }
        // A suspended activity that ends here has nothing left to resume.
        wasActivityStateAborted_ = false;
        if (isEntering_) FinishEntering(false);
        CallExitCallbacks(true);
        return;
    }
    const auto states = StateMachine();
    if (!activityState_ && states && states->IsSwitchingState()) {
        isAwaitingStateTransitionDuringExit_ = true;
        return;
    }
    HideActivityWindowAndLeaveState(withTransition);
}

void ActivityService::HideActivityWindowAndLeaveState(bool withTransition) {
    auto taken = TakeActivityState();
    HideActivityWindow(
        withTransition,
        lifetime_.Guard([this, taken] {
            Log::InfoFormat("Hide Activity Window Success. Leaving ActivityState '{0}'", IdentifierOf(taken));
            if (taken)
                if (auto states = StateMachine()) states->ExitState(taken);
            CallExitCallbacks(true);
        }),
        lifetime_.Guard([this, taken] {
            Log::Info("Hide Activity Window Fail.");
            if (Count() == 0 && taken) {
                Log::Info("Leaving ActivityState on exit cancel");
                if (auto states = StateMachine()) states->ExitState(taken);
            }
            CallExitCallbacks(false);
        }));
}

}  // namespace Halvoran
