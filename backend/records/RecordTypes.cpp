/*
 * Enters the shared backend records and the client's configuration node into the type registry,
 * each under its full dotted name and the same assembly name. Field lists stay with the records.
 */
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
constexpr const char* RecordsAssemblyName = "Halvoran.GameBackend";
}

// The names are texts of their own, so renaming a C++ type does not change the name it is
// registered under.
void RegisterRecordTypes(Reflection::TypeRegistry& registry) {
    registry.Class<OwnedItemData>("Halvoran.GameBackend.OwnedItemData", RecordsAssemblyName);
    registry.Class<InventoryUserData>("Halvoran.GameBackend.InventoryUserData", RecordsAssemblyName);
    registry.Class<MatchData>("Halvoran.GameBackend.MatchData", RecordsAssemblyName);
    registry.Class<RewardData>("Halvoran.GameBackend.RewardData", RecordsAssemblyName);
    registry.Class<TitlePublisherData>("Halvoran.GameBackend.TitlePublisherData", RecordsAssemblyName);
    registry.Class<ExperimentVariable>("Halvoran.GameBackend.ExperimentVariable", RecordsAssemblyName);
    registry.Class<ResponseData>("Halvoran.GameBackend.ResponseData", RecordsAssemblyName);
    // The only entry here that declares a base, which lets the registry relate it to ConfigNode.
    registry.Class<BackendClientConfig>("Halvoran.GameBackend.BackendClientConfig", RecordsAssemblyName)
        .Base<Config::ConfigNode>();
}

}  // namespace Halvoran::GameBackend
