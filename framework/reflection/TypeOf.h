#pragma once

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "base/time/DateTime.h"
#include "base/OrderedMap.h"
#include "base/RectangularArray.h"
#include "base/time/TimeSpan.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "framework/reflection/TypeInfo.h"

namespace Halvoran::Reflection {

// The one TypeInfo of a C++ type. Supported: bool, char16_t, the fixed-width integers, float,
// double, std::string, enumerations (members by HALVORAN_ENUM), DateTime, TimeSpan, Decimal, Guid,
// TypeObject, records and classes (fields by HALVORAN_FIELDS), std::shared_ptr<class>,
// std::vector<T> (of std::uint8_t: a byte array), RectangularArray<T, Rank>, OrderedMap<K, V>,
// std::map<K, V> and std::optional<T>, nested freely.
template <typename T>
const TypeInfo& TypeOf();

// Stands for a generic type definition (a class template) in the registry.
template <template <typename...> class Template>
struct GenericDefinitionTag {};

namespace Detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename E, typename A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename V>
struct IsOptional<std::optional<V>> : std::true_type {};
template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename P>
struct IsSharedPtr<std::shared_ptr<P>> : std::true_type {};
template <typename T>
struct IsOrderedMap : std::false_type {};
template <typename K, typename V>
struct IsOrderedMap<OrderedMap<K, V>> : std::true_type {};
template <typename T>
struct IsStdMap : std::false_type {};
template <typename K, typename V, typename C, typename A>
struct IsStdMap<std::map<K, V, C, A>> : std::true_type {};
template <typename T>
struct IsRectangularArray : std::false_type {};
template <typename E, std::size_t R>
struct IsRectangularArray<RectangularArray<E, R>> : std::true_type {};
template <typename T>
struct IsGenericTag : std::false_type {};
template <template <typename...> class G>
struct IsGenericTag<GenericDefinitionTag<G>> : std::true_type {};

template <typename T>
constexpr TypeKind ScalarKindOf() {
    if constexpr (std::is_same_v<T, bool>) return TypeKind::Boolean;
    else if constexpr (std::is_same_v<T, char16_t>) return TypeKind::Char;
    else if constexpr (std::is_same_v<T, float>) return TypeKind::Single;
    else if constexpr (std::is_same_v<T, double>) return TypeKind::Double;
    else if constexpr (std::is_same_v<T, std::string>) return TypeKind::String;
    else if constexpr (std::is_same_v<T, DateTime>) return TypeKind::DateTime;
    else if constexpr (std::is_same_v<T, TimeSpan>) return TypeKind::TimeSpan;
    else if constexpr (std::is_same_v<T, Decimal>) return TypeKind::Decimal;
    else if constexpr (std::is_same_v<T, Guid>) return TypeKind::Guid;
    else if constexpr (std::is_same_v<T, TypeObject>) return TypeKind::TypeObject;
    else if constexpr (std::is_enum_v<T>) return TypeKind::Enum;
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        if constexpr (sizeof(T) == 1) return TypeKind::SByte;
        else if constexpr (sizeof(T) == 2) return TypeKind::Int16;
        else if constexpr (sizeof(T) == 4) return TypeKind::Int32;
        else return TypeKind::Int64;
    } else {
        static_assert(std::is_integral_v<T> && std::is_unsigned_v<T> && sizeof(T) <= 8, "not a scalar type");
        if constexpr (sizeof(T) == 1) return TypeKind::Byte;
        else if constexpr (sizeof(T) == 2) return TypeKind::UInt16;
        else if constexpr (sizeof(T) == 4) return TypeKind::UInt32;
        else return TypeKind::UInt64;
    }
}

template <typename T>
constexpr bool IsScalarType =
    std::is_same_v<T, bool> || std::is_same_v<T, char16_t> || std::is_floating_point_v<T> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan> ||
    std::is_same_v<T, Decimal> || std::is_same_v<T, Guid> || std::is_same_v<T, TypeObject> || std::is_enum_v<T> ||
    (std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, wchar_t> &&
     !std::is_same_v<T, char8_t> && !std::is_same_v<T, char32_t>);

template <typename T>
const std::vector<EnumMember>* EnumMembersOf() {
    if constexpr (requires { HalvoranDescribeEnum(static_cast<T*>(nullptr)); }) {
        return &HalvoranDescribeEnum(static_cast<T*>(nullptr)).members;
    } else {
        return nullptr;
    }
}

// Builds the TypeInfo of each supported C++ type; TypeOf keeps the one instance.
struct TypeFactory {
    // Takes ownership for the whole process and indexes the type by its C++ identity.
    static const TypeInfo* Adopt(TypeInfo* info);
    static void SetBuiltInName(TypeInfo& info, TypeKind kind);
    // Containers are named after their elements, on first request: "Definition`n[[Arg, Asm],...]".
    static void MarkComposedName(TypeInfo& info, const char* definitionName) {
        info.composedName_ = true;
        info.composedDefinition_ = definitionName;
    }

    template <typename T>
    static void CommonOps(TypeInfo& info) {
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info.ops_.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        }
        if constexpr (std::is_default_constructible_v<T> && std::is_move_assignable_v<T> && !std::is_abstract_v<T>) {
            info.ops_.reset = [](void* p) { *static_cast<T*>(p) = T{}; };
        }
        if constexpr (std::is_copy_assignable_v<T> && !std::is_abstract_v<T>) {
            info.ops_.copy = [](void* target, const void* source) {
                *static_cast<T*>(target) = *static_cast<const T*>(source);
            };
        }
    }

    template <typename T>
    static ScalarValue GetScalar(const void* p) {
        const T& v = *static_cast<const T*>(p);
        if constexpr (std::is_enum_v<T>) return static_cast<std::int64_t>(v);
        else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char16_t> || std::is_same_v<T, std::string> ||
                           std::is_same_v<T, DateTime> || std::is_same_v<T, TimeSpan> || std::is_same_v<T, Decimal> ||
                           std::is_same_v<T, Guid> || std::is_same_v<T, TypeObject>)
            return v;
        else if constexpr (std::is_floating_point_v<T>) return static_cast<double>(v);
        else if constexpr (std::is_signed_v<T>) return static_cast<std::int64_t>(v);
        else return static_cast<std::uint64_t>(v);
    }

    template <typename T>
    static bool SetScalar(void* p, const ScalarValue& s) {
        T& v = *static_cast<T*>(p);
        if constexpr (std::is_enum_v<T>) {
            if (auto i = std::get_if<std::int64_t>(&s)) {
                v = static_cast<T>(*i);
                return true;
            }
            return false;
        } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char16_t> ||
                             std::is_same_v<T, std::string> || std::is_same_v<T, DateTime> ||
                             std::is_same_v<T, TimeSpan> || std::is_same_v<T, Decimal> || std::is_same_v<T, Guid> ||
                             std::is_same_v<T, TypeObject>) {
            if (auto x = std::get_if<T>(&s)) {
                v = *x;
                return true;
            }
            return false;
        } else if constexpr (std::is_floating_point_v<T>) {
            if (auto d = std::get_if<double>(&s)) {
                v = static_cast<T>(*d);
                return true;
            }
            return false;
        } else {
            if (auto i = std::get_if<std::int64_t>(&s)) {
                v = static_cast<T>(*i);
                return true;
            }
            if (auto u = std::get_if<std::uint64_t>(&s)) {
                v = static_cast<T>(*u);
                return true;
            }
            return false;
        }
    }

    template <typename T>
    static const TypeInfo* Make() {
        if constexpr (IsScalarType<T>) {
            auto info = new TypeInfo(ScalarKindOf<T>(), typeid(T));
            CommonOps<T>(*info);
            info->ops_.getScalar = &GetScalar<T>;
            info->ops_.setScalar = &SetScalar<T>;
            if constexpr (std::is_enum_v<T>) {
                info->enumMembers_ = EnumMembersOf<T>();
            } else {
                SetBuiltInName(*info, ScalarKindOf<T>());
            }
            return Adopt(info);
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            auto info = new TypeInfo(TypeKind::List, typeid(T));
            CommonOps<T>(*info);
            info->element_ = &TypeOf<E>();
            info->ops_.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
            info->ops_.at = [](void* p, std::size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
            info->ops_.resize = [](void* p, std::size_t n) { static_cast<T*>(p)->resize(n); };
            // Made by name like any registered class (a list of records named in stored data).
            if (info->ops_.create) info->factory_ = info->ops_.create;
            if constexpr (std::is_same_v<E, std::uint8_t>) {
                info->rank_ = 1;
                MarkComposedName(*info, "[]");
            } else {
                MarkComposedName(*info, "System.Collections.Generic.List`1");
            }
            return Adopt(info);
        } else if constexpr (IsRectangularArray<T>::value) {
            using E = typename T::value_type;
            auto info = new TypeInfo(TypeKind::Array, typeid(T));
            CommonOps<T>(*info);
            info->element_ = &TypeOf<E>();
            info->rank_ = T::rank;
            info->ops_.count = [](const void* p) { return static_cast<const T*>(p)->Count(); };
            info->ops_.at = [](void* p, std::size_t i) -> void* { return &static_cast<T*>(p)->Flat(i); };
            info->ops_.lengths = [](const void* p) {
                const auto& lengths = static_cast<const T*>(p)->GetLengths();
                return std::vector<std::int32_t>(lengths.begin(), lengths.end());
            };
            info->ops_.reshape = [](void* p, const std::vector<std::int32_t>& lengths) {
                typename T::Lengths fixed{};
                for (std::size_t d = 0; d < T::rank; ++d) fixed[d] = lengths[d];
                static_cast<T*>(p)->Resize(fixed);
            };
            if (info->ops_.create) info->factory_ = info->ops_.create;
            MarkComposedName(*info, "[]");
            return Adopt(info);
        } else if constexpr (IsOrderedMap<T>::value || IsStdMap<T>::value) {
            using K = typename T::key_type;
            using V = typename T::mapped_type;
            auto info = new TypeInfo(TypeKind::Dictionary, typeid(T));
            CommonOps<T>(*info);
            info->key_ = &TypeOf<K>();
            info->element_ = &TypeOf<V>();
            info->ops_.forEach = [](const void* p, const std::function<void(const void*, const void*)>& fn) {
                for (const auto& [key, value] : *static_cast<const T*>(p)) fn(&key, &value);
            };
            if constexpr (IsOrderedMap<T>::value) {
                info->ops_.count = [](const void* p) { return static_cast<const T*>(p)->Count(); };
                info->ops_.find = [](void* p, const void* key) -> void* {
                    return static_cast<T*>(p)->Find(*static_cast<const K*>(key));
                };
                info->ops_.tryAdd = [](void* p, const void* key) -> void* {
                    auto& map = *static_cast<T*>(p);
                    const K& k = *static_cast<const K*>(key);
                    if (!map.TryAdd(k, V{})) return nullptr;
                    return &map.ValueAt(map.Count() - 1);
                };
            } else {
                info->ops_.count = [](const void* p) { return static_cast<const T*>(p)->size(); };
                info->ops_.find = [](void* p, const void* key) -> void* {
                    auto& map = *static_cast<T*>(p);
                    auto it = map.find(*static_cast<const K*>(key));
                    return it == map.end() ? nullptr : &it->second;
                };
                info->ops_.tryAdd = [](void* p, const void* key) -> void* {
                    auto [it, added] = static_cast<T*>(p)->try_emplace(*static_cast<const K*>(key));
                    return added ? &it->second : nullptr;
                };
            }
            if (info->ops_.create) info->factory_ = info->ops_.create;
            MarkComposedName(*info, IsOrderedMap<T>::value ? "System.Collections.Generic.Dictionary`2"
                                                           : "System.Collections.Generic.SortedDictionary`2");
            return Adopt(info);
        } else if constexpr (IsOptional<T>::value) {
            using V = typename T::value_type;
            auto info = new TypeInfo(TypeKind::Optional, typeid(T));
            CommonOps<T>(*info);
            info->element_ = &TypeOf<V>();
            info->ops_.hasValue = [](const void* p) { return static_cast<const T*>(p)->has_value(); };
            info->ops_.emplace = [](void* p) -> void* { return &static_cast<T*>(p)->emplace(); };
            info->ops_.valueOf = [](const void* p) -> const void* { return &**static_cast<const T*>(p); };
            MarkComposedName(*info, "System.Nullable`1");
            return Adopt(info);
        } else if constexpr (IsSharedPtr<T>::value) {
            using P = typename T::element_type;
            static_assert(std::is_class_v<P>, "pointers are described for classes only");
            auto info = new TypeInfo(TypeKind::Pointer, typeid(T));
            CommonOps<T>(*info);
            info->element_ = &TypeOf<P>();
            info->ops_.pointee = [](const void* p, const TypeInfo*& dynamicType) -> const void* {
                const P* object = static_cast<const T*>(p)->get();
                dynamicType = nullptr;
                if (!object) return nullptr;
                if constexpr (std::is_polymorphic_v<P>) {
                    if (auto exact = TypeInfo::FromCppType(typeid(*object))) {
                        dynamicType = exact;
                        return dynamic_cast<const void*>(object);
                    }
                }
                dynamicType = &TypeOf<P>();
                return object;
            };
            info->ops_.setPointee = [](void* p, const std::shared_ptr<void>& instance, const TypeInfo& instanceType) {
                auto& pointer = *static_cast<T*>(p);
                if (!instance) {
                    pointer.reset();
                    return true;
                }
                void* asP = instanceType.CastTo(TypeOf<P>(), instance.get());
                if (!asP) return false;
                pointer = T(instance, static_cast<P*>(asP));
                return true;
            };
            // A reference is named as the class it points to.
            MarkComposedName(*info, nullptr);
            return Adopt(info);
        } else if constexpr (IsGenericTag<T>::value) {
            auto info = new TypeInfo(TypeKind::Class, typeid(T));
            info->isGenericDefinition_ = true;
            return Adopt(info);
        } else {
            static_assert(std::is_class_v<T>, "type not supported by the type registry");
            auto info = new TypeInfo(TypeKind::Class, typeid(T));
            CommonOps<T>(*info);
            info->abstract_ = std::is_abstract_v<T>;
            if (info->ops_.create) info->factory_ = info->ops_.create;
            if constexpr (FieldAccess::HasOwnFields<T>()) {
                info->describeFields_ = &FieldAccess::Describe<T>;
            }
            return Adopt(info);
        }
    }
};

}  // namespace Detail

template <typename T>
const TypeInfo& TypeOf() {
    using U = std::remove_cv_t<std::remove_reference_t<T>>;
    if constexpr (!std::is_same_v<U, T>) {
        return TypeOf<U>();
    } else {
        static const TypeInfo* const info = Detail::TypeFactory::Make<T>();
        return *info;
    }
}

}  // namespace Halvoran::Reflection

namespace Halvoran::Reflection {

// A value and its exact described type, as serializers write it: an object of a polymorphic
// class as the class it really is (when that class is described), anything else as T.
template <typename T>
std::pair<const TypeInfo*, const void*> ExactTypeOf(const T& value) {
    const TypeInfo* type = &TypeOf<T>();
    const void* address = &value;
    if constexpr (std::is_polymorphic_v<T>) {
        if (auto exact = TypeInfo::FromCppType(typeid(value))) {
            type = exact;
            address = dynamic_cast<const void*>(&value);
        }
    }
    return {type, address};
}

}  // namespace Halvoran::Reflection
