#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/Event.h"
#include "base/LifetimeGuard.h"
#include "framework/facade/ui/IUIElement.h"
#include "framework/reflection/FieldList.h"
#include "framework/routines/RoutineBehaviour.h"
#include "platform/engine/Ref.h"
#include "ui/elements/UICallArgs.h"

namespace Engine::UI {
class RectTransform;
}  // namespace Engine::UI

namespace Halvoran::Effects {
class EffectGroup;
}  // namespace Halvoran::Effects

namespace Halvoran::UI {

class Hierarchy;
class IElementHierarchy;

// The base of every element of the window system: its show and hide state machine, its
// transitions and its events. Every public call becomes one call record that runs at once or
// waits in the command queue of the element's hierarchy. Main thread only.
class UIElement : public RoutineBehaviour, public virtual IUIElement {
public:
    // Shortest transition an element plays, in seconds.
    static constexpr float MinimumTransitionTime = 0.05F;

    // Template fields.
    bool visibleOnActivation = false;
    float showTransitionTime = 0.25F;
    float hideTransitionTime = 0.25F;
    // The hide takes as long as the show, whatever hideTransitionTime says.
    bool equalTransitionTime = true;

    ~UIElement() override;

    // IUIElement.
    Event<>& Initialized() final { return initialized_; }
    Event<>& Deinitialized() final { return deinitialized_; }
    Event<>& Shown() final { return shown_; }
    Event<>& Hidden() final { return hidden_; }
    Event<>& Enabled() final { return enabled_; }
    Event<>& Disabled() final { return disabled_; }
    Event<>& WillShow() final { return willShow_; }
    Event<>& WillHide() final { return willHide_; }
    bool IsEnabled() const final { return isEnabled_; }
    bool IsDisabled() const final { return !isEnabled_; }
    bool IsShowing() const final { return isShowing_; }
    bool IsHiding() const final { return isHiding_; }
    bool IsVisible() const final { return isVisible_; }
    bool IsHidden() const final { return isHidden_; }
    bool IsInTransition() const final { return isShowing_ || isHiding_; }
    bool IsRegisteredInShowQueue() const final { return isRegisteredInShowQueue_; }
    bool IsRegisteredInHideQueue() const final { return isRegisteredInHideQueue_; }
    std::int32_t HierarchyPower() const override { return 0; }

    using IUIElement::Hide;
    using IUIElement::HideWithoutTransition;
    using IUIElement::Show;
    using IUIElement::ShowWithoutTransition;
    void Show(Callback success, Callback failure) final;
    void ShowWithoutTransition(Callback success, Callback failure) final;
    void Hide(Callback success, Callback failure) final;
    void HideWithoutTransition(Callback success, Callback failure) final;
    void Enable() final;
    void Disable() final;

    // The calls with a record of the caller's (the hierarchy, the history and the window kinds
    // build their own records).
    virtual void Show(std::shared_ptr<Internal::ShowCallArgs> args);
    virtual void Hide(std::shared_ptr<Internal::HideCallArgs> args);
    virtual void Enable(std::shared_ptr<Internal::EnableCallArgs> args);
    virtual void Disable(std::shared_ptr<Internal::DisableCallArgs> args);

    // The checks right before a call executes: the entry of a queued call.
    void InvokeShow(std::shared_ptr<Internal::ShowCallArgs> args);
    void InvokeHide(std::shared_ptr<Internal::HideCallArgs> args);

    // Life cycle, driven by the UI service and the hierarchy.
    void BindToHierarchy(Hierarchy& hierarchy, int layer, bool resetWindowPosition);
    void TryInitialize();
    void TryDeinitialize();
    bool IsInitialized() const { return isInitialized_; }

    // The hierarchy the element is bound to; none before binding, or once the hierarchy is gone.
    Hierarchy* ParentHierarchy() const;
    // Created at initialization; none before.
    Effects::EffectGroup* EffectGroup() const { return effectGroup_.get(); }
    // The element's rectangle transform (none when its object has a plain transform).
    ::Engine::Ref<::Engine::UI::RectTransform> Transform();

    float ShowTransitionTime() const;
    float HideTransitionTime() const;

    // A queued call of this element was dropped without running: the element no longer counts
    // as waiting for it unless another call of that kind still waits. Called by the tasks.
    void QueuedCallDropped(bool show);

    HALVORAN_FIELDS(UIElement) {
        HALVORAN_FIELD(visibleOnActivation);
        HALVORAN_FIELD(showTransitionTime);
        HALVORAN_FIELD(hideTransitionTime);
        HALVORAN_FIELD(equalTransitionTime);
    }

protected:
    UIElement();

    // Overridable steps, in the order the window kinds override them.
    virtual void RunExecuteShow(std::shared_ptr<Internal::ShowCallArgs> args);
    virtual void LogElementEvent(const std::string& message);
    virtual void ExecuteShow(std::shared_ptr<Internal::ShowCallArgs> args);
    virtual void ShowFailed(std::shared_ptr<Internal::ShowCallArgs> args);
    virtual void ShowSuccessful(std::shared_ptr<Internal::ShowCallArgs> args);
    virtual void ExecuteHide(std::shared_ptr<Internal::HideCallArgs> args);
    virtual void HideFailed(std::shared_ptr<Internal::HideCallArgs> args);
    virtual void HideSuccessful(std::shared_ptr<Internal::HideCallArgs> args);
    virtual void OnWillShow();
    virtual void OnWillHide();
    virtual void OnEnabled();
    virtual void OnDisabled();
    virtual void OnShown();
    virtual void OnHidden();
    virtual void InitializeInternal();
    virtual void DeinitializeInternal() {}
    virtual void Initialize() {}
    virtual void Deinitialize() {}
    virtual void BindToHierarchyInternal(Hierarchy& hierarchy, int layer, bool resetWindowPosition);

    // Windows remember their hierarchy when they are bound (a Hierarchy is one).
    void SetParentHierarchy(IElementHierarchy* hierarchy);

private:
    // The hierarchy a queued or interrupting call needs; none, with an error line and the call
    // failed, for an element that was never bound.
    IElementHierarchy* HierarchyForCall(Internal::UICallArgs& args, const char* call);
    IElementHierarchy* BoundHierarchy() const;
    // An interrupting call holds the command queue until it ends, either way.
    void LockQueueUntilTheCallEnds(Internal::UICallArgs& args);
    void OnProcessTerminated();

    bool isInitialized_ = false;
    bool isEnabled_ = false;
    bool isShowing_ = false;
    bool isHiding_ = false;
    bool isVisible_ = false;
    bool isHidden_ = false;
    bool isRegisteredInShowQueue_ = false;
    bool isRegisteredInHideQueue_ = false;
    IElementHierarchy* parentHierarchy_ = nullptr;
    LifetimeToken parentHierarchyLifetime_;
    std::unique_ptr<Effects::EffectGroup> effectGroup_;
    ::Engine::Ref<::Engine::UI::RectTransform> transform_;

    Event<> initialized_;
    Event<> deinitialized_;
    Event<> shown_;
    Event<> hidden_;
    Event<> enabled_;
    Event<> disabled_;
    Event<> willShow_;
    Event<> willHide_;
    LifetimeGuard lifetime_;
};

}  // namespace Halvoran::UI
