#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "framework/framehost/IFrameHostService.h"

namespace Game {

// The match's pauses in scaled time (the scoring wait after a turn, the wait before the next
// possession), owned by the system that starts them: Cancel drops every one still pending, so a
// match torn down in a pause raises nothing afterwards. Without a frame host the work runs at
// once.
class MatchDelay {
public:
    MatchDelay() = default;
    ~MatchDelay() { Cancel(); }
    MatchDelay(const MatchDelay&) = delete;
    MatchDelay& operator=(const MatchDelay&) = delete;

    void SetHost(std::shared_ptr<Halvoran::Engine::IFrameHostService> host) { host_ = std::move(host); }

    void Start(float seconds, std::function<void()> work) {
        if (!host_) {
            work();
            return;
        }
        auto key = std::make_shared<Halvoran::Engine::InvokeAfterKey>();
        *key = host_->InvokeAfter(
            [this, key, work = std::move(work)] {
                std::erase(pending_, *key);
                work();
            },
            seconds);
        if (*key) pending_.push_back(*key);
    }

    void Cancel() {
        auto pending = std::exchange(pending_, {});
        if (host_)
            for (const auto& key : pending) host_->CancelInvokeAfter(key);
    }

    bool IsPending() const { return !pending_.empty(); }

private:
    std::shared_ptr<Halvoran::Engine::IFrameHostService> host_;
    std::vector<Halvoran::Engine::InvokeAfterKey> pending_;
};

}  // namespace Game
