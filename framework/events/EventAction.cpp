#include "framework/events/EventAction.h"

#include <any>
#include <typeinfo>

#include "framework/logging/Log.h"
#include "framework/utility/ReflectionUtility.h"

namespace Halvoran::Events {

namespace {

using Utility::ReflectionUtility;

std::shared_ptr<const CommandMethod> FindMethod(const Reflection::TypeInfo& type, std::string_view methodName,
                                                std::optional<std::type_index> parameterClass) {
    return CommandMethodRegistry::Global().Find(type.CppType(), methodName, parameterClass);
}

// The stored value that an action of the kind hands to its method; none for the kinds without
// a stored value (Void, EventDefined).
std::optional<std::any> StoredArgument(ParameterType kind, const EventActionParameters& parameters) {
    switch (kind) {
        case ParameterType::Component:
            return std::any(parameters.parametersComponent);
        case ParameterType::String:
            return std::any(parameters.stringParameter);
        case ParameterType::Float:
            return std::any(parameters.floatParameter);
        case ParameterType::Int:
            return std::any(parameters.intParameter);
        case ParameterType::Bool:
            return std::any(parameters.boolParameter);
        case ParameterType::Void:
        case ParameterType::EventDefined:
            break;
    }
    return std::nullopt;
}

}  // namespace

void EventActionBase::Initialize() {
    method = nullptr;
    invokeParameters.reset();
    if (!ReflectionUtility::GetTypeIncludingFormerNames(classType)) return;
    method = CreateMethodInfo(classType, classMethod, parameterType, parameters.parametersComponent);
    if (!method) return;
    if (parameterType == ParameterType::Component && !parameters.parametersComponent) {
        Log::ErrorFormat("Event definition error. Event cannot be initialized for method '{0}.{1}'.", classType,
                         classMethod);
        return;
    }
    if (auto argument = StoredArgument(parameterType, parameters)) invokeParameters = InvokeParameters{*argument};
}

std::shared_ptr<const CommandMethod> EventActionBase::CreateMethodInfo(
    std::string_view classType, std::string_view methodName, ParameterType parameterType,
    const ::Engine::Ref<EventParameterComponent>& parametersObject) {
    if (parameterType == ParameterType::Component) {
        if (!parametersObject) {
            Log::Error("Event definition error. Event cannot be initialized");
            return nullptr;
        }
        // The component's own class, not the handle's.
        return CreateMethodInfo(classType, methodName, std::type_index(typeid(*parametersObject.Get())));
    }
    const auto argument = StoredArgument(parameterType, EventActionParameters{});
    if (!argument) return CreateMethodInfo(classType, methodName, std::nullopt);
    return CreateMethodInfo(classType, methodName, std::type_index(argument->type()));
}

std::shared_ptr<const CommandMethod> EventActionBase::CreateMethodInfo(std::string_view classType,
                                                                       std::string_view methodName,
                                                                       std::optional<std::type_index> parameterClass) {
    const Reflection::TypeInfo* type = ReflectionUtility::GetTypeIncludingFormerNames(classType);
    if (!type) return nullptr;
    return FindMethod(*type, methodName, parameterClass);
}

void EventActionBase::InvokeMethod() const {
    if (!method) return;
    // Held here, not through the action: the call may change the event's action list, and with
    // it the storage of this action.
    const std::shared_ptr<const CommandMethod> called = method;
    const InvokeParameters arguments = invokeParameters.value_or(InvokeParameters{});
    called->Invoke(actionComponent.Get(), arguments);
}

std::optional<std::shared_ptr<const CommandMethod>> ResolveEventDefinedMethod(std::string_view classType,
                                                                              std::string_view methodName,
                                                                              std::type_index parameterType) {
    const Reflection::TypeInfo* type = ReflectionUtility::GetType(classType);
    if (!type) {
        Log::Warning("Undefined action");
        return std::nullopt;
    }
    return FindMethod(*type, methodName, parameterType);
}

}  // namespace Halvoran::Events
