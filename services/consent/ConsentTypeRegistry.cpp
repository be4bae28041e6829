#include "services/consent/ConsentTypeRegistry.h"

#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Consent {

using Utility::ReflectionUtility;

const Reflection::TypeInfo* FindConsentViewType(std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    const auto* type = ReflectionUtility::GetTypeIncludingFormerNames(typeName);
    if (!type || !Reflection::TypeOf<IConsentView>().IsAssignableFrom(*type)) return nullptr;
    return type;
}

std::shared_ptr<IConsentView> CreateConsentView(const Reflection::TypeInfo* viewType) {
    return ReflectionUtility::CreateInstance<IConsentView>(viewType);
}

std::shared_ptr<IConsentStatusData> CreateConsentStatusData(std::string_view typeName) {
    if (typeName.empty()) return nullptr;
    const auto* type = ReflectionUtility::GetTypeIncludingFormerNames(typeName);
    if (!type || !Reflection::TypeOf<IConsentStatusData>().IsAssignableFrom(*type)) return nullptr;
    return ReflectionUtility::CreateInstance<IConsentStatusData>(type);
}

}  // namespace Halvoran::Consent
