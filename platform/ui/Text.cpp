/*
 * Stores the label's text and font by moving them in; negative sizes become 0.
 */
#include "platform/ui/Text.h"

#include <utility>

namespace Engine::UI {

void Text::SetText(std::string text) { text_ = std::move(text); }

void Text::SetFont(Ref<Font> font) { font_ = std::move(font); }

void Text::SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }

}  // namespace Engine::UI
