#pragma once

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Android::Plugins {

// What the consent-screen stand-in draws of a request: the body, the shown entries and the
// confirm button.
struct ConsentScreenPicture {
    struct Link {
        std::string label;
        std::string url;
    };
    struct Entry {
        std::string prompt;
        bool required = false;
        bool granted = false;
        std::vector<Link> links;
    };

    std::string bodyHtml;
    std::vector<Entry> entries;
    std::string confirmButtonTitle;
};

// Draws the open consent screen as a canvas over everything else, so that a picture of the
// running app shows it: the body's HTML as text (the heading larger, list items with a dash),
// each entry with its box (ticked when granted), its prompt and its links, and the confirm
// button at the bottom. Main thread only; the canvas outlives scene loads until Close.
class ConsentScreenCanvas {
public:
    static constexpr const char* ObjectName = "ConsentScreen (native)";
    static constexpr int SortingOrder = 32000;

    static Engine::Ref<Engine::GameObject> Open(const ConsentScreenPicture& picture);
    // Nothing for a screen already gone.
    static void Close(const Engine::Ref<Engine::GameObject>& screen);

    // The body's text blocks as the screen shows them: tags dropped, block elements on lines of
    // their own, white space folded, list items with "- ", the common entities decoded. The
    // heading's blocks are marked.
    struct Block {
        std::string text;
        bool heading = false;
    };
    static std::vector<Block> BodyText(const std::string& html);
};

}  // namespace Android::Plugins
