#include "ui/elements/UITasks.h"

#include <typeinfo>
#include <utility>

#include "ui/elements/UIElement.h"

namespace Halvoran::UI {

namespace {

const UITask* AsUITask(const Worker::WorkItem& task) { return dynamic_cast<const UITask*>(&task); }

}  // namespace

bool UITask::WouldCancel(const Worker::WorkItem&) const { return false; }

bool UITask::IsTheSameAs(const Worker::WorkItem& task) const {
    const UITask* other = AsUITask(task);
    return other && typeid(*other) == typeid(*this) && other->targetElement == targetElement;
}

void UITask::ExecuteCall(const std::function<void(UIElement&)>& invoke) {
    WorkItem::Execute();
    const auto args = CallArgs();
    UIElement* target = targetElement.Get();
    if (!target || !args) {
        // The caller still waits for its call: it ends as failed.
        Fail();
        if (args) args->Terminate();
        return;
    }
    args->SuccessCallback().Add(lifetime_.Guard([this] { Success(); }));
    args->FailCallback().Add(lifetime_.Guard([this] { Fail(); }));
    invoke(*target);
    // A call terminated while it waited reports nothing more: the queue must not wait for it,
    // nor may the element go on counting it as queued.
    if (args->IsTerminated() && !IsFinished()) {
        if (auto* element = targetElement.Get()) element->QueuedCallDropped(showsElement_);
        Fail();
    }
}

// The element stops counting the call as queued, then the caller hears of the failure once.
void UITask::EndUnrunCall() {
    if (auto* element = targetElement.Get()) element->QueuedCallDropped(showsElement_);
    if (const auto args = CallArgs()) args->Terminate();
}

void UITask::Abort() {
    EndUnrunCall();
    WorkItem::Abort();
}

void UITask::Discard() {
    EndUnrunCall();
    SetCurrentState(State::Aborted);
}

UIShowElementTask::UIShowElementTask(::Engine::Ref<UIElement> target, std::shared_ptr<Internal::ShowCallArgs> callArgs)
    : UITask(std::move(target), true), args(std::move(callArgs)) {}

void UIShowElementTask::Execute() {
    ExecuteCall([this](UIElement& target) { target.InvokeShow(args); });
}

bool UIShowElementTask::WouldCancel(const Worker::WorkItem& task) const {
    const auto* other = dynamic_cast<const UIHideElementTask*>(&task);
    return other && other->targetElement == targetElement;
}

UIHideElementTask::UIHideElementTask(::Engine::Ref<UIElement> target, std::shared_ptr<Internal::HideCallArgs> callArgs)
    : UITask(std::move(target), false), args(std::move(callArgs)) {}

void UIHideElementTask::Execute() {
    ExecuteCall([this](UIElement& target) { target.InvokeHide(args); });
}

bool UIHideElementTask::WouldCancel(const Worker::WorkItem& task) const {
    const auto* other = dynamic_cast<const UIShowElementTask*>(&task);
    return other && other->targetElement == targetElement;
}

}  // namespace Halvoran::UI
