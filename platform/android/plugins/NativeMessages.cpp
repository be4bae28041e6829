#include "platform/android/plugins/NativeMessages.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

namespace Android {

namespace {

struct Listener {
    std::uint64_t id = 0;
    NativeMessages::Receiver receiver;
};

std::mutex nativeMessageListenersMutex;
std::map<std::string, Listener, std::less<>> nativeMessageListeners;
std::uint64_t nextNativeMessageListenerId = 1;

}  // namespace

Halvoran::ScopedSubscription NativeMessages::Listen(std::string objectName, Receiver receiver) {
    std::lock_guard lock(nativeMessageListenersMutex);
    const auto id = nextNativeMessageListenerId++;
    nativeMessageListeners[objectName] = Listener{id, std::move(receiver)};
    return Halvoran::ScopedSubscription([objectName = std::move(objectName), id] {
        std::lock_guard removing(nativeMessageListenersMutex);
        const auto found = nativeMessageListeners.find(objectName);
        if (found != nativeMessageListeners.end() && found->second.id == id) nativeMessageListeners.erase(found);
    });
}

bool NativeMessages::Send(std::string_view objectName, std::string_view method, std::string_view argument) {
    Receiver receiver;
    {
        std::lock_guard lock(nativeMessageListenersMutex);
        const auto found = nativeMessageListeners.find(objectName);
        if (found == nativeMessageListeners.end()) return false;
        receiver = found->second.receiver;
    }
    if (receiver) receiver(std::string(method), std::string(argument));
    return true;
}

}  // namespace Android
