#pragma once

// Consent views and status stores are named by type in node "consent" and created from that
// name, so each one is registered in the program's type registry as implementing its contract.
// A view registers from its folder's types function, which services/ServicesTypes.cpp calls after
// RegisterConsentTypes (the contracts must be registered first):
//
//     void RegisterConsentScreenTypes(Reflection::TypeRegistry& registry) {
//         RegisterConsentView<ConsentScreen>(registry, "Halvoran.Consent.ConsentScreen");
//     }
//
// The view needs a constructor without arguments (or pass a factory as the third argument);
// the consent service makes a new object for every ask. Stores register the same way with
// RegisterConsentStatusData. Configuration names the full name ("Halvoran.Consent.ConsentScreen");
// former names given with FormerlyKnownAs are accepted too.

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "framework/reflection/TypeRegistry.h"
#include "services/consent/ConsentTypes.h"
#include "services/consent/IConsentStatusData.h"

namespace Halvoran::Consent {

inline constexpr const char* ConsentAssemblyName = "Halvoran.Consent";

template <typename View>
Reflection::TypeDeclaration<View> RegisterConsentView(Reflection::TypeRegistry& registry, std::string fullName) {
    static_assert(std::is_base_of_v<IConsentView, View>, "a consent view implements IConsentView");
    auto declaration = registry.Class<View>(std::move(fullName), ConsentAssemblyName);
    declaration.template Implements<IConsentView>();
    return declaration;
}

template <typename View, typename Factory>
Reflection::TypeDeclaration<View> RegisterConsentView(Reflection::TypeRegistry& registry, std::string fullName,
                                                      Factory factory) {
    auto declaration = RegisterConsentView<View>(registry, std::move(fullName));
    declaration.Factory(std::move(factory));
    return declaration;
}

template <typename Store>
Reflection::TypeDeclaration<Store> RegisterConsentStatusData(Reflection::TypeRegistry& registry,
                                                             std::string fullName) {
    static_assert(std::is_base_of_v<IConsentStatusData, Store>, "a status store implements IConsentStatusData");
    auto declaration = registry.Class<Store>(std::move(fullName), ConsentAssemblyName);
    declaration.template Implements<IConsentStatusData>();
    return declaration;
}

// The registered type for a configured name when it is a consent view; null (nothing logged)
// for an empty or unknown name or a type that is no view.
const Reflection::TypeInfo* FindConsentViewType(std::string_view typeName);

// A new view of that type; null for a null type.
std::shared_ptr<IConsentView> CreateConsentView(const Reflection::TypeInfo* viewType);

// A new status store of the named type; null when the name names no registered store. A store
// whose constructor throws lets the exception through.
std::shared_ptr<IConsentStatusData> CreateConsentStatusData(std::string_view typeName);

}  // namespace Halvoran::Consent
