/*
 * Empties the image's sprite as the component is destroyed; without an Image it does nothing.
 */
#include "ui/utils/UiMaskReferenceFix.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

namespace Halvoran::UI::Utils {

void UiMaskReferenceFix::OnDestroy() {
    if (auto image = GetGameObject().GetComponent<::Engine::UI::Image>()) image->SetSprite({});
}

}  // namespace Halvoran::UI::Utils
