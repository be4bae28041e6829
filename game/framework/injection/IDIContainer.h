#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "framework/reflection/TypeOf.h"
#include "game/framework/injection/DIContext.h"

namespace Dalvo {

// One registered object: held as the type it was registered under, and, for a class the type
// registry knows, as its own run-time type too, so that lookups by base or interface
// (GetReferences) can reach it.
struct DIReference {
    std::shared_ptr<void> object;  // points at the object seen as `type`
    std::type_index type = typeid(void);
    const Halvoran::Reflection::TypeInfo* runtimeType = nullptr;
    void* runtimeObject = nullptr;

    template <typename T>
    static DIReference Of(const std::shared_ptr<T>& object) {
        DIReference reference;
        reference.object = std::const_pointer_cast<std::remove_const_t<T>>(object);
        reference.type = typeid(T);
        if constexpr (std::is_polymorphic_v<T>) {
            if (object) {
                reference.runtimeType = Halvoran::Reflection::TypeInfo::FromCppType(typeid(*object));
                reference.runtimeObject = const_cast<void*>(dynamic_cast<const void*>(object.get()));
            }
        }
        return reference;
    }

    // The object seen as `target` when it is one (exactly, by derivation or by implementation).
    void* As(std::type_index target) const;
};

// Shared objects by exact type, per context, with lookups falling back from a context to the
// global one. The container holds the objects it is given; it never makes any.
class IDIContainer {
public:
    virtual ~IDIContainer() = default;

    // Under exactly T (the pointer's static type); a second object under the same type in the
    // same context is refused with an error in the log, and the first one stays.
    template <typename T>
    void Register(const std::shared_ptr<T>& objToRegister, DIContext context = {}) {
        RegisterReference(DIReference::Of(objToRegister), context);
    }

    template <typename T>
    void Unregister(DIContext context = {}) {
        Unregister(typeid(T), context);
    }
    virtual void Unregister(std::type_index objType, DIContext context) = 0;
    // Unregisters T only while the object under T is this one: an object going away must not
    // take out the newer one that took its place.
    template <typename T>
    void UnregisterIfRegistered(const T* registered, DIContext context = {}) {
        if (registered && GetReference<T>(context).get() == registered) Unregister<T>(context);
    }

    // Fills the DIInject fields of the object (described in the type registry under its run-time
    // type) that are none, or all of them when forced; a type nobody registered gives none.
    template <typename T>
    void Fetch(T& objToFill, DIContext context = {}, bool forceFetch = false) {
        void* object = &objToFill;
        FetchFields(object, RuntimeType(objToFill, object), context, forceFetch);
    }

    // Sets every DIInject field of the object to none.
    template <typename T>
    void Unfetch(T& objToClear) {
        void* object = &objToClear;
        UnfetchFields(object, RuntimeType(objToClear, object));
    }

    // The object under exactly T in the context, else under exactly T in the global context,
    // else none.
    template <typename T>
    std::shared_ptr<T> GetReference(DIContext context = {}) const {
        const DIReference* found = Lookup(typeid(T), context);
        if (!found) return nullptr;
        return std::shared_ptr<T>(found->object, static_cast<T*>(found->object.get()));
    }

    // Every object of that one context (no fallback) that is a T, derives from it or implements
    // it, in registration order.
    template <typename T>
    std::vector<std::shared_ptr<T>> GetReferences(DIContext context = {}) const {
        std::vector<std::shared_ptr<T>> result;
        ForEachReference(context, [&result](const DIReference& reference) {
            if (void* asT = reference.As(typeid(T))) result.emplace_back(reference.object, static_cast<T*>(asT));
        });
        return result;
    }

    virtual void ClearContext(DIContext context) = 0;

protected:
    virtual void RegisterReference(DIReference reference, DIContext context) = 0;
    virtual void FetchFields(void* object, const Halvoran::Reflection::TypeInfo& type, DIContext context,
                             bool forceFetch) = 0;
    virtual void UnfetchFields(void* object, const Halvoran::Reflection::TypeInfo& type) = 0;
    virtual const DIReference* Lookup(std::type_index type, DIContext context) const = 0;
    virtual void ForEachReference(DIContext context, const std::function<void(const DIReference&)>& fn) const = 0;

private:
    // The object's own registered class, with the object's address adjusted to it.
    template <typename T>
    static const Halvoran::Reflection::TypeInfo& RuntimeType(T& object, void*& address) {
        if constexpr (std::is_polymorphic_v<T>) {
            if (auto exact = Halvoran::Reflection::TypeInfo::FromCppType(typeid(object))) {
                address = dynamic_cast<void*>(&object);
                return *exact;
            }
        }
        return Halvoran::Reflection::TypeOf<T>();
    }
};

}  // namespace Dalvo
