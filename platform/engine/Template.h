#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TemplateJson.h"

namespace Engine {

class Component;
class GameObject;
class Object;
class Transform;
struct TemplateObject;

// One component of a template as the type hook prepared it: it makes the component with the
// template's field values, and sets the fields that refer to other parts of the same template.
class ITemplateComponentRecipe {
public:
    // A field that names another object (or a component on it) by its path in the template.
    struct Reference {
        std::string field;
        std::string path;
        int line = 0;
        int column = 0;
    };

    virtual ~ITemplateComponentRecipe() = default;

    virtual const std::vector<Reference>& References() const = 0;
    // Whether the type is a Behaviour (only those take an "enabled" flag).
    virtual bool IsBehaviour() const = 0;
    // Whether the type is a specialised transform (a UI rectangle, say): it takes the place of
    // the object's plain transform, and an object has at most one.
    virtual bool IsSpecialisedTransform() const { return false; }
    // Why the object at the reference's path cannot be what the field refers to (a component
    // field whose type is not on that object); empty when it can.
    virtual std::string CheckReference(std::size_t index, const TemplateObject& target) const = 0;
    // A new component of the type with the template's values, not yet attached to an object.
    virtual std::shared_ptr<Component> Create() const = 0;
    // Points reference `index` of a component made by Create at the object (or its component).
    virtual void SetReference(Component& created, std::size_t index, GameObject& target) const = 0;
};

// What the engine needs to know of component types to read templates and to copy objects. The
// engine knows types only by name; the framework installs the implementation from its type
// registry at start-up (Templates::SetTypeHook).
class ITemplateTypeHook {
public:
    virtual ~ITemplateTypeHook() = default;

    // The recipe of one component: the type by its registered name and the values of its
    // "fields" object (null when the template gives none). A type that is unknown or not a
    // component, an unknown field and a value the field cannot take are FormatExceptions whose
    // message says what is wrong; the caller adds where.
    virtual std::shared_ptr<const ITemplateComponentRecipe> Prepare(std::string_view typeName,
                                                                    const TemplateJson* fields) const = 0;
    // A new component of the source's type with the source's field values, not yet attached;
    // null when the type is not registered.
    virtual std::shared_ptr<Component> Copy(const Component& source) const = 0;
    // Points the copy's reference fields at what map gives for their targets; map gives null for
    // a target outside the copied tree, and such a reference stays as it is.
    virtual void RemapReferences(Component& copy, const std::function<Object*(Object*)>& map) const = 0;
};

struct TemplateComponent {
    std::string type;
    // Behaviours only: the enabled flag the component starts with.
    bool enabled = true;
    std::shared_ptr<const ITemplateComponentRecipe> recipe;
};

// One object of a template and its children, as read from the file.
struct TemplateObject {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};
    std::vector<TemplateComponent> components;
    std::vector<TemplateObject> children;
    // The names from the top of the template down to this object ("Window/Panel/Button").
    std::string path;
};

// An object tree (or, for a scene, several) read from one descriptor. Immutable once loaded, so
// one template serves any number of instances.
class ObjectTemplate {
public:
    ObjectTemplate(std::string name, std::vector<TemplateObject> objects)
        : name_(std::move(name)), objects_(std::move(objects)) {}

    // The resource path it was loaded from ("Windows/ShopWindow").
    const std::string& Name() const { return name_; }
    // The top-level objects, in order.
    const std::vector<TemplateObject>& Objects() const { return objects_; }
    // By a path of names from the top ("Window/Panel/Button"); null when it names nothing.
    const TemplateObject* Find(std::string_view path) const;

private:
    std::string name_;
    std::vector<TemplateObject> objects_;
};

struct TemplateLoadResult {
    std::shared_ptr<const ObjectTemplate> value;
    // "Template 'Windows/ShopWindow': ..." when there is no value.
    std::string error;

    explicit operator bool() const { return static_cast<bool>(value); }
};

// An asynchronous template load: done in a frame after the one that asked, with its result.
class TemplateRequest final : public AsyncOperation {
public:
    explicit TemplateRequest(std::string path) : path_(std::move(path)) {}
    const std::string& Path() const { return path_; }
    // Empty until the request is done.
    const TemplateLoadResult& Result() const { return result_; }

private:
    friend class Templates;
    void Complete(TemplateLoadResult result);

    std::string path_;
    TemplateLoadResult result_;
};

// Object templates: the one descriptor format that objects, windows, scenes and everything else
// placed in the world are authored in (the README's "Object templates" describes it). They are
// resources, addressed by path without extension ("Balls/Ball" is resources/Balls/Ball.json).
// Main thread only.
class Templates {
public:
    // Reads and checks the whole template: a template that loads instantiates without errors.
    static TemplateLoadResult Load(std::string_view path);
    // The same from text; name stands for the path in errors and in Name().
    static TemplateLoadResult Parse(std::string name, std::string_view text);

    // Loads in a frame after this one (in its late-update phase), then calls done (which may be
    // empty) and completes the request. PlayerLoop::Reset drops requests not yet done.
    static std::shared_ptr<TemplateRequest> LoadAsync(std::string_view path,
                                                      std::function<void(const TemplateLoadResult&)> done = {});

    // A copy of the template's single top-level object, in the active scene or under parent
    // (keeping the template's local values). Every component is in place and every reference
    // set before the first Awake runs. A template with several top-level objects is refused
    // (InvalidOperationException): use InstantiateAll.
    static Ref<GameObject> Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    // Copies of all top-level objects, in order (a scene's content).
    static std::vector<Ref<GameObject>> InstantiateAll(const ObjectTemplate& objectTemplate);

    // The hook that knows the component types; null removes it (templates with components then
    // fail to load, and Instantiate copies only cloneable components).
    static void SetTypeHook(std::shared_ptr<const ITemplateTypeHook> hook);
    static std::shared_ptr<const ITemplateTypeHook> TypeHook();

private:
    // The requests not yet done.
    struct Requests;
    static void Complete(TemplateRequest& request, TemplateLoadResult result) { request.Complete(std::move(result)); }
};

}  // namespace Engine
