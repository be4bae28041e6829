#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/sources/ICoreAudioSource.h"
#include "backend/matchmaking/IMatchmakingService.h"
#include "backend/userdata/IUserDataService.h"
#include "framework/Core.h"
#include "framework/facade/audio/IAudioService.h"
#include "game/GameTestSupport.h"
#include "game/data/events/MatchEvents.h"
#include "game/data/matchstate/GameplayMatchData.h"
#include "game/data/project/ProjectSessionData.h"
#include "game/framework/injection/DIContainer.h"
#include "game/match/HudTestSupport.h"
#include "game/match/RecordingAudioService.h"
#include "game/match/matchmaking/CommunicationService.h"
#include "game/match/matchmaking/OpponentDrawWindow.h"
#include "game/services/avatars/AvatarsConfigProviderService.h"
#include "game/services/avatars/AvatarsService.h"
#include "game/services/popups/PopupQueueService.h"
#include "game/ui/dialogs/DialogTestSupport.h"
#include "game/ui/pages/MenuPagesService.h"
#include "platform/engine/GameObject.h"
#include "support/FakeMatchmakingServiceBase.h"
#include "ui/widgets/SpritesProvider.h"

namespace MatchmakingScreenTests {

// A sound the test can watch: playing from the start, until stopped.
class WatchedSound final : public Halvoran::Audio::ICoreAudioSource {
public:
    explicit WatchedSound(std::string key) : key_(std::move(key)) {}
    bool stopped = false;

    const std::string& Key() const override { return key_; }
    Halvoran::Event<>& SoundPlaybackStopped() override { return event_; }
    Halvoran::Event<>& ClipLoaded() override { return event_; }
    bool IsPlaying() const override { return !stopped; }
    bool IsPaused() const override { return false; }
    float Volume() const override { return 1.0F; }
    void SetVolume(float) override {}
    float Time() const override { return 0.0F; }
    void SetTime(float) override {}
    float SpatialBlend() const override { return 0.0F; }
    void SetSpatialBlend(float) override {}
    bool Spatialize() const override { return false; }
    void SetSpatialize(bool) override {}
    float Pitch() const override { return 1.0F; }
    void SetPitch(float) override {}
    bool Loop() const override { return false; }
    void SetLoop(bool) override {}
    bool Mute() const override { return false; }
    void SetMute(bool) override {}
    bool IgnoreListenerPause() const override { return false; }
    void SetIgnoreListenerPause(bool) override {}
    const std::string& Tag() const override { return key_; }
    void SetTag(std::string) override {}
    ::Engine::Ref<::Engine::GameObject> HolderObject() const override { return {}; }
    ::Engine::Ref<::Engine::AudioClip> Clip() const override { return {}; }
    void Play(Callback, float) override {}
    void FadeIn(float, Callback) override {}
    void FadeOut(float) override {}
    void Pause() override {}
    void Resume() override {}
    void Stop() override { stopped = true; }
    void SetAudioMixerGroup(::Engine::Ref<::Engine::AudioMixerGroup>) override {}
    void ResetAudioMixerGroup() override {}
    int TimeSamples() const override { return 0; }
    void SetTimeSamples(int) override {}
    void GetSpectrumData(std::span<float>, int, ::Engine::FFTWindow) const override {}

private:
    std::string key_;
    Halvoran::Event<> event_;
};

// The audio service as far as the screen uses it: every sound played, in order, each one a
// source the test can watch.
class WatchedAudio final : public HudTests::RecordingAudioService {
public:
    std::vector<std::shared_ptr<WatchedSound>> sounds;

    const std::vector<std::string>& Keys() const { return played; }

protected:
    SoundSourcePtr SourceFor(const std::string& key) override {
        sounds.push_back(std::make_shared<WatchedSound>(key));
        return sounds.back();
    }
};

// The matchmaking module as the screen reads it: the player's trophies and whether the search
// can still be cancelled.
class PlainMatchmaking final : public TestSupport::FakeMatchmakingServiceBase {
public:
    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
};

// The player's identity.
class PlainUserData final : public Halvoran::GameBackend::IUserDataService {
public:
    std::string name;

    bool IsInitialized() const override { return true; }
    void Initialize() override {}
    void Deinitialize() override {}
    const std::string& UserName() const override { return name; }
    const std::string& UserAvatar() const override { return none_; }
    const std::string& UserCountry() const override { return none_; }
    int RetentionDay() const override { return 0; }
    void SetUserName(const std::string&, Halvoran::GameBackend::FailCallback) override {}
    void SetAvatar(const std::string&, Halvoran::GameBackend::FailCallback) override {}
    Halvoran::GameBackend::UserData GetUserData() const override { return {.id = "me", .name = name, .avatarId = "0", .isPremium = false}; }
    std::string GetRandomGuestName() const override { return "Guest_00000"; }

private:
    std::string none_;
};

// The shipped resource of that path (without extension) from the source tree.
std::string ShippedResource(const std::string& path);

// The shipped matchmaking screen under the window service, with the shipped sprite catalogues,
// pages of the test's own (the lobby's top and bottom bars) and a project container of the
// test's own holding the services the screen asks for: fakes of the matchmaking and user-data
// modules and of the audio service, the avatars of a six-entry catalogue, the match-entry service,
// the popup queue, the menu pages, the session's money terms and the start data of the found
// opponent. Frames of 1/16 s.
class OpponentDrawTest : public DialogTests::DialogTest {
protected:
    static constexpr int EntryFee = 50;
    static constexpr int CoinsReward = 200;

    void AddServices() override {
        HudTests::RegisterHudTypes();
        DialogTest::AddServices();
    }

    void SetUp() override;
    void TearDown() override;

    // A ranked search of venue 2 with the given estimate.
    void Search(float searchingOpponentTime, bool isFirstMatch = false);
    // The starter's report of the found opponent.
    void Found();
    // Frames until the roll has landed and the found pose began; fails after 20 s.
    void UntilLanded();
    // Frames until the pot has filled; fails after 20 s.
    void UntilPotFilled();

    const Game::OpponentDrawWindowView& View() const { return window->view; }
    // What the label shows (its text's current value).
    static std::string Shown(const Engine::Ref<Halvoran::Localization::LocalizedUiText>& label);
    static bool Active(const Engine::Ref<Engine::GameObject>& object) { return object && object->ActiveSelf(); }
    static glm::vec2 AnchoredPosition(const Engine::Component& component);
    static float Scale(const Engine::Component& component);

    GameTests::TestProjectBus bus;
    Engine::Ref<Engine::GameObject> containerObject;
    Engine::Ref<Dalvo::ProjectDIContainer> container;
    Engine::Ref<Halvoran::UI::Widgets::SpritesProvider> sprites;
    std::shared_ptr<PlainMatchmaking> matchmaking = std::make_shared<PlainMatchmaking>();
    std::shared_ptr<PlainUserData> userData = std::make_shared<PlainUserData>();
    std::shared_ptr<WatchedAudio> audio = std::make_shared<WatchedAudio>();
    std::shared_ptr<Game::AvatarsService> avatars;
    std::shared_ptr<Game::CommunicationService> communication;
    std::shared_ptr<Game::PopupQueueService> popups = std::make_shared<Game::PopupQueueService>();
    std::shared_ptr<Game::MenuPagesService> pages;
    std::shared_ptr<Game::ProjectSessionData> session = std::make_shared<Game::ProjectSessionData>();
    std::shared_ptr<Game::GameplayPlayersStartData> startData = std::make_shared<Game::GameplayPlayersStartData>();
    std::shared_ptr<Game::OpponentDrawWindow> window;
    std::shared_ptr<const std::vector<std::shared_ptr<Game::MatchmakingCancelEvent>>> cancels =
        bus.Record<Game::MatchmakingCancelEvent>();
};

}  // namespace MatchmakingScreenTests
