#include "backend/modules/BackendModuleTypes.h"

#include "backend/currency/CurrencyTypes.h"
#include "backend/inventory/InventoryTypes.h"
#include "backend/matchmaking/MatchmakingTypes.h"

namespace Halvoran::GameBackend {

void RegisterBackendModuleTypes(Reflection::TypeRegistry& registry) {
    RegisterBackendCurrencyTypes(registry);
    RegisterBackendInventoryTypes(registry);
    RegisterBackendMatchmakingTypes(registry);
}

}  // namespace Halvoran::GameBackend
