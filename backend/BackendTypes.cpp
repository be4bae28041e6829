#include "backend/BackendTypes.h"

#include "backend/records/UserData.h"

namespace Halvoran::GameBackend {

namespace {
constexpr const char* BackendAssemblyName = "Halvoran.GameBackend";
}

void RegisterBackendTypes(Reflection::TypeRegistry& registry) {
    registry.Class<UserData>("Halvoran.GameBackend.UserData", BackendAssemblyName);
    registry.Class<MatchUserData>("Halvoran.GameBackend.MatchUserData", BackendAssemblyName).Base<UserData>();
}

}  // namespace Halvoran::GameBackend
