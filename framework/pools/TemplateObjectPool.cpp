/*
 * Supplies copies of a template, either a scene object or a loaded resource, to the bookkeeping
 * inherited from BaseObjectPool. The constructor settles which source is used, and each new copy
 * is placed, parented and scaled before the caller's hook sees it. The base class decides when a
 * copy is made, stored or destroyed.
 */
#include "framework/pools/TemplateObjectPool.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/engine/Instantiate.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace Halvoran {

TemplateObjectPool<::Engine::GameObject>::TemplateObjectPool(Element templateObject, Element parent,
                                                             bool applyTemplateScale, Actions actions)
    : template_(std::move(templateObject)),
      parent_(std::move(parent)),
      applyScale_(applyTemplateScale),
      actions_(std::move(actions)) {
    if (!template_)
        Exceptions::Throw(ArgumentException("TemplateObjectPool requires template that is not a null reference."));
}

TemplateObjectPool<::Engine::GameObject>::TemplateObjectPool(std::string templatePath, Element parent,
                                                             bool applyTemplateScale, Actions actions)
    : parent_(std::move(parent)), applyScale_(applyTemplateScale), actions_(std::move(actions)) {
    ::Engine::TemplateLoadResult loaded = ::Engine::Templates::Load(templatePath);
    if (!loaded) {
        Exceptions::Throw(ArgumentException("TemplateObjectPool cannot use its template. " + loaded.error));
        return;
    }
    // Exactly one top-level object is required because CreateElement reads its scale through
    // front().
    if (loaded.value->Objects().size() != 1) {
        Exceptions::Throw(ArgumentException("TemplateObjectPool requires template with one top-level object; '" +
                                            templatePath + "' has " +
                                            std::to_string(loaded.value->Objects().size()) + "."));
        return;
    }
    resource_ = std::move(loaded.value);
}

TemplateObjectPool<::Engine::GameObject>::Element TemplateObjectPool<::Engine::GameObject>::CreateElement() {
    // Neither source is there after an error that did not throw, or once the scene template has
    // been destroyed. The result is then an empty handle and objectCreated does not run.
    if (!template_ && !resource_) return {};
    Element copy;
    if (resource_) {
        copy = ::Engine::Templates::Instantiate(*resource_);
        copy->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        copy->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    } else {
        copy = ::Engine::Instantiate(*template_, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (parent_) copy->GetTransform().SetParent(&parent_->GetTransform(), true);
    // The scale is set after parenting, since keeping the world placement may change the local
    // scale.
    if (applyScale_)
        copy->GetTransform().SetLocalScale(resource_ ? resource_->Objects().front().localScale
                                                     : template_->GetTransform().LocalScale());
    if (actions_.objectCreated) actions_.objectCreated(copy);
    return copy;
}

void TemplateObjectPool<::Engine::GameObject>::DestroyElement(Element element) {
    // Releasing into a full store runs objectReturned before this, while Clear comes straight
    // here. A released copy that is already gone also arrives, so the hook must accept an empty
    // handle.
    if (actions_.willDestroyObject) actions_.willDestroyObject(element);
    ::Engine::Object::Destroy(element);
}

void TemplateObjectPool<::Engine::GameObject>::OnObjectTaken(const Element& element) {
    BaseObjectPool::OnObjectTaken(element);
    if (actions_.objectTaken) actions_.objectTaken(element);
}

void TemplateObjectPool<::Engine::GameObject>::OnObjectReturned(const Element& element) {
    BaseObjectPool::OnObjectReturned(element);
    if (actions_.objectReturned) actions_.objectReturned(element);
}

}  // namespace Halvoran
