#pragma once

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Serialization {

// The class an object reached through a pointer is written as: its own class when described,
// else the pointer's class. Where that is abstract, the object's class was never registered (a
// SmartProperty<V> whose V was not registered, say): written as the abstract class it would lose
// its members and make the whole stored graph unreadable, so it is refused and the write fails
// instead, leaving what is stored as it was.
inline const Reflection::TypeInfo& StorableClass(const Reflection::TypeInfo& dynamicType) {
    if (dynamicType.IsAbstract()) {
        throw InvalidOperationException(Text::FormatWith(
            "An object held as '{0}' is of a class that is not registered: it cannot be stored.", dynamicType.FullName()));
    }
    return dynamicType;
}

}  // namespace Halvoran::Serialization
