#pragma once

#include <cstdint>

#include "framework/reflection/FieldList.h"

namespace Services {

// An arena progression sample of earlier versions; kept for the records that still name it.
struct TestArenaProgression {
    std::int32_t points = 0;
    std::int32_t trophies = 0;

    HALVORAN_FIELDS(TestArenaProgression) {
        HALVORAN_FIELD(points);
        HALVORAN_FIELD(trophies);
    }
};

}  // namespace Services
