#pragma once

#include <memory>

namespace Game {

// A build's "stop waiting" switch: loads started with it end without a result once it is
// cancelled, and their on-load callbacks are not called. Shared by whoever may cancel.
class CancellationSource {
public:
    void Cancel() { cancelled_ = true; }
    bool IsCancellationRequested() const { return cancelled_; }

    // True when the source is set and cancelled; a load without a source never cancels.
    static bool IsCancelled(const std::shared_ptr<CancellationSource>& source) {
        return source && source->IsCancellationRequested();
    }

private:
    bool cancelled_ = false;
};

}  // namespace Game
