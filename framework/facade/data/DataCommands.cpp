#include "framework/facade/data/DataCommands.h"

#include <memory>
#include <string>

#include "framework/Core.h"
#include "base/ExceptionTypes.h"
#include "framework/events/EventMethodAttribute.h"
#include "framework/facade/data/IDataService.h"
#include "framework/FrameworkTypes.h"

namespace Halvoran::Data {

namespace {

template <typename T>
void SetProperty(const SetPropertyParam<T>& param, const char* command) {
    const auto data = ::Core::Data();
    if (!data) {
        throw InvalidOperationException(std::string(command) +
                                        " needs the data service, but none is installed. Property '" +
                                        param.propertyKey + "' was not set.");
    }
    // A key held with another value type gives no property; the service has logged that.
    if (const auto property = data->GetProperty<T>(param.propertyKey)) property->SetValue(param.propertyValue);
}

}  // namespace

void DataCommands::SetStringProperty(const SetStringPropertyParam& param) { SetProperty(param, "SetStringProperty"); }

void DataCommands::SetBoolProperty(const SetBoolPropertyParam& param) { SetProperty(param, "SetBoolProperty"); }

void RegisterDataCommandTypes(Reflection::TypeRegistry& registry) {
    registry.Class<SetStringPropertyParam>("Halvoran.Data.SetStringPropertyParam", FrameworkAssemblyName)
        .Base<Events::EventParameterComponent>()
        .Fields([](auto& fields) {
            fields.Add("propertyKey", &SetStringPropertyParam::propertyKey);
            fields.Add("propertyValue", &SetStringPropertyParam::propertyValue);
        });
    registry.Class<SetBoolPropertyParam>("Halvoran.Data.SetBoolPropertyParam", FrameworkAssemblyName)
        .Base<Events::EventParameterComponent>()
        .Fields([](auto& fields) {
            fields.Add("propertyKey", &SetBoolPropertyParam::propertyKey);
            fields.Add("propertyValue", &SetBoolPropertyParam::propertyValue);
        });
    registry.Class<DataCommands>("Halvoran.Data.DataCommands", FrameworkAssemblyName);
}

void RegisterDataCommands(Events::CommandMethodRegistry& registry) {
    registry.Class<DataCommands>()
        .Static("SetStringProperty", &DataCommands::SetStringProperty)
        .Mark<Events::EventMethodAttribute>()
        .Static("SetBoolProperty", &DataCommands::SetBoolProperty)
        .Mark<Events::EventMethodAttribute>();
}

}  // namespace Halvoran::Data
