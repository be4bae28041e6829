#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/RectTransform.h"

namespace TestSupport {

// A new object with a rect transform under the parent (none: at the scene root), local values
// kept.
inline Engine::UI::RectTransform& AddRect(const std::string& name, Engine::Transform* parent, glm::vec2 anchorMin,
                                          glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 sizeDelta,
                                          glm::vec2 anchoredPosition = glm::vec2(0.0f)) {
    auto object = Engine::GameObject::Create(name);
    auto rect = object->AddComponent<Engine::UI::RectTransform>();
    if (parent) rect->SetParent(parent, false);
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return *rect;
}

}  // namespace TestSupport
