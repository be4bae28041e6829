#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Dalvo {

// The display name of a type in the container's texts: its registered dotted name, else the
// C++ name.
std::string DITypeName(std::type_index type);

// A context of the injection container: any object used as a key (a match keeps its own), or
// none for the global context. The container only compares it; it never reaches the object.
class DIContext {
public:
    DIContext() = default;
    DIContext(std::nullptr_t) {}  // NOLINT: none is the global context
    template <typename C>
    DIContext(const C* object) : type_(typeid(void)) {  // NOLINT: any object is a context
        if (!object) return;
        if constexpr (std::is_polymorphic_v<C>) {
            key_ = dynamic_cast<const void*>(object);
            type_ = typeid(*object);
        } else {
            key_ = object;
            type_ = typeid(C);
        }
    }
    template <typename C>
    DIContext(const std::shared_ptr<C>& object) : DIContext(object.get()) {}  // NOLINT

    bool IsGlobal() const { return key_ == nullptr; }
    const void* Key() const { return key_; }
    // "null" for the global context, else the context object's type name.
    std::string Name() const { return IsGlobal() ? std::string("null") : DITypeName(type_); }

private:
    const void* key_ = nullptr;
    std::type_index type_ = typeid(void);
};

}  // namespace Dalvo
