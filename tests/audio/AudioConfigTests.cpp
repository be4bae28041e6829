/*
 * Checks the audio configuration in three stages: records as constructed, an extension merged into
 * a node, and a node read from JSON. The tests of the first two work on plain objects and need no
 * running framework. The last one boots the audio service through the shared fixture, takes the
 * parsed node back from the service and also checks that the service's volumes come from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioServiceTestSupport.h"
#include "audio/config/AudioConfigNode.h"
#include "audio/config/SequenceOfPlay.h"
#include "audio/config/SoundAttributes.h"
#include "audio/config/SoundSource.h"

namespace AudioConfigTests {
namespace {

using namespace Halvoran::Audio;

TEST(AudioConfigNodeTest, ConstructorGivesTheDefaults) {
    const AudioConfigNode node;
    EXPECT_EQ(node.Key(), "audio");
    EXPECT_FALSE(node.SupportsCache());
    EXPECT_TRUE(node.soundsData.empty());
    EXPECT_TRUE(node.soundGroupsData.empty());
    EXPECT_EQ(node.audioSourcePoolSize, 5);
    EXPECT_EQ(node.audio3DPoolSize, 5);
    EXPECT_EQ(node.defaultMasterVolume, 1.0f);
    // A wrong size ends the test here, since the loop indexes three entries. They must stand in
    // the order of AllSoundTypes.
    ASSERT_EQ(node.defaultSoundsTypesVolumes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(node.defaultSoundsTypesVolumes[i].type, AllSoundTypes[i]);
        EXPECT_EQ(node.defaultSoundsTypesVolumes[i].volume, 1.0f);
    }
    EXPECT_EQ(node.maximumFadeStepInFrames, 3);
    EXPECT_EQ(node.masterVolumeConfigurationKey, "masterVolume");
    EXPECT_EQ(node.sfxVolumeConfigurationKey, "sfxVolume");
    EXPECT_EQ(node.musicVolumeConfigurationKey, "musicVolume");
    EXPECT_EQ(node.voiceVolumeConfigurationKey, "voiceVolume");
    EXPECT_TRUE(node.predefinedSounds.buttonClick.key.empty());

    const SoundData sound;
    EXPECT_EQ(sound.type, SoundType::Sfx);
    EXPECT_EQ(sound.soundSource, "Resources");
    EXPECT_EQ(sound.sequenceOfPlay, SequenceOfPlay::PlayOneSound);
    EXPECT_EQ(sound.soundPlaybackData.defaultVolume, 1.0f);
    EXPECT_EQ(sound.soundPlaybackData.defaultPitch, 1.0f);
    EXPECT_EQ(sound.soundPlaybackData.priority, 128);
    EXPECT_EQ(sound.soundPlaybackData.maxDistance, 500);
    EXPECT_EQ(sound.soundPlaybackData.spatialBlend, 0.0f);

    const SoundGroupData group;
    EXPECT_EQ(group.sequenceOfPlay, SequenceOfPlay::PlayOneRandomSound);
    EXPECT_FALSE(group.overridePlaybackDataForSounds);

    // A record made on its own has volume 0, while the three in a new node have 1. Code that adds
    // an entry has to set its volume or the type is left at 0.
    const SoundTypeVolume unset;
    EXPECT_EQ(unset.type, SoundType::Sfx);
    EXPECT_EQ(unset.volume, 0.0f);
}

TEST(AudioConfigNodeTest, ExtensionAppendsItsSoundsAndGroupsInOrder) {
    AudioConfigNode node;
    auto sound = [](const char* key) {
        SoundData data;
        data.key = key;
        return data;
    };
    for (const char* key : {"a", "b", "c"}) node.soundsData.push_back(sound(key));
    AudioConfigNodeExtension extension;
    extension.soundsData = {sound("a"), sound("e")};
    extension.soundGroupsData.emplace_back();
    extension.soundGroupsData.back().groupKey = "g";
    // The addresses are compared: the extension must return the registered type object of the node
    // itself, not an equal description.
    EXPECT_EQ(&extension.ExtendedType(), &Halvoran::Reflection::TypeOf<AudioConfigNode>());

    extension.MergeTo(node);

    std::vector<std::string> keys;
    for (const auto& data : node.soundsData) keys.push_back(data.key);
    // Merging appends and does not look for equal keys: three sounds and two more give five, with
    // "a" in the list twice. Several sounds may share a key, so dropping or replacing the second
    // "a" would lose a sound.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c", "a", "e"}));
    ASSERT_EQ(node.soundGroupsData.size(), 1u);
    EXPECT_EQ(node.soundGroupsData[0].groupKey, "g");
}

TEST(AudioConfigNodeTest, AllSourcesComeAsANewListEachTime) {
    auto first = SoundSource::GetAllSources();
    const auto second = SoundSource::GetAllSources();
    EXPECT_EQ(first, (std::vector<std::string>{"Resources", "StreamingAssets", "AssetBundle"}));
    // The attribute must offer the same names in the same order; the default source of a sound,
    // "Resources", is one of them.
    EXPECT_EQ(SoundSourceAttribute().Elements(), first);
    first.clear();
    EXPECT_EQ(second.size(), 3u);
}

// Adds nothing to its base; the class gives the reading test a suite name of its own.
class AudioConfigReadingTest : public AudioTests::AudioServiceTest {};

// The configuration may name members by their earlier names and enumerations by member name or
// number.
TEST_F(AudioConfigReadingTest, NodeReadsEarlierNamesAndEnumerationMembers) {
    // Earlier names used here include audioData for soundsData, additionalData for
    // soundPlaybackData and audioGroupKeys.audioKeys for soundsKeys.keys. Stored configurations
    // depend on them, so renaming a member again means keeping the old name readable.
    Boot(R"({
        "audioSourcePoolSize": 2,
        "defaultAudioTypesVolumes": [{"type": "Sfx", "volume": 0.5}, {"type": 1, "volume": 0.25},
                                     {"type": "Voice", "volume": 1}],
        "predefinedSounds": {"buttonClick": {"key": "click"}},
        "audioData": [{"key": "click", "pathToAudioFile": "Audio/click", "type": "Music", "sequenceOfPlay": "PlayOneRandomSound",
                       "additionalData": {"defaultVolume": 0.5, "loop": true, "roloffMode": "Linear"}}],
        "audioGroupKeysData": [{"groupKey": "clicks", "overrideAudioSettings": true,
                                "audioGroupKeys": {"audioKeys": ["click"]}}]
    })");
    const auto& node = AudioService::Node();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->audioSourcePoolSize, 2);
    // The list read replaces the three default volumes; appending to them would give six.
    ASSERT_EQ(node->defaultSoundsTypesVolumes.size(), 3u);
    // The second entry gives its type as the number 1, which reads as Music.
    EXPECT_EQ(node->defaultSoundsTypesVolumes[1].type, SoundType::Music);
    EXPECT_EQ(node->defaultSoundsTypesVolumes[1].volume, 0.25f);
    EXPECT_EQ(node->predefinedSounds.buttonClick.key, "click");
    ASSERT_EQ(node->soundsData.size(), 1u);
    const auto& sound = node->soundsData[0];
    EXPECT_EQ(sound.type, SoundType::Music);
    EXPECT_EQ(sound.sequenceOfPlay, SequenceOfPlay::PlayOneRandomSound);
    EXPECT_EQ(sound.soundPlaybackData.defaultVolume, 0.5f);
    EXPECT_TRUE(sound.soundPlaybackData.loop);
    EXPECT_EQ(sound.soundPlaybackData.roloffMode, Engine::AudioRolloffMode::Linear);
    ASSERT_EQ(node->soundGroupsData.size(), 1u);
    EXPECT_TRUE(node->soundGroupsData[0].overridePlaybackDataForSounds);
    EXPECT_EQ(node->soundGroupsData[0].soundsKeys.keys, std::vector<std::string>{"click"});
    // No volume has been set in this test, so the service answers with the configured ones.
    EXPECT_EQ(Service()->GetVolume(SoundType::Sfx), 0.5f);
    EXPECT_EQ(Service()->GetVolume(SoundType::Music), 0.25f);
}

}  // namespace
}  // namespace AudioConfigTests
