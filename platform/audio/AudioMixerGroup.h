#pragma once

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"

namespace Engine {

// A named output route of the mixer. Sources play through their group; the stand-in only keeps
// the name so that tests and the mixer view can tell the routes apart. An asset.
class AudioMixerGroup final : public Object {
    struct CreationKey {
        explicit CreationKey() = default;
    };

public:
    AudioMixerGroup(CreationKey, std::string name);

    static Ref<AudioMixerGroup> Create(std::string name);
};

}  // namespace Engine
