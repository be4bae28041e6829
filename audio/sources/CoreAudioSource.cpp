/*
 * Plays a keyed sound, or a sequence of sounds, through an engine source that is either borrowed
 * from the host's pools (managed) or owned by this object. Construct picks the sounds, binds an
 * engine source, applies the sound's settings and starts loading the clip; Play starts at once if
 * the clip is there and otherwise waits for it. The host watches a started play and reports its
 * end to SoundStoppedPlaying, which moves on to the next queued sound or announces the end and
 * gives a managed engine source back. A later Play on a managed source borrows again. The play
 * generation number tells a late report about an old play from one about the current play, and
 * routines and subscriptions hold the source weakly.
 */
#include "audio/sources/CoreAudioSource.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <utility>

#include "audio/loading/AssetBundleSoundLoader.h"
#include "audio/loading/SupportedSoundFileTypes.h"
#include "audio/sources/AudioHolderObjectPool.h"
#include "audio/sources/AudioSourceObjectPool.h"
#include "framework/Platform.h"
#include "framework/collections/ListExtensions.h"
#include "framework/facade/audio/IAudioService.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/logging/Log.h"
#include "platform/audio/AudioClipRequest.h"
#include "platform/audio/AudioResources.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Halvoran::Audio {
namespace {

constexpr const char* NoServiceMessage =
    "There's no Audio Service available. 'CoreAudioSource' may only be used with Audio Service.";

// The NaN test comes first because std::clamp would pass NaN through, and it would then spoil the
// volume product. So 1.5 gives 1, -0.2 gives 0 and NaN gives 0.
float Clamp01OrZero(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

// A file named by configuration must stay inside the streaming-assets folder: no absolute path,
// no drive, and no ".." step under either separator.
bool IsInsideFolder(const std::string& filename) {
    if (filename.empty() || filename.front() == '/' || filename.front() == '\\') return false;
    if (filename.size() >= 2 && filename[1] == ':') return false;
    std::size_t begin = 0;
    // With "music/../x" the first step is "music" (0 to 5), the second is ".." (6 to 8), and the
    // name is refused. A name such as "a..b" passes, since the whole step is compared.
    while (begin <= filename.size()) {
        // After the last separator the search finds nothing, and min turns that into the end of
        // the name. begin then becomes size + 1, which ends the loop before compare could get a
        // position out of range.
        const std::size_t end = std::min(filename.find_first_of("/\\", begin), filename.size());
        if (filename.compare(begin, end - begin, "..") == 0) return false;
        begin = end + 1;
    }
    return true;
}

}  // namespace

// Construction takes two steps because weak_from_this and shared_from_this, which Construct relies
// on, work only once a shared_ptr owns the object.
std::shared_ptr<CoreAudioSource> CoreAudioSource::Create(Options options) {
    std::shared_ptr<CoreAudioSource> source(new CoreAudioSource());
    source->Construct(std::move(options));
    return source;
}

CoreAudioSource::~CoreAudioSource() = default;

// Gives null when no provider was set, so callers test the result before starting a routine.
std::shared_ptr<Engine::IFrameHostService> CoreAudioSource::FrameHost() const {
    return frameHost_ ? frameHost_() : nullptr;
}

void CoreAudioSource::Construct(Options options) {
    key_ = options.soundKey;
    frameHost_ = std::move(options.frameHost);
    if (!options.isFrameworkRunning) return;
    if (!options.host) {
        Log::Error(NoServiceMessage);
        return;
    }
    // A host that is not initialized yet is not stored here; the subscription below stores it once
    // it reports success.
    if (options.host->IsInitialized()) audioService_ = options.host;
    SubscribeToService(*options.host);
    isManagedByAudioService_ = options.shouldAudioServiceManage;
    // The first entry decides the play order for the whole list, and SelectSounds reads it, so it
    // is set before that call.
    if (!options.soundsDataList.empty()) sequenceOfPlay_ = options.soundsDataList.front().sequenceOfPlay;
    SelectSounds(std::move(options.soundsDataList), options.soundKey);
    // The first selected sound becomes the current one and the rest stay queued for
    // SoundStoppedPlaying.
    if (!clipsToPlay_.empty()) {
        soundData_ = std::move(clipsToPlay_.front());
        clipsToPlay_.pop_front();
    }
    // The attachment and mixer settings must be in place before binding: the attachment decides
    // which pool is used, and ApplySoundDefaults reads the group.
    referenceObject_ = options.attachTo;
    audioMixerGroup_ = options.mixerGroup;
    overwriteAudioMixerGroup_ = options.overwriteMixer;
    onClipLoaded_ = std::move(options.onClipLoaded);
    if (!BindEngineSource()) {
        Log::ErrorFormat("Audio Source is empty. The Sound with a key: '{0}' won't be played.", options.soundKey);
        return;
    }
    // Cleared before LoadSound, because a clip that loads at once runs the loaded callback inside
    // that call, and the callback may already play the source.
    empty_ = false;
    ApplySoundDefaults();
    LoadSound(soundData_.pathToAudioFile, onClipLoaded_);
}

void CoreAudioSource::SubscribeToService(IAudioSourceHost& host) {
    // The handlers hold a weak pointer, so being subscribed does not keep the source alive.
    std::weak_ptr<CoreAudioSource> weak = weak_from_this();
    serviceStarted_ = host.HostInitializationSucceeded().Subscribe([weak, host = &host] {
        if (auto self = weak.lock()) self->audioService_ = host;
    });
    serviceDeinitialized_ = host.HostDeinitialized().Subscribe([weak] {
        if (auto self = weak.lock()) {
            // A managed source just loses its service here, since Destroy returns at once for it;
            // an unmanaged one also drops its engine objects.
            self->audioService_ = nullptr;
            self->Destroy();
        }
    });
}

IAudioSourceHost* CoreAudioSource::HostOrLogError() const {
    if (!audioService_) Log::Error(NoServiceMessage);
    return audioService_;
}

void CoreAudioSource::SelectSounds(std::vector<SoundData> sounds, const std::string& soundKey) {
    clipsToPlay_.clear();
    // The cases below index into the list, and even the fallback index 0 needs one entry.
    if (sounds.empty()) return;
    switch (sequenceOfPlay_) {
        case SequenceOfPlay::PlayOneRandomSound: {
            const int index = ::Engine::Random::Range(0, static_cast<int>(sounds.size()));
            clipsToPlay_.push_back(std::move(sounds[static_cast<std::size_t>(index)]));
            return;
        }
        case SequenceOfPlay::PlayAllSoundsRandomlyOneByOne:
            ExtensionMethods::Shuffle(sounds);
            break;
        // Plays one sound per created source and remembers the next index under the sound key.
        // With three sounds and a stored 2, the third is chosen and 3 is stored; the next source
        // finds 3 out of range, starts over at 0 and stores 1. Without a host the first sound is
        // chosen and nothing is remembered.
        case SequenceOfPlay::PlayOneSound: {
            int index = 0;
            std::shared_ptr<SmartProperty<int>> next;
            if (auto* host = HostOrLogError()) {
                next = host->GetPersistentIntProperty(soundKey + "_PlayOneSound", 0);
                index = next->Value();
            }
            // A stored index the list has outgrown (or a damaged negative one) starts over.
            if (index < 0 || index >= static_cast<int>(sounds.size())) {
                index = 0;
                if (next) next->SetValue(0);
            }
            clipsToPlay_.push_back(std::move(sounds[static_cast<std::size_t>(index)]));
            if (next) next->SetValue(index + 1);
            return;
        }
        case SequenceOfPlay::PlayAllSoundsOneByOne:
            break;
    }
    // Both whole-list orders end here, the random one already shuffled, so the queue is played
    // from front to back.
    for (auto& sound : sounds) clipsToPlay_.push_back(std::move(sound));
}

// Makes sure an engine source is bound and returns false if none could be had. It is called on
// construction, before the next sound of a sequence, and when a managed source is played after it
// ended.
bool CoreAudioSource::BindEngineSource() {
    if (isManagedByAudioService_) {
        // Whatever was borrowed before goes back first, or it would be lost to its pool. The
        // holder flag also covers a holder that turned out to carry no engine source.
        if (audioSource_ || boundToHolder_) ReturnEngineSource();
        IAudioSourceHost* host = HostOrLogError();
        if (!host) return false;
        if (!referenceObject_) {
            audioSource_ = host->GetAudioSourceObjectPool().Get();
        } else {
            holderObject_ = host->GetAudioHolderObjectPool().Get();
            // Set even if the holder is empty or lacks a source, so that ReturnEngineSource picks
            // the holder pool.
            boundToHolder_ = true;
            audioSource_ = holderObject_ ? holderObject_->GetComponent<::Engine::AudioSource>() : nullptr;
        }
        return static_cast<bool>(audioSource_);
    }
    // An unmanaged source puts its component straight on the object it follows, or on an object of
    // its own named after the key.
    if (referenceObject_) {
        holderObject_ = referenceObject_;
    } else if (!holderObject_) {
        holderObject_ = ::Engine::GameObject::Create(key_);
    }
    if (audioSource_) {
        // The component is reused for the next sound. Without its old clip, Play waits for the new
        // one instead of repeating the last sound.
        audioSource_->SetClip(nullptr);
        return true;
    }
    if (!holderObject_) return false;
    // A component already on the object is taken over before a new one is added.
    audioSource_ = holderObject_->GetComponent<::Engine::AudioSource>();
    if (!audioSource_) audioSource_ = holderObject_->AddComponent<::Engine::AudioSource>();
    return static_cast<bool>(audioSource_);
}

// Gives a borrowed engine source back to the pool it came from. It is stopped and stripped of clip
// and mixer group first, since the next borrower sets a group only if one is in force.
void CoreAudioSource::ReturnEngineSource() {
    if (audioSource_) {
        audioSource_->Stop();
        audioSource_->SetClip(nullptr);
        audioSource_->SetOutputAudioMixerGroup(nullptr);
    }
    // With the service gone there is no pool to reach, and the references are simply dropped
    // below.
    if (IAudioSourceHost* host = audioService_) {
        if (boundToHolder_)
            host->GetAudioHolderObjectPool().Release(holderObject_);
        else if (audioSource_)
            host->GetAudioSourceObjectPool().Release(audioSource_);
    }
    if (boundToHolder_) holderObject_ = nullptr;
    boundToHolder_ = false;
    audioSource_ = nullptr;
}

// Puts the current sound's settings on the bound engine source and registers with the host. It
// also runs after a managed source borrows again, so volume, pitch or loop values changed during
// an earlier play fall back to the sound's own.
void CoreAudioSource::ApplySoundDefaults() {
    key_ = soundData_.key;
    tag_ = soundData_.tag;
    IAudioSourceHost* host = audioService_;
    if (!tag_.empty() && host) {
        // The property names are built from the tag, so sources with the same tag ask for the same
        // names: tag "ui" gives "AudioTagProperty_ui_Mute". Changing the pattern would lose the
        // stored values.
        tagMuted_ = host->GetPersistentBoolProperty("AudioTagProperty_" + tag_ + "_Mute", false);
        tagVolume_ = host->GetPersistentFloatProperty("AudioTagProperty_" + tag_ + "_Volume", 1.0f);
        tagMuteFadeVolume_ = host->GetTemporaryFloatProperty("AudioMutedFadeTagProperty_" + tag_ + "_Volume", 1.0f);
        typeMuteFadeVolume_ =
            host->GetTemporaryFloatProperty("AudioMutedFadeTypeProperty_" + SoundTypeName(soundData_.type) + "_Volume", 1.0f);
    } else {
        // Neutral values let UpdateVolume read these properties without testing them for null.
        tagMuted_ = std::make_shared<SmartProperty<bool>>(false);
        tagVolume_ = std::make_shared<SmartProperty<float>>(1.0f);
        tagMuteFadeVolume_ = std::make_shared<SmartProperty<float>>(1.0f);
        typeMuteFadeVolume_ = std::make_shared<SmartProperty<float>>(1.0f);
    }
    const SoundPlaybackData& playback = soundData_.soundPlaybackData;
    if (!audioSource_) return;
    ::Engine::AudioSource& source = *audioSource_;
    source.SetLoop(playback.loop);
    source.SetPitch(playback.defaultPitch);
    volume_ = Clamp01OrZero(playback.defaultVolume);
    UpdateVolume();
    source.SetPlayOnAwake(false);
    source.SetBypassEffects(playback.bypassEffects);
    source.SetBypassListenerEffects(playback.bypassListenerEffects);
    source.SetBypassReverbZones(playback.bypassReverbZones);
    source.SetPriority(playback.priority);
    source.SetPanStereo(playback.stereoPan);
    source.SetSpatialBlend(playback.spatialBlend);
    source.SetIgnoreListenerPause(false);
    source.SetTime(0.0f);
    if (auto group = GroupInForce()) source.SetOutputAudioMixerGroup(group);
    // FLT_MIN is the smallest positive normal float, so this asks whether the blend is above zero.
    // For a blend of 0 the distance settings are left untouched.
    if (playback.spatialBlend >= FLT_MIN) {
        source.SetReverbZoneMix(playback.reverbZoneMix);
        source.SetDopplerLevel(playback.dopplerLevel);
        source.SetSpread(static_cast<float>(playback.spread));
        source.SetRolloffMode(playback.roloffMode);
        source.SetMinDistance(static_cast<float>(playback.minDistance));
        source.SetMaxDistance(static_cast<float>(playback.maxDistance));
    }
    // A borrowed holder moves under the followed object, at its position. An unmanaged source
    // skips this because there the holder is the followed object itself and would become its own
    // parent.
    if (isManagedByAudioService_ && holderObject_ && referenceObject_) {
        holderObject_->GetTransform().SetParent(&referenceObject_->GetTransform(), false);
        holderObject_->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    EnterRegistry();
    UpdateVolume();
}

void CoreAudioSource::EnterRegistry() {
    // The flag pairs one AddAudioSource with one RemoveAudioSource, however often settings are
    // applied.
    if (registered_ || !audioService_) return;
    registered_ = true;
    audioService_->AddAudioSource(shared_from_this());
}

void CoreAudioSource::LeaveRegistry() {
    if (!registered_) return;
    // The flag is cleared even when the service is gone, so the source can register again later.
    registered_ = false;
    if (audioService_) audioService_->RemoveAudioSource(shared_from_this());
}

// Recomputes the engine volume from the source's own volume and the host's levels, so it has to
// run after a change to any of them. For example, own volume 0.5, type 0.8 and master 0.5 with the
// other factors at 1 give 0.2.
void CoreAudioSource::UpdateVolume() {
    IAudioSourceHost* host = audioService_;
    if (!host || !audioSource_) return;
    const SoundType type = soundData_.type;
    const bool muted = host->IsMuted() || host->IsMuted(type) || tagMuted_->Value() ||
                       (host->IsTemporaryMuteLocked() && host->TemporaryMuteVolume() <= FLT_MIN);
    if (muted) {
        // Muting sets just the engine volume to zero; volume_ keeps its value, and the next call
        // after unmuting restores the level.
        audioSource_->SetVolume(0.0f);
        return;
    }
    audioSource_->SetVolume(volume_ * host->GetVolume(type) * host->MasterVolume() * tagVolume_->Value() *
                            tagMuteFadeVolume_->Value() * typeMuteFadeVolume_->Value() * host->MuteFadeVolume() *
                            host->TemporaryMuteVolume());
}

bool CoreAudioSource::IsPlaying() const { return audioSource_ && audioSource_->IsPlaying(); }

void CoreAudioSource::SetVolume(float volume) {
    volume_ = Clamp01OrZero(volume);
    UpdateVolume();
}

float CoreAudioSource::Time() const { return audioSource_ ? audioSource_->Time() : 0.0f; }

void CoreAudioSource::SetTime(float seconds) {
    if (!audioSource_ || !audioSource_->Clip()) return;
    const float length = audioSource_->Clip()->Length();
    // The end itself is refused as well: for a clip of 3 seconds, 3.0 is rejected and 2.9 is
    // accepted.
    if (seconds >= length) {
        Log::WarningFormat("Playback position you are trying to set ({0}) is greater than the Audio Clip's length ({1}).",
                           seconds, length);
        return;
    }
    audioSource_->SetTime(seconds);
}

// This and the accessors that follow pass straight through to the engine source. With none bound,
// reads give zero or false and writes are dropped.
float CoreAudioSource::SpatialBlend() const { return audioSource_ ? audioSource_->SpatialBlend() : 0.0f; }
void CoreAudioSource::SetSpatialBlend(float value) {
    if (audioSource_) audioSource_->SetSpatialBlend(Clamp01OrZero(value));
}
bool CoreAudioSource::Spatialize() const { return audioSource_ && audioSource_->Spatialize(); }
void CoreAudioSource::SetSpatialize(bool value) {
    if (audioSource_) audioSource_->SetSpatialize(value);
}
float CoreAudioSource::Pitch() const { return audioSource_ ? audioSource_->Pitch() : 0.0f; }
void CoreAudioSource::SetPitch(float value) {
    if (audioSource_) audioSource_->SetPitch(value);
}
bool CoreAudioSource::Loop() const { return audioSource_ && audioSource_->Loop(); }
void CoreAudioSource::SetLoop(bool value) {
    if (audioSource_) audioSource_->SetLoop(value);
}
bool CoreAudioSource::Mute() const { return audioSource_ && audioSource_->Mute(); }
void CoreAudioSource::SetMute(bool value) {
    if (audioSource_) audioSource_->SetMute(value);
}
bool CoreAudioSource::IgnoreListenerPause() const { return audioSource_ && audioSource_->IgnoreListenerPause(); }
void CoreAudioSource::SetIgnoreListenerPause(bool value) {
    if (audioSource_) audioSource_->SetIgnoreListenerPause(value);
}
int CoreAudioSource::TimeSamples() const { return audioSource_ ? audioSource_->TimeSamples() : 0; }
void CoreAudioSource::SetTimeSamples(int samples) {
    if (audioSource_) audioSource_->SetTimeSamples(samples);
}
void CoreAudioSource::GetSpectrumData(std::span<float> samples, int channel, ::Engine::FFTWindow window) const {
    if (audioSource_) audioSource_->GetSpectrumData(samples, channel, window);
}

::Engine::Ref<::Engine::AudioClip> CoreAudioSource::Clip() const {
    return audioSource_ ? audioSource_->Clip() : ::Engine::Ref<::Engine::AudioClip>{};
}

void CoreAudioSource::SetClip(::Engine::Ref<::Engine::AudioClip> clip) {
    if (!audioSource_) return;
    audioSource_->SetClip(clip);
    // A negative pitch plays backwards, so playback has to begin at the last sample: a clip of
    // 44100 samples starts at 44099.
    if (clip && audioSource_->Pitch() < 0.0f) audioSource_->SetTimeSamples(clip->Samples() - 1);
}

// Starts the sound, or queues the request while the clip is still loading. The callback runs when
// the play ends, which for a sequence means after its last sound.
void CoreAudioSource::Play(Callback callback, float startTime) {
    // A managed source that has ended gave its engine source back: it takes one again.
    if (!empty_ && isManagedByAudioService_ && !audioSource_) {
        // The clip is already known to be missing, so the play ends at once without borrowing an
        // engine source.
        if (clipMissing_) {
            playCallback_ = std::move(callback);
            FinishWithoutClip();
            return;
        }
        if (!BindEngineSource()) {
            Log::ErrorFormat("Audio Source is empty. The Sound with a key: '{0}' won't be played.", key_);
            return;
        }
        ApplySoundDefaults();
        // The clip kept from the first load is put back without loading again. Otherwise a load
        // starts with no callback, because this call goes on to start or queue the play itself.
        if (loadedClip_)
            SetClip(loadedClip_);
        else
            LoadSound(soundData_.pathToAudioFile, {});
        if (!audioSource_) {  // the clip turned out missing and the source has ended again
            // The callback had not been stored yet when the load failed, so it has to be called
            // here.
            if (callback) callback();
            return;
        }
    }
    // Reached by an unmanaged source, which keeps its engine source after a failed load.
    if (clipMissing_ && !empty_) {
        playCallback_ = std::move(callback);
        FinishWithoutClip();
    } else if (Clip() || empty_) {
        PlayInternal(std::move(callback), startTime);
    } else {
        waitingPlays_.push_back({std::move(callback), startTime});
    }
}

void CoreAudioSource::RunWaitingPlays() {
    // The list is emptied before the plays run, so that a play queued by one of them does not
    // change the list being walked.
    auto waiting = std::exchange(waitingPlays_, {});
    for (auto& play : waiting) PlayInternal(std::move(play.callback), play.startTime);
}

void CoreAudioSource::PlayInternal(Callback callback, float startTime) {
    if (!audioSource_ || !audioSource_->Clip()) {
        Log::ErrorFormat("Error while trying to start playing sound with a key: '{0}'.", key_);
        return;
    }
    // Playing a paused source just continues it; the new callback and start time are not used.
    if (isPaused_) {
        Resume();
        return;
    }
    // A play already under way keeps its own callback and generation.
    if (audioSource_->IsStarted()) return;
    playCallback_ = std::move(callback);
    if (startTime > 0.0f) audioSource_->SetTime(startTime);
    IAudioSourceHost* host = HostOrLogError();
    // Numbered before the mute check, so a muted effect also counts as a new play for a handler
    // check in SoundStoppedPlaying.
    const std::uint64_t generation = ++playGeneration_;
    // Other sound types are started even when muted: UpdateVolume holds them at zero and they
    // become audible, mid-play, on unmuting.
    if (host && (host->IsMuted() || host->IsMuted(soundData_.type)) && soundData_.type == SoundType::Sfx) {
        // A muted effect is not started, but whoever waits for its end is told at once; the rest
        // of its sequence would be muted alike.
        clipsToPlay_.clear();
        SoundStoppedPlaying();
        return;
    }
    if (!audioSource_->Enabled()) audioSource_->SetEnabled(true);
    audioSource_->Play();
    if (!host) return;
    std::weak_ptr<CoreAudioSource> weak = weak_from_this();
    // The first function tells the host whether the play is over, the second handles its end. A
    // source that is gone or has lost its engine source counts as over, so the watch does not go
    // on for nothing.
    host->ObservePlayback(
        audioSource_,
        [weak, host] {
            auto self = weak.lock();
            if (!self || !self->audioSource_) return true;
            if (self->audioSource_->IsPlaying() || self->isPaused_) return false;
            // The engine source may also fall silent because the application is paused or out of
            // focus, and that must not be taken for the end of the sound.
            return !host->IsApplicationPausedOrUnfocused();
        },
        [weak, generation] {
            auto self = weak.lock();
            // If EndNow raised the generation from 4 to 5, the report for play 4 no longer matches
            // and is ignored; otherwise the end would be announced twice.
            if (self && self->playGeneration_ == generation) self->SoundStoppedPlaying();
        });
}

// Handles the end of one sound in three ways: with no engine source it just announces the end,
// with sounds queued it goes on to the next, and otherwise it announces the end and returns a
// managed engine source.
void CoreAudioSource::SoundStoppedPlaying() {
    if (!audioSource_) {
        soundPlaybackStopped_.Invoke();
        // The callback is taken out before it is called, so one that plays again can store a new
        // callback without it being lost or the old one running twice.
        if (auto callback = std::exchange(playCallback_, {})) callback();
        if (isManagedByAudioService_) LeaveRegistry();
        return;
    }
    if (!clipsToPlay_.empty()) {
        // Leaves under the finished sound; ApplySoundDefaults registers the source again for the
        // next one.
        LeaveRegistry();
        soundData_ = std::move(clipsToPlay_.front());
        clipsToPlay_.pop_front();
        // The old clip and its missing mark belong to the finished sound and must not affect the
        // next.
        loadedClip_ = nullptr;
        clipMissing_ = false;
        // The first play's end callback waits for the sequence's end; it stays in playCallback_
        // until the next sound starts, so that a sound that cannot start still calls it.
        if (!BindEngineSource()) {
            Log::ErrorFormat("Audio Source is empty. The Sound with a key: '{0}' won't be played.", soundData_.key);
            // With the queue empty and no engine source bound, the nested call takes the first
            // branch, so the waiting callback still runs.
            clipsToPlay_.clear();
            SoundStoppedPlaying();
            return;
        }
        ApplySoundDefaults();
        LoadSound(soundData_.pathToAudioFile,
                  [](CoreAudioSource& source) { source.Play(std::exchange(source.playCallback_, {})); });
        return;
    }
    // Remembered before the handlers run; if one of them starts a play, the number has changed by
    // the time it is compared.
    const std::uint64_t generation = playGeneration_;
    soundPlaybackStopped_.Invoke();
    if (auto callback = std::exchange(playCallback_, {})) callback();
    // A handler that played the source again keeps its engine source.
    if (playGeneration_ != generation || !isManagedByAudioService_) return;
    LeaveRegistry();
    ReturnEngineSource();
}

// Ends the sound when its clip cannot be had, so that nobody waits for it forever. The rest of the
// sequence is dropped, and a managed engine source is returned before the handlers run.
void CoreAudioSource::FinishWithoutClip() {
    clipMissing_ = true;
    clipsToPlay_.clear();
    auto waiting = std::exchange(waitingPlays_, {});
    const std::uint64_t generation = ++playGeneration_;
    if (isManagedByAudioService_) {
        LeaveRegistry();
        ReturnEngineSource();
    }
    soundPlaybackStopped_.Invoke();
    if (auto callback = std::exchange(playCallback_, {})) callback();
    // If a callback starts or ends another play, the generation changes and the remaining
    // callbacks are skipped.
    for (auto& play : waiting)
        if (play.callback && playGeneration_ == generation) play.callback();
}

void CoreAudioSource::FadeIn(float fadeTime, Callback playbackEnded) {
    auto host = FrameHost();
    if (!host) return;
    fade_ = FadeInRoutine(weak_from_this(), fadeTime, std::move(playbackEnded));
    host->StartRoutine(fade_);
}

Routine CoreAudioSource::FadeInRoutine(std::weak_ptr<CoreAudioSource> weak, float fadeTime, Callback playbackEnded) {
    float target = 0.0f;
    if (auto self = weak.lock()) {
        target = self->volume_;
        // Lowered before Play, so that a bound engine source does not start at the full level and
        // then drop.
        self->volume_ = 0.0f;
        self->UpdateVolume();
        self->Play(std::move(playbackEnded), 0.0f);
    }
    while (true) {
        auto self = weak.lock();
        if (!self) co_return;
        if (self->volume_ >= target || fadeTime <= 0.0f) break;
        // The step follows real frame time. With a target of 0.8, a fade of 2 seconds and frames
        // of 0.5 seconds, it adds 0.2 per frame and arrives after four.
        self->volume_ = Clamp01OrZero(self->volume_ + target * ::Engine::Time::UnscaledDeltaTime() / fadeTime);
        self->UpdateVolume();
        // The strong pointer is dropped before waiting; kept in the suspended routine, it would
        // hold the source alive for the whole fade.
        self.reset();
        co_await NextFrame{};
    }
    if (auto self = weak.lock()) {
        // The last step may overshoot, so the exact target is set at the end.
        self->volume_ = Clamp01OrZero(target);
        self->UpdateVolume();
        self->fade_ = {};
    }
}

void CoreAudioSource::FadeOut(float fadeTime) {
    auto host = FrameHost();
    if (!host) return;
    // A fade-in still running is stopped first, or the two routines would pull the volume in
    // opposite directions.
    if (fade_) {
        host->StopRoutine(fade_);
        fade_ = {};
    }
    host->StartRoutine(FadeOutRoutine(weak_from_this(), fadeTime));
}

Routine CoreAudioSource::FadeOutRoutine(std::weak_ptr<CoreAudioSource> weak, float fadeTime) {
    float start = 0.0f;
    // Starts from the present volume, which after an interrupted fade-in may be below the sound's
    // usual level.
    if (auto self = weak.lock()) start = self->volume_;
    while (true) {
        auto self = weak.lock();
        if (!self) co_return;
        if (self->volume_ <= FLT_MIN) break;
        // A fade time of zero takes the whole volume away in one step and avoids dividing by zero.
        // Otherwise 0.6 over 3 seconds, at 0.1 seconds per frame, loses 0.02 per frame.
        const float step = fadeTime > 0.0f ? start * ::Engine::Time::UnscaledDeltaTime() / fadeTime : start;
        self->volume_ = Clamp01OrZero(self->volume_ - step);
        self->UpdateVolume();
        self.reset();
        co_await NextFrame{};
    }
    if (auto self = weak.lock()) {
        // The starting volume is put back so that a later play is not left silent.
        self->volume_ = Clamp01OrZero(start);
        self->UpdateVolume();
        self->Stop();
    }
}

void CoreAudioSource::Pause() {
    if (!audioSource_ || !audioSource_->IsPlaying() || isPaused_) return;
    // While this is set, the host's check does not take the silent engine source for a finished
    // one.
    isPaused_ = true;
    audioSource_->Pause();
}

void CoreAudioSource::Resume() {
    if (!isPaused_) return;
    if (audioSource_) audioSource_->UnPause();
    isPaused_ = false;
}

// Clearing the pause mark lets the host's check see the end, so callbacks come from that later
// report and not from this call. The queue is left alone, unlike in EndNow.
void CoreAudioSource::Stop() {
    isPaused_ = false;
    if (audioSource_) audioSource_->Stop();
}

void CoreAudioSource::EndNow() {
    if (!audioSource_) return;
    isPaused_ = false;
    // An empty queue makes SoundStoppedPlaying finish the sound instead of starting the next one.
    clipsToPlay_.clear();
    waitingPlays_.clear();
    audioSource_->Stop();
    // The supervisor's later completion belongs to a finished play.
    ++playGeneration_;
    SoundStoppedPlaying();
}

::Engine::Ref<::Engine::AudioMixerGroup> CoreAudioSource::GroupInForce() const {
    // An overriding group wins even when it is null, which lets a sound stay out of the global
    // group.
    if (overwriteAudioMixerGroup_) return audioMixerGroup_;
    return audioService_ ? audioService_->GlobalAudioMixerGroup() : ::Engine::Ref<::Engine::AudioMixerGroup>{};
}

void CoreAudioSource::SetAudioMixerGroup(::Engine::Ref<::Engine::AudioMixerGroup> mixerGroup) {
    overwriteAudioMixerGroup_ = true;
    audioMixerGroup_ = std::move(mixerGroup);
    SetOutputAudioMixerGroupInternal(GroupInForce());
}

void CoreAudioSource::ResetAudioMixerGroup() {
    overwriteAudioMixerGroup_ = false;
    audioMixerGroup_ = nullptr;
    SetOutputAudioMixerGroupInternal(GroupInForce());
}

// Applies the group in force again; a sound with its own group keeps that one.
void CoreAudioSource::SetGlobalAudioMixerGroup() { SetOutputAudioMixerGroupInternal(GroupInForce()); }

void CoreAudioSource::SetOutputAudioMixerGroupInternal(::Engine::Ref<::Engine::AudioMixerGroup> mixerGroup) {
    if (audioSource_) audioSource_->SetOutputAudioMixerGroup(std::move(mixerGroup));
}

void CoreAudioSource::Destroy() {
    // A managed engine source belongs to the host's pools and must not be destroyed here.
    if (isManagedByAudioService_) return;
    serviceStarted_.Reset();
    serviceDeinitialized_.Reset();
    // An object created by this source is destroyed whole, but from a followed object, which
    // belongs to someone else, just the component is removed.
    if (holderObject_ && !(holderObject_ == referenceObject_))
        ::Engine::Object::Destroy(holderObject_);
    else if (audioSource_)
        ::Engine::Object::Destroy(audioSource_);
    holderObject_ = nullptr;
    audioSource_ = nullptr;
}

// Fetches the clip by the kind of source. Streaming assets arrive later through a routine, while
// the other kinds finish within this call, so the callback may run before it returns.
void CoreAudioSource::LoadSound(const std::string& path, ClipLoadedCallback audioClipLoaded) {
    const std::string& source = soundData_.soundSource;
    ::Engine::Ref<::Engine::AudioClip> clip;
    if (source == SoundSource::StreamingAssets) {
        auto host = FrameHost();
        // A refused path falls through with an empty clip, which OnAudioClipLoaded turns into a
        // normal end without a clip.
        if (host && IsInsideFolder(path)) {
            std::weak_ptr<CoreAudioSource> weak = weak_from_this();
            host->StartRoutine(LoadFromStreamingAssets(path, [weak, audioClipLoaded](::Engine::Ref<::Engine::AudioClip> loaded) {
                if (auto self = weak.lock()) self->OnAudioClipLoaded(std::move(loaded), audioClipLoaded);
            }));
            return;
        }
        if (host)
            Log::ErrorFormat("The sound with a key: '{0}' names a file outside the streaming-assets folder: '{1}'.",
                             soundData_.key, path);
    } else if (source == SoundSource::Resources) {
        clip = ::Engine::AudioResources::Load(path);
    } else if (source == SoundSource::AssetBundle) {
        AssetBundleSoundLoader* loader = audioService_ ? audioService_->GetAssetBundleSoundLoader() : nullptr;
        if (!loader || loader->IsEmpty()) {
            Log::ErrorFormat(
                "You're trying to load a sound from the AssetBundle, but it appears that you forgot to load the Asset "
                "Bundle first. Requested asset: '{0}'.",
                path);
            FinishWithoutClip();
            return;
        }
        if (auto cached = loader->Find(soundData_.key))
            clip = *cached;
        else
            Log::WarningFormat(
                "You're trying to load a sound with a key: '{0}' from the AssetBundle, but it appears that there is no "
                "sound with a given key.",
                soundData_.key);
    }
    OnAudioClipLoaded(std::move(clip), audioClipLoaded);
}

// Common end of the loads that produced a result. An empty clip ends the sound and skips the
// callback.
void CoreAudioSource::OnAudioClipLoaded(::Engine::Ref<::Engine::AudioClip> clip, const ClipLoadedCallback& callback) {
    if (!clip) {
        Log::WarningFormat("There is no sound with a key: '{0}' and a source: '{1}' at a path: '{2}'.", soundData_.key,
                           soundData_.soundSource, soundData_.pathToAudioFile);
        FinishWithoutClip();
        return;
    }
    clipMissing_ = false;
    // Kept apart from the engine source, which loses its clip when returned, so that a later Play
    // need not load again.
    loadedClip_ = clip;
    SetClip(std::move(clip));
    if (callback) callback(*this);
}

Routine CoreAudioSource::LoadFromStreamingAssets(std::string filename,
                                                 std::function<void(::Engine::Ref<::Engine::AudioClip>)> callback) {
    return StreamingRequest(weak_from_this(), std::move(filename), std::move(callback));
}

Routine CoreAudioSource::StreamingRequest(std::weak_ptr<CoreAudioSource> weak, std::string filename,
                                          std::function<void(::Engine::Ref<::Engine::AudioClip>)> callback) {
    const std::string combined = (std::filesystem::path(::Engine::Runtime::StreamingAssetsPath()) / filename).string();
    const int platform = Platform::Current();
    const std::string address =
        platform == Platform::Android || platform == Platform::Amazon ? combined : "file://" + combined;
    auto request = ::Engine::AudioClipRequest::GetAudioClip(address, ::Engine::AudioType::Unknown);
    request->SendWebRequest();
    while (!request->IsDone()) co_await NextFrame{};
    const auto result = request->GetResult();
    if (result == ::Engine::AudioClipRequest::Result::ConnectionError ||
        result == ::Engine::AudioClipRequest::Result::ProtocolError) {
        Log::Error(request->Error());
        // The clip will never come: the source ends instead of waiting for it.
        if (auto self = weak.lock()) self->FinishWithoutClip();
        co_return;
    }
    // The clip is put on the engine source here, so this has to come before the loaded event and
    // the waiting plays below.
    if (callback) callback(request->GetContent());
    if (auto self = weak.lock()) {
        self->clipLoaded_.Invoke();
        // Without a clip there is nothing to run: FinishWithoutClip has already taken the waiting
        // plays.
        if (self->audioSource_ && self->audioSource_->Clip()) self->RunWaitingPlays();
    }
}

}  // namespace Halvoran::Audio
