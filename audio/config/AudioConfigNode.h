#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/config/PredefinedSounds.h"
#include "audio/config/SoundData.h"
#include "framework/config/ConfigNode.h"
#include "framework/config/ConfigNodeExtension.h"
#include "framework/reflection/FieldList.h"

namespace Halvoran::Audio {

// Node "audio": every sound of the game by key, the groups, the starting volumes and their
// storage keys, the pool sizes and the cap of one fade step.
class AudioConfigNode : public Config::ConfigNode {
public:
    static constexpr const char* ConfigKey = "audio";
    static constexpr const char* DefaultNodeFileName = "Audio Config Node";

    AudioConfigNode();
    std::string Key() const override { return ConfigKey; }
    bool SupportsCache() const override { return false; }

    // Holders for sounds attached to a scene object, created when that pool is first used.
    int audio3DPoolSize = 5;
    // Engine sources for 2D sounds, created when that pool is first used.
    int audioSourcePoolSize = 5;
    float defaultMasterVolume = 1.0f;
    // Each type needs an entry.
    std::vector<SoundTypeVolume> defaultSoundsTypesVolumes;
    // Obsolete; nothing reads it.
    bool disableDataServiceWarning = false;
    // The largest step of the service's mute fades, in frames of the target frame rate (1 to 10).
    int maximumFadeStepInFrames = 3;
    std::string masterVolumeConfigurationKey = "masterVolume";
    std::string musicVolumeConfigurationKey = "musicVolume";
    PredefinedSounds predefinedSounds;
    std::string sfxVolumeConfigurationKey = "sfxVolume";
    std::vector<SoundGroupData> soundGroupsData;
    std::vector<SoundData> soundsData;
    std::string voiceVolumeConfigurationKey = "voiceVolume";

    HALVORAN_FIELDS(AudioConfigNode) {
        HALVORAN_FIELD(audio3DPoolSize);
        HALVORAN_FIELD(audioSourcePoolSize);
        HALVORAN_FIELD(defaultMasterVolume);
        HALVORAN_FIELD(defaultSoundsTypesVolumes);
        HALVORAN_FIELD(disableDataServiceWarning);
        HALVORAN_FIELD(maximumFadeStepInFrames);
        HALVORAN_FIELD(masterVolumeConfigurationKey);
        HALVORAN_FIELD(musicVolumeConfigurationKey);
        HALVORAN_FIELD(predefinedSounds);
        HALVORAN_FIELD(sfxVolumeConfigurationKey);
        HALVORAN_FIELD(soundGroupsData);
        HALVORAN_FIELD(soundsData);
        HALVORAN_FIELD(voiceVolumeConfigurationKey);
        HALVORAN_AUDIO_EARLIER_NAME("audioData", soundsData);
        HALVORAN_AUDIO_EARLIER_NAME("audioGroupKeysData", soundGroupsData);
        HALVORAN_AUDIO_EARLIER_NAME("defaultAudioTypesVolumes", defaultSoundsTypesVolumes);
    }
};

// Appends sounds and groups to a loaded node, without any check for repeated keys.
class AudioConfigNodeExtension : public Config::ConfigNodeExtension {
public:
    const Reflection::TypeInfo& ExtendedType() const override;
    void MergeTo(Config::ConfigNode& node) override;

    std::vector<SoundGroupData> soundGroupsData;
    std::vector<SoundData> soundsData;

    HALVORAN_FIELDS(AudioConfigNodeExtension) {
        HALVORAN_FIELD(soundGroupsData);
        HALVORAN_FIELD(soundsData);
        HALVORAN_AUDIO_EARLIER_NAME("audioData", soundsData);
        HALVORAN_AUDIO_EARLIER_NAME("audioGroupKeysData", soundGroupsData);
    }
};

}  // namespace Halvoran::Audio
