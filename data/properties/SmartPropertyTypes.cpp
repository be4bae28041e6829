/*
 * Registers the interface and generic definition that closed SmartProperty types build on, and
 * finds such a closed type by its value type.
 */
#include "data/properties/SmartPropertyTypes.h"

#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Data {

void RegisterSmartPropertyBaseTypes(Reflection::TypeRegistry& registry) {
    registry.Interface<ISmartProperty>("Halvoran.ISmartProperty", FrameworkAssemblyName);
    registry.GenericDefinition<SmartProperty>("Halvoran.SmartProperty`1", FrameworkAssemblyName);
}

const Reflection::TypeInfo* FindSmartPropertyType(const Reflection::TypeInfo& valueType) {
    const auto& definition = Reflection::TypeOf<Reflection::GenericDefinitionTag<SmartProperty>>();
    // A linear walk in which the first match wins. Definition and argument are compared by
    // address, so a copied TypeInfo would find nothing.
    for (const auto* type : Utility::ReflectionUtility::GetAllTypes()) {
        if (type->GenericTypeDefinition() == &definition && type->GenericArguments().size() == 1 &&
            type->GenericArguments().front() == &valueType) {
            return type;
        }
    }
    return nullptr;
}

}  // namespace Halvoran::Data
