/*
 * Keeps the process-wide table of type descriptions and answers for each one its names,
 * inheritance, fields and value operations. A description enters the table through Adopt and stays
 * there, so pointers to it can be kept freely. Names of containers are composed from their
 * elements on request, and field lists are built on first request and then cached, each under its
 * own mutex. Declare, SetBase and AddInterface write the declaration without a lock, so it has to
 * be complete before other threads use the type. Value operations go through the function pointers
 * in ops_, and most give an empty result when the pointer is null.
 */
#include "framework/reflection/TypeInfo.h"

#include <algorithm>
#include <unordered_map>

#include "base/ExceptionTypes.h"
#include "framework/reflection/TypeOf.h"

namespace Halvoran::Reflection {

namespace {

// Assembly of the built-in scalars and of generic containers; arrays and references take the
// assembly of their element instead.
constexpr const char* kPlatformAssembly = "mscorlib";

// One mutex guards both members. The order of owned is the order of adoption, and nothing is
// removed from it, so an index handed to DescribedTypes keeps its meaning.
struct KnownTypes {
    std::mutex mutex;
    std::vector<std::unique_ptr<TypeInfo>> owned;
    std::unordered_map<std::type_index, const TypeInfo*> byCppType;

    static KnownTypes& Instance() {
        // Never destroyed: TypeInfo references live until the very end of the process.
        static KnownTypes* known = new KnownTypes();
        return *known;
    }
};

}  // namespace

// ---- FieldInfo ----

FieldInfo::FieldInfo(std::string name, const TypeInfo& fieldType, const TypeInfo& declaringType, AddressFn address)
    : name_(std::move(name)), fieldType_(&fieldType), declaringType_(&declaringType), address_(std::move(address)) {}

// Leaves address_ empty, which is what Read and Write test to choose the accessor path.
FieldInfo::FieldInfo(std::string name, const TypeInfo& fieldType, const TypeInfo& declaringType, LoadFn load,
                     StoreFn store)
    : name_(std::move(name)),
      fieldType_(&fieldType),
      declaringType_(&declaringType),
      load_(std::move(load)),
      store_(std::move(store)) {}

// Each upcast on the way to the declaring type may move the pointer, so the accessors must get
// this result and not the object's own address. A null object ends in the exception too, because
// CastTo gives null for it.
const void* FieldInfo::Owner(const TypeInfo& objectType, const void* object) const {
    const void* owner = objectType.CastTo(*declaringType_, object);
    if (!owner) {
        throw InvalidOperationException("Field '" + name_ + "' of " + declaringType_->FullName() +
                                        " does not belong to an object of type " + objectType.FullName());
    }
    return owner;
}

// A directly stored field is shown in place. A field with accessors is loaded into a temporary
// that dies on return, so fn must not keep the pointer it is given.
void FieldInfo::Read(const TypeInfo& objectType, const void* object, const std::function<void(const void*)>& fn) const {
    const void* owner = Owner(objectType, object);
    if (address_) {
        fn(address_(const_cast<void*>(owner)));
        return;
    }
    auto value = fieldType_->CreateValue();
    load_(owner, value.get());
    fn(value.get());
}

// With accessors, the current value is loaded first so that fn can change just a part of it. If fn
// throws, the store is skipped and the object keeps its old value; a directly stored field keeps
// whatever fn had already changed.
void FieldInfo::Write(const TypeInfo& objectType, void* object, const std::function<void(void*)>& fn) const {
    void* owner = const_cast<void*>(Owner(objectType, object));
    if (address_) {
        fn(address_(owner));
        return;
    }
    auto value = fieldType_->CreateValue();
    load_(owner, value.get());
    fn(value.get());
    store_(owner, value.get());
}

// ---- TypeInfo ----

TypeInfo::TypeInfo(TypeKind kind, std::type_index cppType) : kind_(kind), cppType_(cppType) {}

// Only looks up: a type that has not been adopted gives null and is not described here.
const TypeInfo* TypeInfo::FromCppType(std::type_index type) {
    auto& known = KnownTypes::Instance();
    std::lock_guard lock(known.mutex);
    auto it = known.byCppType.find(type);
    return it == known.byCppType.end() ? nullptr : it->second;
}

// Returns a snapshot taken under the lock. A caller that has seen 40 types passes 40 and gets the
// 41st onwards, or an empty vector when there are no new ones.
std::vector<const TypeInfo*> TypeInfo::DescribedTypes(std::size_t from) {
    auto& known = KnownTypes::Instance();
    std::lock_guard lock(known.mutex);
    std::vector<const TypeInfo*> result;
    for (std::size_t i = from; i < known.owned.size(); ++i) result.push_back(known.owned[i].get());
    return result;
}

// Takes ownership of the pointer. One description per C++ type is expected: emplace does not
// replace an entry, so FromCppType would go on returning the first.
const TypeInfo* Detail::TypeFactory::Adopt(TypeInfo* info) {
    auto& known = KnownTypes::Instance();
    std::lock_guard lock(known.mutex);
    known.owned.emplace_back(info);
    known.byCppType.emplace(info->cppType_, info);
    return info;
}

void Detail::TypeFactory::SetBuiltInName(TypeInfo& info, TypeKind kind) {
    // Indexed by the value of TypeKind, so the order must follow the enumeration. Enum is 13 and
    // has a null entry because its name comes from a declaration; Class is 19, past the end, so it
    // and the kinds after it get no name here.
    static constexpr const char* names[] = {
        "System.Boolean", "System.Char",   "System.SByte",  "System.Byte",   "System.Int16",    "System.UInt16",
        "System.Int32",   "System.UInt32", "System.Int64",  "System.UInt64", "System.Single",   "System.Double",
        "System.String",  nullptr,         "System.DateTime", "System.TimeSpan", "System.Decimal", "System.Guid",
        "System.Type"};
    const auto index = static_cast<std::size_t>(kind);
    if (index < std::size(names) && names[index]) info.Declare(names[index], kPlatformAssembly);
}

// Two arguments, System.Int32 and System.String, turn "Name" into "Name[[System.Int32,
// mscorlib],[System.String, mscorlib]]". The arguments need their qualified names, hence the inner
// brackets that keep the commas apart.
std::string TypeInfo::GenericName(const std::string& definitionName, const std::vector<const TypeInfo*>& arguments) {
    std::string name = definitionName;
    name += '[';
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) name += ',';
        name += '[';
        name += arguments[i]->QualifiedName();
        name += ']';
    }
    name += ']';
    return name;
}

// Double-checked: the acquire load pairs with the release store at the end, so a thread that sees
// true can read the strings without the lock. Until then each call writes them again. Composing
// asks the element for its name while this mutex is held, so locks are taken from container to
// element.
void TypeInfo::ComposeName() const {
    if (nameFinal_.load(std::memory_order_acquire)) return;
    std::lock_guard lock(nameMutex_);
    // Another thread may have finished the name while this one waited; the mutex already orders
    // the strings, so a relaxed load is enough.
    if (nameFinal_.load(std::memory_order_relaxed)) return;
    auto self = const_cast<TypeInfo*>(this);
    // A definition starting with '[' marks an array. Rank 1 gives "[]", rank 3 gives "[,,]"; the
    // test on rank_ keeps a rank of 0 from wrapping around in the subtraction.
    if (composedDefinition_ && composedDefinition_[0] == '[') {
        // Arrays are named after their element and rank: "System.Int32[,]".
        self->fullName_ = element_->FullName() + '[' + std::string(rank_ > 1 ? rank_ - 1 : 0, ',') + ']';
        self->assemblyName_ = element_->AssemblyName();
        self->qualifiedName_ =
            self->assemblyName_.empty() ? self->fullName_ : self->fullName_ + ", " + self->assemblyName_;
    } else if (!composedDefinition_) {
        // A reference carries the name of its class.
        self->fullName_ = element_->FullName();
        self->assemblyName_ = element_->AssemblyName();
        self->qualifiedName_ = element_->QualifiedName();
    } else {
        std::vector<const TypeInfo*> arguments;
        // The key goes first, as the platform orders the arguments of a dictionary; other
        // containers have the element as their one argument.
        if (key_) arguments.push_back(key_);
        arguments.push_back(element_);
        self->fullName_ = GenericName(composedDefinition_, arguments);
        self->assemblyName_ = kPlatformAssembly;
        self->qualifiedName_ = self->fullName_ + ", " + self->assemblyName_;
    }
    // Kept once every element has its name for good: an element class registered later would
    // otherwise leave this name wrong (empty where the class's name belongs) for the process.
    if (element_->IsNamed() && (!key_ || key_->IsNamed())) nameFinal_.store(true, std::memory_order_release);
}

// The reference points at the stored string. While a composed name is not final, a later request
// may rewrite that string, so a caller that keeps the name should copy it.
const std::string& TypeInfo::FullName() const {
    if (composedName_) ComposeName();
    return fullName_;
}

const std::string& TypeInfo::AssemblyName() const {
    if (composedName_) ComposeName();
    return assemblyName_;
}

const std::string& TypeInfo::QualifiedName() const {
    if (composedName_) ComposeName();
    return qualifiedName_;
}

// Composes first, so that the answer takes in elements declared since the last request.
bool TypeInfo::IsNamed() const {
    if (!composedName_) return declared_;
    ComposeName();
    return nameFinal_.load(std::memory_order_acquire);
}

// The parameters have been moved from by the time the qualified name is built, so it is put
// together from the members.
void TypeInfo::Declare(std::string fullName, std::string assemblyName) {
    fullName_ = std::move(fullName);
    assemblyName_ = std::move(assemblyName);
    qualifiedName_ = assemblyName_.empty() ? fullName_ : fullName_ + ", " + assemblyName_;
    declared_ = true;
}

void TypeInfo::SetBase(Link base) {
    base_ = base;
    InvalidateFieldCache();
}

// A repeated interface is ignored, and the first link keeps its upcast.
void TypeInfo::AddInterface(Link link) {
    for (const auto& existing : interfaces_) {
        if (existing.type == link.type) return;
    }
    interfaces_.push_back(link);
}

// The inner block releases declaredFieldsMutex_ before InvalidateFieldCache takes fieldsMutex_.
// Fields takes the two in the opposite order, so holding both here could deadlock.
void TypeInfo::SetFieldList(DescribeFieldsFn describe) {
    {
        std::lock_guard lock(declaredFieldsMutex_);
        if (describeFields_) {
            throw InvalidOperationException("The fields of " + FullName() + " are declared already");
        }
        describeFields_ = std::move(describe);
        fieldListDeclared_ = true;
        // Fields asked for before were none (the type had no list), so nothing points into
        // them: the list is simply made on the next request.
        declaredFieldsBuilt_ = false;
        declaredFields_.clear();
    }
    InvalidateFieldCache();
}

// Ends the life of the vector that Fields returned by reference. The FieldInfo objects belong to
// declaredFields_ and are not touched.
void TypeInfo::InvalidateFieldCache() {
    std::lock_guard lock(fieldsMutex_);
    fields_.reset();
}

std::vector<const TypeInfo*> TypeInfo::Interfaces() const {
    // The declared interfaces, each followed by the interfaces it extends, then those of the
    // base classes; each interface once.
    std::vector<const TypeInfo*> result;
    auto add = [&result](const TypeInfo* type) {
        if (std::find(result.begin(), result.end(), type) == result.end()) result.push_back(type);
    };
    for (const TypeInfo* t = this; t; t = t->base_.type) {
        for (const auto& link : t->interfaces_) {
            add(link.type);
            for (auto inner : link.type->Interfaces()) add(inner);
        }
    }
    return result;
}

// Searches upwards from other until it meets this type, comparing addresses. A base is assignable
// from its derived class, not the reverse.
bool TypeInfo::IsAssignableFrom(const TypeInfo& other) const {
    if (&other == this) return true;
    if (other.base_.type && IsAssignableFrom(*other.base_.type)) return true;
    for (const auto& link : other.interfaces_) {
        if (IsAssignableFrom(*link.type)) return true;
    }
    return false;
}

// Depth first, the base before the interfaces, with the pointer adjusted at each step. When a
// target can be reached by several routes, the first one found decides the address. A null object
// returns early, so no upcast sees null.
void* TypeInfo::CastTo(const TypeInfo& target, void* object) const {
    if (!object) return nullptr;
    if (&target == this) return object;
    if (base_.type) {
        if (void* result = base_.type->CastTo(target, base_.upcast(object))) return result;
    }
    for (const auto& link : interfaces_) {
        if (void* result = link.type->CastTo(target, link.upcast(object))) return result;
    }
    return nullptr;
}

const void* TypeInfo::CastTo(const TypeInfo& target, const void* object) const {
    // The cast selects the non-const overload, which only adjusts the address.
    return CastTo(target, const_cast<void*>(object));
}

std::shared_ptr<void> TypeInfo::CreateInstance() const {
    if (!factory_ || IsAbstract()) return nullptr;
    return factory_();
}

// The describing function runs with the mutex held, so it must not ask this same type for its
// fields: the mutex is not recursive.
const std::vector<FieldInfo>& TypeInfo::DeclaredFields() const {
    std::lock_guard lock(declaredFieldsMutex_);
    if (!declaredFieldsBuilt_) {
        if (describeFields_) {
            try {
                describeFields_(declaredFields_, *this);
            } catch (...) {
                // Drops a half-filled list. The built flag is still false, so the next request
                // starts from empty and does not add the same fields twice.
                declaredFields_.clear();
                throw;
            }
        }
        declaredFieldsBuilt_ = true;
    }
    return declaredFields_;
}

// With two own fields and three from the base, the result has five pointers, the own ones at 0 and
// 1. They point into the declared lists of the types concerned and are good only while those lists
// stand.
const std::vector<const FieldInfo*>& TypeInfo::Fields() const {
    std::lock_guard lock(fieldsMutex_);
    if (!fields_) {
        auto fields = std::make_unique<std::vector<const FieldInfo*>>();
        for (const auto& field : DeclaredFields()) fields->push_back(&field);
        if (base_.type) {
            for (auto field : base_.type->Fields()) fields->push_back(field);
        }
        // Stored only when complete, so an exception on the way leaves no partial cache.
        fields_ = std::move(fields);
    }
    return *fields_;
}

// Own fields come first in Fields, so a field hides one of the same name in a base class.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (auto field : Fields()) {
        if (field->Name() == name) return field;
    }
    return nullptr;
}

const std::vector<EnumMember>& TypeInfo::EnumMembers() const {
    static const std::vector<EnumMember> none;
    return enumMembers_ ? *enumMembers_ : none;
}

const EnumMember* TypeInfo::FindEnumMember(std::string_view name) const {
    for (const auto& member : EnumMembers()) {
        if (member.name == name) return &member;
    }
    return nullptr;
}

// When several members share a value, the first in the list is returned.
const EnumMember* TypeInfo::FindEnumMember(std::int64_t value) const {
    for (const auto& member : EnumMembers()) {
        if (member.value == value) return &member;
    }
    return nullptr;
}

// Uses the operation that belongs to the C++ type, not the declared factory_, so it works the same
// before and after registration.
std::shared_ptr<void> TypeInfo::CreateValue() const {
    return ops_.create ? ops_.create() : nullptr;
}

void TypeInfo::Reset(void* value) const {
    if (ops_.reset) ops_.reset(value);
}

// Throws where its neighbours do nothing, since a skipped copy would leave the target silently
// unchanged.
void TypeInfo::Copy(void* target, const void* source) const {
    if (!ops_.copy) throw NotSupportedException("Values of type " + FullName() + " cannot be copied");
    ops_.copy(target, source);
}

ScalarValue TypeInfo::GetScalar(const void* value) const {
    return ops_.getScalar ? ops_.getScalar(value) : ScalarValue{};
}

bool TypeInfo::SetScalar(void* value, const ScalarValue& scalar) const {
    return ops_.setScalar && ops_.setScalar(value, scalar);
}

// Zero can mean an empty container or a kind that has no count.
std::size_t TypeInfo::Count(const void* container) const {
    return ops_.count ? ops_.count(container) : 0;
}

void* TypeInfo::ElementAt(void* list, std::size_t index) const {
    return ops_.at ? ops_.at(list, index) : nullptr;
}

const void* TypeInfo::ElementAt(const void* list, std::size_t index) const {
    return ops_.at ? ops_.at(const_cast<void*>(list), index) : nullptr;
}

void TypeInfo::Resize(void* list, std::size_t count) const {
    if (ops_.resize) ops_.resize(list, count);
}

std::vector<std::int32_t> TypeInfo::Lengths(const void* array) const {
    return ops_.lengths ? ops_.lengths(array) : std::vector<std::int32_t>{};
}

// The rank is part of the type, so a change of shape cannot alter it: three lengths for an array
// of rank 2 are refused before the array is touched.
void TypeInfo::Reshape(void* array, const std::vector<std::int32_t>& lengths) const {
    if (!ops_.reshape) throw InvalidOperationException(FullName() + " is not an array");
    if (lengths.size() != rank_) {
        throw ArgumentException("An array of rank " + std::to_string(rank_) + " cannot take " +
                                std::to_string(lengths.size()) + " lengths.");
    }
    ops_.reshape(array, lengths);
}

void TypeInfo::ForEachEntry(const void* dictionary,
                            const std::function<void(const void* key, const void* value)>& fn) const {
    if (ops_.forEach) ops_.forEach(dictionary, fn);
}

void* TypeInfo::FindValue(void* dictionary, const void* key) const {
    return ops_.find ? ops_.find(dictionary, key) : nullptr;
}

void* TypeInfo::TryAdd(void* dictionary, const void* key) const {
    return ops_.tryAdd ? ops_.tryAdd(dictionary, key) : nullptr;
}

bool TypeInfo::HasValue(const void* optional) const {
    return ops_.hasValue && ops_.hasValue(optional);
}

const void* TypeInfo::OptionalValue(const void* optional) const {
    // valueOf is reached only when a value is present, so a type that sets hasValue must set
    // valueOf as well.
    if (!HasValue(optional)) return nullptr;
    return ops_.valueOf(optional);
}

void* TypeInfo::Emplace(void* optional) const {
    return ops_.emplace ? ops_.emplace(optional) : nullptr;
}

const void* TypeInfo::Pointee(const void* pointer, const TypeInfo*& dynamicType) const {
    // Cleared first, so that a null result never leaves the caller with the type from an earlier
    // call.
    dynamicType = nullptr;
    return ops_.pointee ? ops_.pointee(pointer, dynamicType) : nullptr;
}

bool TypeInfo::SetPointee(void* pointer, const std::shared_ptr<void>& instance, const TypeInfo& instanceType) const {
    return ops_.setPointee && ops_.setPointee(pointer, instance, instanceType);
}

}  // namespace Halvoran::Reflection
