/*
 * Runs sound playback from the configuration node: a key is resolved to sound records, which are
 * handed to a new source instance. Live instances are registered in one list per sound type, and
 * changes of volume, tag or mixer group reach them through those lists. Initialization must come
 * first, as it sets the node and creates the registry; deinitialization stops the instances before
 * it takes both away. Source pools and the bundle loader are created on first use.
 */
#include "audio/service/AudioService.h"

#include <algorithm>
#include <utility>

#include "audio/loading/AssetBundleSoundLoader.h"
#include "audio/service/AudioProperties.h"
#include "audio/sources/AudioHolderObjectPool.h"
#include "audio/sources/AudioSourceObjectPool.h"
#include "audio/sources/CoreAudioSource.h"
#include "audio/supervisor/Supervisor.h"
#include "framework/config/Config.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/logging/Log.h"

namespace Halvoran::Audio {

namespace {

// One node for the whole process, held outside any service object; it is set on initialization and
// emptied on deinitialization.
std::shared_ptr<AudioConfigNode>& StoredNode() {
    static std::shared_ptr<AudioConfigNode> node;
    return node;
}

// Gives AudioSources something lasting to return by reference while there is no registry.
const std::vector<std::shared_ptr<CoreAudioSource>>& NoSources() {
    static const std::vector<std::shared_ptr<CoreAudioSource>> none;
    return none;
}

// Adding, removing and looking up by type all index through here, so they agree on the list.
std::size_t IndexOf(SoundType soundType) { return static_cast<std::size_t>(NormalizedSoundType(soundType)); }

}  // namespace

AudioService::AudioService(Environment environment) : environment_(std::move(environment)) {}

// Defined here, where the loader and pool headers are included and the types are complete for
// destruction.
AudioService::~AudioService() = default;

const std::shared_ptr<AudioConfigNode>& AudioService::Node() { return StoredNode(); }

// Groups are searched first, then single sounds. A group "steps" naming a, b and c, with b not
// configured, logs one error and yields a and c. A group with no usable name yields an empty list,
// while an unknown plain key or an absent node yields no list; CreateInstance treats both as
// nothing to play.
std::optional<std::vector<SoundData>> AudioService::GetSoundData(const std::string& key) {
    const auto& node = StoredNode();
    if (!node) return std::nullopt;
    auto group = std::find_if(node->soundGroupsData.begin(), node->soundGroupsData.end(),
                              [&key](const SoundGroupData& candidate) { return candidate.groupKey == key; });
    if (group != node->soundGroupsData.end()) {
        std::vector<SoundData> sounds;
        for (const auto& soundKey : group->soundsKeys.keys) {
            // A group takes the first record with this key, whereas asking for the key directly
            // returns each record that shares it.
            auto sound = std::find_if(node->soundsData.begin(), node->soundsData.end(),
                                      [&soundKey](const SoundData& candidate) { return candidate.key == soundKey; });
            if (sound == node->soundsData.end()) {
                // One wrong name in a group must not silence the group's other sounds or reach
                // the caller of Play.
                Log::ErrorFormat("The sound group '{0}' names a sound with a key: '{1}' that is not in the Audio Config Node.",
                                 key, soundKey);
                continue;
            }
            // The node's own record takes the group's values, so playing the sound by its own key
            // later keeps them.
            if (group->overridePlaybackDataForSounds) sound->soundPlaybackData = group->soundPlaybackData;
            sound->sequenceOfPlay = group->sequenceOfPlay;
            // Copied after the group's values are written, so the copy carries them too.
            sounds.push_back(*sound);
        }
        return sounds;
    }
    std::vector<SoundData> sounds;
    for (const auto& sound : node->soundsData) {
        if (sound.key == key) sounds.push_back(sound);
    }
    if (sounds.empty()) {
        Log::ErrorFormat("There is no sound with a key: '{0}' in the Audio Config Node.", key);
        return std::nullopt;
    }
    return sounds;
}

// ---- playback ----

std::shared_ptr<CoreAudioSource> AudioService::CreateInstance(const std::string& key, bool shouldCoreManage,
                                                              const SoundPlayOptions& options) {
    auto sounds = GetSoundData(key);
    // Covers both outcomes without sounds, so no source is built around an empty list.
    if (!sounds || sounds->empty()) return nullptr;
    CoreAudioSource::Options source;
    // The list holds copies of the node's records, so it can be moved into the source without
    // changing the configuration.
    source.soundsDataList = std::move(*sounds);
    source.shouldAudioServiceManage = shouldCoreManage;
    source.soundKey = key;
    // The outer test asks whether an object was given, the inner one whether it still exists.
    if (options.sceneObject && *options.sceneObject) source.attachTo = *options.sceneObject;
    // A given group is used exactly, an empty one included; none given follows the global group.
    source.overwriteMixer = options.mixerGroup.has_value();
    if (options.mixerGroup) source.mixerGroup = *options.mixerGroup;
    source.host = this;
    source.isFrameworkRunning = environment_.isFrameworkRunning();
    source.frameHost = environment_.frameHost;
    return CoreAudioSource::Create(std::move(source));
}

// Sources started here are created as managed by the service, unlike those from GetAudioSource. A
// null result means that the key gave no sound or no source could be created.
IAudioService::SoundSourcePtr AudioService::PlayInternal(const std::string& key, const SoundPlayOptions& options,
                                                         bool fade, float fadeTime) {
    auto source = CreateInstance(key, true, options);
    if (!source) return nullptr;
    // The instance waits for a clip that is still loading by itself.
    if (fade)
        source->FadeIn(fadeTime, options.playbackEndedCallback);
    else
        source->Play(options.playbackEndedCallback, options.startTime);
    return source;
}

IAudioService::SoundSourcePtr AudioService::Play(const std::string& key, SoundPlayOptions options) {
    // A sound's target destroyed a frame earlier is the caller's race, not a programming error:
    // with the shipped throwing policy it would end whatever game step asked for the sound.
    if (options.sceneObject && !*options.sceneObject) {
        Log::ErrorFormat("The referenced scene object is null; the sound with a key: '{0}' won't be played. Pass a "
                         "non-null scene object or use a form without it.",
                         key);
        return nullptr;
    }
    return PlayInternal(key, options, false, 0.0f);
}

IAudioService::SoundSourcePtr AudioService::FadeIn(const std::string& key, float fadeTime, SoundPlayOptions options) {
    return PlayInternal(key, options, true, fadeTime);
}

// Creates the source without starting it and marks it as not managed by the service.
IAudioService::SoundSourcePtr AudioService::GetAudioSource(const std::string& key, SoundPlayOptions options) {
    return CreateInstance(key, false, options);
}

// The caller's pointer is emptied in any case. A null pointer, or an object of another
// implementation, fails the cast and is not destroyed here.
void AudioService::DeleteCoreAudioSource(SoundSourcePtr& coreAudioSource) {
    if (auto source = std::dynamic_pointer_cast<CoreAudioSource>(coreAudioSource)) source->Destroy();
    coreAudioSource.reset();
}

// ---- registry ----

void AudioService::AddAudioSource(const std::shared_ptr<CoreAudioSource>& source) {
    // The registry exists between initialization and deinitialization; outside that span the call
    // is ignored.
    if (!soundTypesAs_ || !source) return;
    (*soundTypesAs_)[IndexOf(source->Type())].push_back(source);
}

void AudioService::RemoveAudioSource(const std::shared_ptr<CoreAudioSource>& source) {
    if (!soundTypesAs_ || !source) return;
    // The list is chosen by the source's present type, so that type must be the same as when the
    // source was added.
    auto& list = (*soundTypesAs_)[IndexOf(source->Type())];
    auto found = std::find(list.begin(), list.end(), source);
    // A source that is not in the list is ignored, so removing it twice does no harm.
    if (found != list.end()) list.erase(found);
}

const std::vector<std::shared_ptr<CoreAudioSource>>& AudioService::AudioSources(SoundType soundType) const {
    return soundTypesAs_ ? (*soundTypesAs_)[IndexOf(soundType)] : NoSources();
}

// The copied list also holds shared ownership, so an instance dropped from the registry during a
// pass stays valid until its list is done. It is still visited if its turn had not come.
template <typename F>
void AudioService::ForEachInstance(F action) const {
    if (!soundTypesAs_) return;
    for (const auto& list : *soundTypesAs_) {
        // A snapshot: an instance may leave the registry from inside the action.
        const auto sources = list;
        for (const auto& source : sources) action(*source);
    }
}

// Walks the live lists without a copy, so UpdateVolume must not add or remove registry entries;
// that would invalidate the iteration. The same holds for the two updates below.
void AudioService::UpdateMasterVolume() {
    if (!soundTypesAs_) return;
    for (const auto& list : *soundTypesAs_) {
        for (const auto& source : list) source->UpdateVolume();
    }
}

void AudioService::UpdateVolume(SoundType soundType) {
    if (!soundTypesAs_) return;
    for (const auto& source : (*soundTypesAs_)[IndexOf(soundType)]) source->UpdateVolume();
}

// A tag can span sound types, so each list is searched. The comparison is exact, including case.
void AudioService::UpdateTag(const std::string& tag) {
    if (!soundTypesAs_) return;
    for (const auto& list : *soundTypesAs_) {
        for (const auto& source : list)
            if (source->Tag() == tag) source->UpdateVolume();
    }
}

// ---- pools ----

AudioSourceObjectPool& AudioService::GetAudioSourceObjectPool() {
    if (!audioSourceObjectPool_) {
        audioSourceObjectPool_ = std::make_shared<AudioSourceObjectPool>();
        // A negative size is raised to 0 before the cast; -1 would otherwise become 4294967295
        // sources. Without a node the pool starts empty.
        if (const auto& node = StoredNode())
            audioSourceObjectPool_->Populate(static_cast<std::uint32_t>(std::max(0, node->audioSourcePoolSize)));
    }
    return *audioSourceObjectPool_;
}

AudioHolderObjectPool& AudioService::GetAudioHolderObjectPool() {
    if (!audioHolderObjectPool_) {
        audioHolderObjectPool_ = std::make_shared<AudioHolderObjectPool>();
        // Same lower bound as for the source pool: a negative setting creates no holders in
        // advance.
        if (const auto& node = StoredNode())
            audioHolderObjectPool_->Populate(static_cast<std::uint32_t>(std::max(0, node->audio3DPoolSize)));
    }
    return *audioHolderObjectPool_;
}

// Adapts a test without arguments to the supervisor's form, which receives the observed source.
void AudioService::ObservePlayback(::Engine::Ref<::Engine::AudioSource> source, std::function<bool()> isCompleted,
                                   std::function<void()> onCompleted) {
    std::function<bool(const ::Engine::Ref<::Engine::AudioSource>&)> test;
    // An empty test is passed on as empty. Wrapped in the lambda it would look present and throw
    // std::bad_function_call when called.
    if (isCompleted) test = [isCompleted = std::move(isCompleted)](const ::Engine::Ref<::Engine::AudioSource>&) {
        return isCompleted();
    };
    Supervisor::Observe<::Engine::Ref<::Engine::AudioSource>>(std::move(source), std::move(test), std::move(onCompleted));
}

// ---- properties ----

std::shared_ptr<SmartProperty<bool>> AudioService::GetPersistentBoolProperty(const std::string& key, bool defaultValue) {
    // The data service is fetched for each request, so a service that appears later is used from
    // then on.
    return AudioProperties::GetPersistentBoolProperty(environment_.data(), key, defaultValue);
}
std::shared_ptr<SmartProperty<float>> AudioService::GetPersistentFloatProperty(const std::string& key,
                                                                               float defaultValue) {
    return AudioProperties::GetPersistentFloatProperty(environment_.data(), key, defaultValue);
}
std::shared_ptr<SmartProperty<int>> AudioService::GetPersistentIntProperty(const std::string& key, int defaultValue) {
    return AudioProperties::GetPersistentIntProperty(environment_.data(), key, defaultValue);
}
std::shared_ptr<SmartProperty<float>> AudioService::GetTemporaryFloatProperty(const std::string& key,
                                                                              float defaultValue) {
    return AudioProperties::GetTemporaryFloatProperty(key, defaultValue);
}

// ---- mixer groups and bundles ----

void AudioService::SetGlobalAudioMixerGroup(const ::Engine::Ref<::Engine::AudioMixerGroup>& mixerGroup) {
    // An empty group does not clear the setting; ResetOutputAudioMixerGroup does that.
    if (!mixerGroup) {
        Log::Warning("The given audio mixer group was not found; the global audio mixer group stays as it was.");
        return;
    }
    // Stored before the instances are told, because they are given no group as an argument.
    audioMixerGroup_ = mixerGroup;
    ForEachInstance([](CoreAudioSource& source) { source.SetGlobalAudioMixerGroup(); });
}

void AudioService::ResetOutputAudioMixerGroup() {
    audioMixerGroup_ = {};
    // Live instances are notified in the same way as for a new group, now with none set.
    ForEachInstance([](CoreAudioSource& source) { source.SetGlobalAudioMixerGroup(); });
}

std::optional<std::vector<std::string>> AudioService::LoadAssetBundleSounds(
    const ::Engine::Ref<::Engine::AssetBundle>& bundle) {
    if (!bundle) {
        Log::Error("Sounds can't be loaded from the given asset bundle: the bundle is empty.");
        return std::nullopt;
    }
    if (!assetBundleSoundLoader_) assetBundleSoundLoader_ = std::make_unique<AssetBundleSoundLoader>(environment_.frameHost);
    const auto& node = StoredNode();
    // The whole sound list is passed; the loader picks out the records that belong to the bundle.
    // Without a node the list is empty and nothing is loaded.
    return assetBundleSoundLoader_->Load(node ? node->soundsData : std::vector<SoundData>{}, bundle);
}

void AudioService::LoadAssetBundleSoundsAsync(const ::Engine::Ref<::Engine::AssetBundle>& bundle,
                                              AssetBundleSoundsLoaded audioAssetsLoaded) {
    if (!bundle) {
        Log::Error("Sounds can't be loaded from the given asset bundle: the bundle is empty.");
        return;
    }
    if (!assetBundleSoundLoader_) assetBundleSoundLoader_ = std::make_unique<AssetBundleSoundLoader>(environment_.frameHost);
    const auto& node = StoredNode();
    // The loader receives its own copy of the list, so a load running over several frames does not
    // depend on the node staying in place.
    assetBundleSoundLoader_->LoadAsync(node ? node->soundsData : std::vector<SoundData>{}, bundle,
                                       [callback = std::move(audioAssetsLoaded)](AssetBundleSoundLoader::Keys keys) {
                                           if (callback) callback(std::move(keys));
                                       });
}

void AudioService::UnloadAssetBundleSounds(const std::vector<std::string>& loadedSoundsKeys) {
    // Created even if nothing was ever loaded, so that the loader can log its warning about keys
    // it does not hold.
    if (!assetBundleSoundLoader_) assetBundleSoundLoader_ = std::make_unique<AssetBundleSoundLoader>(environment_.frameHost);
    // A source on a clip whose data goes would go on "playing" silence and never end; it ends
    // first, so whoever waits for it hears of it.
    for (const auto& key : loadedSoundsKeys) {
        const auto clip = assetBundleSoundLoader_->Find(key);
        // An entry with an empty clip is skipped, since comparing against it would match sources
        // that have no clip at all.
        if (!clip || !*clip) continue;
        ForEachInstance([&clip](CoreAudioSource& source) {
            // Paused sources count as well, as they could resume on the clip; idle ones are left
            // alone.
            if (source.Clip() == *clip && (source.IsPlaying() || source.IsPaused())) source.EndNow();
        });
    }
    // Comes last, when no registered source is still playing or paused on these clips.
    assetBundleSoundLoader_->Unload(loadedSoundsKeys);
}

// ---- lifecycle ----

void AudioService::OnInitialize(InitializeCallback callback) {
    std::shared_ptr<AudioConfigNode> node;
    if (auto config = environment_.config()) node = config->GetDeserializedPropertyTree<AudioConfigNode>(AudioConfigNode::ConfigKey);
    // A missing configuration is not a failure: a default node takes its place, with default
    // volumes and no sounds.
    StoredNode() = node ? node : std::make_shared<AudioConfigNode>();
    try {
        // Runs with the node in place but before the registry exists, so a volume update made
        // meanwhile returns at once.
        ObtainStoredSettings();
    } catch (const Exception& error) {
        Log::Error(std::string(error.what()));
        // Without the node a later lookup finds nothing, and the registry was not created, so a
        // failed start leaves no half-ready service.
        StoredNode().reset();
        if (callback) callback(false);
        return;
    }
    // From here on sources can be registered.
    soundTypesAs_.emplace();
    // The aliasing constructor points at the node's member while sharing ownership of the whole
    // node, so whoever holds this pointer keeps the node alive.
    predefinedSounds_ = std::shared_ptr<IPredefinedSounds>(StoredNode(), &StoredNode()->predefinedSounds);
    semaphoreHandlers_.push_back(temporaryMuteSemaphore_.Locked().Subscribe([this] { OnTemporaryMuteLocked(); }));
    semaphoreHandlers_.push_back(temporaryMuteSemaphore_.Unlocked().Subscribe([this] { OnTemporaryMuteUnlocked(); }));
    Log::Info("Core Audio service initialized.");
    if (callback) callback(true);
    if (auto frameHost = environment_.frameHost()) {
        // These handlers capture nothing, so the flags they set are static and shared by any
        // service objects in the process.
        applicationHandlers_.push_back(
            frameHost->ApplicationPause().Subscribe([](bool paused) { applicationPaused_ = paused; }));
        applicationHandlers_.push_back(
            frameHost->ApplicationFocus().Subscribe([](bool hasFocus) { applicationFocused_ = hasFocus; }));
    }
}

void AudioService::OnDeinitialize(DeinitializeCallback callback) {
    // Comes first, while the registry, pools and node still exist for whatever stopping a source
    // needs.
    ForEachInstance([](CoreAudioSource& source) { source.Stop(); });
    DetachMuteHandlers();
    if (audioSourceObjectPool_) audioSourceObjectPool_->Clear();
    if (audioHolderObjectPool_) audioHolderObjectPool_->Clear();
    // Dropped as well as cleared, so the next use builds a pool with the sizes of the node
    // configured by then.
    audioSourceObjectPool_.reset();
    audioHolderObjectPool_.reset();
    semaphoreHandlers_.clear();
    // No ending of a stopped sound is processed any more.
    Supervisor::Deinitialize();
    mutedAllAudio_.Clear();
    mutedAudioType_.Clear();
    mutedAudioWithTag_.Clear();
    // Key lookups give no list from here on.
    StoredNode().reset();
    // Sources that leave after this find no registry, and their removal is ignored.
    soundTypesAs_.reset();
    predefinedSounds_.reset();
    applicationHandlers_.clear();
    if (callback) callback();
}

}  // namespace Halvoran::Audio
