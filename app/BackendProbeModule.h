#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/frame/BackendFeatureModule.h"

namespace App {

// The driver's stand-in for a feature module: it follows the backend module frame, keeps the
// keys of the server-state sub-tree it reads each time the backend hands one out, and can judge
// its state stale once, after its first tree, so that a run sees a refresh go out and come back.
// The driver owns it and starts and stops it itself; it is not one of the framework's services.
class BackendProbeModule : public Halvoran::GameBackend::BackendFeatureModule {
public:
    enum class SubTree { ApplicationData, UserData };

    // staleFlag: the refresh flag reported once after the first tree; none reports nothing.
    BackendProbeModule(SubTree subTree, std::optional<std::string> staleFlag, Environment environment = {});

    // "applicationData" or "userData".
    const char* SubTreeKey() const;
    // The sorted keys of every sub-tree handed to the probe, in the order they came.
    const std::vector<std::vector<std::string>>& Received() const { return received_; }
    const std::optional<std::string>& StaleFlag() const { return staleFlag_; }
    // How often the backend raised LoginSucceeded while the probe ran.
    int LoginsSucceeded() const { return loginsSucceeded_; }
    // The refresh asked for the probe's flags and was given its stale flag.
    bool FlagReported() const { return flagReportedAt_.has_value(); }
    // The sub-trees that came after the stale flag was reported: the refresh's answers.
    std::size_t ReceivedAfterFlag() const {
        return flagReportedAt_ ? received_.size() - *flagReportedAt_ : 0;
    }

protected:
    void OnInitializeModule() override;

private:
    void OnSubTree(const TreePtr& tree);
    const std::vector<std::string>* StaleFlags();

    SubTree subTree_;
    std::optional<std::string> staleFlag_;
    std::vector<std::vector<std::string>> received_;
    int loginsSucceeded_ = 0;
    // How many trees had come when the flag was reported.
    std::optional<std::size_t> flagReportedAt_;
    // Refilled on every ask, so that asking costs nothing when nothing is stale.
    std::vector<std::string> staleFlags_;
};

}  // namespace App
