#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "framework/facade/audio/IAudioService.h"
#include "framework/services/CoreService.h"


namespace Game {

// The long-running sounds of the game (menu music, match music and ambience, crowd loops),
// started, faded and stopped by sound key from wherever the game needs them. One source per
// key: starting a key that already plays does nothing, so a crowd reaction is not restarted by
// the next throw and the menu music goes on when the menu is loaded again. It remembers which
// keys are the current menu music, match music and match ambience.
class BackgroundMusicService : public Halvoran::CoreService {
public:
    using SourcePtr = std::shared_ptr<Halvoran::Audio::ICoreAudioSource>;

    static constexpr const char* MenuMusicKey = "menu_loop_1";

    // Its partner, as the registration entry takes it from Core when the service is made.
    struct Environment {
        // None: nothing plays.
        std::shared_ptr<Halvoran::Audio::IAudioService> audio;
    };

    explicit BackgroundMusicService(Environment environment) : environment_(std::move(environment)) {}

    // A key with a stored source: nothing while it plays, else that source plays again. Without
    // one the audio service plays the key and its source is stored; a key without a configured
    // sound stores nothing.
    void Play(const std::string& soundKey);
    // The same, rising from silence over fadeDuration seconds.
    void FadeIn(const std::string& soundKey, float fadeDuration);
    // The stored source stops and the key is forgotten.
    void Stop(const std::string& soundKey);
    // The stored source fades out (and then stops); the key is forgotten at once, so the next
    // start of it is a new source while this one still fades.
    void FadeOut(const std::string& soundKey, float fadeDuration);

    // The stored source of the key, or none.
    SourcePtr GetSource(const std::string& soundKey) const;
    // The stored source of the current key of that kind; none while the key is unset or its
    // source not stored.
    SourcePtr GetMenuMusicSource() const;
    SourcePtr GetGameplayMusicSource() const;
    SourcePtr GetGameplayAmbientSource() const;

    // The key of that kind for the arena, kept as the current one; they start nothing.
    std::string ChooseMenuMusicKey(int arenaNo);
    std::string ChooseGameMusicKey(int arenaNo);
    std::string ChooseAmbientKey(int arenaNo);

    // FadeOut of the current key of that kind; nothing while it is unset.
    void FadeOutMenuMusic(float fadeDuration);
    void FadeOutGameplayMusic(float fadeDuration);
    void FadeOutGameplayAmbient(float fadeDuration);

    // Every stored source back to the volume configured for its key's sound (after the developer
    // options have changed volumes).
    void ResetAllSourcesToMaxVolume();

protected:
    void OnInitialize() override;
    void OnDeinitialize() override;

private:
    // fadeDuration none: a plain play.
    void Start(const std::string& soundKey, std::optional<float> fadeDuration);

    Environment environment_;
    // Filled only between Initialize and Deinitialize.
    std::map<std::string, SourcePtr> audioSources_;
    // Empty: not chosen yet.
    std::string currentMenuMusicKey_;
    std::string currentGameplayMusicKey_;
    std::string currentGameplayAmbientKey_;
};

}  // namespace Game
