/*
 * Keeps one audio source per sound key, so that starting a key again reuses its source. Play and
 * FadeIn share Start, while Stop and FadeOut take the source out of the map, so a later start asks
 * the audio service for a new one. The Choose methods start nothing: they record and return a key,
 * on which the matching getters and fade-outs then act. Fade out the current sound before choosing
 * another key, because afterwards these methods no longer reach it.
 */
#include "game/services/BackgroundMusicService.h"

#include "audio/sources/ICoreAudioSource.h"
#include "framework/logging/Log.h"

namespace Game {

namespace {

struct ArenaSounds {
    const char* music;
    const char* ambient;
};

// Arena 4 and arenas without sounds of their own share the generic match loop and crowd.
ArenaSounds SoundsOfArena(int arenaNo) {
    // Arenas 3 and 5 share one pair. Zero, negative and unknown numbers end in the default case.
    switch (arenaNo) {
        case 1: return {"menu_loop_retro", "gameplay_ambient_retro"};
        case 2: return {"menu_loop_pub", "gameplay_ambient_pub"};
        case 3: return {"menu_loop_aztec", "gameplay_ambient_aztec"};
        case 5: return {"menu_loop_aztec", "gameplay_ambient_aztec"};
        default: return {"ingame_loop_1", "gameplay_crowd_1"};
    }
}

}  // namespace

void BackgroundMusicService::OnInitialize() { audioSources_.clear(); }

// The references are dropped without a call to Stop on the sources.
void BackgroundMusicService::OnDeinitialize() { audioSources_.clear(); }

void BackgroundMusicService::Play(const std::string& soundKey) { Start(soundKey, std::nullopt); }

void BackgroundMusicService::FadeIn(const std::string& soundKey, float fadeDuration) { Start(soundKey, fadeDuration); }

void BackgroundMusicService::Start(const std::string& soundKey, std::optional<float> fadeDuration) {
    if (!IsInitialized()) {
        Halvoran::Log::WarningFormat("BackgroundMusicService is not initialized: '{0}' is not played.", soundKey);
        return;
    }
    if (const auto stored = audioSources_.find(soundKey); stored != audioSources_.end()) {
        const SourcePtr& source = stored->second;
        // A key that is already playing is left as it is, so a fade-in requested for it has no
        // effect.
        if (source->IsPlaying()) return;
        if (fadeDuration)
            source->FadeIn(*fadeDuration);
        else
            source->Play();
        return;
    }
    const auto& audio = environment_.audio;
    if (!audio) return;
    SourcePtr source = fadeDuration ? audio->FadeIn(soundKey, *fadeDuration) : audio->Play(soundKey);
    // A null source is not stored, so the next start of the key asks the audio service again.
    if (source) audioSources_.emplace(soundKey, std::move(source));
}

void BackgroundMusicService::Stop(const std::string& soundKey) {
    const auto stored = audioSources_.find(soundKey);
    if (stored == audioSources_.end()) return;
    // Taken out of the map before the erase, which destroys the map's own pointer; this one keeps
    // the source alive through the call to Stop.
    const SourcePtr source = std::move(stored->second);
    audioSources_.erase(stored);
    source->Stop();
}

void BackgroundMusicService::FadeOut(const std::string& soundKey, float fadeDuration) {
    const auto stored = audioSources_.find(soundKey);
    if (stored == audioSources_.end()) return;
    // The audio service keeps the fading source alive until it has stopped.
    const SourcePtr source = std::move(stored->second);
    audioSources_.erase(stored);
    source->FadeOut(fadeDuration);
}

BackgroundMusicService::SourcePtr BackgroundMusicService::GetSource(const std::string& soundKey) const {
    const auto stored = audioSources_.find(soundKey);
    // Null for a key that was not started, or that has been stopped or faded out since.
    return stored == audioSources_.end() ? nullptr : stored->second;
}

BackgroundMusicService::SourcePtr BackgroundMusicService::GetMenuMusicSource() const {
    return GetSource(currentMenuMusicKey_);
}

BackgroundMusicService::SourcePtr BackgroundMusicService::GetGameplayMusicSource() const {
    return GetSource(currentGameplayMusicKey_);
}

BackgroundMusicService::SourcePtr BackgroundMusicService::GetGameplayAmbientSource() const {
    return GetSource(currentGameplayAmbientKey_);
}

std::string BackgroundMusicService::ChooseMenuMusicKey(int /*arenaNo*/) {
    // Every arena has the same menu music.
    currentMenuMusicKey_ = MenuMusicKey;
    return currentMenuMusicKey_;
}

std::string BackgroundMusicService::ChooseGameMusicKey(int arenaNo) {
    // Arena 2 gives "menu_loop_pub", and any arena not listed gives "ingame_loop_1". The caller
    // has to start the returned key.
    currentGameplayMusicKey_ = SoundsOfArena(arenaNo).music;
    return currentGameplayMusicKey_;
}

std::string BackgroundMusicService::ChooseAmbientKey(int arenaNo) {
    currentGameplayAmbientKey_ = SoundsOfArena(arenaNo).ambient;
    return currentGameplayAmbientKey_;
}

void BackgroundMusicService::FadeOutMenuMusic(float fadeDuration) {
    // The key stays recorded after the fade, so a second call finds no source under it and does
    // nothing.
    if (!currentMenuMusicKey_.empty()) FadeOut(currentMenuMusicKey_, fadeDuration);
}

void BackgroundMusicService::FadeOutGameplayMusic(float fadeDuration) {
    if (!currentGameplayMusicKey_.empty()) FadeOut(currentGameplayMusicKey_, fadeDuration);
}

void BackgroundMusicService::FadeOutGameplayAmbient(float fadeDuration) {
    if (!currentGameplayAmbientKey_.empty()) FadeOut(currentGameplayAmbientKey_, fadeDuration);
}

void BackgroundMusicService::ResetAllSourcesToMaxVolume() {
    const auto& audio = environment_.audio;
    if (!audio) return;
    // Each stored key is played once more just to read its volume, and that extra source is
    // stopped at once.
    for (const auto& [key, source] : audioSources_) {
        // The configured volume is what a new play of the key starts with.
        const SourcePtr probe = audio->Play(key);
        // A key that yields no source now keeps the volume it has.
        if (!probe) continue;
        const float configured = probe->Volume();
        probe->Stop();
        // The maximum is the configured volume, not full scale: a source faded down to 0.2 whose
        // key starts at 0.8 goes back to 0.8.
        source->SetVolume(configured);
    }
}

}  // namespace Game
