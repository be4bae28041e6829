#pragma once

#include <functional>
#include <string>

#include "framework/facade/audio/IPredefinedSounds.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Audio {

// A sound the framework plays by role; an empty key leaves it undefined.
class PredefinedSound : public IPredefinedSound {
public:
    void Play() override;
    void Play(std::function<void()> playbackEndedCallback) override;

    std::string key;

    HALVORAN_FIELDS(PredefinedSound) { HALVORAN_FIELD(key); }
};

class PredefinedSounds : public IPredefinedSounds {
public:
    IPredefinedSound& ButtonClick() override { return buttonClick; }

    PredefinedSound buttonClick;

    HALVORAN_FIELDS(PredefinedSounds) { HALVORAN_FIELD(buttonClick); }
};

}  // namespace Halvoran::Audio
