#include "framework/reflection/FrameworkTypes.h"

#include <cstdint>
#include <string>

#include "base/time/DateTime.h"
#include "framework/properties/PropertyTree.h"
#include "base/time/TimeSpan.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/serialization/json/IDeserializationCallback.h"

namespace Halvoran {

void RegisterFrameworkTypes(Reflection::TypeRegistry& registry) {
    registry.Add<bool>();
    registry.Add<char16_t>();
    registry.Add<std::int8_t>();
    registry.Add<std::uint8_t>();
    registry.Add<std::int16_t>();
    registry.Add<std::uint16_t>();
    registry.Add<std::int32_t>();
    registry.Add<std::uint32_t>();
    registry.Add<std::int64_t>();
    registry.Add<std::uint64_t>();
    registry.Add<float>();
    registry.Add<double>();
    registry.Add<std::string>();
    registry.Add<DateTime>();
    registry.Add<TimeSpan>();

    registry.Class<PropertyTree>("Halvoran.PropertyTree", FrameworkAssemblyName);
    registry.Interface<Serialization::Json::ICustomJsonSerialization>(
        "Halvoran.Serialization.Json.ICustomJsonSerialization", FrameworkAssemblyName);
    registry.Interface<IDeserializationCallback>("System.Runtime.Serialization.IDeserializationCallback", "mscorlib");
}

}  // namespace Halvoran
