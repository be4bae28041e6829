#include "app/BackendProbeModule.h"

#include <utility>

#include "app/ReportText.h"
#include "backend/IBackendService.h"

namespace App {

using Halvoran::GameBackend::IBackendService;

BackendProbeModule::BackendProbeModule(SubTree subTree, std::optional<std::string> staleFlag, Environment environment)
    : BackendFeatureModule(std::move(environment)), subTree_(subTree), staleFlag_(std::move(staleFlag)) {}

const char* BackendProbeModule::SubTreeKey() const {
    return subTree_ == SubTree::ApplicationData ? "applicationData" : "userData";
}

void BackendProbeModule::OnInitializeModule() {
    const auto& backend = Backend();
    if (!backend) return;
    if (subTree_ == SubTree::ApplicationData)
        Listen(backend->ApplicationDataReceived(), [this](const TreePtr& tree) { OnSubTree(tree); });
    else
        Listen(backend->UserDataEntryReceived(), [this](const TreePtr& tree) { OnSubTree(tree); });
    Listen(backend->LoginSucceeded(), [this](const IBackendService::LoginResultPtr&) {
        ++loginsSucceeded_;
        // The refresh timer would ask only after its interval; a module that needs fresh data
        // now asks for the next chance instead.
        if (staleFlag_ && !FlagReported()) Backend()->SetIntervalDataForceRequest(true);
    });
    if (staleFlag_) AddRefreshFlagsCallback([this] { return StaleFlags(); });
}

void BackendProbeModule::OnSubTree(const TreePtr& tree) { received_.push_back(SortedKeys(tree)); }

const std::vector<std::string>* BackendProbeModule::StaleFlags() {
    staleFlags_.clear();
    // Stale once, and only once there is something to be stale.
    if (staleFlag_ && !flagReportedAt_ && !received_.empty()) {
        staleFlags_.push_back(*staleFlag_);
        flagReportedAt_ = received_.size();
    }
    return &staleFlags_;
}

}  // namespace App
