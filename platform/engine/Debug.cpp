/*
 * Delivers log and console lines to a standard stream and to subscribed listeners. The Debug calls
 * end in Write, which builds one LogEntry, echoes it and notifies the listeners;
 * Console::WriteLine does the same with the bare line. Each output has its own state, with a flag
 * for the stream and a ListenerList whose mutex guards both the flag and the list. That mutex is
 * held through echo and delivery, so a slow listener holds up other threads that log.
 */
#include "platform/engine/Debug.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "platform/engine/Object.h"

namespace Engine {

namespace {

// Listeners of one output. The lock is recursive because a listener may log in turn; the
// listeners are called on a snapshot so that one may add or remove listeners meanwhile.
template <typename Listener>
class ListenerList {
public:
    // The outputs last as long as the process, so the subscription need not watch the list.
    Halvoran::ScopedSubscription Subscribe(Listener listener) {
        if (!listener) return {};
        std::lock_guard lock(mutex_);
        // Ids count up from 1 and are not reused, so a subscription that ends removes its own
        // entry and no later one.
        const std::uint64_t id = ++lastId_;
        // The listener sits behind a shared pointer so that the snapshot in Notify keeps it alive
        // while it runs, even if it ends its own subscription, and so that copying the list does
        // not copy the callables.
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return Halvoran::ScopedSubscription([this, id] { Remove(id); });
    }

    std::recursive_mutex& Mutex() { return mutex_; }

    // Caller holds Mutex().
    template <typename... Args>
    void Notify(const Args&... args) {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& entry : snapshot) (*entry.listener)(args...);
    }

private:
    void Remove(std::uint64_t id) {
        std::lock_guard lock(mutex_);
        std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
    }

    struct Entry {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    std::recursive_mutex mutex_;
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
};

struct LogState {
    ListenerList<Debug::Listener> listeners;
    bool echo = true;
};

struct ConsoleState {
    ListenerList<Console::Listener> listeners;
    bool passThrough = true;
};

// The state is built on first use, so code that logs during static initialisation finds it ready.
LogState& LogOutput() {
    static LogState state;
    return state;
}

ConsoleState& ConsoleOutput() {
    static ConsoleState state;
    return state;
}

void WriteToStream(std::FILE* stream, std::string_view marker, std::string_view text) {
    if (!marker.empty()) std::fwrite(marker.data(), 1, marker.size(), stream);
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fputc('\n', stream);
    // Flushing after each line keeps the output complete up to the last line if the process stops
    // abruptly.
    std::fflush(stream);
}

}  // namespace

void Debug::Log(std::string_view message, const Object* context) { Write(LogType::Log, message, context); }

void Debug::LogWarning(std::string_view message, const Object* context) {
    Write(LogType::Warning, message, context);
}

void Debug::LogError(std::string_view message, const Object* context) { Write(LogType::Error, message, context); }

void Debug::Write(LogType type, std::string_view message, const Object* context) {
    auto& state = LogOutput();
    // The entry owns copies of the message and the context's name, so a listener may copy it and
    // keep those strings; the context pointer is still just borrowed.
    LogEntry entry{type, std::string(message), context, context ? context->Name() : std::string()};
    // One lock covers echo and delivery, so lines from several threads do not mix and listeners
    // hear them in the order they were echoed.
    std::lock_guard lock(state.listeners.Mutex());
    if (state.echo) {
        const std::string_view marker = type == LogType::Error     ? "[error] "
                                        : type == LogType::Warning ? "[warning] "
                                                                   : "";
        WriteToStream(stderr, marker, entry.message);
    }
    state.listeners.Notify(entry);
}

void Debug::LogException(const std::exception& error, const Object* context) {
    // The cast looks at the thrown object's real type, so a framework exception caught as
    // std::exception still gets its ToString text.
    if (auto* own = dynamic_cast<const Halvoran::Exception*>(&error))
        LogError(own->ToString(), context);
    else
        LogError(error.what(), context);
}

Halvoran::ScopedSubscription Debug::Subscribe(Listener listener) {
    return LogOutput().listeners.Subscribe(std::move(listener));
}

void Debug::SetEcho(bool echoToStandardError) {
    auto& state = LogOutput();
    std::lock_guard lock(state.listeners.Mutex());
    state.echo = echoToStandardError;
}

void Console::WriteLine(std::string_view line) {
    auto& state = ConsoleOutput();
    std::lock_guard lock(state.listeners.Mutex());
    if (state.passThrough) WriteToStream(stdout, {}, line);
    state.listeners.Notify(line);
}

Halvoran::ScopedSubscription Console::Subscribe(Listener listener) {
    return ConsoleOutput().listeners.Subscribe(std::move(listener));
}

void Console::SetPassThrough(bool passThrough) {
    auto& state = ConsoleOutput();
    std::lock_guard lock(state.listeners.Mutex());
    state.passThrough = passThrough;
}

}  // namespace Engine
