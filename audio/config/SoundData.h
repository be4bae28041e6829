#pragma once

#include <string>
#include <vector>

#include "audio/config/SequenceOfPlay.h"
#include "audio/config/SoundSource.h"
#include "framework/facade/audio/SoundType.h"
#include "framework/reflection/EnumDescription.h"
#include "framework/reflection/FieldList.h"
#include "platform/audio/AudioSource.h"

// An earlier property name of a field, accepted on reading: a second field over the same member.
#define HALVORAN_AUDIO_EARLIER_NAME(earlier, member)                                                          \
    fields.Add(                                                                                            \
        earlier, [](const HalvoranFieldsOwner& owner) { return owner.member; },                            \
        [](HalvoranFieldsOwner& owner, const decltype(HalvoranFieldsOwner::member)& value) { owner.member = value; })

namespace Engine {
// The configuration names the engine's roll-off modes by member.
HALVORAN_ENUM(AudioRolloffMode, Logarithmic, Linear, Custom)
}  // namespace Engine

namespace Halvoran::Audio {

// The engine settings applied to an engine audio source before a sound plays. The ranges in
// the comments are the configuration editor's; reading does not enforce them.
struct SoundPlaybackData {
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    // -3 to 3
    float defaultPitch = 1.0f;
    // The source's own volume factor, 0 to 1.
    float defaultVolume = 1.0f;
    // 0 to 5; 3D sounds only, like every distance setting below.
    float dopplerLevel = 1.0f;
    bool loop = false;
    int maxDistance = 500;
    int minDistance = 0;
    // 0 to 256
    int priority = 128;
    // 0 to 1.1
    float reverbZoneMix = 1.0f;
    ::Engine::AudioRolloffMode roloffMode = ::Engine::AudioRolloffMode::Logarithmic;
    // 0 = 2D, 1 = fully 3D.
    float spatialBlend = 0.0f;
    // 0 to 360 degrees
    int spread = 0;
    // -1 to 1
    float stereoPan = 0.0f;


    HALVORAN_FIELDS(SoundPlaybackData) {
        HALVORAN_FIELD(bypassEffects);
        HALVORAN_FIELD(bypassListenerEffects);
        HALVORAN_FIELD(bypassReverbZones);
        HALVORAN_FIELD(defaultPitch);
        HALVORAN_FIELD(defaultVolume);
        HALVORAN_FIELD(dopplerLevel);
        HALVORAN_FIELD(loop);
        HALVORAN_FIELD(maxDistance);
        HALVORAN_FIELD(minDistance);
        HALVORAN_FIELD(priority);
        HALVORAN_FIELD(reverbZoneMix);
        HALVORAN_FIELD(roloffMode);
        HALVORAN_FIELD(spatialBlend);
        HALVORAN_FIELD(spread);
        HALVORAN_FIELD(stereoPan);
    }
};

// One playable sound. Several records may share a key; they are then played as one set by the
// sequence of the first of them.
struct SoundData {
    // Compared ordinally and case-sensitively.
    std::string key;
    // Read according to soundSource.
    std::string pathToAudioFile;
    // Overwritten by a group that contains the sound, when the group is played.
    SequenceOfPlay sequenceOfPlay = SequenceOfPlay::PlayOneSound;
    SoundPlaybackData soundPlaybackData;
    std::string soundSource = SoundSource::Resources;
    // Sounds with the same tag share a tag volume and a tag mute; empty: no tag.
    std::string tag;
    SoundType type = SoundType::Sfx;


    HALVORAN_FIELDS(SoundData) {
        HALVORAN_FIELD(key);
        HALVORAN_FIELD(pathToAudioFile);
        HALVORAN_FIELD(sequenceOfPlay);
        HALVORAN_FIELD(soundPlaybackData);
        HALVORAN_FIELD(soundSource);
        HALVORAN_FIELD(tag);
        HALVORAN_FIELD(type);
        HALVORAN_AUDIO_EARLIER_NAME("additionalData", soundPlaybackData);
    }
};

// The keys of a group's sounds, in play order; each names a sound, never another group.
struct SoundGroupSoundsKeys {
    std::vector<std::string> keys;


    HALVORAN_FIELDS(SoundGroupSoundsKeys) {
        HALVORAN_FIELD(keys);
        HALVORAN_AUDIO_EARLIER_NAME("audioKeys", keys);
    }
};

// Sounds played under one group key; a group key hides a sound with the same key.
struct SoundGroupData {
    std::string groupKey;
    // The group's playback data replaces that of each of its sounds when the group is played.
    bool overridePlaybackDataForSounds = false;
    // Replaces the sequence of each of its sounds when the group is played.
    SequenceOfPlay sequenceOfPlay = SequenceOfPlay::PlayOneRandomSound;
    SoundPlaybackData soundPlaybackData;
    SoundGroupSoundsKeys soundsKeys;


    HALVORAN_FIELDS(SoundGroupData) {
        HALVORAN_FIELD(groupKey);
        HALVORAN_FIELD(overridePlaybackDataForSounds);
        HALVORAN_FIELD(sequenceOfPlay);
        HALVORAN_FIELD(soundPlaybackData);
        HALVORAN_FIELD(soundsKeys);
        HALVORAN_AUDIO_EARLIER_NAME("additionalData", soundPlaybackData);
        HALVORAN_AUDIO_EARLIER_NAME("audioGroupKeys", soundsKeys);
        HALVORAN_AUDIO_EARLIER_NAME("overrideAudioSettings", overridePlaybackDataForSounds);
    }
};

// The starting volume of one type until the player has stored one. Built without values it
// holds Sfx and 0.
struct SoundTypeVolume {
    SoundType type = SoundType::Sfx;
    // 0 to 1
    float volume = 0.0f;

    SoundTypeVolume() = default;
    SoundTypeVolume(SoundType soundType, float typeVolume) : type(soundType), volume(typeVolume) {}

    HALVORAN_FIELDS(SoundTypeVolume) {
        HALVORAN_FIELD(type);
        HALVORAN_FIELD(volume);
    }
};

// The earlier type names; they add nothing.
struct AudioData : SoundData {
    HALVORAN_FIELDS(AudioData) {}
};
struct AudioAdditionalData : SoundPlaybackData {
    HALVORAN_FIELDS(AudioAdditionalData) {}
};
struct AudioGroupKeysData : SoundGroupData {
    HALVORAN_FIELDS(AudioGroupKeysData) {}
};
struct AudioGroupKeys : SoundGroupSoundsKeys {
    HALVORAN_FIELDS(AudioGroupKeys) {}
};
struct AudioTypesVolume : SoundTypeVolume {
    HALVORAN_FIELDS(AudioTypesVolume) {}
};

}  // namespace Halvoran::Audio
