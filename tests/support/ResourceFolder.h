#pragma once

#include <string>

#include "support/LogCapture.h"

namespace TestSupport {

// A resource folder of the test's own: while it lives the engine reads its built-in resources
// from it, and afterwards from the shipped ones again.
class ResourceFolder {
public:
    ResourceFolder();
    ~ResourceFolder();
    ResourceFolder(const ResourceFolder&) = delete;
    ResourceFolder& operator=(const ResourceFolder&) = delete;

    const std::string& Path() const { return folder_.Path(); }
    // A JSON resource by the path the loader addresses it by ("Materials/Wood").
    void WriteResource(const std::string& path, const std::string& text) const { folder_.WriteResource(path, text); }
    // Any file by its name with its extension ("Meshes/Tile.obj", "Textures/Wood.png").
    void WriteFile(const std::string& name, const std::string& bytes) const;

private:
    TempFolder folder_;
};

}  // namespace TestSupport
