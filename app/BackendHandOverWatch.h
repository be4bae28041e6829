#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "framework/properties/PropertyTree.h"

namespace App {

// Watches what the backend hands the feature modules and prints it as it comes: at start-up the
// keys of both sub-trees, which module record came and what the modules then hold; at every
// later server-state answer (a refresh) the flags that asked for it, the answer's keys and the
// modules again. It follows the backend from the framework's start, before the login.
class BackendHandOverWatch {
public:
    // The refresh flags the run's own probes have reported so far.
    using ReportedFlags = std::function<std::vector<std::string>()>;

    explicit BackendHandOverWatch(ReportedFlags reportedFlags) : reportedFlags_(std::move(reportedFlags)) {}

    // Hooks onto the framework's start; call after the run session attached.
    void Attach();
    // Ends the subscriptions while the backend still runs.
    void Stop();

    // The start-up hand-over came and was printed.
    bool StartUpHandedOver() const { return startUpPrinted_; }

private:
    using TreePtr = std::shared_ptr<Halvoran::PropertyTree>;

    void Begin();
    void OnServerState(const TreePtr& tree);
    void PrintStartUp();

    ReportedFlags reportedFlags_;
    std::vector<std::string> applicationDataKeys_;
    std::vector<std::string> userDataKeys_;
    int serverStates_ = 0;
    bool startUpPrinted_ = false;
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

}  // namespace App
