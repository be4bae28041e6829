#include "platform/engine/Component.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace Engine {

Component::Component() = default;

Component::~Component() = default;

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

const std::string& Component::Name() const { return gameObject_ ? gameObject_->Name() : Object::Name(); }

void Component::SetName(std::string name) {
    if (gameObject_)
        gameObject_->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

const std::string& Component::Tag() const { return gameObject_->Tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::Reconcile() {
    if (!gameObject_ || IsDestroyed()) return;
    if (!awoken_ && !destroying_ && gameObject_->ActiveInHierarchy()) {
        awoken_ = true;
        Debug::CatchAndLog(this, [this] { Awake(); });
    }
    // Read again: Awake may have changed the state.
    const bool shouldRun = awoken_ && !destroying_ && IsEnabledSelf() && gameObject_->ActiveInHierarchy();
    if (shouldRun == running_) return;
    running_ = shouldRun;
    // Joining or leaving the loop comes first, so a callback that flips the state again
    // (disabling itself in OnEnable) leaves the loop's list right.
    OnRunningChanged(shouldRun);
    Debug::CatchAndLog(this, [this, shouldRun] {
        if (shouldRun)
            OnEnable();
        else
            OnDisable();
    });
}

}  // namespace Engine
