/*
 * Creates named mixer groups; the private key makes Create the way in, and KeepAsset receives
 * each.
 */
#include "platform/audio/AudioMixerGroup.h"

namespace Engine {

AudioMixerGroup::AudioMixerGroup(CreationKey, std::string name) : Object(std::move(name)) {}

Ref<AudioMixerGroup> AudioMixerGroup::Create(std::string name) {
    return KeepAsset(std::make_shared<AudioMixerGroup>(CreationKey{}, std::move(name)));
}

}  // namespace Engine
