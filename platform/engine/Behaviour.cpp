/*
 * Turns a change of the enabled flag into a Reconcile, whose running-state change comes back here
 * to join or leave the world's running list.
 */
#include "platform/engine/Behaviour.h"

#include "platform/engine/World.h"

namespace Engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Reconcile();
}

void Behaviour::OnRunningChanged(bool running) {
    if (running)
        World::Instance().AddRunning(*this);
    else
        World::Instance().RemoveRunning(*this);
}

}  // namespace Engine
