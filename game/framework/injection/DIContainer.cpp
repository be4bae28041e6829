#include "game/framework/injection/DIContainer.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "framework/reflection/TypeInfo.h"
#include "game/framework/injection/DIInject.h"

namespace Dalvo {

using Halvoran::Reflection::TypeInfo;
using Halvoran::Reflection::TypeKind;

std::string DITypeName(std::type_index type) {
    if (const TypeInfo* info = TypeInfo::FromCppType(type); info && info->IsDeclared()) return info->FullName();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

void* DIReference::As(std::type_index target) const {
    if (!object) return nullptr;
    if (target == type) return object.get();
    const TypeInfo* wanted = TypeInfo::FromCppType(target);
    if (!wanted) return nullptr;
    if (runtimeType && runtimeObject) {
        if (void* cast = runtimeType->CastTo(*wanted, runtimeObject)) return cast;
    }
    if (const TypeInfo* registered = TypeInfo::FromCppType(type)) return registered->CastTo(*wanted, object.get());
    return nullptr;
}

const DIReference* DIContainer::Context::Find(std::type_index type) const {
    for (const auto& reference : references) {
        if (reference.type == type) return &reference;
    }
    return nullptr;
}

DIContainer::~DIContainer() {
    DIContainer::Deinitialize();
}

void DIContainer::Initialize() {}

void DIContainer::OnDestroy() { Deinitialize(); }

void DIContainer::Deinitialize() {
    containerDictionary_.clear();
    somethingChanged_ = false;
}

void DIContainer::RegisterReference(DIReference reference, DIContext context) {
    auto& target = containerDictionary_[KeyOf(context)];
    if (target.Find(reference.type)) {
        Halvoran::Log::Error(Halvoran::Text::FormatWith(
            "[DIContainer] dependencies conflict, object with specific type ({0}) exists in this context ({1})",
            DITypeName(reference.type), context.Name()));
        somethingChanged_ = true;
        return;
    }
    target.references.push_back(std::move(reference));
    somethingChanged_ = true;
}

void DIContainer::Unregister(std::type_index objType, DIContext context) {
    const auto found = containerDictionary_.find(KeyOf(context));
    if (found != containerDictionary_.end()) {
        std::erase_if(found->second.references, [objType](const DIReference& r) { return r.type == objType; });
    }
    somethingChanged_ = true;
}

void DIContainer::ClearContext(DIContext context) {
    if (containerDictionary_.erase(KeyOf(context)) > 0) somethingChanged_ = true;
}

const DIContainer::Context* DIContainer::FindContext(const void* key) const {
    const auto found = containerDictionary_.find(key);
    return found == containerDictionary_.end() ? nullptr : &found->second;
}

const DIReference* DIContainer::Lookup(std::type_index type, DIContext context) const {
    const void* key = KeyOf(context);
    if (const Context* own = FindContext(key)) {
        if (const DIReference* found = own->Find(type)) return found;
    }
    if (key == &emptyObject_) return nullptr;
    const Context* global = FindContext(&emptyObject_);
    return global ? global->Find(type) : nullptr;
}

void DIContainer::ForEachReference(DIContext context, const std::function<void(const DIReference&)>& fn) const {
    if (const Context* own = FindContext(KeyOf(context))) {
        for (const auto& reference : own->references) fn(reference);
    }
}

namespace {

// The injected fields of a class, with their pointed-to types; a mark on a field that is not a
// shared pointer to a class is a programming error.
template <typename Visit>
void ForEachInjectedField(const TypeInfo& type, Visit visit) {
    for (const auto* field : type.Fields()) {
        if (!field->Has<DIInjectAttribute>()) continue;
        const TypeInfo& fieldType = field->FieldType();
        if (fieldType.Kind() != TypeKind::Pointer || !fieldType.ElementType()) {
            throw Halvoran::InvalidOperationException(Halvoran::Text::FormatWith(
                "[DIContainer] field {0} of {1} is marked for injection but is not a reference", field->Name(),
                type.FullName()));
        }
        visit(*field, fieldType);
    }
}

}  // namespace

void DIContainer::FetchFields(void* object, const TypeInfo& type, DIContext context, bool forceFetch) {
    ForEachInjectedField(type, [&](const Halvoran::Reflection::FieldInfo& field, const TypeInfo& fieldType) {
        field.Write(type, object, [&](void* value) {
            const TypeInfo* current = nullptr;
            if (!forceFetch && fieldType.Pointee(value, current)) return;
            const TypeInfo& wanted = *fieldType.ElementType();
            const DIReference* found = Lookup(wanted.CppType(), context);
            if (!found) {
                fieldType.Reset(value);
                return;
            }
            fieldType.SetPointee(value, found->object, wanted);
        });
    });
}

void DIContainer::UnfetchFields(void* object, const TypeInfo& type) {
    ForEachInjectedField(type, [&](const Halvoran::Reflection::FieldInfo& field, const TypeInfo& fieldType) {
        field.Write(type, object, [&](void* value) { fieldType.Reset(value); });
    });
}

}  // namespace Dalvo
