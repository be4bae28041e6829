/*
 * Gives the audio node full volume for three sound types and lets an extension add sounds and
 * groups to it.
 */
#include "audio/config/AudioConfigNode.h"

#include "framework/reflection/TypeOf.h"

namespace Halvoran::Audio {

AudioConfigNode::AudioConfigNode()
    : ConfigNode(DefaultNodeFileName),
      defaultSoundsTypesVolumes{{SoundType::Sfx, 1.0f}, {SoundType::Music, 1.0f}, {SoundType::Voice, 1.0f}} {}

const Reflection::TypeInfo& AudioConfigNodeExtension::ExtendedType() const {
    return Reflection::TypeOf<AudioConfigNode>();
}

// Ignores a node of another type. Entries are appended after the existing ones, with duplicates
// kept and volumes untouched.
void AudioConfigNodeExtension::MergeTo(Config::ConfigNode& node) {
    auto* audio = dynamic_cast<AudioConfigNode*>(&node);
    if (!audio) return;
    audio->soundsData.insert(audio->soundsData.end(), soundsData.begin(), soundsData.end());
    audio->soundGroupsData.insert(audio->soundGroupsData.end(), soundGroupsData.begin(), soundGroupsData.end());
}

}  // namespace Halvoran::Audio
