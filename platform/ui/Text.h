#pragma once

#include <string>

#include "platform/engine/Font.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

// A text label of the UI canvas. Headless, it keeps what it would draw; screens are checked by
// its state.
class Text final : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);

    // None: the engine's built-in font.
    const Ref<Font>& GetFont() const { return font_; }
    void SetFont(Ref<Font> font);

    // In points; 0 takes the font's own size.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);

    // Whether markup such as <color=...> or <b> is read as markup rather than shown.
    bool SupportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value) { supportRichText_ = value; }

private:
    std::string text_;
    Ref<Font> font_;
    int fontSize_ = 14;
    bool supportRichText_ = true;
};

}  // namespace Engine::UI
