#pragma once

namespace Halvoran::Utility {

// The storage root a relative file path is resolved against.
enum class TargetDirectory {
    Global = 0,              // the path is used unchanged
    DataPath = 1,
    PersistentDataPath = 2,
    Cache = 3,               // the temporary cache path
    StreamingAssets = 4,     // read-only files shipped inside the application package
};

}  // namespace Halvoran::Utility
