/*
 * Describes a quick match message as reflected data: a context from a three-value enum, a locale
 * key and a flag.
 */
#pragma once

#include <cstdint>
#include <string>

#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"

namespace Game {

enum class EmoteOrMessageContextType : std::int32_t { Negative = 0, Positive = 1, Funny = 2 };
HALVORAN_ENUM(EmoteOrMessageContextType, Negative, Positive, Funny)

// One quick message a player can send during a match.
struct IngameMessageData {
    EmoteOrMessageContextType ContextType = EmoteOrMessageContextType::Negative;
    std::string LocaleKey;
    bool useDefault = false;

    // A member added above needs its own entry here, or the field list does not cover it.
    HALVORAN_FIELDS(IngameMessageData) {
        HALVORAN_FIELD(ContextType);
        HALVORAN_FIELD(LocaleKey);
        HALVORAN_FIELD(useDefault);
    }
};

}  // namespace Game
