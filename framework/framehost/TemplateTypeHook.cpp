#include "framework/framehost/TemplateTypeHook.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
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

// Whether a JSON value is of the shape the field's type is read from; scalars are also parsed,
// so that a value the field cannot take is an error of the template rather than a log line.
std::string CheckValue(const FieldInfo& field, const TemplateJson& value) {
    const TypeInfo* type = &field.FieldType();
    if (value.IsNull()) return {};
    if (type->Kind() == TypeKind::Optional) type = type->ElementType();
    const std::string place = "field '" + field.Name() + "' (" + At(value) + ")";
    const std::string written = value.Text().size() > 40 ? value.Text().substr(0, 40) + "..." : value.Text();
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
            return place + " cannot take " + written + ": it holds a " + NameOf(*type);
        }
        auto scratch = type->CreateValue();
        if (!scratch || !JsonDeserializer::TryParseValueType(*type, text, scratch.get(), jsonType))
            return place + " cannot take " + written + ": it holds a " + NameOf(*type);
        return {};
    }
    const bool wantsArray = type->Kind() == TypeKind::List;
    if (wantsArray ? !value.IsArray() : !value.IsObject())
        return place + " cannot take " + written + ": it holds a " + NameOf(*type) + ", written as " +
               (wantsArray ? "an array" : "an object");
    return {};
}

class Recipe final : public ::Engine::ITemplateComponentRecipe {
public:
    Recipe(const TypeInfo& type, std::shared_ptr<PropertyTree> values, std::vector<Reference> references,
           std::vector<const FieldInfo*> referenceFields)
        : type_(type),
          values_(std::move(values)),
          references_(std::move(references)),
          referenceFields_(std::move(referenceFields)) {}

    const TypeInfo& Type() const { return type_; }

    const std::vector<Reference>& References() const override { return references_; }

    bool IsBehaviour() const override { return TypeOf<::Engine::Behaviour>().IsAssignableFrom(type_); }
    bool IsSpecialisedTransform() const override { return TypeOf<::Engine::Transform>().IsAssignableFrom(type_); }

    std::string CheckReference(std::size_t index, const ::Engine::TemplateObject& target) const override {
        const auto* entry = TemplateReferenceTypes::Find(referenceFields_[index]->FieldType());
        const TypeInfo* wanted = entry->component;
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
        const FieldInfo& field = *referenceFields_[index];
        const auto* entry = TemplateReferenceTypes::Find(field.FieldType());
        field.Write(type_, dynamic_cast<void*>(&created), [&](void* reference) { entry->point(reference, target); });
    }

private:
    const TypeInfo& type_;
    std::shared_ptr<PropertyTree> values_;
    std::vector<Reference> references_;
    std::vector<const FieldInfo*> referenceFields_;  // one per reference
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

    std::vector<::Engine::ITemplateComponentRecipe::Reference> references;
    std::vector<const FieldInfo*> referenceFields;
    std::string values;
    if (fields) {
        Serialization::Json::DeserializationArgs args;
        for (const auto& [key, value] : fields->Members()) {
            const FieldInfo* field = JsonDeserializer::GetFieldForKey(key, *type, args);
            if (!field) throw FormatException("unknown field '" + key + "' (" + At(value) + ")");
            if (TemplateReferenceTypes::Find(field->FieldType())) {
                if (value.IsNull()) continue;
                const TemplateJson* path = value.IsObject() && value.Members().size() == 1 ? value.Find("ref") : nullptr;
                if (!path || !path->IsString())
                    throw FormatException("field '" + key + "' (" + At(value) +
                                          ") refers to an object of the template: write {\"ref\": \"Path/To/Object\"} "
                                          "or null");
                references.push_back({key, path->String(), value.Line(), value.Column()});
                referenceFields.push_back(field);
                continue;
            }
            if (std::string problem = CheckValue(*field, value); !problem.empty()) throw FormatException(problem);
            values += (values.empty() ? "" : ",") + Serialization::Json::Json::Enquote(key) + ":" + value.Text();
        }
    }
    std::shared_ptr<PropertyTree> tree;
    if (!values.empty()) tree = Serialization::Json::Json::GetPropertyTreeFromJson("{" + values + "}");
    auto recipe = std::make_shared<Recipe>(*type, std::move(tree), std::move(references), std::move(referenceFields));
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
    for (const FieldInfo* field : type->Fields()) {
        const auto* entry = TemplateReferenceTypes::Find(field->FieldType());
        if (!entry) continue;
        ::Engine::Object* original = nullptr;
        field->Read(*type, object, [&](const void* reference) { original = entry->target(reference); });
        if (!original) continue;
        if (::Engine::Object* copied = map(original))
            field->Write(*type, object, [&](void* reference) { entry->assign(reference, copied); });
    }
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
