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

TemplateObjectPool<::Engine::GameObject>::Element TemplateObjectPool<::Engine::GameObject>::CreateElement() {
    if (!template_) return {};
    Element copy = ::Engine::Instantiate(*template_, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (parent_) copy->GetTransform().SetParent(&parent_->GetTransform(), true);
    if (applyScale_) copy->GetTransform().SetLocalScale(template_->GetTransform().LocalScale());
    if (actions_.objectCreated) actions_.objectCreated(copy);
    return copy;
}

void TemplateObjectPool<::Engine::GameObject>::DestroyElement(Element element) {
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
