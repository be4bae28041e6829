#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "base/Guid.h"
#include "base/numbers/Decimal.h"
#include "base/time/DateTime.h"
#include "base/time/TimeSpan.h"
#include "framework/reflection/Attribute.h"

namespace Halvoran::Reflection {

class TypeInfo;
class TypeRegistry;
class RegistrationScope;
template <typename T>
class TypeDeclaration;
template <typename T>
class FieldListBuilder;
namespace Detail {
struct TypeFactory;
}

// What a type is, as far as the serializers care.
enum class TypeKind : std::uint8_t {
    Boolean,
    Char,  // one UTF-16 code unit (char16_t)
    SByte,
    Byte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    String,
    Enum,
    DateTime,
    TimeSpan,
    Decimal,     // Halvoran::Decimal, the 128-bit decimal
    Guid,        // Halvoran::Guid
    TypeObject,  // Reflection::TypeObject: a type as a value (may be none)
    Class,       // records and classes, abstract classes and interfaces
    Pointer,     // std::shared_ptr<T>: may be empty, may hold an object of a class derived from T
    List,        // std::vector<T>
    Dictionary,  // OrderedMap<K, V> (insertion order) or std::map<K, V> (key order)
    Optional,    // std::optional<T>: a value that may be absent
    Array,       // RectangularArray<T, Rank>: a fixed number of dimensions, items in row-major order
};

// A type held as a value, as the platform's type objects are; none when it names no type.
struct TypeObject {
    const TypeInfo* type = nullptr;

    friend bool operator==(const TypeObject&, const TypeObject&) = default;
};

// A scalar's value in a form that does not depend on its width: signed integers and enumeration
// values as std::int64_t, unsigned ones as std::uint64_t, both floating-point widths as double.
using ScalarValue = std::variant<std::monostate, bool, char16_t, std::int64_t, std::uint64_t, double, std::string,
                                 DateTime, TimeSpan, Decimal, Guid, TypeObject>;

struct EnumMember {
    std::string name;
    std::int64_t value = 0;
};

// One field of a record, declared once with HALVORAN_FIELDS. A field is either stored directly
// (reached through its member pointer) or through accessors (an observable value's content):
// Read and Write hide the difference.
class FieldInfo {
public:
    using AddressFn = std::function<void*(void* owner)>;
    using LoadFn = std::function<void(const void* owner, void* value)>;
    using StoreFn = std::function<void(void* owner, const void* value)>;

    FieldInfo(std::string name, const TypeInfo& fieldType, const TypeInfo& declaringType, AddressFn address);
    FieldInfo(std::string name, const TypeInfo& fieldType, const TypeInfo& declaringType, LoadFn load, StoreFn store);

    const std::string& Name() const { return name_; }
    const TypeInfo& FieldType() const { return *fieldType_; }
    const TypeInfo& DeclaringType() const { return *declaringType_; }
    bool IsPublic() const { return isPublic_; }
    const MarkSet& Marks() const { return marks_; }
    template <typename M>
    bool Has() const {
        return marks_.Has<M>();
    }
    template <typename M>
    const M* Get() const {
        return marks_.Get<M>();
    }

    // Calls fn(const void* value) with the field's value in the object. The object is given with
    // its type (any type derived from the declaring type).
    void Read(const TypeInfo& objectType, const void* object, const std::function<void(const void*)>& fn) const;
    // Calls fn(void* value) to change the field's value in the object, and stores the result.
    void Write(const TypeInfo& objectType, void* object, const std::function<void(void*)>& fn) const;

    // Declaration-time setters (FieldListBuilder).
    void SetPublic(bool isPublic) { isPublic_ = isPublic; }
    void AddMark(MarkSet::Mark mark) { marks_.Add(std::move(mark)); }

private:
    const void* Owner(const TypeInfo& objectType, const void* object) const;

    std::string name_;
    const TypeInfo* fieldType_;
    const TypeInfo* declaringType_;
    bool isPublic_ = true;
    MarkSet marks_;
    AddressFn address_;
    LoadFn load_;
    StoreFn store_;
};

// The run-time description of one C++ type: what the type registry, the object creation by
// name and the serializers need to know. There is one per C++ type for the whole process
// (TypeOf<T>()); it is never destroyed. Its structure (kind, fields, element types) comes from
// the type itself; its declaration (dotted full name, assembly, base and interfaces, marks,
// factory) is made once, by the first registration (TypeRegistry), before the type is used.
class TypeInfo {
public:
    struct Link {
        const TypeInfo* type = nullptr;
        void* (*upcast)(void*) = nullptr;
    };

    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    // The TypeInfo of a C++ type that was described with TypeOf, or null.
    static const TypeInfo* FromCppType(std::type_index type);
    // Every TypeInfo described so far, in the order TypeOf first met them, from the given index
    // on; a caller that indexes them keeps the count it has seen.
    static std::vector<const TypeInfo*> DescribedTypes(std::size_t from = 0);

    TypeKind Kind() const { return kind_; }
    std::type_index CppType() const { return cppType_; }

    // Naming. Built-in types carry their platform names ("System.Int32", assembly "mscorlib"),
    // containers their generic names over their elements; a record or enumeration has a name
    // once it is declared.
    bool IsDeclared() const { return declared_; }
    const std::string& FullName() const;
    const std::string& AssemblyName() const;
    // "Full.Name, Assembly" (no version, culture or key parts); the full name alone when the
    // type has no assembly.
    const std::string& QualifiedName() const;
    // True when the type has its name for good: declared, or a container (or reference) over
    // types that all have theirs. A container over a class that is not registered yet is named
    // anew on each request, so that its name follows the registration.
    bool IsNamed() const;
    // "Definition`n[[Arg1, Asm1],[Arg2, Asm2]]": the full name of a generic type over its arguments.
    static std::string GenericName(const std::string& definitionName, const std::vector<const TypeInfo*>& arguments);

    // Shape.
    bool IsScalar() const { return kind_ <= TypeKind::TypeObject; }
    bool IsNumber() const { return kind_ >= TypeKind::SByte && kind_ <= TypeKind::Double; }
    bool IsInteger() const { return kind_ >= TypeKind::SByte && kind_ <= TypeKind::UInt64; }
    // Primitive in the platform's sense: booleans, characters and numbers.
    bool IsPrimitive() const { return kind_ <= TypeKind::Double; }
    bool IsClass() const { return kind_ == TypeKind::Class; }
    // A list of bytes stands for the platform's byte array: the binary form holds it as one simple
    // value, the JSON form as an array of numbers.
    bool IsByteArray() const { return kind_ == TypeKind::List && element_ && element_->kind_ == TypeKind::Byte; }
    bool IsAbstract() const { return abstract_ || interface_; }
    bool IsInterface() const { return interface_; }
    bool IsGenericType() const { return genericDefinition_ != nullptr; }
    bool IsGenericTypeDefinition() const { return isGenericDefinition_; }
    const TypeInfo* GenericTypeDefinition() const { return genericDefinition_; }
    const std::vector<const TypeInfo*>& GenericArguments() const { return genericArguments_; }

    // Inheritance (as declared at registration).
    const TypeInfo* BaseType() const { return base_.type; }
    std::vector<const TypeInfo*> Interfaces() const;
    // The same type, a class derived from it, or an implementation of the interface.
    bool IsAssignableFrom(const TypeInfo& other) const;
    // The object (of this type) seen as the target type, or null when the target is neither this
    // type nor one of its bases or interfaces.
    void* CastTo(const TypeInfo& target, void* object) const;
    const void* CastTo(const TypeInfo& target, const void* object) const;

    // Marks declared on the type itself, or also on its base classes (nearest first).
    const MarkSet& Marks() const { return marks_; }
    template <typename M>
    const M* GetMark(bool inherit = false) const {
        for (const TypeInfo* t = this; t; t = inherit ? t->base_.type : nullptr) {
            if (auto mark = t->marks_.Get<M>()) return mark;
        }
        return nullptr;
    }
    template <typename M>
    bool HasMark(bool inherit = false) const {
        return GetMark<M>(inherit) != nullptr;
    }
    template <typename M>
    std::vector<const M*> GetMarks(bool inherit = false) const {
        std::vector<const M*> result;
        for (const TypeInfo* t = this; t; t = inherit ? t->base_.type : nullptr) {
            for (auto mark : t->marks_.GetAll<M>()) result.push_back(mark);
        }
        return result;
    }

    // Creation: a new object of exactly this type (as void, pointing at the object), or null
    // for abstract types and types without a factory.
    bool CanCreateInstance() const { return static_cast<bool>(factory_); }
    std::shared_ptr<void> CreateInstance() const;

    // Fields of a record: its own in declaration order, then those of each base class, nearest
    // first.
    const std::vector<FieldInfo>& DeclaredFields() const;
    const std::vector<const FieldInfo*>& Fields() const;
    // The first field with exactly this name (own fields first), or null.
    const FieldInfo* FindField(std::string_view name) const;

    // Enumerations.
    const std::vector<EnumMember>& EnumMembers() const;
    const EnumMember* FindEnumMember(std::string_view name) const;
    const EnumMember* FindEnumMember(std::int64_t value) const;

    // Values of this type, given by address.
    bool CanCreateValue() const { return ops_.create != nullptr; }
    std::shared_ptr<void> CreateValue() const;  // a default value; null when the type has none
    void Reset(void* value) const;              // back to the default (empty for pointers, containers, optionals)
    bool CanCopy() const { return ops_.copy != nullptr; }
    void Copy(void* target, const void* source) const;

    // Scalars (IsScalar()): the value, and a store that converts the ScalarValue alternative
    // that belongs to the kind (see ScalarValue); false when the alternative does not fit.
    ScalarValue GetScalar(const void* value) const;
    bool SetScalar(void* value, const ScalarValue& scalar) const;

    // The element of a list, the value of a dictionary, the content of an optional, the
    // declared class of a pointer; null for other kinds.
    const TypeInfo* ElementType() const { return element_; }
    const TypeInfo* KeyType() const { return key_; }

    // Lists and dictionaries.
    std::size_t Count(const void* container) const;
    // Lists.
    void* ElementAt(void* list, std::size_t index) const;
    const void* ElementAt(const void* list, std::size_t index) const;
    void Resize(void* list, std::size_t count) const;
    // Dictionaries, walked in their own order.
    void ForEachEntry(const void* dictionary, const std::function<void(const void* key, const void* value)>& fn) const;
    void* FindValue(void* dictionary, const void* key) const;
    // Adds the key with a default value and returns that value; null when the key is present.
    void* TryAdd(void* dictionary, const void* key) const;

    // Arrays: the number of dimensions, and the length of each.
    std::size_t Rank() const { return rank_; }
    std::vector<std::int32_t> Lengths(const void* array) const;
    // Every item becomes a default value; the count of lengths is the rank.
    void Reshape(void* array, const std::vector<std::int32_t>& lengths) const;

    // Optionals.
    bool HasValue(const void* optional) const;
    const void* OptionalValue(const void* optional) const;  // null when empty
    void* Emplace(void* optional) const;                    // makes a default value present and returns it

    // Pointers: the object pointed to as its own (most derived) registered type, or null when
    // the pointer is empty.
    const void* Pointee(const void* pointer, const TypeInfo*& dynamicType) const;
    // Points the pointer at the instance (an object of instanceType, as CreateInstance gives it);
    // false when instanceType is not the pointer's class or derived from it.
    bool SetPointee(void* pointer, const std::shared_ptr<void>& instance, const TypeInfo& instanceType) const;

private:
    friend struct Detail::TypeFactory;
    friend class TypeRegistry;
    friend class RegistrationScope;
    template <typename T>
    friend class TypeDeclaration;

    struct Ops {
        std::shared_ptr<void> (*create)() = nullptr;
        void (*reset)(void*) = nullptr;
        void (*copy)(void*, const void*) = nullptr;
        ScalarValue (*getScalar)(const void*) = nullptr;
        bool (*setScalar)(void*, const ScalarValue&) = nullptr;
        std::size_t (*count)(const void*) = nullptr;
        void* (*at)(void*, std::size_t) = nullptr;
        void (*resize)(void*, std::size_t) = nullptr;
        void (*forEach)(const void*, const std::function<void(const void*, const void*)>&) = nullptr;
        void* (*find)(void*, const void*) = nullptr;
        void* (*tryAdd)(void*, const void*) = nullptr;
        bool (*hasValue)(const void*) = nullptr;
        void* (*emplace)(void*) = nullptr;
        const void* (*valueOf)(const void*) = nullptr;
        const void* (*pointee)(const void*, const TypeInfo*&) = nullptr;
        bool (*setPointee)(void*, const std::shared_ptr<void>&, const TypeInfo&) = nullptr;
        std::vector<std::int32_t> (*lengths)(const void*) = nullptr;
        void (*reshape)(void*, const std::vector<std::int32_t>&) = nullptr;
    };

    TypeInfo(TypeKind kind, std::type_index cppType);

    void Declare(std::string fullName, std::string assemblyName);
    void SetBase(Link base);
    void AddInterface(Link link);
    using DescribeFieldsFn = std::function<void(std::vector<FieldInfo>&, const TypeInfo&)>;
    // The field list of a type declared from outside it (TypeDeclaration::Fields).
    void SetFieldList(DescribeFieldsFn describe);
    void InvalidateFieldCache();
    void ComposeName() const;

    TypeKind kind_;
    std::type_index cppType_;
    bool abstract_ = false;
    bool interface_ = false;
    bool isGenericDefinition_ = false;

    // Declaration.
    bool declared_ = false;
    std::string fullName_;
    std::string assemblyName_;
    std::string qualifiedName_;
    Link base_;
    std::vector<Link> interfaces_;
    MarkSet marks_;
    std::function<std::shared_ptr<void>()> factory_;
    const TypeInfo* genericDefinition_ = nullptr;
    std::vector<const TypeInfo*> genericArguments_;
    // Containers, optionals and references are named after their elements when asked, once
    // for good when every element has its name, until then on each request.
    bool composedName_ = false;
    const char* composedDefinition_ = nullptr;
    mutable std::mutex nameMutex_;
    mutable std::atomic<bool> nameFinal_{false};

    // Structure.
    Ops ops_;
    const TypeInfo* element_ = nullptr;
    const TypeInfo* key_ = nullptr;
    std::size_t rank_ = 0;
    DescribeFieldsFn describeFields_;
    // The field list came with the declaration (TypeDeclaration::Fields), not with the type.
    bool fieldListDeclared_ = false;
    const std::vector<EnumMember>* enumMembers_ = nullptr;

    mutable std::mutex declaredFieldsMutex_;
    mutable bool declaredFieldsBuilt_ = false;
    mutable std::vector<FieldInfo> declaredFields_;
    mutable std::mutex fieldsMutex_;
    mutable std::unique_ptr<std::vector<const FieldInfo*>> fields_;
};

}  // namespace Halvoran::Reflection
