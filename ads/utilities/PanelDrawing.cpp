/*
 * Builds canvases, filled rectangles and labelled buttons from engine objects, placing them by
 * pixels from the upper-left corner. Fill and AddButton both go through Place, and a label's font
 * size is computed from the button's size when it is made and again by SetLabel. The child name
 * "Label" ties AddButton to LabelOf and SetLabel, so it must stay the same in both places.
 */
#include "ads/utilities/PanelDrawing.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/Object.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Tarvosk::Quillora::PanelDrawing {

namespace {

constexpr Engine::Color ButtonFill{0.22f, 0.24f, 0.3f, 1.0f};
constexpr Engine::Color ButtonInk{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float LabelPadding = 6.0f;

// Anchors and pivot all sit at the upper-left corner, and y grows upwards, hence the negated top:
// x 10 and top 20 become the anchored position (10, -20).
Engine::UI::RectTransform& Place(Engine::Transform& parent, const std::string& name, float x, float top, float width,
                                 float height) {
    auto object = Engine::GameObject::Create(name);
    auto rect = object->AddComponent<Engine::UI::RectTransform>();
    rect->SetParent(&parent, false);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({x, -top});
    return *rect;
}

// Counts UTF-8 characters by skipping continuation bytes (binary 10xxxxxx), so a two-byte letter
// counts once and does not shrink the font needlessly.
std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The largest font size at which the label fits the button on one line.
int FittingSize(std::string_view label, float width, float height) {
    using Engine::UI::BitmapFont;
    // An empty label counts as one character, which keeps the next line from dividing by zero.
    const float characters = static_cast<float>(std::max<std::size_t>(1, CharacterCount(label)));
    // A character at a given size is size / LineHeight * Advance wide; this solves that for the
    // size over the padded width.
    const float byWidth = (width - 2 * LabelPadding) * BitmapFont::LineHeight / (BitmapFont::Advance * characters);
    const float byHeight = (height - 2 * LabelPadding) * 0.6f;
    // A height of 100 allows (100 - 12) * 0.6 = 52.8, cut to 52 if the width permits as much.
    // Buttons smaller than the padding still get size 1.
    return std::max(1, static_cast<int>(std::min(byWidth, byHeight)));
}

void PlaceLabel(Engine::UI::Text& text, std::string_view label, float width, float height) {
    using Engine::UI::BitmapFont;
    const int size = FittingSize(label, width, height);
    const float labelWidth =
        static_cast<float>(size) / BitmapFont::LineHeight * BitmapFont::Advance * static_cast<float>(CharacterCount(label));
    text.SetFontSize(size);
    text.SetText(std::string(label));
    auto* rect = text.GetGameObject().GetComponent<Engine::UI::RectTransform>().Get();
    // One advance more than the text, so that the painter never breaks the line.
    rect->SetSizeDelta({labelWidth + static_cast<float>(size), static_cast<float>(size)});
    // Centred by the text's own width, without the extra room added above; with the pivot at the
    // left, that room falls to the right of the text.
    rect->SetAnchoredPosition({(width - labelWidth) / 2.0f, -(height - static_cast<float>(size)) / 2.0f});
}

}  // namespace

Engine::Ref<Engine::GameObject> OpenCanvas(const std::string& name, Engine::Transform& parent, int sortingOrder) {
    auto object = Engine::GameObject::Create(name);
    auto canvas = object->AddComponent<Engine::UI::Canvas>();
    object->GetTransform().SetParent(&parent, false);
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<Engine::UI::GraphicRaycaster>();
    return object;
}

void Fill(Engine::Transform& parent, const std::string& name, float x, float top, float width, float height,
          const Engine::Color& color) {
    Place(parent, name, x, top, width, height).GetGameObject().AddComponent<Engine::UI::Image>()->SetColor(color);
}

Engine::Ref<Engine::UI::Button> AddButton(Engine::Transform& parent, const std::string& label, float x, float top,
                                          float width, float height) {
    auto& rect = Place(parent, label, x, top, width, height);
    auto& object = rect.GetGameObject();
    object.AddComponent<Engine::UI::Image>()->SetColor(ButtonFill);
    auto button = object.AddComponent<Engine::UI::Button>();
    auto text = Place(rect, "Label", 0, 0, width, height).GetGameObject().AddComponent<Engine::UI::Text>();
    text->SetSupportRichText(false);
    text->SetColor(ButtonInk);
    // The text takes no raycasts, so presses go to the button's image beneath it.
    text->SetRaycastTarget(false);
    PlaceLabel(*text, label, width, height);
    return button;
}

Engine::Ref<Engine::UI::Text> LabelOf(const Engine::GameObject& button) {
    auto* label = button.GetTransform().Find("Label");
    return label ? label->GetGameObject().GetComponent<Engine::UI::Text>() : nullptr;
}

void SetLabel(const Engine::GameObject& button, const std::string& label) {
    const auto text = LabelOf(button);
    if (!text) return;
    const auto* rect = button.GetComponent<Engine::UI::RectTransform>().Get();
    const auto size = rect->SizeDelta();
    PlaceLabel(*text, label, size.x, size.y);
}

}  // namespace Tarvosk::Quillora::PanelDrawing
