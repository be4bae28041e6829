#pragma once

#include <string>
#include <typeinfo>

namespace Halvoran {

// Names of C++ types as the system's log and error texts quote them. A class registered with
// the type registry goes by its registered name; any other by its C++ name with "." in place
// of "::" ("Halvoran.Engine.HostComponent").
std::string FullTypeName(const std::type_info& type);
// The last part of the full name, without namespaces ("HostComponent"); template arguments
// stay as they are.
std::string ShortTypeName(const std::type_info& type);

template <typename T>
std::string FullTypeNameOf() {
    return FullTypeName(typeid(T));
}
template <typename T>
std::string ShortTypeNameOf() {
    return ShortTypeName(typeid(T));
}

}  // namespace Halvoran
