#pragma once

#include <cstdint>

#include "framework/reflection/EnumDescription.h"

namespace Halvoran::Audio {

// How the sounds found for one key are played.
enum class SequenceOfPlay : std::int32_t {
    PlayOneRandomSound = 0,
    PlayAllSoundsRandomlyOneByOne = 1,
    // One sound per play, in a rotation whose next index is stored per key.
    PlayOneSound = 2,
    PlayAllSoundsOneByOne = 3,
};
HALVORAN_ENUM(SequenceOfPlay, PlayOneRandomSound, PlayAllSoundsRandomlyOneByOne, PlayOneSound, PlayAllSoundsOneByOne)

}  // namespace Halvoran::Audio
