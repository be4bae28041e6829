// What re-applying the engine volume of 64 live sounds costs during a master mute fade: each
// fade step moves the master mute-fade factor and every registered instance recomputes its
// product of factors from the shared settings, beside a plain loop that multiplies the same
// eight factors held in arrays and writes them to the same engine sources.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "RatioReporter.h"
#include "audio/AudioTypes.h"
#include "audio/service/AudioService.h"
#include "audio/sources/CoreAudioSource.h"
#include "backend/login/LoginTypes.h"
#include "data/DataTypes.h"
#include "data/saving/SavingTypes.h"
#include "framework/Core.h"
#include "framework/InitializationTypes.h"
#include "framework/config/ConfigTools.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "support/WavFile.h"

namespace {

// The same 64 is written out in the configuration's audioSourcePoolSize, in the benchmark names
// and in the error texts, none of which follow this constant.
constexpr int LiveSounds = 64;

// The framework with the frame host, the data service and the audio service, from a
// configuration of its own in a folder of its own, with 64 looping sounds playing.
class LiveAudio {
public:
    // Start-up order matters here: the folders, the sound file and the configuration are in place
    // and the types are registered before Core::Initialize runs. A failed start does not throw
    // from the checks below; it leaves sources_ empty, which Ready reports as false.
    LiveAudio() {
        // The process id keeps two runs at the same time from writing into, or deleting, each
        // other's folder.
        root_ = std::filesystem::temp_directory_path() / ("audio_volume_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "app");
        Engine::Runtime::SetRootFolder((root_ / "app").string());
        Engine::Resources::SetRootFolder((root_ / "resources").string());
        TestSupport::WriteSilentWav(root_ / "resources" / "Audio" / "loop.wav", 1.0);
        // An ofstream does not create missing folders, so this one must exist before the
        // configuration is written.
        std::filesystem::create_directories(root_ / "resources" / "Core");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything below reads it.
        std::ofstream(root_ / "resources" / "Core" / "config.json", std::ios::trunc)
            << R"({"diagnostics": {"throwExceptions": false}, "servicesFacade": {"initializeCoreAutomatically": false},
                  "data": {}, "audio": {"audioSourcePoolSize": 64, "soundsData": [
                  {"key": "music", "pathToAudioFile": "Audio/loop", "type": "Music", "tag": "menu",
                   "soundPlaybackData": {"loop": true, "defaultVolume": 0.8}}]}})";
        Halvoran::Config::ConfigTools::ResetConfigCache();
        auto& types = Halvoran::Utility::ReflectionUtility::Registry();
        Halvoran::Initialization::RegisterInitializationTypes(types);
        Halvoran::Engine::RegisterEngineTypes(types);
        Halvoran::Data::RegisterDataTypes(types);
        Halvoran::Backend::RegisterBackendLoginTypes(types);
        Halvoran::Data::RegisterSavingTypes(types);
        Halvoran::Audio::RegisterAudioTypes(types);
        Halvoran::Utility::ThreadUtility::SetMainThreadId();
        // Empty means still pending; true or false is the callback's answer. The wait loop needs
        // that third state to tell a failure from a start that has not finished.
        std::optional<bool> outcome;
        Core::Initialize([&outcome](bool success) { outcome = success; });
        // Some services start over frames.
        for (int i = 0; i < 600 && !outcome; ++i) {
            // Callbacks waiting for the main thread run first, since one of them may deliver the
            // outcome; the second test then saves a needless frame. The wait is bounded at 600
            // frames, and a start still pending after that counts as failed.
            Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
            if (!outcome) Engine::PlayerLoop::RunFrames(1);
        }
        started_ = outcome.value_or(false);
        service_ = std::dynamic_pointer_cast<Halvoran::Audio::AudioService>(Core::Audio());
        if (!started_ || !service_) return;
        for (int i = 0; i < LiveSounds; ++i) {
            // An instance without an engine source is left out, so a single sound that fails to
            // play makes the count fall short of 64 and Ready false.
            auto source = std::dynamic_pointer_cast<Halvoran::Audio::CoreAudioSource>(service_->Play("music"));
            if (source && source->EngineSource()) sources_.push_back(source);
        }
    }

    // The sound instances are let go before the framework shuts down. The extra callback rounds
    // and frames give work still queued after Deinitialize a chance to run, and the preferences
    // are closed before their folder tree is deleted.
    ~LiveAudio() {
        sources_.clear();
        if (Core::IsInitialized()) Core::Deinitialize();
        for (int i = 0; i < 32; ++i) Halvoran::Utility::ThreadUtility::InvokeAwaitingCallbacks();
        Engine::PlayerLoop::RunFrames(2);
        Engine::PlayerPrefs::Close();
        std::error_code ignored;
        // This overload reports a failed delete through the error code instead of throwing, which
        // would end the program if it escaped a destructor.
        std::filesystem::remove_all(root_, ignored);
    }

    bool Ready() const { return static_cast<int>(sources_.size()) == LiveSounds; }
    // Dereferences a pointer that is null after a failed start, so call it only once Ready has
    // returned true.
    Halvoran::Audio::AudioService& Service() { return *service_; }
    const std::vector<std::shared_ptr<Halvoran::Audio::CoreAudioSource>>& Sources() const { return sources_; }

private:
    std::filesystem::path root_;
    bool started_ = false;
    std::shared_ptr<Halvoran::Audio::AudioService> service_;
    std::vector<std::shared_ptr<Halvoran::Audio::CoreAudioSource>> sources_;
};

// Built on the first call and shared by both benchmarks, so the library's repeated calls to a
// benchmark function do not start the framework again. That first call comes before the timed
// loop, and destruction happens at program exit.
LiveAudio& Audio() {
    static LiveAudio audio;
    return audio;
}

// One fade step: the master mute-fade factor moves and every live instance re-applies.
void ServiceReappliesDuringMasterFade(benchmark::State& state) {
    auto& audio = Audio();
    if (!audio.Ready()) {
        state.SkipWithError("the audio service did not start 64 sounds");
        return;
    }
    float factor = 1.0f;
    for (auto _ : state) {
        // The factor runs 0.95, 0.90 and so on, then jumps back to 1 once it is no longer above
        // 0.1. It therefore differs from the previous step every time and never reaches zero.
        factor = factor > 0.1f ? factor - 0.05f : 1.0f;
        audio.Service().SetMuteFadeVolume(factor);
    }
    benchmark::DoNotOptimize(audio.Sources().front()->EngineSource()->Volume());
    // Counts sounds, not fade steps: 1,000 iterations are 64,000 items, so the reported rate is
    // per sound.
    state.SetItemsProcessed(state.iterations() * LiveSounds);
}

// The same eight factors per sound, held in arrays, multiplied and written in a plain loop.
void PlainLoopOfTheSameProducts(benchmark::State& state) {
    auto& audio = Audio();
    if (!audio.Ready()) {
        state.SkipWithError("the audio service did not start 64 sounds");
        return;
    }
    // The engine sources are fetched before the loop, so the baseline times only the
    // multiplications and the SetVolume calls.
    std::vector<Engine::AudioSource*> engineSources;
    for (const auto& source : audio.Sources()) engineSources.push_back(source->EngineSource().Get());
    // The 0.8 repeats the configuration's defaultVolume and the other factors are neutral, so a
    // step with factor 0.95 writes 0.76. Keep it in step with the configuration if the products
    // are to stay the same.
    std::vector<float> own(LiveSounds, 0.8f), type(LiveSounds, 1.0f), tag(LiveSounds, 1.0f),
        tagFade(LiveSounds, 1.0f), typeFade(LiveSounds, 1.0f);
    const float master = 1.0f;
    const float temporary = 1.0f;
    float factor = 1.0f;
    for (auto _ : state) {
        // The same stepping as in the service benchmark, so both write a changing volume on every
        // pass.
        factor = factor > 0.1f ? factor - 0.05f : 1.0f;
        for (int i = 0; i < LiveSounds; ++i)
            engineSources[static_cast<std::size_t>(i)]->SetVolume(own[i] * type[i] * master * tag[i] * tagFade[i] *
                                                                 typeFade[i] * factor * temporary);
    }
    benchmark::DoNotOptimize(engineSources.front()->Volume());
    state.SetItemsProcessed(state.iterations() * LiveSounds);
}

}  // namespace

// The "/64" is plain text in the name, not a benchmark argument. The reporter stores times under
// the function name alone, so the pair has to repeat the full text.
int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("PlainLoop/Reapply/64", PlainLoopOfTheSameProducts);
    benchmark::RegisterBenchmark("AudioService/MasterFadeReapply/64", ServiceReappliesDuringMasterFade);
    std::vector<std::pair<std::string, std::string>> pairs{{"AudioService/MasterFadeReapply/64", "PlainLoop/Reapply/64"}};
    return BenchSupport::RunWithRatios(argc, argv, std::move(pairs));
}
