#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "base/LifetimeGuard.h"
#include "framework/collections/worker/WorkItem.h"
#include "platform/engine/Ref.h"
#include "ui/elements/UICallArgs.h"

namespace Halvoran::UI {

class UIElement;

// A queued show or hide call of one element, waiting in the hierarchy's command queue.
class UITask : public Worker::WorkItem {
public:
    ::Engine::Ref<UIElement> targetElement;

    // A show and a hide of the same element in a row make both unnecessary.
    bool WouldCancel(const Worker::WorkItem& task) const override;
    // The same kind of call for the same element.
    bool IsTheSameAs(const Worker::WorkItem& task) const override;

    // The call the task carries.
    virtual std::shared_ptr<Internal::ShowHideCallArgs> CallArgs() const = 0;
    // The call will never run (dropped from the queue, or its element removed): it ends as
    // failed, once, and the element no longer counts as waiting in the queue.
    void Discard();
    void Abort() override;

protected:
    UITask(::Engine::Ref<UIElement> target, bool showsElement)
        : targetElement(std::move(target)), showsElement_(showsElement) {}

    // Runs the call on the target; the call's outcome ends the task. A target that is gone, or
    // a call terminated while it waited, fails the task at once.
    void ExecuteCall(const std::function<void(UIElement&)>& invoke);

private:
    void EndUnrunCall();

    bool showsElement_;
    // The task's answers to its call's callbacks end with the task.
    LifetimeGuard lifetime_;
};

class UIShowElementTask : public UITask {
public:
    UIShowElementTask(::Engine::Ref<UIElement> target, std::shared_ptr<Internal::ShowCallArgs> callArgs);

    std::shared_ptr<Internal::ShowCallArgs> args;

    void Execute() override;
    bool WouldCancel(const Worker::WorkItem& task) const override;
    std::shared_ptr<Internal::ShowHideCallArgs> CallArgs() const override { return args; }
};

class UIHideElementTask : public UITask {
public:
    UIHideElementTask(::Engine::Ref<UIElement> target, std::shared_ptr<Internal::HideCallArgs> callArgs);

    std::shared_ptr<Internal::HideCallArgs> args;

    void Execute() override;
    bool WouldCancel(const Worker::WorkItem& task) const override;
    std::shared_ptr<Internal::ShowHideCallArgs> CallArgs() const override { return args; }
};

}  // namespace Halvoran::UI
