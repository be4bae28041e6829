/*
 * Supplies the source names that the configuration's source selector offers.
 */
#include "audio/config/SoundSource.h"

namespace Halvoran::Audio {

std::vector<std::string> SoundSource::GetAllSources() { return {Resources, StreamingAssets, AssetBundle}; }

}  // namespace Halvoran::Audio
