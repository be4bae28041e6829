// The composition root of the client: it reads the command line, sets the engine up, registers
// each area's start-up work with the engine loop and runs it.

#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/RunCounter.h"
#include "app/RunProbe.h"
#include "framework/core/ExceptionTypes.h"
#include "framework/text/Format.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Time.h"

using Halvoran::Text::FormatWith;

int main(int argc, char** argv) {
    const App::ParsedCommandLine parsed = App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.error) {
        std::cerr << "halvoran_app: " << *parsed.error << "\n" << App::Usage() << "\n";
        return 2;
    }
    const App::Options& options = parsed.options;
    if (options.showHelp) {
        Engine::Console::WriteLine(App::Usage());
        return 0;
    }
    try {
        Engine::Application::SetRootFolder(options.rootFolder);
    } catch (const Halvoran::Exception& error) {
        std::cerr << "halvoran_app: " << error.ToString() << "\n";
        return 1;
    }

    App::RunCounter runCounter;
    App::RunCounts probeCounts;
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::BeforeSceneLoad, [&] { runCounter.CountThisRun(); });
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [&] {
        Engine::GameObject::Create("RunProbe")->AddComponent<App::RunProbe>(probeCounts);
    });

    const int framesRun = Engine::PlayerLoop::RunFrames(options.frames);
    const float scaledTime = Engine::Time::ScaledTime();
    const double realTime = Engine::Time::RealtimeSinceStartupAsDouble();
    Engine::PlayerLoop::Shutdown();

    using Engine::Console;
    Console::WriteLine(FormatWith("Application folder: {0}", Engine::Application::RootFolder()));
    Console::WriteLine(FormatWith("Frames run: {0} at {1:F4} s each", framesRun, Engine::PlayerLoop::FrameTime()));
    Console::WriteLine(FormatWith("Scaled time: {0:F3} s, real time: {1:F3} s", scaledTime, realTime));
    Console::WriteLine(FormatWith("Fixed steps: {0} of {1:F2} s", Engine::PlayerLoop::FixedStepCount(),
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
    return runCounter.Saved() && readBack == runCounter.Current() ? 0 : 1;
}
