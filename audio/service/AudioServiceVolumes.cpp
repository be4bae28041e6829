// The volume side of the audio service: stored volumes and mutes, their change handlers, the
// fades of each kind of mute and the counted temporary mute.
#include <algorithm>
#include <limits>

#include "audio/service/AudioProperties.h"
#include "audio/service/AudioService.h"
#include "audio/sources/CoreAudioSource.h"
#include "base/ExceptionTypes.h"
#include "base/text/Format.h"
#include "framework/framehost/IFrameHostService.h"
#include "platform/engine/Time.h"

namespace Halvoran::Audio {

namespace {

// This is the smallest positive normal float, about 1.2e-38, not the rounding step near 1.
// Comparing with it amounts to asking "above zero?": a zero or negative fade time takes the
// immediate path, so the fades never divide by zero.
constexpr float Epsilon = std::numeric_limits<float>::min();
// A mute fade-out of a type or a tag ends once its factor is this low.
constexpr float FadedOut = 0.05f;

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// The fade-out, the fade-in and the immediate mute of a type each look the factor up by this key
// instead of holding it in a member, so all of them must build the key here to reach the same
// value.
std::string TypeFadeFactorKey(SoundType soundType) {
    return Text::FormatWith("AudioMutedFadeTypeProperty_{0}_Volume", SoundTypeName(soundType));
}
std::string TypeFadeRoutineKey(SoundType soundType) {
    return Text::FormatWith("AudioMutedTypeFadeEnumerator_{0}", SoundTypeName(soundType));
}
// Tag "ui" gives "AudioTagProperty_ui_Volume". The volume and mute keys name persistent settings,
// so changing their text would orphan values stored under the old names; the two fade keys below
// name temporary ones.
std::string TagVolumeKey(const std::string& tag) { return "AudioTagProperty_" + tag + "_Volume"; }
std::string TagMuteKey(const std::string& tag) { return "AudioTagProperty_" + tag + "_Mute"; }
std::string TagFadeFactorKey(const std::string& tag) { return "AudioMutedFadeTagProperty_" + tag + "_Volume"; }
std::string TagFadeRoutineKey(const std::string& tag) { return "AudioMutedFadeTagEnumerator_" + tag; }

// The default volume of a type: the first configured entry for it; none is an error.
float DefaultTypeVolume(const AudioConfigNode& node, SoundType soundType) {
    // Entry order matters when a type is listed twice: the first one wins and later ones are
    // ignored.
    for (const auto& entry : node.defaultSoundsTypesVolumes)
        if (entry.type == soundType) return entry.volume;
    throw InvalidOperationException(Text::FormatWith(
        "The Audio Config Node has no default volume for the sound type '{0}' in defaultSoundsTypesVolumes.",
        SoundTypeName(soundType)));
}

}  // namespace

void AudioService::ObtainStoredSettings() {
    // Node() is dereferenced unchecked, so the node must be in place before this runs.
    const auto& node = *Node();
    // All three defaults are looked up before any member is assigned, so a missing entry throws
    // without leaving half of the properties and handlers set up.
    const float sfxDefault = DefaultTypeVolume(node, SoundType::Sfx);
    const float musicDefault = DefaultTypeVolume(node, SoundType::Music);
    const float voiceDefault = DefaultTypeVolume(node, SoundType::Voice);
    const auto data = environment_.data();
    masterVolumeSmartProperty_ =
        AudioProperties::GetPersistentFloatProperty(data, node.masterVolumeConfigurationKey, node.defaultMasterVolume);
    sfxVolumeSmartProperty_ = AudioProperties::GetPersistentFloatProperty(data, node.sfxVolumeConfigurationKey, sfxDefault);
    musicVolumeSmartProperty_ =
        AudioProperties::GetPersistentFloatProperty(data, node.musicVolumeConfigurationKey, musicDefault);
    voiceVolumeSmartProperty_ =
        AudioProperties::GetPersistentFloatProperty(data, node.voiceVolumeConfigurationKey, voiceDefault);

    masterMuteSmartProperty_ = AudioProperties::GetPersistentBoolProperty(data, "AudioCoreMute", false);
    // Writing the flag is enough to re-apply the instances and raise the event, which is why the
    // end of a master fade only sets the value. The event comes last, so its listeners run after
    // the volumes were updated. The stored volumes get no such handler; their setters re-apply by
    // themselves.
    muteHandlers_.push_back(masterMuteSmartProperty_->ValueChanged().Subscribe([this](const bool& muted) {
        UpdateMasterVolume();
        mutedAllAudio_.Invoke(muted);
    }));
    const std::pair<SoundType, const char*> typeMutes[] = {
        {SoundType::Sfx, "AudioCoreSfxMute"}, {SoundType::Music, "AudioCoreMusicMute"}, {SoundType::Voice, "AudioCoreVoiceMute"}};
    for (const auto& [soundType, key] : typeMutes) {
        // This is a reference to the member pointer itself, so the assignment below fills the sfx,
        // music or voice member.
        auto& property = TypeMuteProperty(soundType);
        property = AudioProperties::GetPersistentBoolProperty(data, key, false);
        // The type is copied into the handler, because the loop's own binding is gone by the time
        // the handler runs.
        muteHandlers_.push_back(property->ValueChanged().Subscribe([this, type = soundType](const bool& muted) {
            UpdateVolume(type);
            mutedAudioType_.Invoke(type, muted);
        }));
    }
}

// Destroying the scoped subscriptions ends them. ObtainStoredSettings appends to this list, so
// running it again without this call would leave two sets of handlers, each holding a raw pointer
// to the service.
void AudioService::DetachMuteHandlers() { muteHandlers_.clear(); }

// Returns the member by reference so that it can be read or replaced. The pointer is null until
// ObtainStoredSettings has run, and callers test it. A type that is neither music nor voice after
// normalizing lands on sfx.
std::shared_ptr<SmartProperty<float>>& AudioService::TypeVolumeProperty(SoundType soundType) {
    switch (NormalizedSoundType(soundType)) {
        case SoundType::Music:
            return musicVolumeSmartProperty_;
        case SoundType::Voice:
            return voiceVolumeSmartProperty_;
        default:
            return sfxVolumeSmartProperty_;
    }
}
const std::shared_ptr<SmartProperty<float>>& AudioService::TypeVolumeProperty(SoundType soundType) const {
    // The non-const overload only selects a member, so casting constness away here modifies
    // nothing.
    return const_cast<AudioService*>(this)->TypeVolumeProperty(soundType);
}
// Must map types exactly as TypeVolumeProperty does, or a type's mute and volume would belong to
// different groups.
std::shared_ptr<SmartProperty<bool>>& AudioService::TypeMuteProperty(SoundType soundType) {
    switch (NormalizedSoundType(soundType)) {
        case SoundType::Music:
            return musicMuteSmartProperty_;
        case SoundType::Voice:
            return voiceMuteSmartProperty_;
        default:
            return sfxMuteSmartProperty_;
    }
}
const std::shared_ptr<SmartProperty<bool>>& AudioService::TypeMuteProperty(SoundType soundType) const {
    return const_cast<AudioService*>(this)->TypeMuteProperty(soundType);
}

// ---- volumes ----

float AudioService::MasterVolume() const { return masterVolumeSmartProperty_ ? masterVolumeSmartProperty_->Value() : 1.0f; }
// Before the settings are obtained the value is dropped, and MasterVolume keeps answering 1. An
// input of 1.7 is stored as 1, and -0.2 as 0.
void AudioService::SetMasterVolume(float volume) {
    if (!masterVolumeSmartProperty_) return;
    masterVolumeSmartProperty_->SetValue(Clamp01(volume));
    UpdateMasterVolume();
}
float AudioService::SfxVolume() const { return GetVolume(SoundType::Sfx); }
void AudioService::SetSfxVolume(float volume) { SetVolume(volume, SoundType::Sfx); }
float AudioService::MusicVolume() const { return GetVolume(SoundType::Music); }
void AudioService::SetMusicVolume(float volume) { SetVolume(volume, SoundType::Music); }
float AudioService::VoiceVolume() const { return GetVolume(SoundType::Voice); }
void AudioService::SetVoiceVolume(float volume) { SetVolume(volume, SoundType::Voice); }

// Moves only the live factor: the stored mute flag stays, and a running fade is not stopped but
// continues from this value at its next step.
void AudioService::SetMuteFadeVolume(float volume) {
    muteFadeVolume_ = Clamp01(volume);
    UpdateMasterVolume();
}

void AudioService::SetVolume(float volume, SoundType soundType) {
    const auto& property = TypeVolumeProperty(soundType);
    if (!property) return;
    property->SetValue(Clamp01(volume));
    // The type is normalized here too, so the instances updated are those of the type whose
    // property was just written.
    UpdateVolume(NormalizedSoundType(soundType));
}

float AudioService::GetVolume(SoundType soundType) const {
    const auto& property = TypeVolumeProperty(soundType);
    return property ? property->Value() : 1.0f;
}

void AudioService::SetVolume(float volume, const std::string& tag) {
    // The tagged instances share this property, so storing it is enough for them to play at the
    // new volume once they recompute; their own volumes stay as they are.
    AudioProperties::GetPersistentFloatProperty(environment_.data(), TagVolumeKey(tag), 1.0f)
        ->SetValue(Clamp01(volume));
    UpdateTag(tag);
}

// A tag has no member of its own; its property is looked up by key on each call, with 1 as the
// default for a tag that has no stored volume.
float AudioService::GetVolume(const std::string& tag) {
    return AudioProperties::GetPersistentFloatProperty(environment_.data(), TagVolumeKey(tag), 1.0f)->Value();
}

// Reports the stored flag, not audibility: it stays false during a fade-out until the end, turns
// false as soon as a fade-in starts, and ignores the temporary mute.
bool AudioService::IsMuted() const { return masterMuteSmartProperty_ && masterMuteSmartProperty_->Value(); }

bool AudioService::IsMuted(SoundType soundType) const {
    const auto& property = TypeMuteProperty(soundType);
    return property && property->Value();
}

bool AudioService::IsMuted(const std::string& tag) {
    return AudioProperties::GetPersistentBoolProperty(environment_.data(), TagMuteKey(tag), false)->Value();
}

// ---- fades ----

float AudioService::FadeStepCap() const {
    // A target below 1 means that no usable rate is set, and 60 stands in for it. With a maximum
    // of 3 frames and a target of 30, one step may cover at most 0.1 seconds. Each fade reads the
    // cap once, so a later change of the target does not affect a fade under way.
    const int target = ::Engine::Time::TargetFrameRate();
    const float framesPerSecond = target >= 1 ? static_cast<float>(target) : 60.0f;
    const int frames = Node() ? Node()->maximumFadeStepInFrames : AudioConfigNode().maximumFadeStepInFrames;
    return static_cast<float>(frames) / framesPerSecond;
}

void AudioService::StopRoutine(Routine& routine) {
    if (!routine) return;
    // The handle is cleared only once a frame host has really been told to stop the routine.
    if (auto frameHost = environment_.frameHost()) {
        frameHost->StopRoutine(routine);
        routine = {};
    }
}

namespace {
// One step's time: the unscaled frame time, capped so that a long frame cannot jump the fade.
float Step(float cap) { return std::min(::Engine::Time::UnscaledDeltaTime(), cap); }
}  // namespace

Routine AudioService::StartRoutine(Routine routine) {
    auto frameHost = environment_.frameHost();
    return frameHost ? frameHost->StartRoutine(std::move(routine)) : Routine{};
}

void AudioService::SetMute(bool isMuted, float fadeTime) {
    // The running fade must end first, or two routines would move muteFadeVolume_ against each
    // other. The factor keeps the level reached, and the new fade starts from there.
    StopRoutine(muteFade_);
    if (fadeTime > Epsilon) {
        muteFade_ = StartRoutine(isMuted ? MasterFadeOut(fadeTime) : MasterFadeIn(fadeTime));
        return;
    }
    if (masterMuteSmartProperty_) masterMuteSmartProperty_->SetValue(isMuted);
    muteFadeVolume_ = isMuted ? 0.0f : 1.0f;
    // The factor changed after the flag, so the instances are applied once more with both new
    // values.
    UpdateMasterVolume();
}

Routine AudioService::MasterFadeOut(float fadeTime) {
    const auto alive = lifetime_.Token();
    const float cap = FadeStepCap();
    const float start = muteFadeVolume_;
    while (muteFadeVolume_ > Epsilon) {
        // Scaling by the starting level makes the fade last fadeTime from any level. With start
        // 0.5, fadeTime 2 and steps of 0.1, each step takes off 0.025, giving 20 steps or 2
        // seconds, the same as from 1.
        muteFadeVolume_ = Clamp01(muteFadeVolume_ - start * Step(cap) / fadeTime);
        UpdateMasterVolume();
        co_await NextFrame{};
        // The service may have been destroyed while the routine was suspended, so the token is
        // checked before any member is touched again.
        if (!alive) co_return;
    }
    muteFadeVolume_ = 0.0f;
    UpdateMasterVolume();
    // The flag is set last, so IsMuted and the mute event report the mute only when the fade has
    // reached silence.
    if (masterMuteSmartProperty_) masterMuteSmartProperty_->SetValue(true);
}

Routine AudioService::MasterFadeIn(float fadeTime) {
    const auto alive = lifetime_.Token();
    const float cap = FadeStepCap();
    // The flag is cleared before the rise, so listeners hear of the unmute at its start.
    if (masterMuteSmartProperty_) masterMuteSmartProperty_->SetValue(false);
    while (muteFadeVolume_ < 1.0f) {
        // Unlike the fade-out, the rate is that of a full rise: from 0.5 with a fadeTime of 2 this
        // takes 1 second.
        muteFadeVolume_ = Clamp01(muteFadeVolume_ + Step(cap) / fadeTime);
        UpdateMasterVolume();
        co_await NextFrame{};
        if (!alive) co_return;
    }
    muteFadeVolume_ = 1.0f;
    UpdateMasterVolume();
}

void AudioService::SetMute(bool isMuted, SoundType soundType, float fadeTime) {
    // Normalizing first keeps the routine key, the factor key and the mute property on the same
    // type.
    soundType = NormalizedSoundType(soundType);
    // The handle lives in a property keyed by type, so fades of different types run side by side
    // and a new call stops only the fade of its own type.
    auto routine = AudioProperties::GetTemporaryIEnumeratorProperty(TypeFadeRoutineKey(soundType));
    if (const auto frameHost = environment_.frameHost(); frameHost && routine->Value()) {
        frameHost->StopRoutine(routine->Value());
        routine->SetValue({});
    }
    if (fadeTime > Epsilon) {
        routine->SetValue(StartRoutine(isMuted ? TypeFadeOut(fadeTime, soundType) : TypeFadeIn(fadeTime, soundType)));
        return;
    }
    // The factor goes before the flag, because the flag's change handler re-applies the instances
    // of the type and they then find the new factor.
    AudioProperties::GetTemporaryFloatProperty(TypeFadeFactorKey(soundType), 1.0f)->SetValue(isMuted ? 0.0f : 1.0f);
    if (auto& property = TypeMuteProperty(soundType)) property->SetValue(isMuted);
}

Routine AudioService::TypeFadeOut(float fadeTime, SoundType soundType) {
    const auto alive = lifetime_.Token();
    const float cap = FadeStepCap();
    auto factor = AudioProperties::GetTemporaryFloatProperty(TypeFadeFactorKey(soundType), 1.0f);
    const float start = factor->Value();
    // With start 1, fadeTime 1 and steps of 0.02, the factor is 0.04 after 48 steps; the loop ends
    // there and the rest is dropped to 0 at once. A factor already at 0.05 or lower skips the
    // loop.
    while (factor->Value() > FadedOut) {
        factor->SetValue(Clamp01(factor->Value() - start * Step(cap) / fadeTime));
        UpdateMasterVolume();
        co_await NextFrame{};
        if (!alive) co_return;
    }
    UpdateMasterVolume();
    factor->SetValue(0.0f);
    if (auto& property = TypeMuteProperty(soundType)) property->SetValue(true);
}

Routine AudioService::TypeFadeIn(float fadeTime, SoundType soundType) {
    const auto alive = lifetime_.Token();
    if (auto& property = TypeMuteProperty(soundType)) property->SetValue(false);
    const float cap = FadeStepCap();
    // The default is 0 here, not 1 as in the fade-out, so a factor first created by this call
    // rises from silence.
    auto factor = AudioProperties::GetTemporaryFloatProperty(TypeFadeFactorKey(soundType), 0.0f);
    while (factor->Value() < 1.0f) {
        factor->SetValue(Clamp01(factor->Value() + Step(cap) / fadeTime));
        UpdateMasterVolume();
        co_await NextFrame{};
        if (!alive) co_return;
    }
    factor->SetValue(1.0f);
}

void AudioService::SetMute(bool isMuted, const std::string& tag, float fadeTime) {
    auto muted = AudioProperties::GetPersistentBoolProperty(environment_.data(), TagMuteKey(tag), false);
    auto routine = AudioProperties::GetTemporaryIEnumeratorProperty(TagFadeRoutineKey(tag));
    if (const auto frameHost = environment_.frameHost(); frameHost && routine->Value()) {
        frameHost->StopRoutine(routine->Value());
        routine->SetValue({});
    }
    if (fadeTime > Epsilon) {
        // The fades take the tag by value: they resume after this call has returned, when the
        // caller's string may be gone.
        routine->SetValue(StartRoutine(isMuted ? TagFadeOut(fadeTime, tag) : TagFadeIn(fadeTime, tag)));
        return;
    }
    // ObtainStoredSettings subscribes no handler to tag flags, so the update and the event that a
    // type's flag would trigger are made explicitly below.
    muted->SetValue(isMuted);
    AudioProperties::GetTemporaryFloatProperty(TagFadeFactorKey(tag), 1.0f)->SetValue(isMuted ? 0.0f : 1.0f);
    UpdateTag(tag);
    mutedAudioWithTag_.Invoke(tag, isMuted);
}

// A tag fade moves the tag's shared fade factor, which every instance of the tag multiplies in;
// the instances' own volumes stay theirs, so an unmute later brings them back.
Routine AudioService::TagFadeOut(float fadeTime, std::string tag) {
    const auto alive = lifetime_.Token();
    const float cap = FadeStepCap();
    auto factor = AudioProperties::GetTemporaryFloatProperty(TagFadeFactorKey(tag), 1.0f);
    const float start = factor->Value();
    while (factor->Value() > FadedOut) {
        factor->SetValue(Clamp01(factor->Value() - start * Step(cap) / fadeTime));
        UpdateTag(tag);
        co_await NextFrame{};
        if (!alive) co_return;
    }
    factor->SetValue(0.0f);
    UpdateTag(tag);
    // The data service is asked for again after the suspensions, not held across them, as it may
    // be replaced in the meantime. The flag follows the factor, so the tag counts as muted only
    // once it is silent.
    AudioProperties::GetPersistentBoolProperty(environment_.data(), TagMuteKey(tag), false)->SetValue(true);
    UpdateTag(tag);
}

Routine AudioService::TagFadeIn(float fadeTime, std::string tag) {
    const auto alive = lifetime_.Token();
    // Cleared before the first step, so IsMuted for the tag is false during the whole rise.
    AudioProperties::GetPersistentBoolProperty(environment_.data(), TagMuteKey(tag), false)->SetValue(false);
    const float cap = FadeStepCap();
    auto factor = AudioProperties::GetTemporaryFloatProperty(TagFadeFactorKey(tag), 0.0f);
    while (factor->Value() < 1.0f) {
        factor->SetValue(Clamp01(factor->Value() + Step(cap) / fadeTime));
        UpdateTag(tag);
        co_await NextFrame{};
        if (!alive) co_return;
    }
    factor->SetValue(1.0f);
    UpdateTag(tag);
}

// ---- the temporary mute ----

void AudioService::SetMuteTemporary(bool mute, float fadeTime) {
    // For the calls mute, mute, unmute, unmute, only the first fades out and only the last fades
    // in; the two between change the count, and their fade times are ignored.
    if (mute) {
        temporaryMuteSemaphore_.Raise();
        // A nested mute only counts.
        if (!shouldTemporaryMuteFadeOut_) return;
        // The request is consumed at once; left set, it would make the next nested mute start
        // another fade.
        shouldTemporaryMuteFadeOut_ = false;
        StopRoutine(temporaryMuteIEnumerator_);
        if (fadeTime < Epsilon) {
            temporaryMuteVolume_ = 0.0f;
            UpdateMasterVolume();
        } else {
            temporaryMuteIEnumerator_ = StartRoutine(TemporaryFadeOut(fadeTime));
        }
        return;
    }
    temporaryMuteSemaphore_.Release();
    // Only the release that ends the last mute acts.
    if (!shouldTemporaryMuteFadeIn_) return;
    shouldTemporaryMuteFadeIn_ = false;
    // Both directions share one handle, so an unmute during the fade-out stops it and rises from
    // the level reached.
    StopRoutine(temporaryMuteIEnumerator_);
    if (fadeTime < Epsilon) {
        temporaryMuteVolume_ = 1.0f;
        UpdateMasterVolume();
    } else {
        temporaryMuteIEnumerator_ = StartRoutine(TemporaryFadeIn(fadeTime));
    }
}

// Moves a factor separate from muteFadeVolume_ and writes no stored flag, so ending a temporary
// mute leaves a mute made by SetMute in force.
Routine AudioService::TemporaryFadeOut(float fadeTime) {
    const auto alive = lifetime_.Token();
    const float cap = FadeStepCap();
    const float start = temporaryMuteVolume_;
    while (temporaryMuteVolume_ > Epsilon) {
        temporaryMuteVolume_ = Clamp01(temporaryMuteVolume_ - start * Step(cap) / fadeTime);
        UpdateMasterVolume();
        co_await NextFrame{};
        if (!alive) co_return;
    }
    temporaryMuteVolume_ = 0.0f;
    UpdateMasterVolume();
}

Routine AudioService::TemporaryFadeIn(float fadeTime) {
    const auto alive = lifetime_.Token();
    const float cap = FadeStepCap();
    while (temporaryMuteVolume_ < 1.0f) {
        // From 0.25 with a fadeTime of 2, the rise takes 1.5 seconds, because the rate does not
        // depend on the starting level.
        temporaryMuteVolume_ = Clamp01(temporaryMuteVolume_ + Step(cap) / fadeTime);
        UpdateMasterVolume();
        co_await NextFrame{};
        if (!alive) co_return;
    }
    temporaryMuteVolume_ = 1.0f;
    UpdateMasterVolume();
}

}  // namespace Halvoran::Audio
