#pragma once

namespace Engine {

// How the device reaches the internet, as the operating system reports it.
enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

// The device's internet reachability. The headless device is online through its local network
// unless the driver or a test says otherwise; PlayerLoop::Reset brings it back online.
class Network {
public:
    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);
};

}  // namespace Engine
