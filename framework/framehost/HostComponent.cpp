/*
 * Raises the frame event first, then runs callbacks awaiting the main thread.
 */
#include "framework/framehost/HostComponent.h"

#include "framework/utility/ThreadUtility.h"

namespace Halvoran::Engine {

void HostComponent::Update() {
    updateEvent_.Invoke();
    Utility::ThreadUtility::InvokeAwaitingCallbacks();
}

}  // namespace Halvoran::Engine
