#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "framework/events/CommandMethodRegistry.h"
#include "framework/events/EventParameterComponent.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Events {

// Whether the editing tools ask for a target object; execution does not read it.
enum class ActionType {
    Static = 0,
    Instance = 1,
};

// The kind of an action's one argument. The values are stored in content.
enum class ParameterType {
    // For EventAction<T>: the value given at execution; for the plain action: no argument.
    EventDefined = 0,
    Void = 1,
    Component = 2,
    String = 3,
    Float = 4,
    Int = 5,
    Bool = 6,
};

// The stored argument values; the action's parameter kind picks one.
struct EventActionParameters {
    ::Engine::Ref<EventParameterComponent> parametersComponent;
    std::string stringParameter;
    float floatParameter = 0.0f;
    std::int32_t intParameter = 0;
    bool boolParameter = false;
};

// One action of an event: a method named by class and method name, the object to call it on
// and the argument. Initialize resolves the method once; until then, and when the class or the
// method is not found, the action does nothing.
class EventActionBase {
public:
    virtual ~EventActionBase() = default;

    ActionType actionType = ActionType::Instance;
    std::string classType;
    std::string classMethod;
    ParameterType parameterType = ParameterType::EventDefined;
    // The object an instance method is called on; none for a static method.
    ::Engine::Ref<::Engine::Object> actionComponent;
    EventActionParameters parameters;
    // Resolved by Initialize; null until then or when not found.
    std::shared_ptr<const CommandMethod> method;
    std::optional<InvokeParameters> invokeParameters;

    virtual void Initialize();

    // The method of the class (found also by a former name) that takes what the parameter kind
    // asks for: the parameters object's own class, a text, a float, an int, a bool, or nothing.
    // A Component kind without a parameters object is a definition error (logged).
    static std::shared_ptr<const CommandMethod> CreateMethodInfo(std::string_view classType, std::string_view methodName,
                                                                 ParameterType parameterType,
                                                                 const ::Engine::Ref<EventParameterComponent>& parametersObject);
    // The method of the class (found also by a former name) whose argument is exactly the given
    // type, or that takes none.
    static std::shared_ptr<const CommandMethod> CreateMethodInfo(std::string_view classType, std::string_view methodName,
                                                                 std::optional<std::type_index> parameterClass);

protected:
    EventActionBase() = default;

    // Calls the resolved method, if any, with the prepared arguments.
    void InvokeMethod() const;
};

// The lookup of a generic action's EventDefined method, which does not depend on T: the class
// by its current name only (an unknown class is warned about and gives nothing), then its method
// with one argument of the given type (possibly none found).
std::optional<std::shared_ptr<const CommandMethod>> ResolveEventDefinedMethod(std::string_view classType,
                                                                              std::string_view methodName,
                                                                              std::type_index parameterType);

template <typename... T>
class EventAction;

// The action of a plain event.
template <>
class EventAction<> : public EventActionBase {
public:
    EventAction() = default;

    void Execute() const { InvokeMethod(); }
};

// The action of an Event<T>: an EventDefined action receives the value given at execution.
template <typename T>
class EventAction<T> : public EventActionBase {
public:
    EventAction() = default;

    // A copy of the stored settings of the plain action; what it resolved is not taken over.
    explicit EventAction(const EventAction<>& action) {
        actionType = action.actionType;
        classType = action.classType;
        classMethod = action.classMethod;
        parameterType = action.parameterType;
        actionComponent = action.actionComponent;
        parameters = action.parameters;
    }

    void Initialize() override {
        if (parameterType != ParameterType::EventDefined) {
            EventActionBase::Initialize();
            return;
        }
        method = nullptr;
        invokeParameters.reset();
        auto resolved = ResolveEventDefinedMethod(classType, classMethod, typeid(T));
        if (!resolved) return;
        invokeParameters = InvokeParameters(1);
        method = std::move(*resolved);
    }

    void Execute(T parameter) {
        if (parameterType == ParameterType::EventDefined) {
            if (!invokeParameters || invokeParameters->empty()) invokeParameters = InvokeParameters(1);
            invokeParameters->front() = std::move(parameter);
        }
        InvokeMethod();
    }
};

}  // namespace Halvoran::Events
