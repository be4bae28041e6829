#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace App::Gallery {

// A screen as the driver prints it and finds its objects: every object under a root by its path
// of names from the root ("AvatarSelectionWindow/Scroll/Content/Avatar3").
class ScreenTree {
public:
    // One line per object, depth first in child order: the path, "active" or "inactive" (in the
    // hierarchy), then what it shows: text="..." of a label, sprite="..." of an image,
    // slider=V of a slider.
    static std::vector<std::string> Describe(const Engine::GameObject& root);
    // Every path under the root, the root's own first.
    static std::vector<std::string> Paths(const Engine::GameObject& root);
    // The object at the path; none when it names nothing.
    static Engine::Ref<Engine::GameObject> Find(const Engine::GameObject& root, std::string_view path);
    // The centre of the object's rectangle on the screen (canvases are laid out in screen
    // pixels); none when it has no rectangle.
    static std::optional<glm::vec2> ScreenCentre(const Engine::GameObject& object);
};

// The number of single-character insertions, deletions and replacements between the two.
std::size_t EditDistance(std::string_view a, std::string_view b);
// The candidate nearest to the text (the first of equally near ones); empty without candidates.
std::string Nearest(std::string_view text, const std::vector<std::string>& candidates);

}  // namespace App::Gallery
