#include "framework/initialization/ServicesFacadeConfigNode.h"

#include "framework/config/ConfigProblems.h"
#include "framework/initialization/IRemoteConfigHandler.h"
#include "framework/initialization/ServiceAttributes.h"
#include "framework/reflection/TypeOf.h"
#include "framework/services/CoreService.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Initialization {

namespace {

// The service contract whose class is configured at that key of the tree.
const Reflection::TypeInfo* ContractConfiguredAt(const std::string& typeKey) {
    for (const auto* type : Utility::ReflectionUtility::GetAllTypes()) {
        const auto* mark = type->GetMark<ServiceTypeKeyAttribute>();
        if (mark && mark->TypeKey == typeKey) return type;
    }
    return nullptr;
}

}  // namespace

void ServicesFacadeConfigNode::CollectProblems(std::vector<std::string>& problems) const {
    using Config::ConfigProblems;
    ConfigProblems check(Key(), problems);
    check.RequireType("remoteConfigHandlerTypeName", remoteConfigHandlerTypeName,
                      Reflection::TypeOf<IRemoteConfigHandler>());
    // The start-up engine looks service classes up by their present names only.
    const Config::TypeNameRule serviceRule{.allowEmpty = true, .formerNames = false};
    const std::string prefix = std::string(ServicesConfigPath) + "/";
    for (const auto* field : Reflection::TypeOf<ServicesConfig>().Fields()) {
        std::string typeName;
        field->Read(Reflection::TypeOf<ServicesConfig>(), &servicesConfig,
                    [&typeName](const void* value) { typeName = *static_cast<const std::string*>(value); });
        const auto* contract = ContractConfiguredAt(prefix + field->Name());
        check.RequireType("servicesConfig." + field->Name(), typeName,
                          contract ? *contract : Reflection::TypeOf<ICoreService>(), serviceRule);
    }
}

}  // namespace Halvoran::Initialization
