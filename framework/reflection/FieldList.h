#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/reflection/TypeInfo.h"

namespace Halvoran {
// Only named here: a record with an observable field includes its definition itself, and the
// type registry stays below the properties.
template <typename T>
class SmartProperty;
}  // namespace Halvoran

namespace Halvoran::Reflection {

template <typename T>
const TypeInfo& TypeOf();

// Chained settings of one field while a record describes its fields.
class FieldBuilder {
public:
    FieldBuilder(std::vector<FieldInfo>& fields, std::size_t index) : fields_(fields), index_(index) {}

    // The field is not public: the serializers map it only when a mark asks for it.
    FieldBuilder& NonPublic() {
        fields_[index_].SetPublic(false);
        return *this;
    }

    template <typename M, typename... Args>
    FieldBuilder& Mark(Args&&... args) {
        fields_[index_].AddMark(std::make_shared<const M>(std::forward<Args>(args)...));
        return *this;
    }

    FieldBuilder& Mark(std::shared_ptr<const Attribute> mark) {
        fields_[index_].AddMark(std::move(mark));
        return *this;
    }

private:
    std::vector<FieldInfo>& fields_;
    std::size_t index_;
};

namespace Detail {
template <typename T>
struct SmartPropertyContent {
    static constexpr bool value = false;
};
template <typename V>
struct SmartPropertyContent<SmartProperty<V>> {
    static constexpr bool value = true;
    using type = V;
};
}  // namespace Detail

// Collects the fields of record T, in declaration order (HALVORAN_FIELDS).
template <typename T>
class FieldListBuilder {
public:
    FieldListBuilder(std::vector<FieldInfo>& fields, const TypeInfo& owner) : fields_(fields), owner_(owner) {}

    template <typename F, typename C>
    FieldBuilder Add(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the record or one of its bases");
        F T::*own = member;
        if constexpr (Detail::SmartPropertyContent<F>::value) {
            // An observable field maps as its content; writes go through SetValue so that its
            // listeners hear about them.
            using V = typename Detail::SmartPropertyContent<F>::type;
            return Add(
                std::move(name), [own](const T& owner) -> const V& { return (owner.*own).Value(); },
                [own](T& owner, const V& value) { (owner.*own).SetValue(value); });
        } else {
            fields_.emplace_back(std::move(name), TypeOf<F>(), owner_,
                                 FieldInfo::AddressFn([own](void* owner) -> void* {
                                     return &(static_cast<T*>(owner)->*own);
                                 }));
            return FieldBuilder(fields_, fields_.size() - 1);
        }
    }

    // A field reached through an accessor pair rather than a member: reads take get(owner)'s
    // value, writes call set(owner, value). Either may be a member function (for an observable
    // value, &SmartProperty<V>::Value and &SmartProperty<V>::SetValue, so that listeners hear
    // about loaded values) or any callable.
    template <typename Get, typename Set>
    FieldBuilder Add(std::string name, Get get, Set set) {
        using V = std::remove_cvref_t<std::invoke_result_t<const Get&, const T&>>;
        static_assert(std::is_invocable_v<const Set&, T&, const V&>, "set takes the owner and a value of the field");
        fields_.emplace_back(std::move(name), TypeOf<V>(), owner_,
                             FieldInfo::LoadFn([get = std::move(get)](const void* owner, void* value) {
                                 *static_cast<V*>(value) = std::invoke(get, *static_cast<const T*>(owner));
                             }),
                             FieldInfo::StoreFn([set = std::move(set)](void* owner, const void* value) {
                                 std::invoke(set, *static_cast<T*>(owner), *static_cast<const V*>(value));
                             }));
        return FieldBuilder(fields_, fields_.size() - 1);
    }

private:
    std::vector<FieldInfo>& fields_;
    const TypeInfo& owner_;
};

namespace Detail {
struct FieldAccess {
    template <typename T>
    static constexpr bool HasOwnFields() {
        if constexpr (requires { typename T::HalvoranFieldsOwner; }) {
            return std::is_same_v<typename T::HalvoranFieldsOwner, T>;
        } else {
            return false;
        }
    }

    template <typename T>
    static void Describe(std::vector<FieldInfo>& fields, const TypeInfo& owner) {
        FieldListBuilder<T> builder(fields, owner);
        T::HalvoranDescribeFields(builder);
    }
};
}  // namespace Detail

}  // namespace Halvoran::Reflection

// Declares the fields of a record, once, inside the record (private fields are reachable):
//   struct InputConfig {
//       bool createEventSystem = true;
//       HALVORAN_FIELDS(InputConfig) {
//           HALVORAN_FIELD(createEventSystem);
//       }
//   };
// List the fields in declaration order; base-class fields come from the base's own list.
#define HALVORAN_FIELDS(Type)                                 \
    friend struct ::Halvoran::Reflection::Detail::FieldAccess; \
    using HalvoranFieldsOwner = Type;                          \
    static void HalvoranDescribeFields([[maybe_unused]] ::Halvoran::Reflection::FieldListBuilder<Type>& fields)

// One field inside HALVORAN_FIELDS; chain .NonPublic() and .Mark<M>(arguments...).
#define HALVORAN_FIELD(member) fields.Add(#member, &HalvoranFieldsOwner::member)
