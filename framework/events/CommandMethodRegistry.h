#pragma once

#include <any>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/events/EventParameterComponent.h"
#include "framework/reflection/Attribute.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Halvoran::Events {

// The argument list an event action hands to its method: empty, or one value. A parameter
// component travels as ::Engine::Ref<EventParameterComponent>, the other kinds as their value.
using InvokeParameters = std::vector<std::any>;

// One public method that event actions may call: its name, the exact type of its one argument
// (none for a method without arguments), and the call itself.
struct CommandMethod {
    using Invoker = std::function<void(::Engine::Object* target, const InvokeParameters& arguments)>;

    std::string name;
    std::optional<std::type_index> parameterType;
    bool isStatic = true;
    Invoker invoker;
    // The method's marks, in the order they were declared (EventMethodAttribute for the
    // methods the editing tools offer).
    Reflection::MarkSet marks;

    // Calls the method on the target (ignored for a static method) with the arguments. A
    // missing target of an instance method, a target of another class or a wrong argument count
    // is an error; so is an argument of the wrong type.
    void Invoke(::Engine::Object* target, const InvokeParameters& arguments) const;
};

namespace Detail {

// A handle argument names its component class; any other argument type names itself.
template <typename T>
struct ArgumentClass {
    using Type = T;
    static constexpr bool isHandle = false;
};
template <typename T>
struct ArgumentClass<::Engine::Ref<T>> {
    using Type = T;
    static constexpr bool isHandle = true;
};

// How a method's declared argument is taken from the argument list: parameter components by
// reference (or as a handle), everything else by value or const reference.
template <typename Arg>
struct ArgumentAdapter {
    using Decayed = std::remove_cvref_t<Arg>;
    using Class = typename ArgumentClass<Decayed>::Type;
    static constexpr bool isHandle = ArgumentClass<Decayed>::isHandle;

    static std::type_index Type() { return typeid(Class); }

    static decltype(auto) Take(const std::any& argument) {
        if constexpr (std::is_base_of_v<EventParameterComponent, Class>) {
            const auto* held = std::any_cast<::Engine::Ref<EventParameterComponent>>(&argument);
            if (!held) throw InvalidCastException("The event action's argument is not a parameter component.");
            ::Engine::Ref<Class> component = held->template As<Class>();
            if constexpr (isHandle) {
                return component;
            } else {
                // Dereferencing throws NullReferenceException when the component is gone.
                return static_cast<Arg>(*component);
            }
        } else {
            static_assert(!isHandle, "a handle argument must name a parameter component");
            static_assert(!std::is_lvalue_reference_v<Arg> || std::is_const_v<std::remove_reference_t<Arg>>,
                          "value arguments are taken by value or by const reference");
            const auto* value = std::any_cast<Decayed>(&argument);
            if (!value) throw InvalidCastException("The event action's argument does not have the method's type.");
            return static_cast<const Decayed&>(*value);
        }
    }
};

}  // namespace Detail

// Adds the method to a class's list, replacing one of the same name and argument type; gives
// the method's place in the list.
std::size_t AddCommandMethod(std::vector<std::shared_ptr<const CommandMethod>>& methods, CommandMethod method);

// The declaration of one class's command methods, returned by CommandMethodRegistry::Class.
template <typename C>
class CommandClass {
public:
    explicit CommandClass(std::vector<std::shared_ptr<const CommandMethod>>& methods) : methods_(methods) {}

    template <typename R, typename... Args>
    CommandClass& Static(std::string name, R (*function)(Args...)) {
        static_assert(sizeof...(Args) <= 1, "a command method takes at most one argument");
        Add<Args...>(std::move(name), true, [function](::Engine::Object*, const InvokeParameters& arguments) {
            if constexpr (sizeof...(Args) == 0) {
                (void)arguments;
                function();
            } else {
                function(Detail::ArgumentAdapter<Args...>::Take(arguments.front()));
            }
        });
        return *this;
    }

    // Adds a mark to the method declared last.
    template <typename M, typename... MarkArgs>
    CommandClass& Mark(MarkArgs&&... args) {
        if (!last_) throw InvalidOperationException("A mark needs a command method declared before it.");
        auto marked = std::make_shared<CommandMethod>(*methods_[*last_]);
        marked->marks.Add(std::make_shared<const M>(std::forward<MarkArgs>(args)...));
        methods_[*last_] = std::move(marked);
        return *this;
    }

    template <typename R, typename... Args>
    CommandClass& Instance(std::string name, R (C::*function)(Args...)) {
        AddInstance<C, Args...>(std::move(name), function);
        return *this;
    }

    template <typename R, typename... Args>
    CommandClass& Instance(std::string name, R (C::*function)(Args...) const) {
        AddInstance<const C, Args...>(std::move(name), function);
        return *this;
    }

private:
    template <typename Self, typename... Args, typename Function>
    void AddInstance(std::string name, Function function) {
        static_assert(sizeof...(Args) <= 1, "a command method takes at most one argument");
        static_assert(std::is_base_of_v<::Engine::Object, C>, "instance commands are called on engine objects");
        Add<Args...>(std::move(name), false, [function](::Engine::Object* target, const InvokeParameters& arguments) {
            Self* self = dynamic_cast<Self*>(target);
            if (!self) throw InvalidCastException("The event action's target is not of the method's class.");
            if constexpr (sizeof...(Args) == 0) {
                (void)arguments;
                (self->*function)();
            } else {
                (self->*function)(Detail::ArgumentAdapter<Args...>::Take(arguments.front()));
            }
        });
    }

    template <typename... Args>
    void Add(std::string name, bool isStatic, CommandMethod::Invoker invoker) {
        CommandMethod method;
        method.name = std::move(name);
        if constexpr (sizeof...(Args) == 1) method.parameterType = Detail::ArgumentAdapter<Args...>::Type();
        method.isStatic = isStatic;
        method.invoker = std::move(invoker);
        last_ = AddCommandMethod(methods_, std::move(method));
    }

    std::vector<std::shared_ptr<const CommandMethod>>& methods_;
    std::optional<std::size_t> last_;
};

// The registry of the methods that event actions resolve by class and method name: the
// explicit stand-in for looking methods up at run time. Each area declares its command methods
// in one RegisterXxxCommands(CommandMethodRegistry&); the classes themselves are found by name
// through the type registry, so they are registered there as well. Main thread, after
// registration.
class CommandMethodRegistry {
public:
    static CommandMethodRegistry& Global();

    CommandMethodRegistry() = default;
    CommandMethodRegistry(const CommandMethodRegistry&) = delete;
    CommandMethodRegistry& operator=(const CommandMethodRegistry&) = delete;

    // Declaring a method of the same name and argument type again replaces it.
    template <typename C>
    CommandClass<C> Class() {
        return CommandClass<C>(byClass_[typeid(C)]);
    }

    // The method of the class with that name whose argument is exactly the given type (none:
    // a method without arguments); null when there is none.
    std::shared_ptr<const CommandMethod> Find(std::type_index declaringClass, std::string_view name,
                                              std::optional<std::type_index> parameterType) const;

    void Clear() { byClass_.clear(); }

private:
    std::unordered_map<std::type_index, std::vector<std::shared_ptr<const CommandMethod>>> byClass_;
};

}  // namespace Halvoran::Events
