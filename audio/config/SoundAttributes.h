#pragma once

#include <string>
#include <vector>

#include "audio/config/SoundSource.h"
#include "framework/config/SelectorAttribute.h"
#include "framework/reflection/Attribute.h"

namespace Halvoran::Audio {

// Editor marks for configuration fields that name a sound; nothing in the running program reads
// them.

// A field that holds a sound key (and, with includeGroups, a group key).
class SoundKeyAttribute : public Config::SelectorAttribute {
public:
    explicit SoundKeyAttribute(bool includeGroupKeys = false) : includeGroups(includeGroupKeys) {}
    // The tools gather the keys from the node; headless there is nothing to gather.
    std::vector<std::string> Elements() const override { return {}; }

    bool includeGroups = false;
};

// A field that holds one of the SoundSource values.
class SoundSourceAttribute : public Config::SelectorAttribute {
public:
    std::vector<std::string> Elements() const override {
        static std::vector<std::string> sources;
        if (sources.empty()) sources = SoundSource::GetAllSources();
        return sources;
    }
};

// A field that holds the path of a sound file.
class SoundObjectPathAttribute : public Attribute {};

// The earlier names of the marks; they add nothing.
class AudioKeyAttribute : public SoundKeyAttribute {
public:
    using SoundKeyAttribute::SoundKeyAttribute;
};
class AudioObjectPathAttribute : public SoundObjectPathAttribute {};

}  // namespace Halvoran::Audio
