#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace Halvoran::Reflection {

class TypeRegistry;

// Takes back, at its end, what was registered while it lasted: every type declared in the
// meantime is undeclared again (its name, base, interfaces, marks, factory and declared field
// list go; a container over it is named anew on its next request), and the given registry drops
// the types and former names it took in. Type descriptions are process-wide (TypeOf), so a test
// that checks what a first declaration does, or that adds a former name to the program's
// registry, runs inside one; the program's tests then pass in any order and any number of
// times. Main thread, with no registry lookup or serializer running; nothing may keep a field
// or a name of a taken-back type across the end.
class RegistrationScope {
public:
    // The process-wide declarations only.
    RegistrationScope();
    // Those and the registry's entries.
    explicit RegistrationScope(TypeRegistry& registry);
    RegistrationScope(const RegistrationScope&) = delete;
    RegistrationScope& operator=(const RegistrationScope&) = delete;
    ~RegistrationScope();

private:
    // Per type described at the start, in TypeInfo::DescribedTypes order: not declared yet (a
    // container: not named for good yet), so a declaration during the scope is taken back.
    std::vector<bool> openAtStart_;

    TypeRegistry* registry_ = nullptr;
    std::size_t registryTypes_ = 0;
    std::unordered_map<std::string, std::string> formerNames_;
    std::size_t formerNamesIndexed_ = 0;
};

}  // namespace Halvoran::Reflection
