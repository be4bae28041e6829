#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/AudioTypes.h"
#include "audio/service/AudioProperties.h"
#include "audio/service/AudioService.h"
#include "audio/sources/AudioHolderObjectPool.h"
#include "audio/sources/AudioSourceObjectPool.h"
#include "audio/sources/CoreAudioSource.h"
#include "audio/supervisor/Supervisor.h"
#include "data/DataTypes.h"
#include "data/saving/SavingTypes.h"
#include "data/service/DataService.h"
#include "framework/CoreTestsSupport.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/initialization/InitializationTestSupport.h"
#include "framework/serialization/binary/BinarySerializer.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/audio/SimulatedMixer.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "support/WavFile.h"

namespace AudioTests {

using TestSupport::WriteSilentWav;

// The framework started for real with the frame host, the data service and the audio service;
// the shipped configuration carries the test's node "audio" and the clips are the test's own
// files. Frames run at 0.1 s.
class AudioServiceTest : public InitializationTests::ConfiguredTest {
protected:
    static constexpr double FrameTime = 0.1;

    void SetUp() override {
        ConfiguredTest::SetUp();
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(FrameTime);
        Engine::Time::SetTargetFrameRate(-1);
        Halvoran::Audio::AudioProperties::ClearTemporaryProperties();
        auto& global = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Engine::RegisterEngineTypes(global);
        Halvoran::Data::RegisterDataTypes(global);
        Halvoran::Data::RegisterSavingTypes(global);
        Halvoran::Audio::RegisterAudioTypes(global);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        Halvoran::Initialization::RegisterInitializationTypes(registry_);
        registry_.Add<Halvoran::Engine::FrameHostService>();
        registry_.Add<Halvoran::Data::DataService>();
        registry_.Add<Halvoran::Audio::AudioService>();
    }

    void TearDown() override {
        Stop();
        Halvoran::Audio::AudioProperties::ClearTemporaryProperties();
        Engine::Time::SetTimeScale(1.0f);
        Engine::Time::SetTargetFrameRate(-1);
        Engine::PlayerLoop::Reset();
        ConfiguredTest::TearDown();
    }

    // A clip of that length under resources/Audio/<name>.wav.
    void Clip(const std::string& name, double seconds) { WriteSilentWav(Root() / "resources" / "Audio" / (name + ".wav"), seconds); }

    // Starts the framework with the node "audio" given as JSON text; errors of the framework
    // throw only when asked (the shipped configuration asks).
    void Boot(const std::string& audioNode, bool throwExceptions = false) {
        audioNode_ = audioNode;
        Ship(std::string(R"({"diagnostics": {"throwExceptions": )") + (throwExceptions ? "true" : "false") + R"(},
                 "servicesFacade": {"initializeCoreAutomatically": false}, "data": {}, "audio": )" +
             audioNode + "}");
        scope_ = std::make_unique<CoreTestScope>(&registry_);
        std::optional<bool> started;
        Core::Initialize([&started](bool success) { started = success; });
        Pump();
        ASSERT_EQ(started, true);
        ASSERT_NE(Service(), nullptr);
    }

    // Stores what the data service holds and shuts the framework down.
    void Stop() {
        if (!scope_) return;
        if (Core::IsInitialized()) {
            if (auto data = Core::Data()) data->SaveAllImmediately([](bool) {});
            Pump();
            Core::Deinitialize();
        }
        Pump();
        Engine::PlayerLoop::RunFrames(1);
        scope_.reset();
        Engine::PlayerPrefs::Close();
    }

    // A new run of the application over the same stored data and configuration.
    void Restart() {
        Stop();
        Halvoran::Audio::AudioProperties::ClearTemporaryProperties();
        Boot(audioNode_);
    }

    static void Pump() {
        for (int i = 0; i < 32; ++i) {
            Halvoran::Serialization::BinarySerializer::WaitForPendingWrites();
            Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        }
    }

    static void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    static std::shared_ptr<Halvoran::Audio::AudioService> Service() {
        return std::dynamic_pointer_cast<Halvoran::Audio::AudioService>(Core::GetService<Halvoran::Audio::IAudioService>());
    }

    static std::shared_ptr<Halvoran::Audio::CoreAudioSource> AsSource(
        const std::shared_ptr<Halvoran::Audio::ICoreAudioSource>& source) {
        return std::dynamic_pointer_cast<Halvoran::Audio::CoreAudioSource>(source);
    }

    // The volume the engine source of the instance plays at; -1 without an engine source.
    static float EngineVolume(const std::shared_ptr<Halvoran::Audio::ICoreAudioSource>& source) {
        auto core = AsSource(source);
        if (!core || !core->EngineSource()) return -1.0f;
        return core->EngineSource()->Volume();
    }

    Halvoran::Reflection::TypeRegistry registry_;
    std::unique_ptr<CoreTestScope> scope_;
    std::string audioNode_;
};

}  // namespace AudioTests
