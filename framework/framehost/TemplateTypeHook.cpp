/*
 * Turns the JSON a template writes for a component into a recipe that can build it, and copies
 * live components. Prepare finds the type, then a ReferenceReader splits the JSON in two: plain
 * values become a property tree, and references become paths of steps paired with table entries.
 * The recipe builds an instance from the tree, and its references are written afterwards, one by
 * one, by index. Copying works on live objects instead: the fields are copied first, and a second
 * pass points references at their copied targets. Both ways rely on one process-wide,
 * mutex-guarded table that says which field types are references.
 */
#include "framework/framehost/TemplateTypeHook.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "framework/framehost/TemplateTypeHookSteps.h"
#include "framework/serialization/json/ICustomJsonSerialization.h"
#include "framework/serialization/json/Json.h"
#include "framework/serialization/json/JsonDeserializer.h"
#include "framework/serialization/json/JsonSerializer.h"
#include "framework/utility/ReflectionUtility.h"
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
using TemplateSteps::MayHoldReferences;
using TemplateSteps::Step;
using TemplateSteps::Steps;
using TemplateSteps::WriteAt;
using Serialization::Json::JsonObjectType;
using ::Engine::TemplateJson;

// Keyed by the C++ type of the field that holds a reference. Entries are handed out as plain
// pointers that are used after the mutex is released; this works because an unordered_map keeps
// its elements in place when it grows, and nothing here erases one.
struct ReferenceTable {
    std::mutex mutex;
    std::unordered_map<std::type_index, TemplateReferenceTypes::Entry> entries;

    static ReferenceTable& Instance() {
        // Never destroyed, like the type descriptions whose references it names.
        static ReferenceTable* table = new ReferenceTable();
        return *table;
    }
};

// Reached from both the constructor and Find, so the engine's own reference types are in the table
// whichever of them runs first; the once_flag makes later calls do nothing.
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

// A type without a registered name falls back to the compiler's name for it, which differs between
// platforms, so the result suits messages and not lookups.
std::string NameOf(const TypeInfo& type) { return type.IsNamed() ? type.FullName() : type.CppType().name(); }

// Long values are cut to keep the message readable: a value of 45 characters shows its first 40
// followed by "...", while one of exactly 40 is shown whole.
std::string Misfit(const std::string& place, const TemplateJson& value, const TypeInfo& type) {
    const std::string written = value.Text().size() > 40 ? value.Text().substr(0, 40) + "..." : value.Text();
    return place + " cannot take " + written + ": it holds a " + NameOf(type);
}

// Whether a JSON value is of the shape the field's type is read from; scalars are also parsed,
// so that a value the field cannot take is an error of the template rather than a log line.
std::string CheckValue(const TypeInfo& fieldType, const std::string& name, const TemplateJson& value) {
    const TypeInfo* type = &fieldType;
    // Null passes for every kind of type, so the checks below can count on a real value. An empty
    // result means that the value fits; otherwise the result is the message.
    if (value.IsNull()) return {};
    if (type->Kind() == TypeKind::Optional) type = type->ElementType();
    const std::string place = "field '" + name + "' (" + At(value) + ")";
    if (type->IsScalar()) {
        // The JSON type travels with the text because a quoted "5" and a bare 5 have the same text
        // by the time they reach the parser.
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
        // The parsed value is thrown away, since what matters here is whether parsing succeeds. A
        // type that cannot create a value to parse into counts as a misfit too.
        auto scratch = type->CreateValue();
        if (!scratch || !JsonDeserializer::TryParseValueType(*type, text, scratch.get(), jsonType))
            return Misfit(place, value, *type);
        return {};
    }
    // Just a list is written as an array; dictionaries, pointers and records all expect an object.
    const bool wantsArray = type->Kind() == TypeKind::List;
    if (wantsArray ? !value.IsArray() : !value.IsObject())
        return Misfit(place, value, *type) + ", written as " + (wantsArray ? "an array" : "an object");
    return {};
}

// Where a reference sits inside a component, as the steps from the component down to it, and the
// table entry that knows how to write it.
struct ReferenceSite {
    Steps steps;
    const TemplateReferenceTypes::Entry* entry = nullptr;
};

// Records are walked field by field, unless they read their JSON themselves.
bool IsWalkedRecord(const TypeInfo& type) {
    return type.IsClass() && !TypeOf<Serialization::Json::ICustomJsonSerialization>().IsAssignableFrom(type);
}

// Written as a reference, whether well or not.
bool LooksLikeReference(const TemplateJson& value) {
    return value.IsObject() && value.Members().size() == 1 && value.Members().front().first == "ref";
}

// Stricter than LooksLikeReference: {"ref": 5} looks like a reference but gives no path, so the
// caller can report it instead of treating it as ordinary data.
const TemplateJson* ReferencePath(const TemplateJson& value) {
    const TemplateJson* path = value.IsObject() && value.Members().size() == 1 ? value.Find("ref") : nullptr;
    return path && path->IsString() ? path : nullptr;
}

// Takes a component's references out of its template fields, walking each value by its field's
// type; what is left is the JSON text the deserializer reads. Every key of a walked record must
// name a field; the component's own values are checked in full, and below them what looks like
// a reference is, while the rest of a value stays the deserializer's to judge.
class ReferenceReader {
public:
    // The members of a record's object without its references, as the text between the braces.
    // A record behind a pointer may name its class (under the serializer's type key).
    std::string Members(const TypeInfo& type, const TemplateJson& object, const std::string& prefix, Steps& steps,
                        bool namesItsClass = false) {
        // The path is empty just for the component's own members, because a nested record is
        // entered with at least the step of its field on it. This decides whether values are
        // checked in full.
        const bool outermost = steps.empty();
        std::string text;
        for (const auto& [key, value] : object.Members()) {
            const FieldInfo* field = JsonDeserializer::GetFieldForKey(key, type, args_);
            // Starts as the raw text, so that a class name under the type key passes through
            // unchanged and the deserializer still sees it.
            std::optional<std::string> kept = value.Text();
            if (field) {
                // Steps is one shared path that grows and shrinks with the walk, so each push
                // needs its pop; a reference found on the way takes a copy. An exception skips the
                // pop, but it also ends the whole read.
                steps.push_back(Step::OfField(field));
                kept = Value(field->FieldType(), value, prefix + key, steps, outermost);
                steps.pop_back();
            } else if (!namesItsClass || key != Serialization::Json::JsonSerializer::EncodedTypeKey) {
                throw FormatException("unknown field '" + prefix + key + "' (" + At(value) + ")");
            }
            // A member without kept text disappears, and the comma depends on what was kept
            // before, not on the member's position. With a reference field named target,
            // {"a":1,"target":{"ref":"X"},"b":2} gives "a":1,"b":2.
            if (kept) text += (text.empty() ? "" : ",") + Serialization::Json::Json::Enquote(key) + ":" + *kept;
        }
        return text;
    }

    // Filled in step with sites: an index into one is valid for the other, and the recipe relies
    // on that when it is given an index.
    std::vector<::Engine::ITemplateComponentRecipe::Reference> references;
    std::vector<ReferenceSite> sites;  // one per reference

private:
    // The value's text without its references; none when the value is a reference (or null in
    // its place).
    std::optional<std::string> Value(const TypeInfo& type, const TemplateJson& value, const std::string& name,
                                     Steps& steps, bool outermost) {
        // An optional value is read as its content, checked as that, and made present by it.
        if (type.Kind() == TypeKind::Optional && !value.IsNull() && MayHoldReferences(*type.ElementType())) {
            // The extra step records that the path goes through the optional, so that writing a
            // reference later can reach its content. The name stays the same, as the template
            // writes no extra level.
            steps.push_back(Step::OfContent());
            std::optional<std::string> kept = Value(*type.ElementType(), value, name, steps, outermost);
            steps.pop_back();
            return kept;
        }
        // Looked up before any shape check, because a reference type accepts nothing but null or
        // an object with a single "ref" text. For a plain member, null leaves the field as the
        // constructor set it.
        if (const auto* entry = TemplateReferenceTypes::Find(type)) {
            if (value.IsNull()) return std::nullopt;
            const TemplateJson* path = ReferencePath(value);
            if (!path)
                throw FormatException("field '" + name + "' (" + At(value) +
                                      ") refers to an object of the template: write {\"ref\": \"Path/To/Object\"} "
                                      "or null");
            // The name is the full path for messages, such as "slots[2].target", whereas the steps
            // pushed next to it are what the write follows. Both lists must grow together.
            references.push_back({name, path->String(), value.Line(), value.Column()});
            sites.push_back({steps, entry});
            return std::nullopt;
        }
        // A reference where the type takes none would be dropped without a word by the deserializer.
        const bool reference = LooksLikeReference(value);
        if (outermost || reference)
            if (std::string problem = CheckValue(type, name, value); !problem.empty()) throw FormatException(problem);
        // Values whose type cannot contain a reference are passed on as written, which spares
        // walking them and leaves their errors to the deserializer.
        if (value.IsNull() || !MayHoldReferences(type)) return value.Text();
        // Goes one level down into a list element or dictionary entry: adds the step, reads the
        // inner value as not outermost, and takes the step off again.
        const auto below = [&](Step step, const TypeInfo& inner, const TemplateJson& innerValue,
                               const std::string& innerName) {
            steps.push_back(std::move(step));
            std::optional<std::string> kept = Value(inner, innerValue, innerName, steps, false);
            steps.pop_back();
            return kept;
        };
        switch (type.Kind()) {
            case TypeKind::Pointer:
                if (!value.IsObject()) return value.Text();
                // The class has to be settled before the walk, since keys are matched against its
                // fields; a derived class may have fields that the declared one lacks. The type
                // key is allowed among the members here.
                return Record(PointedType(type, value), value, name, steps, Step::OfPointee(), true);
            case TypeKind::Dictionary:
                if (!value.IsObject()) return value.Text();
                return Entries(type, value, name, below);
            case TypeKind::List:
                if (!value.IsArray()) return value.Text();
                return Elements(type, value, name, below);
            default:
                if (!IsWalkedRecord(type)) return value.Text();
                // A record that has a field of its own called "ref" may be written as {"ref": ...}
                // quite properly, so the form is refused just when no such field exists.
                if (reference && !JsonDeserializer::GetFieldForKey("ref", type, args_))
                    throw FormatException(Misfit("field '" + name + "' (" + At(value) + ")", value, type));
                if (!value.IsObject()) return value.Text();
                // No step is added for a record held by value: the step that led to the field,
                // element or content already stands on it.
                return "{" + Members(type, value, name + ".", steps) + "}";
        }
    }

    // A record behind a pointer, by the class it names when that class may stand there; the
    // deserializer judges a name that does not fit.
    static const TypeInfo& PointedType(const TypeInfo& pointer, const TemplateJson& value) {
        // Falls back to the declared class when the name is missing, is not a text, is unknown, or
        // names a class that does not derive from the declared one. Former names are accepted, so
        // templates written before a class was renamed still resolve.
        const TypeInfo& declared = *pointer.ElementType();
        const TemplateJson* named = value.Find(Serialization::Json::JsonSerializer::EncodedTypeKey);
        if (!named || !named->IsString()) return declared;
        const TypeInfo* type = Utility::ReflectionUtility::GetTypeIncludingFormerNames(named->String());
        return type && declared.IsAssignableFrom(*type) ? *type : declared;
    }

    std::optional<std::string> Record(const TypeInfo& type, const TemplateJson& value, const std::string& name,
                                      Steps& steps, Step step, bool namesItsClass) {
        // A type that reads its own JSON gets its text untouched, because its keys need not match
        // its fields.
        if (!IsWalkedRecord(type)) return value.Text();
        steps.push_back(std::move(step));
        std::string text = "{" + Members(type, value, name + ".", steps, namesItsClass) + "}";
        steps.pop_back();
        return text;
    }

    template <typename Below>
    std::string Elements(const TypeInfo& type, const TemplateJson& value, const std::string& name, const Below& below) {
        std::string text;
        // The template's index goes straight into the step, so no element may be dropped.
        // [{"ref":"A"},{"ref":"B"}] becomes [{},{}], with sites at elements 0 and 1 that exist by
        // the time the references are written.
        for (std::size_t i = 0; i < value.Items().size(); ++i) {
            std::optional<std::string> kept = below(Step::OfElement(i), *type.ElementType(),
                                                    value.Items()[i], name + "[" + std::to_string(i) + "]");
            // An element that holds only references is still made, so that the list keeps its length.
            text += (i == 0 ? "" : ",") + kept.value_or("{}");
        }
        return "[" + text + "]";
    }

    template <typename Below>
    std::string Entries(const TypeInfo& type, const TemplateJson& value, const std::string& name, const Below& below) {
        const TypeInfo& keyType = *type.KeyType();
        std::string text;
        for (const auto& [key, entry] : value.Members()) {
            // JSON keys are texts, so the key is parsed into the dictionary's key type here. The
            // step keeps the parsed value to find the entry again once the component has been
            // built, and a key that does not parse is refused.
            std::shared_ptr<void> parsed = keyType.CreateValue();
            if (!parsed || !JsonDeserializer::TryParseValueType(keyType, key, parsed.get(), JsonObjectType::String))
                throw FormatException("field '" + name + "' (" + At(entry) + ") cannot take the key \"" + key +
                                      "\": its keys are " + NameOf(keyType));
            std::optional<std::string> kept =
                below(Step::OfEntry(std::move(parsed)), *type.ElementType(), entry,
                      name + "[" + key + "]");
            // An entry that holds only references is still made, so that its key is there.
            text += (text.empty() ? "" : ",") + Serialization::Json::Json::Enquote(key) + ":" + kept.value_or("{}");
        }
        return "{" + text + "}";
    }

    Serialization::Json::DeserializationArgs args_;
};

// The prepared form of one component: the values to fill in at creation and the references to
// write later. Creation and reference writing are separate because a target object may not exist
// yet when the component is built.
class Recipe final : public ::Engine::ITemplateComponentRecipe {
public:
    Recipe(const TypeInfo& type, std::shared_ptr<PropertyTree> values, std::vector<Reference> references,
           std::vector<ReferenceSite> sites)
        : type_(type), values_(std::move(values)), references_(std::move(references)), sites_(std::move(sites)) {}

    const TypeInfo& Type() const { return type_; }

    const std::vector<Reference>& References() const override { return references_; }

    bool IsBehaviour() const override { return TypeOf<::Engine::Behaviour>().IsAssignableFrom(type_); }
    bool IsSpecialisedTransform() const override { return TypeOf<::Engine::Transform>().IsAssignableFrom(type_); }

    // Answers with an empty text when the target will do, otherwise with the message. It looks at
    // the target's recipes rather than at live objects, so a template can be checked before
    // anything is instantiated. The index must be one of References().
    std::string CheckReference(std::size_t index, const ::Engine::TemplateObject& target) const override {
        const TypeInfo* wanted = sites_[index].entry->component;
        // The object itself, its transform and "any component" are always there.
        if (!wanted || wanted == &TypeOf<::Engine::Transform>() || wanted == &TypeOf<::Engine::Component>()) return {};
        // A recipe of another implementation does not pass the cast and is skipped. A component of
        // a derived class satisfies a reference to its base.
        for (const auto& component : target.components)
            if (const auto* recipe = dynamic_cast<const Recipe*>(component.recipe.get());
                recipe && wanted->IsAssignableFrom(recipe->Type()))
                return {};
        return "the object '" + target.path + "' has no component of type " + NameOf(*wanted);
    }

    std::shared_ptr<::Engine::Component> Create() const override {
        std::shared_ptr<void> instance = type_.CreateInstance();
        // The tree is null when the template gave no fields or nothing but references; the
        // instance then keeps what its constructor set.
        if (values_) {
            Serialization::Json::DeserializationArgs args;
            JsonDeserializer::PopulateFromPropertyTree(type_, instance.get(), values_, args);
        }
        // The cast goes through the type description because the Component part need not lie at
        // the start of the instance, so reinterpreting the void pointer could give a wrong
        // address.
        auto* component = static_cast<::Engine::Component*>(type_.CastTo(TypeOf<::Engine::Component>(), instance.get()));
        // Shares ownership with the instance while pointing at its Component part, so that the
        // last owner destroys the object the way CreateInstance arranged.
        return std::shared_ptr<::Engine::Component>(instance, component);
    }

    void SetReference(::Engine::Component& created, std::size_t index, ::Engine::GameObject& target) const override {
        const ReferenceSite& site = sites_[index];
        // dynamic_cast to void* gives the start of the complete object, which is what type_
        // describes; the Component address may differ from it. The component must therefore be of
        // this recipe's type, as one from Create is.
        WriteAt(type_, dynamic_cast<void*>(&created), site.steps, 0,
                [&](void* reference) { site.entry->point(reference, target); });
    }

private:
    // Held by reference, so the type description has to outlive the recipe.
    const TypeInfo& type_;
    std::shared_ptr<PropertyTree> values_;
    std::vector<Reference> references_;
    std::vector<ReferenceSite> sites_;  // one per reference
};

}  // namespace

// Adding a type a second time replaces its entry.
void TemplateReferenceTypes::Add(std::type_index referenceType, Entry entry) {
    auto& table = ReferenceTable::Instance();
    std::lock_guard lock(table.mutex);
    table.entries.insert_or_assign(referenceType, entry);
}

const TemplateReferenceTypes::Entry* TemplateReferenceTypes::Find(const TypeInfo& fieldType) {
    // Must come before the lock: registration through Add takes the same mutex, which is not
    // recursive, so filling the table while holding it would deadlock.
    AllowEngineReferences();
    auto& table = ReferenceTable::Instance();
    std::lock_guard lock(table.mutex);
    auto found = table.entries.find(fieldType.CppType());
    return found == table.entries.end() ? nullptr : &found->second;
}

TemplateTypeHook::TemplateTypeHook(const Reflection::TypeRegistry& registry) : registry_(registry) {
    AllowEngineReferences();
}

// Throws a FormatException for whatever keeps the component from being built, so a returned recipe
// has passed every check here. Null fields are allowed and mean a component with its default
// values.
std::shared_ptr<const ::Engine::ITemplateComponentRecipe> TemplateTypeHook::Prepare(std::string_view typeName,
                                                                                    const TemplateJson* fields) const {
    const TypeInfo* type = registry_.FindByFullName(typeName);
    // The qualified form is tried just for names with a comma, and after the full name, which
    // therefore wins.
    if (!type && typeName.find(',') != std::string_view::npos) type = registry_.FindByQualifiedName(typeName);
    if (!type) throw FormatException("unknown type (no registered type has that name)");
    if (!TypeOf<::Engine::Component>().IsAssignableFrom(*type))
        throw FormatException("the type is not a component (it does not derive from Engine.Component)");
    // Compares for the exact type: a class derived from the transform gets through and is reported
    // by IsSpecialisedTransform.
    if (type == &TypeOf<::Engine::Transform>())
        throw FormatException("every object has its transform already; it is set under \"transform\"");
    if (!type->CanCreateInstance())
        throw FormatException("the type cannot be created (it is abstract or has no default constructor)");

    ReferenceReader reader;
    std::shared_ptr<PropertyTree> tree;
    if (fields) {
        Steps steps;
        // Runs to the end before the reader's lists are moved into the recipe below. If every
        // field was a reference the text is empty and the tree stays null.
        if (std::string values = reader.Members(*type, *fields, "", steps); !values.empty())
            tree = Serialization::Json::Json::GetPropertyTreeFromJson("{" + values + "}");
    }
    auto recipe =
        std::make_shared<Recipe>(*type, std::move(tree), std::move(reader.references), std::move(reader.sites));
    // One trial makes sure that a template that loads also instantiates.
    try {
        // The trial instance is dropped at once, but its constructor does run, so loading a
        // template has whatever side effects that constructor has. References are not part of the
        // trial.
        recipe->Create();
    } catch (const Exception& error) {
        throw FormatException("the field values cannot be set: " + error.ToString());
    }
    return recipe;
}

// Goes by the object's dynamic type, not by the static Component. Null for a type that this
// registry lacks or that cannot be created, on which Copy returns null and RemapReferences does
// nothing.
const TypeInfo* TemplateTypeHook::RegisteredTypeOf(const ::Engine::Component& component) const {
    const TypeInfo* type = TypeInfo::FromCppType(typeid(component));
    if (!type || !registry_.Contains(*type) || !type->CanCreateInstance()) return nullptr;
    if (!TypeOf<::Engine::Component>().IsAssignableFrom(*type)) return nullptr;
    return type;
}

// Builds a fresh instance and copies the fields from the source. The copy's references still lead
// to the source's targets until RemapReferences is called on it.
std::shared_ptr<::Engine::Component> TemplateTypeHook::Copy(const ::Engine::Component& source) const {
    const TypeInfo* type = RegisteredTypeOf(source);
    if (!type) return nullptr;
    std::shared_ptr<void> instance = type->CreateInstance();
    TemplateSteps::CopyFields(*type, instance.get(), dynamic_cast<const void*>(&source));
    auto* component = static_cast<::Engine::Component*>(type->CastTo(TypeOf<::Engine::Component>(), instance.get()));
    return std::shared_ptr<::Engine::Component>(instance, component);
}

// The map gives the copied counterpart of an object, or null when it has none. A reference to a
// child copied along is moved to the new child, while one to an object outside the copied tree
// keeps its target.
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
    // The path is stored by value in each change, as the walk goes on after the callback returns.
    TemplateSteps::ForEachReference(*type, object, [&](const Steps& at, const TemplateReferenceTypes::Entry& entry,
                                                       const void* reference) {
        if (::Engine::Object* original = entry.target(reference))
            if (::Engine::Object* copied = map(original)) changes.push_back({at, &entry, copied});
    });
    // The copy shares the records behind its pointers with the original (services, shared
    // definitions); one that holds a reference to remap becomes the copy's own first.
    TemplateSteps::RecordCopies records;
    for (const Change& change : changes)
        WriteAt(*type, object, change.steps, 0, [&](void* reference) { change.entry->assign(reference, change.target); },
                &records);
}

// Searches the listed components just as CheckReference does, derived classes included. The plain
// transform that every object has is not listed, so asking for it finds nothing unless a
// specialised one is there.
bool TemplateObjectHas(const ::Engine::TemplateObject& object, const TypeInfo& type) {
    for (const auto& component : object.components)
        if (const auto* recipe = dynamic_cast<const Recipe*>(component.recipe.get());
            recipe && type.IsAssignableFrom(recipe->Type()))
            return true;
    return false;
}

namespace {

// Declares each class after its base. The transform is put under Component and not under
// Behaviour, so IsBehaviour is false for it.
void DeclareEngineBases(Reflection::TypeRegistry& registry) {
    registry.Class<::Engine::Object>("Engine.Object", "Engine");
    registry.Class<::Engine::Component>("Engine.Component", "Engine").Base<::Engine::Object>();
    registry.Class<::Engine::Behaviour>("Engine.Behaviour", "Engine").Base<::Engine::Component>();
    registry.Class<::Engine::Transform>("Engine.Transform", "Engine").Base<::Engine::Component>();
}

}  // namespace

// Any registry gets the engine's base classes, but the hook is installed just for the process-wide
// one, recognised by its address; filling another registry leaves the current hook in place.
void RegisterTemplateTypes(Reflection::TypeRegistry& registry) {
    DeclareEngineBases(registry);
    if (&registry == &Utility::ReflectionUtility::Registry())
        ::Engine::Templates::SetTypeHook(std::make_shared<TemplateTypeHook>(registry));
}

// Installs a hook for the given registry whichever one it is. The previous hook is read in the
// initialiser, before the body replaces it.
LocalTemplateRegistry::LocalTemplateRegistry(Reflection::TypeRegistry& registry)
    : previous_(::Engine::Templates::TypeHook()) {
    DeclareEngineBases(registry);
    ::Engine::Templates::SetTypeHook(std::make_shared<TemplateTypeHook>(registry));
}

// Puts back the hook found at construction, so nested instances have to end in reverse order;
// otherwise an older hook would replace one still in use.
LocalTemplateRegistry::~LocalTemplateRegistry() { ::Engine::Templates::SetTypeHook(std::move(previous_)); }

}  // namespace Halvoran::Engine
