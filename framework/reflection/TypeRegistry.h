#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/reflection/Attribute.h"
#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Reflection {

namespace Detail {
template <typename T>
struct TemplateOf {
    static constexpr bool value = false;
};
template <template <typename...> class G, typename... A>
struct TemplateOf<G<A...>> {
    static constexpr bool value = true;
    static const TypeInfo& Definition() { return TypeOf<GenericDefinitionTag<G>>(); }
    static std::vector<const TypeInfo*> Arguments() { return {&TypeOf<A>()...}; }
};
}  // namespace Detail

// Chained declaration of one type, returned by the registry's Class, Interface and Enum. A
// type's declaration is made once per process, by its first registration; registering the type
// again (into another registry) only checks the name, and these calls then change nothing.
template <typename T>
class TypeDeclaration {
public:
    TypeDeclaration(TypeInfo& info, bool declares) : info_(info), declares_(declares) {}

    // The base class (one); its fields follow the type's own and its marks count as inherited.
    template <typename B>
    TypeDeclaration& Base() {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "not a base class of the type");
        if (declares_) info_.SetBase({&TypeOf<B>(), &Upcast<B>});
        return *this;
    }

    // Interfaces the type implements, in the order the platform lists them.
    template <typename... I>
    TypeDeclaration& Implements() {
        static_assert((std::is_base_of_v<I, T> && ...), "the type does not implement the interface");
        if (declares_) (info_.AddInterface({&TypeOf<I>(), &Upcast<I>}), ...);
        return *this;
    }

    template <typename M, typename... Args>
    TypeDeclaration& Mark(Args&&... args) {
        if (declares_) info_.marks_.Add(std::make_shared<const M>(std::forward<Args>(args)...));
        return *this;
    }

    TypeDeclaration& Mark(std::shared_ptr<const Attribute> mark) {
        if (declares_) info_.marks_.Add(std::move(mark));
        return *this;
    }

    // A name under which objects of the type were stored before.
    TypeDeclaration& FormerlyKnownAs(std::string previousName) {
        return Mark<FormerlyKnownAsAttribute>(std::move(previousName));
    }

    // A member objects of the type were stored with before it was removed, as it was declared
    // (F), so that stored objects that still hold it read past it.
    template <typename F>
    TypeDeclaration& FormerMember(std::string name) {
        return Mark<FormerMemberAttribute>(std::move(name), TypeOf<F>());
    }

    // Replaces the default factory (the constructor without arguments).
    template <typename F>
    TypeDeclaration& Factory(F factory) {
        if (declares_) {
            info_.factory_ = [factory = std::move(factory)]() -> std::shared_ptr<void> {
                std::shared_ptr<T> created = factory();
                return std::static_pointer_cast<void>(created);
            };
        }
        return *this;
    }

    // The fields of a type that cannot list them itself with HALVORAN_FIELDS (a class of a lower
    // layer, a template from elsewhere): describe(FieldListBuilder<T>& fields) adds them, as the
    // type's own fields, in order - by member or through an accessor pair
    // (fields.Add(name, get, set)). Belongs to the type's first registration, before its fields
    // are used; a type that has a field list already refuses another (InvalidOperationException).
    template <typename Describe>
    TypeDeclaration& Fields(Describe describe) {
        static_assert(std::is_invocable_v<Describe&, FieldListBuilder<T>&>,
                      "describe takes the type's FieldListBuilder");
        if (declares_) {
            info_.SetFieldList([describe = std::move(describe)](std::vector<FieldInfo>& fields, const TypeInfo& owner) {
                FieldListBuilder<T> builder(fields, owner);
                describe(builder);
            });
        }
        return *this;
    }

    const TypeInfo& Type() const { return info_; }

private:
    template <typename B>
    static void* Upcast(void* object) {
        return static_cast<B*>(static_cast<T*>(object));
    }

    TypeInfo& info_;
    bool declares_;
};

// The program's types by name, in registration order: the explicit stand-in for a scan of the
// program's assemblies. Each area registers its types in one RegisterXxxTypes(TypeRegistry&),
// called by the composition root in a fixed order; that order is the order of every scan (and
// so the discovery order of services). Types of ignored assemblies are not taken in; of two
// types with the same full name the first one registered wins.
class TypeRegistry {
public:
    TypeRegistry() = default;
    explicit TypeRegistry(std::vector<std::string> ignoredAssemblies) : ignoredAssemblies_(std::move(ignoredAssemblies)) {}
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // A class or record (abstract or not).
    template <typename T>
    TypeDeclaration<T> Class(std::string fullName, std::string assemblyName) {
        static_assert(std::is_class_v<T>, "Class registers classes and records");
        auto declaration = Declare<T>(std::move(fullName), std::move(assemblyName), false);
        DescribeContainersOf<T>();
        return declaration;
    }

    // An interface: an abstract class without data.
    template <typename T>
    TypeDeclaration<T> Interface(std::string fullName, std::string assemblyName) {
        static_assert(std::is_class_v<T> && std::is_abstract_v<T>, "an interface has pure virtual members");
        return Declare<T>(std::move(fullName), std::move(assemblyName), true);
    }

    template <typename E>
    TypeDeclaration<E> Enum(std::string fullName, std::string assemblyName) {
        static_assert(std::is_enum_v<E>, "Enum registers enumerations");
        return Declare<E>(std::move(fullName), std::move(assemblyName), false);
    }

    // A generic type definition (a class template), named with its arity: "Ns.Property`1".
    template <template <typename...> class G>
    const TypeInfo& GenericDefinition(std::string fullName, std::string assemblyName, bool isInterface = false) {
        return Declare<GenericDefinitionTag<G>>(std::move(fullName), std::move(assemblyName), isInterface).Type();
    }

    // A class made from a registered generic definition; named after the definition and its
    // arguments ("Ns.Property`1[[System.Int32, mscorlib]]", in the definition's assembly). The
    // name is fixed here, so the arguments must have theirs: register them first.
    template <typename T>
    TypeDeclaration<T> GenericClass() {
        static_assert(Detail::TemplateOf<T>::value, "not an instance of a class template");
        const TypeInfo& definition = Detail::TemplateOf<T>::Definition();
        if (!definition.IsDeclared()) {
            throw InvalidOperationException("The generic definition of a generic class must be registered first");
        }
        auto arguments = Detail::TemplateOf<T>::Arguments();
        for (const TypeInfo* argument : arguments) {
            if (!argument->IsNamed()) {
                throw InvalidOperationException(std::string("The arguments of a generic class must be registered first: ") +
                                                argument->CppType().name() + " has no name in " +
                                                definition.FullName());
            }
        }
        auto declaration = Declare<T>(TypeInfo::GenericName(definition.FullName(), arguments),
                                      definition.AssemblyName(), definition.IsInterface());
        if (!declaration.Type().GenericTypeDefinition()) {
            auto& info = const_cast<TypeInfo&>(declaration.Type());
            info.genericDefinition_ = &definition;
            info.genericArguments_ = std::move(arguments);
        }
        return declaration;
    }

    // Takes in a type that is already declared (built-in types are declared from the start).
    template <typename T>
    bool Add() {
        return Add(TypeOf<T>());
    }
    // False when the type is not declared, its assembly is ignored or its full name is taken.
    bool Add(const TypeInfo& type);

    const std::vector<const TypeInfo*>& Types() const { return types_; }
    bool Contains(const TypeInfo& type) const;
    // A list or dictionary is found too, by its generic name under the present names of its
    // element types, once every one of them is registered here (it is never one of Types()).
    const TypeInfo* FindByFullName(std::string_view fullName) const;
    // By "Full.Name, Assembly" without version, culture or key parts.
    const TypeInfo* FindByQualifiedName(std::string_view qualifiedName) const;

    const std::vector<std::string>& IgnoredAssemblies() const { return ignoredAssemblies_; }
    bool IsIgnoredAssembly(std::string_view assemblyName) const;

    // Former name -> qualified name of the present type, from the FormerlyKnownAs marks of the
    // registered types (indexed when first asked, and again for types registered later) and from
    // AddFormerName. A former name given twice is an ArgumentException (duplicate key).
    const std::unordered_map<std::string, std::string>& FormerNames();
    void AddFormerName(std::string previousName, std::string currentQualifiedName);

private:
    friend class RegistrationScope;

    template <typename T>
    TypeDeclaration<T> Declare(std::string fullName, std::string assemblyName, bool isInterface) {
        auto& info = const_cast<TypeInfo&>(TypeOf<T>());
        const bool declares = DeclareCore(info, std::move(fullName), std::move(assemblyName), isInterface);
        Add(info);
        return TypeDeclaration<T>(info, declares);
    }

    // A record's list and dictionary by string are described with it, so that stored data can
    // name them without anyone having used them in code; other containers are found by name
    // once the code that uses them has described them.
    template <typename T>
    static void DescribeContainersOf() {
        if constexpr (Detail::FieldAccess::HasOwnFields<T>() && !std::is_abstract_v<T> &&
                      std::is_default_constructible_v<T> && std::is_copy_constructible_v<T> &&
                      std::is_copy_assignable_v<T>) {
            TypeOf<std::vector<T>>();
            TypeOf<OrderedMap<std::string, T>>();
        }
    }

    const TypeInfo* FindContainer(const std::string& name) const;
    bool LeavesRegistered(const TypeInfo& type) const;

    // True when this call made the declaration; a second one with another name is an error.
    static bool DeclareCore(TypeInfo& info, std::string fullName, std::string assemblyName, bool isInterface);
    void IndexFormerNames();

    std::vector<std::string> ignoredAssemblies_;
    std::vector<const TypeInfo*> types_;
    std::unordered_map<std::string, const TypeInfo*> byFullName_;
    std::unordered_map<std::string, const TypeInfo*> byQualifiedName_;
    std::unordered_map<std::string, std::string> formerNames_;
    std::size_t formerNamesIndexed_ = 0;
    // Lists and dictionaries by full and by qualified name, indexed on a miss: those described
    // since the last one, and those still waiting for an element type to be registered.
    mutable std::unordered_map<std::string, const TypeInfo*> containersByName_;
    mutable std::vector<const TypeInfo*> pendingContainers_;
    mutable std::size_t describedTypesSeen_ = 0;
    // A serializer on a worker thread may look a name up while the main thread does.
    mutable std::mutex containersMutex_;
};

}  // namespace Halvoran::Reflection
