#pragma once

#include <string>
#include <vector>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"
#include "platform/ui/SpriteReference.h"

namespace Game {

// One picture of the avatar catalogue. Its ID is also the text other players' profiles carry.
struct AvatarItem {
    int ID = 0;
    bool IsFemale = false;
    bool IsAvailable = true;
    // Every player owns it.
    bool IsDefault = true;
    int ShopOrder = 0;
    // Resource path of the picture.
    std::string FilePath;

    // The picture at FilePath. Pictures on this engine are named references, so the reference
    // carries the path; none when the entry names no path.
    ::Engine::UI::SpriteReference GetSprite() const;

    HALVORAN_FIELDS(AvatarItem) {
        HALVORAN_FIELD(ID);
        HALVORAN_FIELD(IsFemale);
        HALVORAN_FIELD(IsAvailable);
        HALVORAN_FIELD(IsDefault);
        HALVORAN_FIELD(ShopOrder);
        HALVORAN_FIELD(FilePath);
    }
};

// Node "AvatarsConfig": the catalogue of profile pictures. Look-ups by id clamp into the list of
// available entries, so the content keeps the available ids contiguous from 0.
class AvatarsConfig : public Halvoran::Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "AvatarsConfig";
    // Side of the placeholder every avatar picture is drawn at.
    static constexpr float PictureSize = 256.0F;

    AvatarsConfig() : ConfigNode("Avatars Config") {}
    std::string Key() const override { return ConfigKey; }
    // Available ids run 0, 1, 2, ... in list order and every entry names its picture.
    void CollectProblems(std::vector<std::string>& problems) const override;

    // The entries with IsAvailable, in list order.
    std::vector<AvatarItem> Avatars() const;

    std::vector<AvatarItem> avatars;

    HALVORAN_FIELDS(AvatarsConfig) { HALVORAN_FIELD(avatars); }
};

}  // namespace Game
