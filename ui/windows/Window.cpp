/*
 * Carries a window's show, hide, enable and drop calls through the UIElement base and reports the
 * outcomes to the parent hierarchy. A pool origin forwards Show to a fresh clone and Hide to a
 * clone in use; clones and ordinary windows go straight to the base. BindToHierarchyInternal must
 * run before pooling can work, because the pools are looked up through the parent hierarchy.
 * Without a hierarchy the notifications are skipped.
 */
#include "ui/windows/Window.h"

#include <utility>

#include "base/ExceptionTypes.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/facade/ui/IWindowPool.h"
#include "framework/facade/ui/IWindowsPools.h"
#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/hierarchy/Hierarchy.h"
#include "ui/windows/ISafeAreaStretch.h"

namespace Halvoran::UI {

namespace {

// The pools of the window service of the hierarchy that holds the window.
std::shared_ptr<IWindowsPools> Pools(const Window& window) {
    // Each link may be absent (no hierarchy, no service, no pools), and a gap at any of them ends
    // in null, so callers test the result before use.
    const Hierarchy* hierarchy = window.ParentHierarchy();
    const auto service = hierarchy ? hierarchy->WindowEnvironment().uiService() : nullptr;
    return service ? service->WindowsPools() : nullptr;
}

::Engine::Ref<Window> AsWindow(const std::shared_ptr<IWindow>& window) {
    // The cast gives null for an IWindow that is not a Window, which callers then treat like a
    // missing instance.
    return ::Engine::Ref<Window>::From(dynamic_cast<Window*>(window.get()));
}

}  // namespace

// Only passes the request on: the hierarchy carries out the drop, and a window without one just
// logs.
void Window::Drop() {
    LogElementEvent("Drop requested.");
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->DropWindow(this);
}

void Window::DropInternal(std::function<void()> callback) {
    auto args = std::make_shared<Internal::HideCallArgs>();
    args->OverrideCall = true;
    args->SkipQueue = true;
    args->TriggerHierarchyEvents = false;
    // The record's two sides are separate lists: a record that succeeded and is terminated
    // afterwards would report twice.
    auto once = std::make_shared<std::function<void()>>(std::move(callback));
    // The shared callback is emptied before it runs, so a second report, even one raised from
    // inside the callback, finds nothing to call. An empty callback is skipped the same way.
    auto end = [once] {
        if (auto run = std::exchange(*once, nullptr)) run();
    };
    args->SuccessCallback() += end;
    args->FailCallback() += end;
    Hide(args);
}

void Window::SetKey(const std::string& newKey) {
    Hierarchy* hierarchy = ParentHierarchy();
    // Uniqueness can only be judged by a hierarchy; an unattached window rejects just the empty
    // key.
    if (hierarchy ? !hierarchy->IsValidWindowKey(newKey) : newKey.empty()) return;
    SetKeyInternal(newKey);
    LogElementEvent("New key set");
}

void Window::SetKeyInternal(const std::string& newKey) {
    // The key is replaced before the event fires: going from "a" to "b", listeners get ("a", "b")
    // and Key() already returns "b". The event also fires when both are equal.
    std::string oldKey = std::exchange(key, newKey);
    keyChanged_(oldKey, key);
}

::Engine::Ref<Window> Window::LastWindowInstance() {
    if (!IsPoolOrigin()) return ::Engine::Ref<Window>::From(this);
    const auto pools = Pools(*this);
    const auto pool = pools ? pools->GetWindowPool(*this) : nullptr;
    if (!pool) return {};
    const auto instances = pool->InstancesInUse();
    // Takes the last entry of the list as the newest, so the pool has to keep its instances in
    // order of use. An empty list gives a null reference, which Hide turns into an exception.
    return instances.empty() ? ::Engine::Ref<Window>() : AsWindow(instances.back());
}

::Engine::Ref<Window> Window::NewWindowInstance() {
    if (!IsPoolOrigin()) return ::Engine::Ref<Window>::From(this);
    const auto pools = Pools(*this);
    auto instance = pools ? AsWindow(pools->GetPooledWindowInstance(*this)) : ::Engine::Ref<Window>();
    // Covers a missing hierarchy, service or pool as well as an instance that is not a Window, so
    // Show can dereference the result unchecked.
    if (!instance) throw ArgumentException("Could not create instance of origin window with key: " + key + ".");
    return instance;
}

void Window::Show(std::shared_ptr<Internal::ShowCallArgs> args) {
    if (!IsPoolOrigin()) {
        UIElement::Show(std::move(args));
        return;
    }
    // The clone has isInstance_ set, so with useWindowPool true IsPoolOrigin() is still false
    // there and the call reaches UIElement::Show instead of forwarding again.
    GetNewWindowInstance<Window>()->Show(std::move(args));
}

void Window::Hide(std::shared_ptr<Internal::HideCallArgs> args) {
    if (!IsPoolOrigin()) {
        UIElement::Hide(std::move(args));
        return;
    }
    auto instance = GetLastWindowInstance<Window>();
    if (!instance) throw ArgumentException(NoActiveInstancesError);
    instance->Hide(std::move(args));
}

void Window::LogElementEvent(const std::string& message) {
    Log::InfoFormat("[ui] Window '{0}' -- '{1}'.", key, message);
}

void Window::ShowFailed(std::shared_ptr<Internal::ShowCallArgs> args) {
    // Read before the base call, so the end of the operation is reported to the hierarchy that
    // held the window at the start, even if the base call changes the parent.
    Hierarchy* hierarchy = ParentHierarchy();
    UIElement::ShowFailed(std::move(args));
    if (hierarchy) hierarchy->ShowOrHideEnded(*this);
}

void Window::HideFailed(std::shared_ptr<Internal::HideCallArgs> args) {
    Hierarchy* hierarchy = ParentHierarchy();
    UIElement::HideFailed(std::move(args));
    if (hierarchy) hierarchy->ShowOrHideEnded(*this);
}

void Window::HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args) {
    Hierarchy* hierarchy = ParentHierarchy();
    UIElement::HideSuccessful(std::move(args));
    if (hierarchy) {
        // The hidden state is recorded before the operation is declared over, the same order
        // OnShown uses.
        hierarchy->WindowWasHidden(*this);
        hierarchy->ShowOrHideEnded(*this);
    }
}

void Window::Enable(std::shared_ptr<Internal::EnableCallArgs> args) {
    LogElementEvent("Internal Enable call");
    // A call that has already ended is dropped here, so it is neither enabled nor terminated
    // again.
    if (args->IsTerminated()) return;
    Hierarchy* hierarchy = ParentHierarchy();
    // Any one condition lets the call through. With a hierarchy locked by a modal and no override,
    // all three fail and the call is terminated below.
    if (!hierarchy || !hierarchy->IsLockedByModal() || args->OverrideHierarchyLock) {
        UIElement::Enable(std::move(args));
        return;
    }
    LogElementEvent("Enable could not be executed because of current hierarchy state.");
    args->Terminate();
}

void Window::OnWillShow() {
    Hierarchy* hierarchy = ParentHierarchy();
    // The render queue is updated before the base handles the coming show, while the hierarchy's
    // own notification follows it.
    if (hierarchy) hierarchy->UpdateRenderQueue(*this);
    UIElement::OnWillShow();
    if (hierarchy) hierarchy->NotifyWindowWillShow(*this);
    LogElementEvent("Will show");
}

void Window::OnWillHide() {
    UIElement::OnWillHide();
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->NotifyWindowWillHide(*this);
    LogElementEvent("Will hide");
}

void Window::OnShown() {
    UIElement::OnShown();
    if (Hierarchy* hierarchy = ParentHierarchy()) {
        hierarchy->WindowWasShown(*this);
        hierarchy->ShowOrHideEnded(*this);
    }
    LogElementEvent("Shown");
}

void Window::OnHidden() {
    UIElement::OnHidden();
    if (IsInstance()) {
        // Release comes after the base has finished its hidden handling, since the pool may reuse
        // the clone from then on. Origins and unpooled windows are never released.
        if (const auto pools = Pools(*this)) pools->ReleasePooledWindow(*this);
    }
    LogElementEvent("Hidden");
}

void Window::OnEnabled() {
    // The canvas group is optional. Input is switched on before the hierarchy and the base learn
    // of the change, so their handlers already see an interactive window.
    if (canvasGroup_) {
        canvasGroup_->SetInteractable(true);
        canvasGroup_->SetBlocksRaycasts(true);
    }
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->WindowWasEnabled(*this);
    UIElement::OnEnabled();
    LogElementEvent("Enabled");
}

void Window::OnDisabled() {
    if (canvasGroup_) {
        canvasGroup_->SetInteractable(false);
        canvasGroup_->SetBlocksRaycasts(false);
    }
    if (Hierarchy* hierarchy = ParentHierarchy()) hierarchy->WindowWasDisabled(*this);
    UIElement::OnDisabled();
    LogElementEvent("Disabled");
}

void Window::InitializeInternal() {
    UIElement::InitializeInternal();
    canvasGroup_ = GetGameObject().GetComponent<::Engine::UI::CanvasGroup>();
    if (canvasGroup_) {
        // A window starts without input and gains it only in OnEnabled.
        canvasGroup_->SetInteractable(false);
        canvasGroup_->SetBlocksRaycasts(false);
    }
}

void Window::BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetWindowPosition) {
    // Captured before the base binding, so it names the scene the object was in when binding
    // began.
    sourceScene_ = GetGameObject().GetScene().Name();
    UIElement::BindToHierarchyInternal(hierarchy, layer, resetWindowPosition);
    // The parent must be set before the pool step below: Pools() goes through ParentHierarchy(),
    // and without it no pool would be created and no error raised.
    SetParentHierarchy(&hierarchy);
    hierarchy.AssignWindow(*this);
    // Applied after AssignWindow, so the zero position replaces whatever assigning left, and
    // before the safe area stretches run.
    if (resetWindowPosition) GetTransform().SetLocalPosition({0.0F, 0.0F, 0.0F});
    for (const auto& component : GetGameObject().GetComponentsInChildren<::Engine::Component>(true))
        if (auto* stretch = dynamic_cast<ISafeAreaStretch*>(component.Get())) stretch->Apply(*this);
    if (IsPoolOrigin()) {
        if (const auto pools = Pools(*this)) pools->GetOrCreateWindowPool(*this);
    }
}

}  // namespace Halvoran::UI
