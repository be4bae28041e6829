/*
 * Starts two sounds through the audio facade once the framework is up and keeps a record of each
 * for a later text report. Attach only queues a start-up hook; the hook or the framework's event
 * leads to Start, which notes a record before each play call. The playback callbacks share those
 * records and fill in the end time, so Describe can tell finished sounds from running ones at the
 * moment it is asked.
 */
#include "app/AudioReport.h"

#include "audio/config/PredefinedSounds.h"
#include "audio/sources/ICoreAudioSource.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/audio/IAudioService.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"

namespace App {

using Halvoran::Text::FormatWith;

void AudioReport::Attach() {
    // After the framework's own hook: the facade is set up by then, so the subscription stays.
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [this] {
        // The subscription goes into a member because it must outlast this hook; as a local it
        // would end before the event came.
        if (Core::IsInitialized())
            Start();
        else
            subscriptions_.push_back(Core::InitializationSucceeded().Subscribe([this] { Start(); }));
    });
}

// The record is shared between played_ and the playback callback, so the callback can still write
// the end time after the record has left the list.
std::shared_ptr<AudioReport::Played> AudioReport::Note(std::string key) {
    auto played = std::make_shared<Played>();
    played->key = std::move(key);
    played->started = Engine::Time::UnscaledTime();
    played_.push_back(played);
    return played;
}

void AudioReport::Start() {
    // The flag is set before the service is looked up, so a start without audio is not tried again
    // and leaves the list empty.
    if (started_) return;
    started_ = true;
    auto audio = Core::Audio();
    if (!audio) return;
    if (auto sounds = audio->PredefinedSounds()) {
        auto& click = sounds->ButtonClick();
        // The key is known only for the concrete predefined sound; another source type is listed
        // as "button click".
        const auto* predefined = dynamic_cast<const Halvoran::Audio::PredefinedSound*>(&click);
        auto played = Note(predefined ? predefined->key : std::string("button click"));
        click.Play([played] { played->ended = Engine::Time::UnscaledTime(); });
    }
    auto played = Note(MenuMusicKey);
    Halvoran::Audio::SoundPlayOptions options;
    options.playbackEndedCallback = [played] { played->ended = Engine::Time::UnscaledTime(); };
    // A refused fade-in takes its record back out. The music was noted last, so it is the last
    // entry.
    if (!audio->FadeIn(MenuMusicKey, MenuMusicFadeTime, std::move(options))) played_.pop_back();
}

std::vector<std::string> AudioReport::Describe() const {
    std::vector<std::string> lines;
    auto audio = Core::Audio();
    if (!audio || !audio->IsInitialized()) {
        lines.emplace_back("Audio: no audio service");
        return lines;
    }
    // An unset end time means the callback has not run: a sound begun at 1.5 that ended at 2 reads
    // "started at 1.500 s, ended at 2.000 s", otherwise "still playing".
    for (const auto& played : played_) {
        lines.push_back(played->ended ? FormatWith("Sound '{0}': started at {1:F3} s, ended at {2:F3} s", played->key,
                                                   played->started, *played->ended)
                                      : FormatWith("Sound '{0}': started at {1:F3} s, still playing", played->key,
                                                   played->started));
    }
    using Halvoran::Audio::SoundType;
    auto onOff = [](bool muted) { return std::string(muted ? "muted" : "on"); };
    lines.push_back(FormatWith("Audio volumes: master {0:F2}, Sfx {1:F2}, Music {2:F2}, Voice {3:F2}", audio->GetVolume(),
                               audio->GetVolume(SoundType::Sfx), audio->GetVolume(SoundType::Music),
                               audio->GetVolume(SoundType::Voice)));
    lines.push_back(FormatWith("Audio mutes: master {0}, Sfx {1}, Music {2}, Voice {3}", onOff(audio->IsMuted()),
                               onOff(audio->IsMuted(SoundType::Sfx)), onOff(audio->IsMuted(SoundType::Music)),
                               onOff(audio->IsMuted(SoundType::Voice))));
    return lines;
}

}  // namespace App
