#include "framework/events/CommandMethodRegistry.h"

#include <algorithm>

namespace Halvoran::Events {

void CommandMethod::Invoke(::Engine::Object* target, const InvokeParameters& arguments) const {
    const std::size_t expected = parameterType ? 1 : 0;
    if (arguments.size() != expected) throw ArgumentException("Parameter count mismatch.", "parameters");
    if (!isStatic && !target) throw NullReferenceException("Non-static method requires a target.");
    invoker(target, arguments);
}

std::size_t AddCommandMethod(std::vector<std::shared_ptr<const CommandMethod>>& methods, CommandMethod method) {
    auto added = std::make_shared<const CommandMethod>(std::move(method));
    auto same = std::find_if(methods.begin(), methods.end(), [&](const auto& existing) {
        return existing->name == added->name && existing->parameterType == added->parameterType;
    });
    if (same != methods.end()) {
        *same = std::move(added);
        return static_cast<std::size_t>(same - methods.begin());
    }
    methods.push_back(std::move(added));
    return methods.size() - 1;
}

CommandMethodRegistry& CommandMethodRegistry::Global() {
    static CommandMethodRegistry registry;
    return registry;
}

std::shared_ptr<const CommandMethod> CommandMethodRegistry::Find(std::type_index declaringClass, std::string_view name,
                                                                 std::optional<std::type_index> parameterType) const {
    auto methods = byClass_.find(declaringClass);
    if (methods == byClass_.end()) return nullptr;
    for (const auto& method : methods->second)
        if (method->name == name && method->parameterType == parameterType) return method;
    return nullptr;
}

}  // namespace Halvoran::Events
