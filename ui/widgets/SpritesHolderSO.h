#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "framework/reflection/FieldList.h"
#include "platform/engine/Color.h"
#include "platform/ui/SpriteReference.h"

namespace Halvoran::UI::Widgets {

// One themed catalogue of pictures, named colours and text snippets, shipped as a built-in
// resource and read with the framework's object mapping (SpritesProvider loads it). A picture
// is a SpriteReference; one without a name is no picture.
class SpritesHolderSO {
public:
    struct SpriteData {
        // May be empty: the entry is then known by its picture's name.
        std::string id;
        ::Engine::UI::SpriteReference sprite;

        HALVORAN_FIELDS(SpriteData) {
            HALVORAN_FIELD(id);
            HALVORAN_FIELD(sprite);
        }
    };

    struct ColorData {
        std::string id;
        ::Engine::Color color;

        HALVORAN_FIELDS(ColorData) {
            HALVORAN_FIELD(id);
            HALVORAN_FIELD(color);
        }
    };

    struct StringData {
        std::string id;
        std::string value;

        HALVORAN_FIELDS(StringData) {
            HALVORAN_FIELD(id);
            HALVORAN_FIELD(value);
        }
    };

    // What a colour lookup gives for a colour the catalogue lacks, so that the gap shows.
    static constexpr ::Engine::Color Magenta{1.0F, 0.0F, 1.0F, 1.0F};

    std::vector<SpriteData> spritesList;
    std::vector<ColorData> colorsList;
    std::vector<StringData> stringsList;
    // A partial clean-up (SpritesProvider::CleanCachedHolders(false)) may release it.
    bool cleanWhileSwitchingState = false;
    // Picture lookups by key go through dictionaryCache instead of scanning the list.
    bool cacheInDictionary = false;
    // Key (the id, or the picture's name where the id is empty) to picture; built by OnLoaded
    // when cacheInDictionary is set, absent otherwise.
    std::optional<std::unordered_map<std::string, ::Engine::UI::SpriteReference>> dictionaryCache;

    // Called once after loading. Two pictures under one key are invalid data: the first keeps
    // the key, as a list scan would find it, and the error line names the key and the catalogue.
    void OnLoaded(std::string_view holderName = {});

    // None when absent.
    ::Engine::UI::SpriteReference GetSprite(std::string_view id) const;
    ::Engine::UI::SpriteReference GetSprite(int index) const;
    // Magenta when absent.
    ::Engine::Color GetColor(std::string_view id) const;
    ::Engine::Color GetColor(int index) const;
    // Empty when absent.
    std::string GetString(std::string_view id) const;

    HALVORAN_FIELDS(SpritesHolderSO) {
        HALVORAN_FIELD(spritesList);
        HALVORAN_FIELD(colorsList);
        HALVORAN_FIELD(stringsList);
        HALVORAN_FIELD(cleanWhileSwitchingState);
        HALVORAN_FIELD(cacheInDictionary);
    }
};

}  // namespace Halvoran::UI::Widgets
