/*
 * Shows and hides objects by combining scale tweens with the object's active flag, in three forms:
 * a component, a plain field of a screen and a popup. Each form keeps the handle of its last tween
 * and ends that tween before starting another, so two never drive one scale. The popup also polls
 * the mouse in Update, and canShow keeps the tap that closed it from opening it again at once.
 */
#include "ui/widgets/animated/ShowingComponents.h"

#include <glm/glm.hpp>

#include "platform/engine/Input.h"

namespace Halvoran::UI::Widgets {

namespace Tweening = ::Engine::Tweening;

namespace {

// x and y as given, z as it is.
glm::vec3 FlatScale(const ::Engine::Transform& transform, float xy) {
    return {xy, xy, transform.LocalScale().z};
}

}  // namespace

// UniversalShowingComponent

void UniversalShowingComponent::Show() {
    ClearTween();
    // Comes after ClearTween: if finishing an older timed sequence ran its callback, that would
    // hide the object again.
    GetGameObject().SetActive(true);
    auto self = ::Engine::Ref<::Engine::Transform>::From(&GetTransform());
    auto sequence = Tweening::NewSequence();
    sequence.Append(Tweening::Scale(self, FlatScale(*self, 1.0F), showingTime));
    // With the default times the sequence lasts 0.25 + 1.0 + 0.25 = 1.5 in all, and then Hide
    // deactivates the object.
    if (hideAfterTime) {
        sequence.AppendInterval(timeAfterObjectHides).Append(Tweening::Scale(self, FlatScale(*self, 0.0F), showingTime));
        sequence.OnComplete([this] {
            // The handle is dropped first so that Hide, which calls ClearTween, does not complete
            // the sequence that is just ending.
            showingTween = {};
            Hide();
        });
    }
    showingTween = sequence;
}

void UniversalShowingComponent::Hide() {
    // The running pop ends first: completing it afterwards would leave the object at full size,
    // and the next Show would not pop.
    ClearTween();
    GetTransform().SetLocalScale(FlatScale(GetTransform(), 0.0F));
    GetGameObject().SetActive(false);
}

void UniversalShowingComponent::ClearTween() {
    // The member is emptied before the tween completes, so a call that comes back here meanwhile
    // finds no tween to end.
    auto tween = std::exchange(showingTween, {});
    tween.Complete(false);
}

// ShowableObject

void ShowableObject::SetState(bool shouldBeActive, bool immediately) {
    // Runs before the target check, so an old tween is finished even when the target is gone.
    ForceCompleteTween();
    if (!targetObject) return;
    targetObject->SetActive(shouldBeActive);
    const glm::vec3 scale(shouldBeActive ? 1.0F : 0.0F);
    auto& transform = targetObject->GetTransform();
    if (immediately) {
        transform.SetLocalScale(scale);
        return;
    }
    // The handle reads as none once the tween ends, so it forgets itself.
    showTween = Tweening::Scale(::Engine::Ref<::Engine::Transform>::From(&transform), scale, animTime);
}

void ShowableObject::ForceCompleteTween() {
    auto tween = std::exchange(showTween, {});
    tween.Complete();
}

bool ShowableObject::IsActive() const { return targetObject && targetObject->ActiveSelf(); }

// SimpleInfoPopup

void SimpleInfoPopup::Show() {
    if (visible || !canShow) return;
    // Set before the frame check: a popup without a frame still counts as visible until Hide.
    visible = true;
    if (!frame) return;
    frame->SetLocalScale(glm::vec3(StartScale));
    frame->GetGameObject().SetActive(true);
    popTween_.Kill();
    popTween_ = Tweening::Scale(frame, glm::vec3(1.0F), PopTime).SetEase(Tweening::Ease::OutBack, PopOvershoot);
}

void SimpleInfoPopup::Hide() {
    visible = false;
    if (frame) frame->GetGameObject().SetActive(false);
}

void SimpleInfoPopup::Update() {
    // Lifts the block set by the last closing tap: a Show in the rest of that frame is refused,
    // and one after the next Update works.
    canShow = true;
    if (visible && !mustClickOnFrame && ::Engine::Input::GetMouseButtonDown(0)) {
        Hide();
        canShow = false;
    }
}

// The counterpart of the tap test in Update; mustClickOnFrame decides which of the two may close
// the popup.
void SimpleInfoPopup::OnPointerDown(::Engine::UI::PointerEventData&) {
    if (!visible || !mustClickOnFrame) return;
    Hide();
    canShow = false;
}

}  // namespace Halvoran::UI::Widgets
