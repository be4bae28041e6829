#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeInfo.h"

// How the templates' type hook reaches the values below a component: the steps from the
// component down to one value, and the walks over every reference a value holds and every
// record behind its pointers.
namespace Halvoran::Engine::TemplateSteps {

using Reflection::FieldInfo;
using Reflection::TypeInfo;

// One step from a component down to one of its references: a field of the record reached so
// far, an element of its list, the content of its optional, the record its pointer holds, or the
// value of its dictionary under a key.
struct Step {
    enum class Kind : std::uint8_t { Field, Element, Content, Pointee, Entry };
    Kind kind = Kind::Field;
    const FieldInfo* field = nullptr;  // Field
    std::size_t index = 0;             // Element
    std::shared_ptr<const void> key;   // Entry: a value of the dictionary's key type

    static Step OfField(const FieldInfo* field) { return {Kind::Field, field, 0, nullptr}; }
    static Step OfElement(std::size_t index) { return {Kind::Element, nullptr, index, nullptr}; }
    static Step OfContent() { return {Kind::Content, nullptr, 0, nullptr}; }
    static Step OfPointee() { return {Kind::Pointee, nullptr, 0, nullptr}; }
    static Step OfEntry(std::shared_ptr<const void> key) { return {Kind::Entry, nullptr, 0, std::move(key)}; }
};
using Steps = std::vector<Step>;

// Whether values of the type may hold references in the records and containers below it. A
// pointer always may: the record it holds may be of a class derived from the declared one.
bool MayHoldReferences(const TypeInfo& type);

// The records made for a copy, by the record they were copied from (and each by itself).
using RecordCopies = std::unordered_map<const void*, std::shared_ptr<void>>;

// Calls fn with the value the steps lead to; each field on the way is written, so that a field
// behind accessors stores what fn changed. An optional on the way is made present and a
// dictionary entry added (a template's reference alone makes them); a list shorter than its
// step or an empty pointer leaves fn uncalled. With copies, each record behind a pointer on the
// way is first replaced by a copy of its own (made once per record): a component's copy shares
// its records with the original until a write would reach them.
void WriteAt(const TypeInfo& type, void* value, const Steps& steps, std::size_t from,
             const std::function<void(void*)>& fn, RecordCopies* copies = nullptr);

using ReferenceVisitor =
    std::function<void(const Steps& steps, const TemplateReferenceTypes::Entry& entry, const void* reference)>;

// Calls fn for each reference the value holds, in its records and containers at any depth. A
// record reached again through a pointer on the way down to it (a loop) is not walked twice.
void ForEachReference(const TypeInfo& type, const void* value, const ReferenceVisitor& fn);

// Copies the fields of a registered record, one by one through its descriptors.
void CopyFields(const TypeInfo& type, void* target, const void* source);

}  // namespace Halvoran::Engine::TemplateSteps
