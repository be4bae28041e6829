#include "framework/framehost/TemplateTypeHook.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Halvoran::Engine {

namespace {

using Reflection::FieldInfo;
using Reflection::TypeInfo;
using Reflection::TypeKind;
using Reflection::TypeOf;
using Serialization::Json::JsonDeserializer;
using Serialization::Json::JsonObjectType;
using ::Engine::TemplateJson;

struct ReferenceTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, TemplateReferenceTypes::Entry> entries;

    static ReferenceTable& Instance() {
        // Never destroyed, like the type descriptions whose references it names.
        static ReferenceTable* table = new ReferenceTable();
        return *table;
    }
};

void AllowEngineReferences() {
    static std::once_flag once;
    std::call_once(once, [] {
        TemplateReferenceTypes::Allow<::Engine::GameObject>();
        TemplateReferenceTypes::Allow<::Engine::Component>();
        TemplateReferenceTypes::Allow<::Engine::Behaviour>();
        TemplateReferenceTypes::Allow<::Engine::Transform>();
    });
}

std::string At(const TemplateJson& value) {
    return "line " + std::to_string(value.Line()) + ", column " + std::to_string(value.Column());
}

std::string NameOf(const TypeInfo& type) { return type.IsNamed() ? type.FullName() : type.CppType().name(); }

std::string Misfit(const std::string& place, const TemplateJson& value, const TypeInfo& type) {
    const std::string written = value.Text().size() > 40 ? value.Text().substr(0, 40) + "..." : value.Text();
    return place + " cannot take " + written + ": it holds a " + NameOf(type);
}

// Whether a JSON value is of the shape the field's type is read from; scalars are also parsed,
// so that a value the field cannot take is an error of the template rather than a log line.
std::string CheckValue(const TypeInfo& fieldType, const std::string& name, const TemplateJson& value) {
    const TypeInfo* type = &fieldType;
    if (value.IsNull()) return {};
    if (type->Kind() == TypeKind::Optional) type = type->ElementType();
    const std::string place = "field '" + name + "' (" + At(value) + ")";
    if (type->IsScalar()) {
        JsonObjectType jsonType = JsonObjectType::String;
        std::string text;
        if (value.IsString()) {
            text = value.String();
        } else if (value.IsNumber()) {
            jsonType = JsonObjectType::Number;
            text = value.Text();
        } else if (value.IsBoolean()) {
            jsonType = JsonObjectType::Boolean;
            text = value.Text();
        } else {
            return Misfit(place, value, *type);
        }
        auto scratch = type->CreateValue();
        if (!scratch || !JsonDeserializer::TryParseValueType(*type, text, scratch.get(), jsonType))
            return Misfit(place, value, *type);
        return {};
    }
    const bool wantsArray = type->Kind() == TypeKind::List;
    if (wantsArray ? !value.IsArray() : !value.IsObject())
        return Misfit(place, value, *type) + ", written as " + (wantsArray ? "an array" : "an object");
    return {};
}

// One step from a component down to one of its references: a field of the record reached so
// far, or an element of the list reached so far.
struct Step {
    const FieldInfo* field = nullptr;  // null: the list element at `index`
    std::size_t index = 0;
};
using Steps = std::vector<Step>;

struct ReferenceSite {
    Steps steps;
    const TemplateReferenceTypes::Entry* entry = nullptr;
};

// Records are walked field by field, unless they read their JSON themselves.
bool IsWalkedRecord(const TypeInfo& type) {
    return type.IsClass() && !TypeOf<Serialization::Json::ICustomJsonSerialization>().IsAssignableFrom(type);
}

// Lists are walked when their elements are records, references or such lists.
const TypeInfo* WalkedElement(const TypeInfo& type) {
    if (type.Kind() != TypeKind::List) return nullptr;
    const TypeInfo* element = type.ElementType();
    return IsWalkedRecord(*element) || TemplateReferenceTypes::Find(*element) || WalkedElement(*element) ? element
                                                                                                       : nullptr;
}

// Calls fn with the value the steps lead to; each field on the way is written, so that a field
// behind accessors stores what fn changed. A list shorter than its step leaves fn uncalled.
void WriteAt(const TypeInfo& type, void* value, const Steps& steps, std::size_t from,
             const std::function<void(void*)>& fn) {
    if (from == steps.size()) return fn(value);
    const Step& step = steps[from];
    if (step.field) {
        step.field->Write(type, value, [&](void* fieldValue) {
            WriteAt(step.field->FieldType(), fieldValue, steps, from + 1, fn);
        });
    } else if (step.index < type.Count(value)) {
        WriteAt(*type.ElementType(), type.ElementAt(value, step.index), steps, from + 1, fn);
    }
}

using ReferenceVisitor =
    std::function<void(const Steps& steps, const TemplateReferenceTypes::Entry& entry, const void* reference)>;

// Whether values of the type may hold references in the records and lists of records below it.
bool MayHoldReferences(const TypeInfo& type) {
    if (type.IsClass() || TemplateReferenceTypes::Find(type)) return true;
    return type.Kind() == TypeKind::List && MayHoldReferences(*type.ElementType());
}

// Calls fn for each reference the value holds, in its records and lists of records at any depth.
void ForEachReference(const TypeInfo& type, const void* value, Steps& steps, const ReferenceVisitor& fn) {
    if (const auto* entry = TemplateReferenceTypes::Find(type)) return fn(steps, *entry, value);
    if (type.Kind() == TypeKind::List) {
        const TypeInfo& element = *type.ElementType();
        if (!MayHoldReferences(element)) return;
        for (std::size_t i = 0, count = type.Count(value); i < count; ++i) {
            steps.push_back({nullptr, i});
            ForEachReference(element, type.ElementAt(value, i), steps, fn);
            steps.pop_back();
        }
        return;
    }
    if (!type.IsClass()) return;
    for (const FieldInfo* field : type.Fields()) {
        const TypeInfo& fieldType = field->FieldType();
        if (!MayHoldReferences(fieldType)) continue;
        steps.push_back({field});
        field->Read(type, value, [&](const void* fieldValue) { ForEachReference(fieldType, fieldValue, steps, fn); });
        steps.pop_back();
    }
}

// Written as a reference, whether well or not.
bool LooksLikeReference(const TemplateJson& value) {
    return value.IsObject() && value.Members().size() == 1 && value.Members().front().first == "ref";
}

const TemplateJson* ReferencePath(const TemplateJson& value) {
    const TemplateJson* path = value.IsObject() && value.Members().size() == 1 ? value.Find("ref") : nullptr;
    return path && path->IsString() ? path : nullptr;
}

// Takes a component's references out of its template fields, walking each value by its field's
// type; what is left is the JSON text the deserializer reads. The component's own fields are
// checked in full; below them only what looks like a reference is, and the rest stays the
// deserializer's to judge, as it always was.
class ReferenceReader {
public:
    // The members of a record's object without its references, as the text between the braces.
    std::string Members(const TypeInfo& type, const TemplateJson& object, const std::string& prefix, Steps& steps) {
        const bool outermost = steps.empty();
        std::string text;
        for (const auto& [key, value] : object.Members()) {
            const FieldInfo* field = JsonDeserializer::GetFieldForKey(key, type, args_);
            std::optional<std::string> kept = value.Text();
            if (field) {
                steps.push_back({field});
                kept = Value(field->FieldType(), value, prefix + key, steps, outermost);
                steps.pop_back();
            } else if (outermost || LooksLikeReference(value)) {
                throw FormatException("unknown field '" + prefix + key + "' (" + At(value) + ")");
            }
            if (kept) text += (text.empty() ? "" : ",") + Serialization::Json::Json::Enquote(key) + ":" + *kept;
        }
        return text;
    }

    std::vector<::Engine::ITemplateComponentRecipe::Reference> references;
    std::vector<ReferenceSite> sites;  // one per reference

private:
    // The value's text without its references; none when the value is a reference (or null in
    // its place).
    std::optional<std::string> Value(const TypeInfo& type, const TemplateJson& value, const std::string& name,
                                     Steps& steps, bool outermost) {
        if (const auto* entry = TemplateReferenceTypes::Find(type)) {
            if (value.IsNull()) return std::nullopt;
            const TemplateJson* path = ReferencePath(value);
            if (!path)
                throw FormatException("field '" + name + "' (" + At(value) +
                                      ") refers to an object of the template: write {\"ref\": \"Path/To/Object\"} "
                                      "or null");
            references.push_back({name, path->String(), value.Line(), value.Column()});
            sites.push_back({steps, entry});
            return std::nullopt;
        }
        // A reference where the type takes none would be dropped without a word by the deserializer.
        const bool reference = LooksLikeReference(value);
        if (outermost || reference)
            if (std::string problem = CheckValue(type, name, value); !problem.empty()) throw FormatException(problem);
        const bool walked = IsWalkedRecord(type);
        if (walked && reference && !JsonDeserializer::GetFieldForKey("ref", type, args_))
            throw FormatException(Misfit("field '" + name + "' (" + At(value) + ")", value, type));
        if (walked && value.IsObject()) return "{" + Members(type, value, name + ".", steps) + "}";
        const TypeInfo* element = value.IsArray() ? WalkedElement(type) : nullptr;
        if (!element) return value.Text();
        std::string text;
        for (std::size_t i = 0; i < value.Items().size(); ++i) {
            steps.push_back({nullptr, i});
            std::optional<std::string> kept =
                Value(*element, value.Items()[i], name + "[" + std::to_string(i) + "]", steps, false);
            steps.pop_back();
            // An element that holds only references is still made, so that the list keeps its length.
            text += (i == 0 ? "" : ",") + kept.value_or("{}");
        }
        return "[" + text + "]";
    }

    Serialization::Json::DeserializationArgs args_;
};

class Recipe final : public ::Engine::ITemplateComponentRecipe {
public:
    Recipe(const TypeInfo& type, std::shared_ptr<PropertyTree> values, std::vector<Reference> references,
           std::vector<ReferenceSite> sites)
        : type_(type), values_(std::move(values)), references_(std::move(references)), sites_(std::move(sites)) {}

    const TypeInfo& Type() const { return type_; }

    const std::vector<Reference>& References() const override { return references_; }

    bool IsBehaviour() const override { return TypeOf<::Engine::Behaviour>().IsAssignableFrom(type_); }
    bool IsSpecialisedTransform() const override { return TypeOf<::Engine::Transform>().IsAssignableFrom(type_); }

    std::string CheckReference(std::size_t index, const ::Engine::TemplateObject& target) const override {
        const TypeInfo* wanted = sites_[index].entry->component;
        // The object itself, its transform and "any component" are always there.
        if (!wanted || wanted == &TypeOf<::Engine::Transform>() || wanted == &TypeOf<::Engine::Component>()) return {};
        for (const auto& component : target.components)
            if (const auto* recipe = dynamic_cast<const Recipe*>(component.recipe.get());
                recipe && wanted->IsAssignableFrom(recipe->Type()))
                return {};
        return "the object '" + target.path + "' has no component of type " + NameOf(*wanted);
    }

    std::shared_ptr<::Engine::Component> Create() const override {
        std::shared_ptr<void> instance = type_.CreateInstance();
        if (values_) {
            Serialization::Json::DeserializationArgs args;
            JsonDeserializer::PopulateFromPropertyTree(type_, instance.get(), values_, args);
        }
        auto* component = static_cast<::Engine::Component*>(type_.CastTo(TypeOf<::Engine::Component>(), instance.get()));
        return std::shared_ptr<::Engine::Component>(instance, component);
    }

    void SetReference(::Engine::Component& created, std::size_t index, ::Engine::GameObject& target) const override {
        const ReferenceSite& site = sites_[index];
        WriteAt(type_, dynamic_cast<void*>(&created), site.steps, 0,
                [&](void* reference) { site.entry->point(reference, target); });
    }

private:
    const TypeInfo& type_;
    std::shared_ptr<PropertyTree> values_;
    std::vector<Reference> references_;
    std::vector<ReferenceSite> sites_;  // one per reference
};

}  // namespace

void TemplateReferenceTypes::Add(std::type_index referenceType, Entry entry) {
    auto& table = ReferenceTable::Instance();
    std::lock_guard lock(table.mutex);
    table.entries.insert_or_assign(referenceType, entry);
}

const TemplateReferenceTypes::Entry* TemplateReferenceTypes::Find(const TypeInfo& fieldType) {
    AllowEngineReferences();
    auto& table = ReferenceTable::Instance();
    std::lock_guard lock(table.mutex);
    auto found = table.entries.find(fieldType.CppType());
    return found == table.entries.end() ? nullptr : &found->second;
}

TemplateTypeHook::TemplateTypeHook(const Reflection::TypeRegistry& registry) : registry_(registry) {
    AllowEngineReferences();
}

std::shared_ptr<const ::Engine::ITemplateComponentRecipe> TemplateTypeHook::Prepare(std::string_view typeName,
                                                                                    const TemplateJson* fields) const {
    const TypeInfo* type = registry_.FindByFullName(typeName);
    if (!type && typeName.find(',') != std::string_view::npos) type = registry_.FindByQualifiedName(typeName);
    if (!type) throw FormatException("unknown type (no registered type has that name)");
    if (!TypeOf<::Engine::Component>().IsAssignableFrom(*type))
        throw FormatException("the type is not a component (it does not derive from Engine.Component)");
    if (type == &TypeOf<::Engine::Transform>())
        throw FormatException("every object has its transform already; it is set under \"transform\"");
    if (!type->CanCreateInstance())
        throw FormatException("the type cannot be created (it is abstract or has no default constructor)");

    ReferenceReader reader;
    std::shared_ptr<PropertyTree> tree;
    if (fields) {
        Steps steps;
        if (std::string values = reader.Members(*type, *fields, "", steps); !values.empty())
            tree = Serialization::Json::Json::GetPropertyTreeFromJson("{" + values + "}");
    }
    auto recipe =
        std::make_shared<Recipe>(*type, std::move(tree), std::move(reader.references), std::move(reader.sites));
    // One trial makes sure that a template that loads also instantiates.
    try {
        recipe->Create();
    } catch (const Exception& error) {
        throw FormatException("the field values cannot be set: " + error.ToString());
    }
    return recipe;
}

const TypeInfo* TemplateTypeHook::RegisteredTypeOf(const ::Engine::Component& component) const {
    const TypeInfo* type = TypeInfo::FromCppType(typeid(component));
    if (!type || !registry_.Contains(*type) || !type->CanCreateInstance()) return nullptr;
    if (!TypeOf<::Engine::Component>().IsAssignableFrom(*type)) return nullptr;
    return type;
}

std::shared_ptr<::Engine::Component> TemplateTypeHook::Copy(const ::Engine::Component& source) const {
    const TypeInfo* type = RegisteredTypeOf(source);
    if (!type) return nullptr;
    std::shared_ptr<void> instance = type->CreateInstance();
    const void* from = dynamic_cast<const void*>(&source);
    for (const FieldInfo* field : type->Fields()) {
        if (!field->FieldType().CanCopy()) continue;
        field->Read(*type, from, [&](const void* value) {
            field->Write(*type, instance.get(), [&](void* target) { field->FieldType().Copy(target, value); });
        });
    }
    auto* component = static_cast<::Engine::Component*>(type->CastTo(TypeOf<::Engine::Component>(), instance.get()));
    return std::shared_ptr<::Engine::Component>(instance, component);
}

void TemplateTypeHook::RemapReferences(::Engine::Component& copy,
                                       const std::function<::Engine::Object*(::Engine::Object*)>& map) const {
    const TypeInfo* type = RegisteredTypeOf(copy);
    if (!type) return;
    void* object = dynamic_cast<void*>(&copy);
    // Found first and written after, so that the walk never reads a list it is changing.
    struct Change {
        Steps steps;
        const TemplateReferenceTypes::Entry* entry;
        ::Engine::Object* target;
    };
    std::vector<Change> changes;
    Steps steps;
    ForEachReference(*type, object, steps, [&](const Steps& at, const TemplateReferenceTypes::Entry& entry,
                                               const void* reference) {
        if (::Engine::Object* original = entry.target(reference))
            if (::Engine::Object* copied = map(original)) changes.push_back({at, &entry, copied});
    });
    for (const Change& change : changes)
        WriteAt(*type, object, change.steps, 0, [&](void* reference) { change.entry->assign(reference, change.target); });
}

bool TemplateObjectHas(const ::Engine::TemplateObject& object, const TypeInfo& type) {
    for (const auto& component : object.components)
        if (const auto* recipe = dynamic_cast<const Recipe*>(component.recipe.get());
            recipe && type.IsAssignableFrom(recipe->Type()))
            return true;
    return false;
}

void RegisterTemplateTypes(Reflection::TypeRegistry& registry) {
    registry.Class<::Engine::Object>("Engine.Object", "Engine");
    registry.Class<::Engine::Component>("Engine.Component", "Engine").Base<::Engine::Object>();
    registry.Class<::Engine::Behaviour>("Engine.Behaviour", "Engine").Base<::Engine::Component>();
    registry.Class<::Engine::Transform>("Engine.Transform", "Engine").Base<::Engine::Component>();
    ::Engine::Templates::SetTypeHook(std::make_shared<TemplateTypeHook>(registry));
}

}  // namespace Halvoran::Engine
