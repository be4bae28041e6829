/*
 * Registers three controller interfaces under fixed full names and one shared assembly name, so
 * they can be looked up by text. The names are plain literals: renaming a C++ type leaves its
 * registered name unchanged.
 */
#include "data/controllers/ControllerTypes.h"

#include "data/DataTypes.h"
#include "data/controllers/IDataContainerController.h"
#include "data/controllers/ISmartPropertyConverter.h"

namespace Halvoran::Data {

void RegisterControllerTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<ISmartPropertyConverter>("Halvoran.Data.ISmartPropertyConverter", DataAssemblyName);
    registry.Interface<IDataContainerController>("Halvoran.Data.IDataContainerController", DataAssemblyName);
    registry.Interface<IDataContainerControllerPropertiesLoadedCallback>(
        "Halvoran.Data.IDataContainerControllerPropertiesLoadedCallback", DataAssemblyName);
}

}  // namespace Halvoran::Data
