#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

#include "framework/reflection/TypeInfo.h"
#include "framework/reflection/TypeOf.h"
#include "framework/reflection/TypeRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Halvoran::Engine {

// The field types through which a component refers to another object of its template (or to a
// component on it): ::Engine::Ref<::Engine::GameObject> and ::Engine::Ref<T> for the engine's
// component classes are known from the start; Allow<T> adds ::Engine::Ref<T> for a component
// class of an area above. Process-wide, like the types' descriptions themselves.
class TemplateReferenceTypes {
public:
    struct Entry {
        // The component type referred to; null for a reference to the object itself.
        const Reflection::TypeInfo* component = nullptr;
        // Points the reference at the object (or its first component of the type); false when
        // the object has none.
        bool (*point)(void* reference, ::Engine::GameObject& target) = nullptr;
        ::Engine::Object* (*target)(const void* reference) = nullptr;
        // Points the reference at the object, which is of the referred type.
        void (*assign)(void* reference, ::Engine::Object* target) = nullptr;
    };

    template <typename T>
    static void Allow() {
        static_assert(std::is_base_of_v<::Engine::Component, T> || std::is_same_v<T, ::Engine::GameObject>,
                      "references name objects or components");
        Entry entry;
        if constexpr (!std::is_same_v<T, ::Engine::GameObject>) entry.component = &Reflection::TypeOf<T>();
        entry.point = [](void* reference, ::Engine::GameObject& target) {
            auto& ref = *static_cast<::Engine::Ref<T>*>(reference);
            if constexpr (std::is_same_v<T, ::Engine::GameObject>)
                ref = ::Engine::Ref<T>::From(&target);
            else
                ref = target.GetComponent<T>();
            return static_cast<bool>(ref);
        };
        entry.target = [](const void* reference) -> ::Engine::Object* {
            return static_cast<const ::Engine::Ref<T>*>(reference)->Get();
        };
        entry.assign = [](void* reference, ::Engine::Object* target) {
            *static_cast<::Engine::Ref<T>*>(reference) = ::Engine::Ref<T>::From(dynamic_cast<T*>(target));
        };
        Add(typeid(::Engine::Ref<T>), entry);
    }

    // The entry of a field type; null when the type is not a reference.
    static const Entry* Find(const Reflection::TypeInfo& fieldType);

private:
    static void Add(std::type_index referenceType, Entry entry);
};

// The templates' type hook over a type registry: a template's component types are the
// registry's classes derived from ::Engine::Component, found by full name (or by qualified name
// "Full.Name, Assembly"); their fields are set by the registry's field descriptors, with the
// framework's JSON object mapping, and a key that names no field is refused at any depth.
// References ({"ref": "Root/Path"}) may sit in the component's fields or at any depth of its
// records, lists, optional values, dictionaries and records behind pointers
// ("view.buttons[1].text", "rows[2].text"); copies have theirs remapped at the same depths. A
// copy shares the records behind its pointers with its original (a service, a shared
// definition), except a record that holds a reference into the copied tree: that one is copied
// for it before the reference is pointed at the copy, so the original's stays where it was. The
// registry must outlive the hook.
class TemplateTypeHook final : public ::Engine::ITemplateTypeHook {
public:
    explicit TemplateTypeHook(const Reflection::TypeRegistry& registry);

    std::shared_ptr<const ::Engine::ITemplateComponentRecipe> Prepare(std::string_view typeName,
                                                                      const ::Engine::TemplateJson* fields) const override;
    std::shared_ptr<::Engine::Component> Copy(const ::Engine::Component& source) const override;
    void RemapReferences(::Engine::Component& copy,
                         const std::function<::Engine::Object*(::Engine::Object*)>& map) const override;

private:
    // The registered component type of a live component; null when it has none.
    const Reflection::TypeInfo* RegisteredTypeOf(const ::Engine::Component& component) const;

    const Reflection::TypeRegistry& registry_;
};

// Whether a template's object has a component of the type or of a type derived from it, as
// the template names its components through the TemplateTypeHook.
bool TemplateObjectHas(const ::Engine::TemplateObject& object, const Reflection::TypeInfo& type);

// Declares the engine's component bases (Engine.Object, Engine.Component, Engine.Behaviour,
// Engine.Transform) in the registry. For the process registry (ReflectionUtility::Registry(),
// where the composition root registers every area) it also installs a TemplateTypeHook over it
// as the templates' type hook (the hook reads the registry when a template is loaded, so later
// registrations count too). Any other registry gets the declarations only: a hook over a
// registry that ends before the program would leave every later template reading freed memory.
void RegisterTemplateTypes(Reflection::TypeRegistry& registry);

// Templates read against a registry of one's own (a test's, a tool's) while this lasts: it
// declares the engine's bases in the registry and installs a hook over it; the hook installed
// before comes back at its end. The registry must outlive it.
class LocalTemplateRegistry {
public:
    explicit LocalTemplateRegistry(Reflection::TypeRegistry& registry);
    LocalTemplateRegistry(const LocalTemplateRegistry&) = delete;
    LocalTemplateRegistry& operator=(const LocalTemplateRegistry&) = delete;
    ~LocalTemplateRegistry();

private:
    std::shared_ptr<const ::Engine::ITemplateTypeHook> previous_;
};

}  // namespace Halvoran::Engine
