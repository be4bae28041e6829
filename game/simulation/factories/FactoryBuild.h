#pragma once

#include <string>
#include <utility>

#include "platform/engine/Ref.h"

namespace Game {

// The asynchronous answer of a factory's build: the controller it made, or why there is none.
// A routine awaits it (`co_await *build`); a rig may poll it between frames.
template <typename T>
class FactoryBuild {
public:
    bool IsDone() const { return done_; }
    bool KeepWaiting() const { return !done_; }
    bool Succeeded() const { return done_ && static_cast<bool>(result_); }
    // None until done, and after a failure.
    const ::Engine::Ref<T>& Result() const { return result_; }
    // Empty unless the build failed.
    const std::string& Error() const { return error_; }

    void Succeed(::Engine::Ref<T> result) {
        if (done_) return;
        result_ = std::move(result);
        done_ = true;
    }
    void Fail(std::string error) {
        if (done_) return;
        error_ = std::move(error);
        done_ = true;
    }

private:
    ::Engine::Ref<T> result_;
    std::string error_;
    bool done_ = false;
};

}  // namespace Game
