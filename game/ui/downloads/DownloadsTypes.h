#pragma once

#include "framework/reflection/TypeRegistry.h"

namespace Game {

// The downloader window, its row and the download progress bar. After RegisterUiGameTypes's
// window bases.
void RegisterDownloadsTypes(Halvoran::Reflection::TypeRegistry& registry);

}  // namespace Game
