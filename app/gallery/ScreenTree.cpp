/*
 * Turns an object hierarchy into slash-separated name paths and resolves such a path back to an
 * object. Describe and Paths share one recursive walk, so for the same unchanged tree their
 * results match index by index, while Find reads the same format starting at the root's own name.
 * The string helpers at the end know nothing of objects and can rank the paths by closeness to a
 * given text.
 */
#include "app/gallery/ScreenTree.h"

#include <algorithm>
#include <functional>

#include "base/text/Format.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace App::Gallery {

namespace {

// Visits an object before its children. Siblings with equal names get equal paths, so a path need
// not be unique.
void Walk(const Engine::GameObject& object, const std::string& path,
          const std::function<void(const Engine::GameObject&, const std::string&)>& visit) {
    visit(object, path);
    const auto& transform = object.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        const auto& child = transform.GetChild(i).GetGameObject();
        Walk(child, path + "/" + child.Name(), visit);
    }
}

}  // namespace

std::vector<std::string> ScreenTree::Describe(const Engine::GameObject& root) {
    std::vector<std::string> lines;
    Walk(root, root.Name(), [&lines](const Engine::GameObject& object, const std::string& path) {
        std::string line = path + (object.ActiveInHierarchy() ? " active" : " inactive");
        if (const auto text = object.GetComponent<Engine::UI::Text>()) line += " text=\"" + text->GetText() + "\"";
        // The checks are independent, so one object can add several parts; an image whose sprite
        // is unset adds none.
        if (const auto image = object.GetComponent<Engine::UI::Image>(); image && image->Sprite().IsSet())
            line += " sprite=\"" + image->Sprite().name + "\"";
        if (const auto slider = object.GetComponent<Engine::UI::Slider>())
            line += Halvoran::Text::FormatWith(" slider={0}", slider->Value());
        lines.push_back(std::move(line));
    });
    return lines;
}

std::vector<std::string> ScreenTree::Paths(const Engine::GameObject& root) {
    std::vector<std::string> paths;
    Walk(root, root.Name(), [&paths](const Engine::GameObject&, const std::string& path) { paths.push_back(path); });
    return paths;
}

Engine::Ref<Engine::GameObject> ScreenTree::Find(const Engine::GameObject& root, std::string_view path) {
    const std::string_view first = path.substr(0, path.find('/'));
    if (first != root.Name()) return {};
    if (first.size() == path.size()) return Engine::Ref<Engine::GameObject>::From(const_cast<Engine::GameObject*>(&root));
    // Reaching this line means a slash follows the root's name, so the offset stays within the
    // path: "Menu/List" leaves "List", and "Menu/" leaves an empty remainder.
    Engine::Transform* found = root.GetTransform().Find(path.substr(first.size() + 1));
    return found ? Engine::Ref<Engine::GameObject>::From(&found->GetGameObject()) : Engine::Ref<Engine::GameObject>{};
}

std::optional<glm::vec2> ScreenTree::ScreenCentre(const Engine::GameObject& object) {
    const auto rect = object.GetComponent<Engine::UI::RectTransform>();
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    glm::vec2 sum(0.0F);
    for (const auto& corner : corners) sum += glm::vec2(corner);
    // The divisor relies on four corners. Averaging them also holds for a rotated rectangle:
    // (0,0), (0,40), (100,40), (100,0) give (50,20).
    return sum / 4.0F;
}

std::size_t EditDistance(std::string_view a, std::string_view b) {
    // One row replaces the full table: after pass i, row[j] is the distance from the first i
    // characters of a to the first j of b. For "ab" and "b" it goes 0 1, then 1 1, then 2 1,
    // giving 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Saved before the overwrite, because the next column needs the previous pass's value
            // as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

std::string Nearest(std::string_view text, const std::vector<std::string>& candidates) {
    const std::string* nearest = nullptr;
    std::size_t best = 0;
    for (const auto& candidate : candidates) {
        const std::size_t distance = EditDistance(text, candidate);
        if (!nearest || distance < best) {
            nearest = &candidate;
            best = distance;
        }
    }
    return nearest ? *nearest : std::string();
}

}  // namespace App::Gallery
