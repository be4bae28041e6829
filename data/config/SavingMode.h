#pragma once

#include <cstdint>

#include "framework/reflection/EnumDescription.h"

namespace Halvoran::Data {

// When a container is saved without being asked. "Aggresive" is spelled as the stored
// configuration spells it.
enum class SavingMode : std::int32_t {
    Minimal = 0,
    Aggresive = 1,
    ManualOnly = 2,
};
HALVORAN_ENUM(SavingMode, Minimal, Aggresive, ManualOnly)

}  // namespace Halvoran::Data
