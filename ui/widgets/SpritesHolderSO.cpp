#include "ui/widgets/SpritesHolderSO.h"

#include <cstddef>

#include "framework/logging/Log.h"

namespace Halvoran::UI::Widgets {

namespace {

const std::string& KeyOf(const SpritesHolderSO::SpriteData& entry) {
    return entry.id.empty() ? entry.sprite.name : entry.id;
}

}  // namespace

void SpritesHolderSO::OnLoaded(std::string_view holderName) {
    if (!cacheInDictionary) return;
    std::unordered_map<std::string, ::Engine::UI::SpriteReference> dictionary;
    dictionary.reserve(spritesList.size());
    for (const SpriteData& entry : spritesList)
        if (!dictionary.try_emplace(KeyOf(entry), entry.sprite).second)
            Log::Error("[SpritesProvider] Duplicate sprite key: " + KeyOf(entry) +
                                      " in holder: " + std::string(holderName));
    // The index holds copies, so a later change to spritesList shows in lookups by id only after
    // OnLoaded runs again.
    dictionaryCache = std::move(dictionary);
}

::Engine::UI::SpriteReference SpritesHolderSO::GetSprite(std::string_view id) const {
    if (dictionaryCache) {
        // The map is keyed by std::string, so the view is copied for the search.
        const auto found = dictionaryCache->find(std::string(id));
        return found == dictionaryCache->end() ? ::Engine::UI::SpriteReference{} : found->second;
    }
    for (const SpriteData& entry : spritesList)
        if ((entry.id.empty() && entry.sprite.name == id) || entry.id == id) return entry.sprite;
    return {};
}

::Engine::UI::SpriteReference SpritesHolderSO::GetSprite(int index) const {
    // With three pictures, 0 to 2 answer; -1 and 3 give none.
    if (index < 0 || static_cast<std::size_t>(index) >= spritesList.size()) return {};
    return spritesList[static_cast<std::size_t>(index)].sprite;
}

::Engine::Color SpritesHolderSO::GetColor(std::string_view id) const {
    for (const ColorData& entry : colorsList)
        if (entry.id == id) return entry.color;
    return Magenta;
}

::Engine::Color SpritesHolderSO::GetColor(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= colorsList.size()) return Magenta;
    return colorsList[static_cast<std::size_t>(index)].color;
}

std::string SpritesHolderSO::GetString(std::string_view id) const {
    for (const StringData& entry : stringsList)
        if (entry.id == id) return entry.value;
    return {};
}

}  // namespace Halvoran::UI::Widgets
