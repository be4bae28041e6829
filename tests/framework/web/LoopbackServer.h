#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "framework/utility/ThreadUtility.h"
#include "platform/engine/PlayerLoop.h"

namespace WebTests {

// An HTTP server on 127.0.0.1 at a free port, serving the handlers a test gives it. Handlers
// that stall wait on Release() (or give up after a few seconds), so that a test never waits
// for a stalled exchange longer than it needs.
class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Http() { return server_; }

    // Binds and starts serving; handlers must be set before.
    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the accept loop runs would be lost, and the join would hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Stop() {
        Release();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int Port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Holds a handler until Release, for at most the cap; false when it was not released.
    bool Stall(std::chrono::milliseconds cap = std::chrono::seconds(5)) {
        std::unique_lock lock(mutex_);
        return released_.wait_for(lock, cap, [this] { return releasedFlag_; });
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            releasedFlag_ = true;
        }
        released_.notify_all();
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool releasedFlag_ = false;
};

// Pumps the main-thread queue until the condition holds; false when it did not within the cap.
// The cap only bounds a failing test; a passing one returns as soon as the work is done.
inline bool PumpUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds cap = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    for (;;) {
        Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Runs frames until the condition holds, giving worker threads a moment between frames; false
// when it did not within the frame cap.
inline bool RunFramesUntil(const std::function<bool()>& condition, int frameCap = 5000) {
    for (int frame = 0; frame < frameCap; ++frame) {
        if (condition()) return true;
        Engine::PlayerLoop::RunFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return condition();
}

}  // namespace WebTests
