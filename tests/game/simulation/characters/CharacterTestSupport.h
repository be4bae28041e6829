#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/service/AudioService.h"
#include "game/simulation/SceneTypesSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/engine/Time.h"

namespace CharacterTests {

constexpr double Frame = 1.0 / 60.0;

// Records what the bowlers ask to play and in which frame; plays nothing.
class FrameRecordingAudio final : public Halvoran::Audio::AudioService {
public:
    struct Played {
        std::string key;
        std::int64_t frame = 0;
    };

    FrameRecordingAudio() : AudioService({}) {}

    SoundSourcePtr Play(const std::string& key, Halvoran::Audio::SoundPlayOptions) override {
        played.push_back({key, ::Engine::Time::FrameCount()});
        return nullptr;
    }

    std::vector<Played> played;
};

// The process registry's types behind the templates, the shipped templates from the resources
// and a frame loop at 60 frames a second.
class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        SimulationTests::StartSceneEngine();
        ::Engine::PlayerLoop::SetFrameTime(Frame);
        ::Engine::Time::SetTimeScale(1.0F);
    }

    void TearDown() override {
        ::Engine::Templates::SetTypeHook(nullptr);
        ::Engine::PlayerLoop::Reset();
    }

    static ::Engine::Ref<::Engine::GameObject> Instantiate(const std::string& path) {
        const auto loaded = ::Engine::Templates::Load(path);
        EXPECT_TRUE(loaded) << loaded.error;
        return loaded ? ::Engine::Templates::Instantiate(*loaded.value, nullptr) : ::Engine::Ref<::Engine::GameObject>{};
    }

    static void Seconds(double seconds) { ::Engine::PlayerLoop::RunFrames(static_cast<int>(seconds / Frame + 0.5)); }
};

}  // namespace CharacterTests
