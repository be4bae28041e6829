#include "platform/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Engine::UI {

Canvas* Graphic::GetCanvas() const {
    for (const Engine::Transform* at = &GetTransform(); at; at = at->Parent())
        if (auto canvas = at->GetGameObject().GetComponent<Canvas>()) return canvas.Get();
    return nullptr;
}

RectTransform* Graphic::GetRectTransform() const { return dynamic_cast<RectTransform*>(&GetTransform()); }

}  // namespace Engine::UI
