#pragma once

#include <string>
#include <utility>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Font.h"
#include "platform/engine/Ref.h"

namespace Engine {

// A text label placed in a 3D scene. Nothing is drawn headless: the label keeps what it would
// show, so that scenes are checked by their labels' state.
class TextMesh final : public Component {
public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    const Engine::Color& Color() const { return color_; }
    void SetColor(const Engine::Color& color) { color_ = color; }

    // None: the engine's built-in font.
    const Ref<Font>& GetFont() const { return font_; }
    void SetFont(Ref<Font> font) { font_ = std::move(font); }

    // In points; 0 takes the font's own size.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }

private:
    std::string text_;
    Engine::Color color_ = Engine::Color::White();
    Ref<Font> font_;
    int fontSize_ = 0;
};

}  // namespace Engine
