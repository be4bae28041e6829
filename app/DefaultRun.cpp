/*
 * Plays the started game, measures the run, shuts the framework down and prints the whole report
 * at the end. Run builds one DefaultRun for each start, RunFrames fills its counters and
 * reachedMain_, and Finish turns them into lines and the exit code. What has to be read from the
 * running framework is collected as text before the shut-down and printed after it, so the order
 * inside Finish matters.
 */
#include "app/DefaultRun.h"

#include <optional>
#include <string>
#include <vector>

#include "app/AudioReport.h"
#include "app/BootTutorial.h"
#include "app/DialogReport.h"
#include "app/FilmRecorder.h"
#include "app/GameStart.h"
#include "app/LocalizationReport.h"
#include "app/MainStateWait.h"
#include "app/QualityReport.h"
#include "app/ReportText.h"
#include "app/RunSession.h"
#include "app/ServerTimeReport.h"
#include "app/UIReport.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "game/data/services/SaveDataService.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace App {

namespace {

using Engine::Console;
using Halvoran::Text::FormatWith;

void ReportConfiguration(const ConfigurationReport& configuration, const Options& options) {
    if (!configuration.loaded) {
        Console::WriteLine(FormatWith("Configuration: not loaded ({0})", configuration.error));
        return;
    }
    Console::WriteLine(FormatWith("Configuration: {0} members ({1}); shipped text {2} the build's digest",
                                  configuration.memberKeys.size(), JoinNames(configuration.memberKeys),
                                  configuration.digestMatches ? "matches" : "does not match"));
    // The file name is read here without a check, so patchApplied may be true only when
    // options.patchFile is set.
    if (configuration.patchApplied)
        Console::WriteLine(FormatWith("Configuration patch applied from {0}", *options.patchFile));
    else if (options.patchFile)
        Console::WriteLine(FormatWith("Configuration patch from {0} not applied (see the log)", *options.patchFile));
    Console::WriteLine(FormatWith("Stored configuration patch: {0}",
                                  configuration.storedPatchId.empty() ? std::string("none") : configuration.storedPatchId));
    for (const auto& node : configuration.nodesRead) Console::WriteLine("Node read: " + node);
}

void ReportFrameworkStart(const FrameworkReport& run) {
    for (std::size_t i = 0; i < run.startOrder.size(); ++i) {
        Console::WriteLine(FormatWith("Service {0}: {1}{2}", i + 1, run.startOrder[i].typeName,
                                      run.startOrder[i].initialized ? "" : " (not initialized)"));
    }
    // Tests whether initialized holds a value, not whether it is true: empty means no outcome was
    // reached, while a held false is a finished start that failed.
    if (!run.initialized)
        Console::WriteLine("Framework: still initializing when the run ended");
    else
        Console::WriteLine(FormatWith("Framework: {0} (frame {1})",
                                      *run.initialized ? "InitializationSucceeded" : "InitializationFailed",
                                      run.outcomeFrame));
}

void WriteLines(const std::vector<std::string>& lines) {
    for (const auto& line : lines) Console::WriteLine(line);
}

}  // namespace

// Loops until a start reaches the main state or a stored patch can no longer be the cause. Both
// ways out go through Finish, so a failed start with no patch to blame is still reported and ends
// with exit code 1.
int DefaultRun::Run(GameStart& start, const Options& options) {
    for (;;) {
        {
            // The run keeps a reference to this session, so it serves one start only. The inner
            // block ends its life before the session is replaced.
            DefaultRun run(start.Session(), options);
            run.RunFrames();
            if (run.reachedMain_ || !start.PatchMayHaveBrokenIt()) return run.Finish();
        }
        // The reports of the failed start went before it is torn down.
        start.StartAgainWhenThePatchBrokeIt();
    }
}

// Attaches the reports before a frame has run, so they see the start from its beginning. The
// options are held by reference and must outlive the run.
DefaultRun::DefaultRun(RunSession& session, const Options& options) : session_(session), options_(options) {
    audio_.Attach();
    ui_.Attach();
    dialogs_.Attach();
}

// framesRun_ takes the frames asked for, the tutorial and the wait for saves; the later waits have
// counters of their own. With 300 frames asked for and 2000 spent in the tutorial it reaches 300 +
// 2000 + 300 = 2600 before the saves are waited for.
void DefaultRun::RunFrames() {
    framesRun_ = Engine::PlayerLoop::RunFrames(options_.frames);
    // A first start goes into the tutorial before the lobby: unless the frames were counted out,
    // the run plays it to the lobby.
    if (!options_.framesGiven && BootTutorial::Started()) {
        while (BootTutorial::Busy() && Engine::PlayerLoop::RunFrame()) ++framesRun_;
        // Back in the lobby the run goes on as a start that reached it at once, and stays until
        // the tutorial's progress has gone with the next batch of saves.
        framesRun_ += Engine::PlayerLoop::RunFrames(options_.frames);
        const auto saves = Core::GetService<Services::SaveDataService>();
        // RunFrame stands last in the condition, so a frame runs only while saves are still
        // waiting and the limit of 60 * 20 = 1200 is not reached. Without the service the loop
        // ends at once.
        for (int frame = 0; saves && saves->IsSaveDataWaiting() && frame < MaxSaveWaitFrames && Engine::PlayerLoop::RunFrame();
             ++frame)
            ++framesRun_;
    }
    // The times are taken before the waits below, so they cover only the frames counted in
    // framesRun_.
    scaledTime_ = Engine::Time::ScaledTime();
    realTime_ = Engine::Time::RealtimeSinceStartupAsDouble();
    serverTimeWaitFrames_ = ServerTimeReport::WaitForAnswer(options_.serverTimeWaitMs);
    cloudDataFrames_ = session_.CloudData().Finish(MaxCloudDataFrames);
    // Player data that failed to load or gave no answer counts as not loaded, and no further
    // frames are spent waiting for the main state.
    if (session_.CloudData().Report().loaded.value_or(false)) {
        while (!MainStateIsUp() && mainStateFrames_ < MaxMainStateFrames && Engine::PlayerLoop::RunFrame())
            ++mainStateFrames_;
    }
    reachedMain_ = MainStateIsUp();
}

int DefaultRun::Finish() {
    // These read the running framework, so before it shuts down.
    const auto stateLines = session_.StateMachine().Describe();
    const auto serverTimeLines = ServerTimeReport::Describe();
    const auto localizationLines = LocalizationReport::Describe();
    const auto audioLines = audio_.Describe();
    const auto qualityLines = QualityReport::Describe();
    const auto uiLines = ui_.Describe();
    // The screen as the run leaves it, before the framework takes its windows down.
    std::optional<std::string> snapshotLine;
    // An empty snapshotLine also means that no picture was asked for, so the failure needs a flag
    // of its own to count in the exit code.
    bool snapshotFailed = false;
    if (options_.snapshotFile) {
        snapshotLine = ScreenPictures::WriteSnapshot(*options_.snapshotFile);
        snapshotFailed = !snapshotLine;
    }
    auto& framework = session_.Framework();
    // The framework's shut-down takes frames of its own, reported below, so the player loop is
    // closed only after it.
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();

    Console::WriteLine(FormatWith("Application folder: {0}", Engine::Runtime::RootFolder()));
    ReportConfiguration(session_.Configuration(), options_);
    const FrameworkReport& run = framework.Report();
    ReportFrameworkStart(run);
    WriteLines(stateLines);
    WriteLines(serverTimeLines);
    WriteLines(localizationLines);
    WriteLines(audioLines);
    WriteLines(qualityLines);
    WriteLines(uiLines);
    WriteLines(dialogs_.Describe());
    if (serverTimeWaitFrames_ > 0)
        Console::WriteLine(FormatWith("Frames run awaiting the server time: {0}", serverTimeWaitFrames_));
    WriteLines(session_.CloudData().Describe());
    if (cloudDataFrames_ > 0) Console::WriteLine(FormatWith("Frames run awaiting the cloud data: {0}", cloudDataFrames_));
    if (mainStateFrames_ > 0) Console::WriteLine(FormatWith("Frames run awaiting the main state: {0}", mainStateFrames_));
    Console::WriteLine(FormatWith("Framework shut down: {0} after {1} more frames; services stopped in this order: {2}",
                                  run.deinitialized ? "Deinitialized" : "not finished", run.deinitializationFrames,
                                  run.stopOrder.empty() ? std::string("none") : JoinNames(run.stopOrder)));
    if (snapshotLine) Console::WriteLine(*snapshotLine);
    Console::WriteLine(FormatWith("Frames run: {0} at {1:F4} s each", framesRun_, Engine::PlayerLoop::FrameTime()));
    Console::WriteLine(FormatWith("Scaled time: {0:F3} s, real time: {1:F3} s", scaledTime_, realTime_));
    Console::WriteLine(FormatWith("Fixed steps: {0} of {1:F4} s", Engine::PlayerLoop::FixedStepCount(),
                                  Engine::Time::FixedDeltaTime()));
    // Read after both shut-downs, so that what the probe counted during them is in the line.
    const RunCounts& probe = session_.ProbeCounts();
    Console::WriteLine(FormatWith("Component RunProbe: awake {0}, start {1}, fixed updates {2}, updates {3}, "
                                  "late updates {4}, quit {5}, destroyed {6}",
                                  probe.awakes, probe.starts, probe.fixedUpdates, probe.updates, probe.lateUpdates,
                                  probe.quits, probe.destroys));
    RunCounter& counter = session_.Counter();
    const int readBack = counter.ReadBack();
    Console::WriteLine(FormatWith("Preference \"{0}\": run {1} (the run before left {2}); read back from disk: {3}",
                                  RunCounter::Key, counter.Current(), counter.Previous(), readBack));
    Console::WriteLine(FormatWith("Preference store: {0}", Engine::PlayerPrefs::FilePath()));
    // Needs a start that succeeded and a shut-down that finished; a start still without an outcome
    // counts as failed.
    const bool frameworkRan = run.initialized.value_or(false) && run.deinitialized;
    // Whatever the other parts say of themselves, a start that stopped short of the main state
    // is this run's failure.
    return reachedMain_ && frameworkRan && session_.CloudData().Succeeded() && counter.Saved() &&
                   readBack == counter.Current() && !snapshotFailed
               ? 0
               : 1;
}

}  // namespace App
