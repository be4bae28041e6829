#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace Android::Plugins {

// The one installed instance of a plug-in stand-in, behind its Install, Uninstall and Installed.
// The instance a change replaces is handed back outside the lock, so that its destructor (which
// stops the plug-in's thread) never runs while another thread waits to read the slot.
template <typename Plugin>
class InstalledPlugin {
public:
    // Puts plugin (none: takes the installed one away) and answers the one it replaces.
    static std::shared_ptr<Plugin> Exchange(std::shared_ptr<Plugin> plugin) {
        std::lock_guard lock(Mutex());
        return std::exchange(Slot(), std::move(plugin));
    }
    static std::shared_ptr<Plugin> Get() {
        std::lock_guard lock(Mutex());
        return Slot();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::shared_ptr<Plugin>& Slot() {
        static std::shared_ptr<Plugin> slot;
        return slot;
    }
};

}  // namespace Android::Plugins
