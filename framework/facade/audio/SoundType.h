#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/reflection/EnumDescription.h"

namespace Halvoran::Audio {

// Every sound has exactly one type; volumes and mutes exist per type.
enum class SoundType : std::int32_t { Sfx = 0, Music = 1, Voice = 2 };
HALVORAN_ENUM(SoundType, Sfx, Music, Voice)

// Code that runs over all types runs over these, in member order.
inline constexpr std::array<SoundType, 3> AllSoundTypes{SoundType::Sfx, SoundType::Music, SoundType::Voice};

// A value outside the members counts as Sfx, the way every type operation reads it.
inline SoundType NormalizedSoundType(SoundType type) {
    return type == SoundType::Music || type == SoundType::Voice ? type : SoundType::Sfx;
}

// The member name ("Sfx", "Music", "Voice"), which stored and temporary keys carry.
inline std::string SoundTypeName(SoundType type) {
    switch (NormalizedSoundType(type)) {
        case SoundType::Music:
            return "Music";
        case SoundType::Voice:
            return "Voice";
        default:
            return "Sfx";
    }
}

}  // namespace Halvoran::Audio
