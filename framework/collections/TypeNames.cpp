#include "framework/collections/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>

#include "framework/reflection/TypeInfo.h"

namespace Halvoran {

namespace {

std::string DottedCppName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const bool scope = name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':';
        dotted += scope ? '.' : name[i];
        if (scope) ++i;
    }
    return dotted;
}

}  // namespace

std::string FullTypeName(const std::type_info& type) {
    if (const auto* info = Reflection::TypeInfo::FromCppType(std::type_index(type));
        info && info->IsDeclared() && !info->FullName().empty())
        return info->FullName();
    return DottedCppName(type);
}

std::string ShortTypeName(const std::type_info& type) {
    const std::string full = FullTypeName(type);
    // The last "." outside template arguments ends the namespaces.
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        else if (full[i] == '>') --depth;
        else if (full[i] == '.' && depth == 0) start = i + 1;
    }
    return full.substr(start);
}

}  // namespace Halvoran
