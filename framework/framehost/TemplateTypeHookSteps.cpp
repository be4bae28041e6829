#include "framework/framehost/TemplateTypeHookSteps.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace Halvoran::Engine::TemplateSteps {

using Reflection::TypeKind;

bool MayHoldReferences(const TypeInfo& type) {
    if (TemplateReferenceTypes::Find(type)) return true;
    switch (type.Kind()) {
        case TypeKind::Class:
        case TypeKind::Pointer: return true;
        case TypeKind::List:
        case TypeKind::Optional:
        case TypeKind::Dictionary: return MayHoldReferences(*type.ElementType());
        default: return false;
    }
}

namespace {

// The record a pointer holds, as its own registered type; null when the pointer is empty, when
// the record cannot be made again (no factory), which a copy then shares with its original, or
// when the pointer is declared as an interface: that holds a service or a collaborator, shared by
// design, not a record of the component.
void* OwnablePointee(const TypeInfo& pointer, const void* value, const TypeInfo*& recordType) {
    recordType = nullptr;
    if (pointer.ElementType()->IsInterface()) return nullptr;
    const void* pointee = pointer.Pointee(value, recordType);
    if (!pointee || !recordType->CanCreateInstance()) return nullptr;
    return const_cast<void*>(pointee);
}

// The dictionary's value under the key, added when the dictionary has none.
void* EntryValue(const TypeInfo& dictionary, void* value, const void* key) {
    if (void* found = dictionary.FindValue(value, key)) return found;
    return dictionary.TryAdd(value, key);
}

// A key of the dictionary as its own value, so that a step can find its entry again.
std::shared_ptr<const void> KeptKey(const TypeInfo& dictionary, const void* key) {
    std::shared_ptr<void> kept = dictionary.KeyType()->CreateValue();
    dictionary.KeyType()->Copy(kept.get(), key);
    return kept;
}

void Walk(const TypeInfo& type, const void* value, Steps& steps, std::vector<const void*>& records,
          const ReferenceVisitor& fn) {
    if (const auto* entry = TemplateReferenceTypes::Find(type)) return fn(steps, *entry, value);
    if (!MayHoldReferences(type)) return;
    const auto below = [&](Step step, const TypeInfo& inner, const void* innerValue) {
        steps.push_back(std::move(step));
        Walk(inner, innerValue, steps, records, fn);
        steps.pop_back();
    };
    switch (type.Kind()) {
        case TypeKind::List:
            for (std::size_t i = 0, count = type.Count(value); i < count; ++i)
                below(Step::OfElement(i), *type.ElementType(), type.ElementAt(value, i));
            return;
        case TypeKind::Optional:
            if (type.HasValue(value)) below(Step::OfContent(), *type.ElementType(), type.OptionalValue(value));
            return;
        case TypeKind::Dictionary:
            type.ForEachEntry(value, [&](const void* key, const void* entry) {
                below(Step::OfEntry(KeptKey(type, key)), *type.ElementType(), entry);
            });
            return;
        case TypeKind::Pointer: {
            const TypeInfo* recordType = nullptr;
            const void* record = OwnablePointee(type, value, recordType);
            if (!record || std::find(records.begin(), records.end(), record) != records.end()) return;
            records.push_back(record);
            below(Step::OfPointee(), *recordType, record);
            records.pop_back();
            return;
        }
        case TypeKind::Class:
            for (const FieldInfo* field : type.Fields()) {
                const TypeInfo& fieldType = field->FieldType();
                if (!MayHoldReferences(fieldType)) continue;
                field->Read(type, value,
                            [&](const void* fieldValue) { below(Step::OfField(field), fieldType, fieldValue); });
            }
            return;
        default: return;
    }
}

}  // namespace

void WriteAt(const TypeInfo& type, void* value, const Steps& steps, std::size_t from,
             const std::function<void(void*)>& fn, RecordCopies* copies) {
    if (from == steps.size()) return fn(value);
    const Step& step = steps[from];
    switch (step.kind) {
        case Step::Kind::Field:
            step.field->Write(type, value, [&](void* fieldValue) {
                WriteAt(step.field->FieldType(), fieldValue, steps, from + 1, fn, copies);
            });
            return;
        case Step::Kind::Element:
            if (step.index < type.Count(value))
                WriteAt(*type.ElementType(), type.ElementAt(value, step.index), steps, from + 1, fn, copies);
            return;
        case Step::Kind::Content: {
            void* content = type.HasValue(value) ? const_cast<void*>(type.OptionalValue(value)) : type.Emplace(value);
            WriteAt(*type.ElementType(), content, steps, from + 1, fn, copies);
            return;
        }
        case Step::Kind::Pointee: {
            const TypeInfo* recordType = nullptr;
            void* record = OwnablePointee(type, value, recordType);
            if (!record) return;
            if (copies) {
                auto& copy = (*copies)[record];
                if (!copy) {
                    copy = recordType->CreateInstance();
                    CopyFields(*recordType, copy.get(), record);
                    // A second write through the same pointer finds the copy, and keeps it.
                    (*copies)[copy.get()] = copy;
                }
                type.SetPointee(value, copy, *recordType);
                record = copy.get();
            }
            WriteAt(*recordType, record, steps, from + 1, fn, copies);
            return;
        }
        case Step::Kind::Entry:
            if (void* entry = EntryValue(type, value, step.key.get()))
                WriteAt(*type.ElementType(), entry, steps, from + 1, fn, copies);
            return;
    }
}

void ForEachReference(const TypeInfo& type, const void* value, const ReferenceVisitor& fn) {
    Steps steps;
    std::vector<const void*> records;
    Walk(type, value, steps, records, fn);
}

void CopyFields(const TypeInfo& type, void* target, const void* source) {
    for (const FieldInfo* field : type.Fields()) {
        if (!field->FieldType().CanCopy()) continue;
        field->Read(type, source, [&](const void* value) {
            field->Write(type, target, [&](void* into) { field->FieldType().Copy(into, value); });
        });
    }
}

}  // namespace Halvoran::Engine::TemplateSteps
