#pragma once

#include <cstdint>
#include <string>

#include "framework/reflection/FieldList.h"

namespace Halvoran::Assets {

// The content of a cached file's ".meta" side file.
struct AssetMetadata {
    std::uint32_t fileVersion = 0;
    std::string mimeType;
    // With its dot (".png"), or empty.
    std::string fileExtension;

    HALVORAN_FIELDS(AssetMetadata) {
        HALVORAN_FIELD(fileVersion);
        HALVORAN_FIELD(mimeType);
        HALVORAN_FIELD(fileExtension);
    }
};

}  // namespace Halvoran::Assets
