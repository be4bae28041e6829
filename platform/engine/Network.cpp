/*
 * Holds one reachability value for the whole process, shared by getter and setter.
 */
#include "platform/engine/Network.h"

#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

NetworkReachability& Reachability() {
    static NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    // A static initialiser runs once, so the reset hook is added on the first call only, however
    // often the value is used.
    static const bool resettable = [] {
        PlayerLoop::AddResetHook([] { reachability = NetworkReachability::ReachableViaLocalAreaNetwork; });
        return true;
    }();
    (void)resettable;
    return reachability;
}

}  // namespace

NetworkReachability Network::InternetReachability() { return Reachability(); }

void Network::SetInternetReachability(NetworkReachability reachability) { Reachability() = reachability; }

}  // namespace Engine
