#pragma once

#include <string>

#include "framework/config/ConfigNode.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::GameBackend {

// Node "RemotePicturesConfig": where the game's displays fetch the pictures that are not built
// in. An offer's picture is this address followed by the offer's PictureUrl.
class RemotePicturesConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "RemotePicturesConfig";

    RemotePicturesConfigNode() : ConfigNode("Remote Pictures Config") {}
    std::string Key() const override { return ConfigKey; }

    std::string specialOffersPicturesUrl;

    HALVORAN_FIELDS(RemotePicturesConfigNode) { HALVORAN_FIELD(specialOffersPicturesUrl); }
};

}  // namespace Halvoran::GameBackend
