/*
 * Fills the caller's reflection registry with the backend's types: the two user-data classes
 * directly, the others through two further registration functions given the same registry.
 */
#include "backend/BackendTypes.h"

#include "backend/records/RecordTypes.h"
#include "backend/records/UserData.h"
#include "backend/service/BackendServiceTypes.h"

namespace Halvoran::GameBackend {

namespace {
constexpr const char* BackendAssemblyName = "Halvoran.GameBackend";
}

void RegisterBackendTypes(Reflection::TypeRegistry& registry) {
    registry.Class<UserData>("Halvoran.GameBackend.UserData", BackendAssemblyName);
    // The base is stated explicitly because C++ type information offers no portable way to list a
    // class's bases at run time.
    registry.Class<MatchUserData>("Halvoran.GameBackend.MatchUserData", BackendAssemblyName).Base<UserData>();
    RegisterRecordTypes(registry);
    RegisterBackendServiceTypes(registry);
}

}  // namespace Halvoran::GameBackend
