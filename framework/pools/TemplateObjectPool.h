#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/collections/TypeNames.h"
#include "base/ExceptionTypes.h"
#include "framework/diagnostics/Exceptions.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/pools/BaseObjectPool.h"
#include "framework/pools/IObjectPool.h"
#include "base/text/Format.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

namespace Halvoran {

// A pool of copies of a template: a scene object, or an object template resource given by its
// path ("Balls/Ball", loaded once when the pool is made). TemplateObjectPool<> (over
// ::Engine::GameObject) hands out the copies themselves; TemplateObjectPool<T> for a component
// type T hands out each copy's T.
template <typename T = ::Engine::GameObject>
class TemplateObjectPool;

// The actions a pool runs on its objects; each may be empty. The pool neither activates nor
// deactivates its objects: these do what the user needs.
template <typename Element>
struct TemplateObjectPoolActions {
    std::function<void(const Element&)> objectCreated = {};
    std::function<void(const Element&)> willDestroyObject = {};
    std::function<void(const Element&)> objectTaken = {};
    std::function<void(const Element&)> objectReturned = {};
};

template <>
class TemplateObjectPool<::Engine::GameObject> : public BaseObjectPool<::Engine::Ref<::Engine::GameObject>> {
public:
    using Element = ::Engine::Ref<::Engine::GameObject>;
    using Actions = TemplateObjectPoolActions<Element>;

    // A template that is none goes to the error policy (an ArgumentException); when that does not
    // throw, the pool makes nothing (Get then hands out none).
    TemplateObjectPool(Element templateObject, bool applyTemplateScale, Actions actions = {})
        : TemplateObjectPool(std::move(templateObject), {}, applyTemplateScale, std::move(actions)) {}
    // Copies go under parent's transform, keeping their world placement; a parent that is none
    // leaves them at the top level.
    TemplateObjectPool(Element templateObject, Element parent, bool applyTemplateScale, Actions actions = {});
    // Copies of the object template resource, which must have one top-level object. A template
    // that does not load goes to the error policy (an ArgumentException with the load's error);
    // when that does not throw, the pool makes nothing.
    TemplateObjectPool(std::string templatePath, bool applyTemplateScale, Actions actions = {})
        : TemplateObjectPool(std::move(templatePath), {}, applyTemplateScale, std::move(actions)) {}
    TemplateObjectPool(std::string templatePath, Element parent, bool applyTemplateScale, Actions actions = {});

    // The scene object copied; none for a pool of a template resource.
    const Element& Template() const { return template_; }
    // The template resource copied; null for a pool of a scene object (or when it did not load).
    const std::shared_ptr<const ::Engine::ObjectTemplate>& TemplateResource() const { return resource_; }

protected:
    // A copy at the origin with no rotation, under the parent, with the template's scale when
    // asked; then objectCreated.
    Element CreateElement() override;
    // willDestroyObject, then the engine destroys the copy.
    void DestroyElement(Element element) override;
    void OnObjectTaken(const Element& element) override;
    void OnObjectReturned(const Element& element) override;

private:
    Element template_;
    std::shared_ptr<const ::Engine::ObjectTemplate> resource_;
    Element parent_;
    bool applyScale_;
    Actions actions_;
};

// Copies of a template that carries a T component; elements are the copies' T components. A
// template without T goes to the error policy when the pool is made.
template <typename T>
class TemplateObjectPool : public IObjectPool<::Engine::Ref<T>> {
    static_assert(std::is_base_of_v<::Engine::Component, T>, "TemplateObjectPool<T> needs an engine component type");

public:
    using Element = ::Engine::Ref<T>;
    using ObjectElement = ::Engine::Ref<::Engine::GameObject>;
    using Actions = TemplateObjectPoolActions<Element>;

    TemplateObjectPool(ObjectElement templateObject, bool applyTemplateScale, Actions actions = {})
        : TemplateObjectPool(std::move(templateObject), {}, applyTemplateScale, std::move(actions)) {}
    TemplateObjectPool(ObjectElement templateObject, ObjectElement parent, bool applyTemplateScale,
                       Actions actions = {})
        : objects_(std::move(templateObject), std::move(parent), applyTemplateScale, WrapActions(std::move(actions))) {
        ValidateTemplate();
    }
    // The template given by its T component: its object is the template.
    TemplateObjectPool(const Element& templateComponent, bool applyTemplateScale, Actions actions = {})
        : TemplateObjectPool(ObjectOf(templateComponent), {}, applyTemplateScale, std::move(actions)) {}
    TemplateObjectPool(const Element& templateComponent, ObjectElement parent, bool applyTemplateScale,
                       Actions actions = {})
        : TemplateObjectPool(ObjectOf(templateComponent), std::move(parent), applyTemplateScale, std::move(actions)) {}
    // Copies of an object template resource whose top-level object carries a T.
    TemplateObjectPool(std::string templatePath, bool applyTemplateScale, Actions actions = {})
        : TemplateObjectPool(std::move(templatePath), {}, applyTemplateScale, std::move(actions)) {}
    TemplateObjectPool(std::string templatePath, ObjectElement parent, bool applyTemplateScale, Actions actions = {})
        : objects_(std::move(templatePath), std::move(parent), applyTemplateScale, WrapActions(std::move(actions))) {
        ValidateTemplate();
    }

    int Count() const override { return objects_.Count(); }
    int Active() const override { return objects_.Active(); }
    int Inactive() const override { return objects_.Inactive(); }
    std::uint32_t MaximumInactiveElements() const override { return objects_.MaximumInactiveElements(); }
    void SetMaximumInactiveElements(std::uint32_t maximum) override { objects_.SetMaximumInactiveElements(maximum); }

    Element Get() override { return ComponentOf(objects_.Get()); }
    // Releases the component's object.
    void Release(Element element) override { objects_.Release(element ? ObjectOf(element) : ObjectElement{}); }
    void Clear() override { objects_.Clear(); }
    void Populate(std::uint32_t size) override { objects_.Populate(size); }

private:
    static ObjectElement ObjectOf(const Element& component) {
        return component ? ObjectElement::From(&component->GetGameObject()) : ObjectElement{};
    }
    static Element ComponentOf(const ObjectElement& object) {
        return object ? object->template GetComponent<T>() : Element{};
    }

    // The typed actions run after the pool's own steps, except that willDestroyObject runs
    // before the copy is destroyed.
    static TemplateObjectPoolActions<ObjectElement> WrapActions(Actions actions) {
        auto typed = [](std::function<void(const Element&)> action) -> std::function<void(const ObjectElement&)> {
            if (!action) return {};
            return [action = std::move(action)](const ObjectElement& object) { action(ComponentOf(object)); };
        };
        return {typed(std::move(actions.objectCreated)), typed(std::move(actions.willDestroyObject)),
                typed(std::move(actions.objectTaken)), typed(std::move(actions.objectReturned))};
    }

    void ValidateTemplate() const {
        const ObjectElement& templateObject = objects_.Template();
        const auto& resource = objects_.TemplateResource();
        const bool lacksT =
            (templateObject && !templateObject->template GetComponent<T>()) ||
            (resource && !Engine::TemplateObjectHas(resource->Objects().front(), Reflection::TypeOf<T>()));
        if (lacksT) {
            const std::string typeName = ShortTypeNameOf<T>();
            Exceptions::Throw(ArgumentException(Text::FormatWith(
                "TemplateObjectPool<{0}> requires component of {0} type attached to template. Validate ", typeName)));
        }
    }

    TemplateObjectPool<::Engine::GameObject> objects_;
};

}  // namespace Halvoran
