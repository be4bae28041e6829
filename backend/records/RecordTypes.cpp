#include "backend/records/RecordTypes.h"

#include "backend/cloud/ResponseData.h"
#include "backend/records/BackendClientConfig.h"
#include "backend/records/ExperimentVariable.h"
#include "backend/records/InventoryUserData.h"
#include "backend/records/MatchData.h"
#include "backend/records/RewardData.h"
#include "backend/records/TitlePublisherData.h"

namespace Halvoran::GameBackend {

namespace {
constexpr const char* BackendAssemblyName = "Halvoran.GameBackend";
}

void RegisterRecordTypes(Reflection::TypeRegistry& registry) {
    registry.Class<OwnedItemData>("Halvoran.GameBackend.OwnedItemData", BackendAssemblyName);
    registry.Class<InventoryUserData>("Halvoran.GameBackend.InventoryUserData", BackendAssemblyName);
    registry.Class<MatchData>("Halvoran.GameBackend.MatchData", BackendAssemblyName);
    registry.Class<RewardData>("Halvoran.GameBackend.RewardData", BackendAssemblyName);
    registry.Class<TitlePublisherData>("Halvoran.GameBackend.TitlePublisherData", BackendAssemblyName);
    registry.Class<ExperimentVariable>("Halvoran.GameBackend.ExperimentVariable", BackendAssemblyName);
    registry.Class<ResponseData>("Halvoran.GameBackend.ResponseData", BackendAssemblyName);
    registry.Class<BackendClientConfig>("Halvoran.GameBackend.BackendClientConfig", BackendAssemblyName)
        .Base<Config::ConfigNode>();
}

}  // namespace Halvoran::GameBackend
