// The composition root of the client: it reads the command line, sets the engine up, registers
// each area's start-up work with the engine loop and runs it.

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/AudioReport.h"
#include "app/CloudDataRun.h"
#include "app/CommandLine.h"
#include "app/ConfigReport.h"
#include "app/ConfigurationStartup.h"
#include "app/DialogReport.h"
#include "app/FilmRecorder.h"
#include "app/FrameworkRun.h"
#include "app/LocalizationReport.h"
#include "app/QualityReport.h"
#include "app/RackRun.h"
#include "app/ThrowRun.h"
#include "app/RunCounter.h"
#include "app/RunProbe.h"
#include "app/ServerTimeReport.h"
#include "app/StateMachineReport.h"
#include "app/UIReport.h"
#include "app_config/ConfigHash.h"
#include "audio/AudioTypes.h"
#include "backend/BackendTypes.h"
#include "backend/login/LoginTypes.h"
#include "data/DataTypes.h"
#include "signin/SignInTypes.h"
#include "services/ServicesTypes.h"
#include "base/ExceptionTypes.h"
#include "framework/metadata/SystemLocaleProvider.h"
#include "game/flow/FlowScenes.h"
#include "game/framework/GameFrameworkTypes.h"
#include "game/data/GameDataTypes.h"
#include "game/services/GameServicesTypes.h"
#include "game/simulation/PhysicsLayers.h"
#include "game/match/MatchTypes.h"
#include "game/simulation/SimulationTypes.h"
#include "game/ui/UiGameTypes.h"
#include "game/quality/QualityTypes.h"
#include "game/flow/FlowTypes.h"
#include "localization/LocalizationTypes.h"
#include "platform/playfab/PlayFabSettings.h"
#include "ui/UiTypes.h"
#include "ui/canvas/CanvasTypes.h"
#include "framework/events/CommandMethodRegistry.h"
#include "framework/loggerconfig/LoggerConfiguratorOutputLoader.h"
#include "framework/FrameworkTypes.h"
#include "framework/utility/ReflectionUtility.h"
#include "framework/testplugins/TestPluginsParameters.h"
#include "base/text/Format.h"
#include "framework/utility/StartupHooks.h"
#include "platform/android/plugins/HapticsPlugin.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SystemLanguage.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

using Halvoran::Text::FormatWith;

namespace {
// The login with its start-up server state, one refresh, the cloud container's loading and its
// save answer over frames; a local title answers within a few.
constexpr int MaxCloudDataFrames = 600;

std::string JoinKeys(const std::vector<std::string>& keys) {
    std::string joined;
    for (const auto& key : keys) joined += (joined.empty() ? "" : ", ") + key;
    return joined;
}
}  // namespace

int main(int argc, char** argv) {
    const App::ParsedCommandLine parsed = App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // A bad command line is one line naming the option, and nothing has started yet.
    if (parsed.error) {
        std::cerr << "halvoran_app: " << *parsed.error << "\n";
        return 2;
    }
    const App::Options& options = parsed.options;
    if (options.showHelp) {
        Engine::Console::WriteLine(App::Usage());
        return 0;
    }
    if (options.language) Engine::SetSystemLocale(*options.language);
    try {
        Engine::Runtime::SetRootFolder(options.rootFolder);
    } catch (const Halvoran::Exception& error) {
        std::cerr << "halvoran_app: " << error.ToString() << "\n";
        return 1;
    }
    if (options.titleServer) PlayFab::PlayFabSettings::SetTitleServerUrl(*options.titleServer);
    std::optional<std::string> patchText;
    if (options.patchFile) {
        auto patchFile = App::ReadPatchFile(*options.patchFile);
        if (!patchFile.text) {
            std::cerr << "halvoran_app: " << patchFile.error << "\n";
            return 2;
        }
        patchText = std::move(patchFile.text);
    }

    // The program's types, in the fixed order that is the order of every scan.
    auto& types = Halvoran::Utility::ReflectionUtility::Registry();
    Halvoran::RegisterFrameworkTypes(types);
    Halvoran::Data::Config::RegisterAppConfigTypes(types);
    Halvoran::Data::RegisterDataTypes(types);
    Halvoran::GameServices::RegisterSignInTypes(types);
    Halvoran::Backend::RegisterBackendLoginTypes(types);
    Halvoran::GameBackend::RegisterBackendTypes(types);
    Game::RegisterServicesTypes(types);
    Halvoran::Localization::RegisterLocalizationTypes(types);
    Halvoran::Audio::RegisterAudioTypes(types);
    Halvoran::UI::RegisterUiTypes(types);
    Dalvo::RegisterGameFrameworkTypes(types);
    Game::RegisterGameDataTypes(types);
    Game::RegisterQualityTypes(types);
    Game::RegisterGameServicesTypes(types);
    Game::RegisterUiGameTypes(types);
    Game::RegisterSimulationTypes(types);
    Game::RegisterMatchTypes(types);
    Game::RegisterFlowTypes(types);
    if (options.printConfig) return App::ConfigReport::PrintShipped();
    Game::PhysicsLayers::Apply();
    // The game steps its physics once a frame: the ball's path follower and the contacts it
    // hands over to assume one fixed step per frame.
    Engine::Time::SetFixedDeltaTime(static_cast<float>(Engine::PlayerLoop::FrameTime()));
    // The headless device has haptics; what they play is recorded, not felt.
    Android::Plugins::HapticsPlugin::Install();
    Halvoran::RegisterFrameworkCommands(Halvoran::Events::CommandMethodRegistry::Global());
    Halvoran::UI::RegisterCanvasCommands(Halvoran::Events::CommandMethodRegistry::Global());

    // The logger takes its outputs from the configuration's logger node from its first line on.
    Halvoran::FilteredLoggerConfigurator::LoggerConfiguratorOutputLoader::Register();
    for (const auto& [key, value] : options.remoteParameters)
        Halvoran::TestPlugins::TestPluginsParameters::SetRemoteParameter(key, value);

    Halvoran::Utility::RegisterStartupHooks();
    Halvoran::Metadata::SystemLocaleProvider::RegisterStartupHook();
    // The configuration comes before everything that reads it.
    App::ConfigurationReport configuration;
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::BeforeSceneLoad,
                                       [&] { configuration = App::LoadConfiguration(patchText); });

    App::RunCounter runCounter;
    App::RunCounts probeCounts;
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::BeforeSceneLoad, [&] { runCounter.CountThisRun(); });
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [&] {
        Engine::GameObject::Create("RunProbe")->AddComponent<App::RunProbe>(probeCounts);
    });

    // The scenes of the game's states, after anything registered before them.
    Game::FlowScenes::Register();

    // The framework starts once the first scene has loaded.
    App::FrameworkRun framework;
    framework.Attach();
    App::StateMachineReport stateMachine;
    stateMachine.Attach();
    App::CloudDataRun cloudData;
    cloudData.Attach();
    // The rack run needs the game started as a player starts it, the backend session included.
    // The film runs beside every kind of run; a folder it cannot write into stops the run here.
    std::optional<App::FilmRecorder> film;
    if (options.filmFolder) {
        std::string error;
        if (!film.emplace(*options.filmFolder, options.filmEvery).Prepare(error)) {
            std::cerr << "halvoran_app: cannot write the film into '" << *options.filmFolder << "': " << error << "\n";
            return 2;
        }
        film->Attach();
    }
    const auto finishFilm = [&film](int exitCode) { return film ? film->Finish(exitCode) : exitCode; };
    if (options.rack) return finishFilm(App::RackRun::Run(framework, {options.ballX, options.ballSpeed}));
    if (options.throwBall) {
        Game::ThrowRig::Script script;
        script.type = *options.throwBall == "fast"       ? Game::BowlingBallType::FAST
                      : *options.throwBall == "accuracy" ? Game::BowlingBallType::ACCURACY
                                                         : Game::BowlingBallType::HEAVY;
        script.move = options.throwMove;
        script.pull = options.throwPull;
        script.hold = options.throwHold;
        script.seed = options.throwSeed;
        return finishFilm(
            App::ThrowRun::Run(framework, script, {options.throwCount, options.throwTiming, options.snapshotFile}));
    }
    App::AudioReport audio;
    audio.Attach();
    App::UIReport ui;
    ui.Attach();
    App::DialogReport dialogs;
    dialogs.Attach();

    const int framesRun = Engine::PlayerLoop::RunFrames(options.frames);
    const float scaledTime = Engine::Time::ScaledTime();
    const double realTime = Engine::Time::RealtimeSinceStartupAsDouble();
    const int serverTimeWaitFrames = App::ServerTimeReport::WaitForAnswer(options.serverTimeWaitMs);
    const int cloudDataFrames = cloudData.Finish(MaxCloudDataFrames);
    // Both read the running framework, so before it shuts down.
    const auto stateLines = stateMachine.Describe();
    const auto serverTimeLines = App::ServerTimeReport::Describe();
    const auto localizationLines = App::LocalizationReport::Describe();
    const auto audioLines = audio.Describe();
    const auto qualityLines = App::QualityReport::Describe();
    const auto uiLines = ui.Describe();
    // The screen as the run leaves it, before the framework takes its windows down.
    std::optional<std::string> snapshotLine;
    bool snapshotFailed = false;
    if (options.snapshotFile) {
        const auto written = App::ScreenPictures::Write(*options.snapshotFile);
        if (written.error.empty()) {
            snapshotLine = FormatWith("Snapshot of the screen ({0} x {1}) written to {2}", written.width,
                                      written.height, *options.snapshotFile);
        } else {
            std::cerr << "halvoran_app: cannot write the snapshot to '" << *options.snapshotFile
                      << "': " << written.error << "\n";
            snapshotFailed = true;
        }
    }
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();

    using Engine::Console;
    Console::WriteLine(FormatWith("Application folder: {0}", Engine::Runtime::RootFolder()));
    if (!configuration.loaded) {
        Console::WriteLine(FormatWith("Configuration: not loaded ({0})", configuration.error));
    } else {
        Console::WriteLine(FormatWith("Configuration: {0} members ({1}); shipped text {2} the build's digest",
                                      configuration.memberKeys.size(), JoinKeys(configuration.memberKeys),
                                      configuration.digestMatches ? "matches" : "does not match"));
        if (configuration.patchApplied)
            Console::WriteLine(FormatWith("Configuration patch applied from {0}", *options.patchFile));
        else if (options.patchFile)
            Console::WriteLine(FormatWith("Configuration patch from {0} not applied (see the log)", *options.patchFile));
        Console::WriteLine(FormatWith("Stored configuration patch: {0}",
                                      configuration.storedPatchId.empty() ? std::string("none")
                                                                          : configuration.storedPatchId));
        for (const auto& node : configuration.nodesRead) Console::WriteLine("Node read: " + node);
    }
    const App::FrameworkReport& run = framework.Report();
    for (std::size_t i = 0; i < run.startOrder.size(); ++i) {
        Console::WriteLine(FormatWith("Service {0}: {1}{2}", i + 1, run.startOrder[i].typeName,
                                      run.startOrder[i].initialized ? "" : " (not initialized)"));
    }
    if (!run.initialized)
        Console::WriteLine("Framework: still initializing when the run ended");
    else
        Console::WriteLine(FormatWith("Framework: {0} (frame {1})",
                                      *run.initialized ? "InitializationSucceeded" : "InitializationFailed",
                                      run.outcomeFrame));
    for (const auto& line : stateLines) Console::WriteLine(line);
    for (const auto& line : serverTimeLines) Console::WriteLine(line);
    for (const auto& line : localizationLines) Console::WriteLine(line);
    for (const auto& line : audioLines) Console::WriteLine(line);
    for (const auto& line : qualityLines) Console::WriteLine(line);
    for (const auto& line : uiLines) Console::WriteLine(line);
    for (const auto& line : dialogs.Describe()) Console::WriteLine(line);
    if (serverTimeWaitFrames > 0)
        Console::WriteLine(FormatWith("Frames run awaiting the server time: {0}", serverTimeWaitFrames));
    for (const auto& line : cloudData.Describe()) Console::WriteLine(line);
    if (cloudDataFrames > 0) Console::WriteLine(FormatWith("Frames run awaiting the cloud data: {0}", cloudDataFrames));
    Console::WriteLine(FormatWith("Framework shut down: {0} after {1} more frames; services stopped in this order: {2}",
                                  run.deinitialized ? "Deinitialized" : "not finished", run.deinitializationFrames,
                                  run.stopOrder.empty() ? std::string("none") : JoinKeys(run.stopOrder)));
    if (snapshotLine) Console::WriteLine(*snapshotLine);
    Console::WriteLine(FormatWith("Frames run: {0} at {1:F4} s each", framesRun, Engine::PlayerLoop::FrameTime()));
    Console::WriteLine(FormatWith("Scaled time: {0:F3} s, real time: {1:F3} s", scaledTime, realTime));
    Console::WriteLine(FormatWith("Fixed steps: {0} of {1:F4} s", Engine::PlayerLoop::FixedStepCount(),
                                  Engine::Time::FixedDeltaTime()));
    Console::WriteLine(FormatWith("Component RunProbe: awake {0}, start {1}, fixed updates {2}, updates {3}, "
                                  "late updates {4}, quit {5}, destroyed {6}",
                                  probeCounts.awakes, probeCounts.starts, probeCounts.fixedUpdates,
                                  probeCounts.updates, probeCounts.lateUpdates, probeCounts.quits,
                                  probeCounts.destroys));
    const int readBack = runCounter.ReadBack();
    Console::WriteLine(FormatWith("Preference \"{0}\": run {1} (the run before left {2}); read back from disk: {3}",
                                  App::RunCounter::Key, runCounter.Current(), runCounter.Previous(), readBack));
    Console::WriteLine(FormatWith("Preference store: {0}", Engine::PlayerPrefs::FilePath()));
    const bool frameworkRan = run.initialized.value_or(false) && run.deinitialized;
    return finishFilm(frameworkRan && cloudData.Succeeded() && runCounter.Saved() && readBack == runCounter.Current() &&
                              !snapshotFailed
                          ? 0
                          : 1);
}
