/*
 * Points the engine's resource root at a temporary folder while the object lives.
 */
#include "support/ResourceFolder.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/Resources.h"

namespace TestSupport {

ResourceFolder::ResourceFolder() { Engine::Resources::SetRootFolder(folder_.Path()); }

// Runs before folder_ is destroyed, so the root has left the directory by the time it is deleted.
ResourceFolder::~ResourceFolder() { Engine::Resources::SetRootFolder({}); }

void ResourceFolder::WriteFile(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path file = std::filesystem::path(folder_.Path()) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace TestSupport
