#include "platform/android/plugins/ConsentScreenCanvas.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/engine/Color.h"
#include "platform/engine/Object.h"
#include "platform/engine/Screen.h"
#include "platform/ui/BitmapFont.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Android::Plugins {

namespace ConsentScreenDrawing {

using Engine::Color;
using Engine::UI::BitmapFont;
using Engine::UI::RectTransform;

constexpr float Margin = 60.0f;
constexpr float Gap = 28.0f;
constexpr int HeadingSize = 60;
constexpr int BodySize = 36;
constexpr int LinkSize = 30;
constexpr int ButtonSize = 56;
constexpr float BoxSize = 60.0f;
constexpr float ButtonWidth = 600.0f;
constexpr float ButtonHeight = 140.0f;

constexpr Color Backdrop{0.11f, 0.13f, 0.19f, 1.0f};
constexpr Color Ink{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color LinkInk{0.55f, 0.75f, 1.0f, 1.0f};
constexpr Color BoxEdge{0.85f, 0.85f, 0.85f, 1.0f};
constexpr Color BoxTicked{0.2f, 0.75f, 0.35f, 1.0f};
constexpr Color ButtonFill{0.2f, 0.6f, 0.3f, 1.0f};

std::size_t ConsentCharacterCount(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// How many lines the label takes at this width, broken at spaces as the canvas painter does.
int ConsentLineCount(std::string_view text, int fontSize, float width) {
    const float advance = static_cast<float>(fontSize) / BitmapFont::LineHeight * BitmapFont::Advance;
    const auto columns = std::max<std::size_t>(1, static_cast<std::size_t>(width / advance));
    int lines = 0;
    std::size_t line = 0;
    bool started = false;
    std::size_t at = 0;
    while (at <= text.size()) {
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) end = text.size();
        std::size_t word = ConsentCharacterCount(text.substr(at, end - at));
        at = end + 1;
        if (word == 0) continue;
        if (started && line + 1 + word <= columns) {
            line += 1 + word;
            continue;
        }
        if (started) ++lines;
        while (word > columns) {
            ++lines;
            word -= columns;
        }
        line = word;
        started = true;
    }
    return lines + 1;
}

// A rectangle by its upper-left corner, measured from the parent's upper-left corner downwards.
RectTransform& ConsentPlace(Engine::Transform& parent, const std::string& name, float x, float top, float width, float height) {
    auto object = Engine::GameObject::Create(name);
    auto rect = object->AddComponent<RectTransform>();
    rect->SetParent(&parent, false);
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta({width, height});
    rect->SetAnchoredPosition({x, -top});
    return *rect;
}

void ConsentFill(Engine::Transform& parent, const std::string& name, float x, float top, float width, float height,
          const Color& color) {
    ConsentPlace(parent, name, x, top, width, height).GetGameObject().AddComponent<Engine::UI::Image>()->SetColor(color);
}

// Writes the label and returns its height.
float ConsentWrite(Engine::Transform& parent, const std::string& name, const std::string& text, float x, float top,
            float width, int fontSize, const Color& color) {
    const float height = static_cast<float>(ConsentLineCount(text, fontSize, width) * fontSize);
    auto label = ConsentPlace(parent, name, x, top, width, height).GetGameObject().AddComponent<Engine::UI::Text>();
    label->SetSupportRichText(false);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetText(text);
    return height;
}

std::string ConsentLower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void ConsentAppendDecoded(std::string& out, std::string_view text) {
    static constexpr std::pair<std::string_view, std::string_view> Entities[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&nbsp;", " "}};
    for (std::size_t at = 0; at < text.size();) {
        bool replaced = false;
        if (text[at] == '&') {
            for (const auto& [entity, value] : Entities) {
                if (text.substr(at, entity.size()) == entity) {
                    out += value;
                    at += entity.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (replaced) continue;
        const char c = text[at++];
        const bool space = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += c;
        }
    }
}

}  // namespace ConsentScreenDrawing

using namespace ConsentScreenDrawing;

std::vector<ConsentScreenCanvas::Block> ConsentScreenCanvas::BodyText(const std::string& html) {
    std::vector<Block> blocks;
    Block current;
    auto flush = [&] {
        while (!current.text.empty() && current.text.back() == ' ') current.text.pop_back();
        if (!current.text.empty()) blocks.push_back(current);
        current = Block{};
    };
    for (std::size_t at = 0; at < html.size();) {
        if (html[at] != '<') {
            const std::size_t next = std::min(html.find('<', at), html.size());
            ConsentAppendDecoded(current.text, std::string_view(html).substr(at, next - at));
            if (current.text == " ") current.text.clear();
            at = next;
            continue;
        }
        const std::size_t close = html.find('>', at);
        if (close == std::string::npos) {
            ConsentAppendDecoded(current.text, std::string_view(html).substr(at));
            break;
        }
        std::string tag = ConsentLower(std::string_view(html).substr(at + 1, close - at - 1));
        at = close + 1;
        const bool closing = !tag.empty() && tag.front() == '/';
        if (closing) tag.erase(0, 1);
        tag = tag.substr(0, tag.find_first_of(" \t\n/"));
        const bool heading = tag.size() == 2 && tag[0] == 'h' && tag[1] >= '1' && tag[1] <= '6';
        if (tag == "br") {
            flush();
        } else if (heading || tag == "p" || tag == "div" || tag == "ul" || tag == "ol" || tag == "li" || tag == "body") {
            flush();
            if (!closing) {
                current.heading = heading;
                if (tag == "li") current.text = "- ";
            }
        }
    }
    flush();
    return blocks;
}

Engine::Ref<Engine::GameObject> ConsentScreenCanvas::Open(const ConsentScreenPicture& picture) {
    auto screen = Engine::GameObject::Create(ObjectName);
    auto canvas = screen->AddComponent<Engine::UI::Canvas>();
    canvas->SetSortingOrder(SortingOrder);
    Engine::Object::DontDestroyOnLoad(screen);
    auto& root = screen->GetTransform();

    const float screenWidth = static_cast<float>(Engine::Screen::Width());
    const float screenHeight = static_cast<float>(Engine::Screen::Height());
    const float width = std::max(1.0f, screenWidth - 2.0f * Margin);
    ConsentFill(root, "Backdrop", 0.0f, 0.0f, screenWidth, screenHeight, Backdrop);

    float top = Margin;
    int index = 0;
    for (const auto& block : BodyText(picture.bodyHtml)) {
        const int size = block.heading ? HeadingSize : BodySize;
        top += ConsentWrite(root, "Body " + std::to_string(index++), block.text, Margin, top, width, size, Ink) + Gap;
    }

    index = 0;
    for (const auto& entry : picture.entries) {
        const std::string name = "Entry " + std::to_string(index++);
        top += Gap;
        ConsentFill(root, name + " Box", Margin, top, BoxSize, BoxSize, BoxEdge);
        ConsentFill(root, name + " Tick", Margin + 8.0f, top + 8.0f, BoxSize - 16.0f, BoxSize - 16.0f,
             entry.granted ? BoxTicked : Backdrop);
        const float textX = Margin + BoxSize + 30.0f;
        const float textWidth = std::max(1.0f, width - BoxSize - 30.0f);
        float height = entry.prompt.empty()
                           ? 0.0f
                           : ConsentWrite(root, name + " Prompt", entry.prompt + (entry.required ? " *" : ""), textX, top,
                                   textWidth, BodySize, Ink);
        int link = 0;
        for (const auto& [label, url] : entry.links) {
            const std::string text = label.empty() ? url : label + ": " + url;
            if (text.empty()) continue;
            height += 8.0f + ConsentWrite(root, name + " Link " + std::to_string(link++), text, textX, top + height + 8.0f,
                                   textWidth, LinkSize, LinkInk);
        }
        top += std::max(BoxSize, height) + Gap;
    }

    const float buttonTop = std::max(top + Gap, screenHeight - Margin - ButtonHeight);
    const float buttonX = (screenWidth - ButtonWidth) / 2.0f;
    ConsentFill(root, "Confirm Button", buttonX, buttonTop, ButtonWidth, ButtonHeight, ButtonFill);
    const float advance = static_cast<float>(ButtonSize) / BitmapFont::LineHeight * BitmapFont::Advance;
    const float labelWidth = std::min(ButtonWidth, advance * static_cast<float>(ConsentCharacterCount(picture.confirmButtonTitle)));
    ConsentWrite(root, "Confirm Button Label", picture.confirmButtonTitle, buttonX + (ButtonWidth - labelWidth) / 2.0f,
          buttonTop + (ButtonHeight - ButtonSize) / 2.0f, labelWidth + advance, ButtonSize, Ink);
    return screen;
}

void ConsentScreenCanvas::Close(const Engine::Ref<Engine::GameObject>& screen) {
    if (!screen) return;
    screen->SetActive(false);
    Engine::Object::Destroy(screen);
}

}  // namespace Android::Plugins
