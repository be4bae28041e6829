#include "app/ThrowRun.h"

#include "app/FilmRecorder.h"
#include "app/FrameworkRun.h"
#include "app/GameStart.h"
#include "app/MainStateWait.h"
#include "base/text/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"

namespace App {

int ThrowRun::Run(GameStart& start, ScriptedThrow::Script script, Options options) {
    const int throws = options.throws;
    const Options asked = options;
    ThrowRun run(script, std::move(options));
    run.Attach();
    const int maxFrames = MaxStartFrames + throws * (ScriptedThrow::MaxFrames + MaxStartFrames);
    for (;;) {
        for (int frame = 0; frame < maxFrames && !run.Finished(); ++frame) {
            if (!Engine::PlayerLoop::RunFrame()) break;
            // Not one throw in a start that has not reached the main state by now.
            if (frame == MaxStartFrames && !run.throw_ && run.thrown_ == 0) break;
        }
        if (run.Finished() || run.throw_ || run.thrown_ > 0 || !start.PatchMayHaveBrokenIt()) break;
        run.hook_.Reset();
        start.StartAgainWhenThePatchBrokeIt();
        run = ThrowRun(script, asked);
        run.Attach();
    }
    auto& framework = start.Session().Framework();
    if (!run.Finished()) {
        run.lines_.push_back(run.throw_ || run.thrown_ > 0 ? "Throw: the run ran out of frames"
                                                         : "Throw: the game did not reach its main state");
        run.succeeded_ = false;
    }
    // The match and its objects go before the framework.
    run.throw_.reset();
    run.hook_.Reset();
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();
    for (const auto& line : run.lines_) Engine::Console::WriteLine(line);
    if (run.snapshotLine_) Engine::Console::WriteLine(*run.snapshotLine_);
    return run.Succeeded() ? 0 : 1;
}

void ThrowRun::Attach() {
    // The touches go in before the pointer events of the same frame are processed, also when
    // the pointer events joined the loop first (a start made again in the same process).
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::BeforeUpdate, [this] { Step(); }, -1);
}

void ThrowRun::Step() {
    if (finished_) return;
    if (!throw_) {
        if (!MainStateIsUp()) return;
        // The next throw stands in an arena of its own, not beside the last one's.
        if (!unloading_.empty() && Engine::SceneManager::GetSceneByName(unloading_)) return;
        unloading_.clear();
        throw_ = std::make_unique<ScriptedThrow>(script_);
        if (!throw_->Build()) return EndThrow();
    }
    if (options_.snapshotFile && !snapshotTaken_ && throw_->AboutToRelease()) TakeSnapshot();
    const bool timing = throw_->TimingStarted();
    const bool going = throw_->Step();
    // The touch that starts the throw's clock came in this step, before any picture of its frame.
    if (!timing && throw_->TimingStarted()) picturesAtTouch_ = ScreenPictures::ProcessorSeconds();
    if (!going) EndThrow();
}

void ThrowRun::TakeSnapshot() {
    snapshotTaken_ = true;
    const auto written = ScreenPictures::Write(*options_.snapshotFile);
    if (written.error.empty()) {
        snapshotLine_ = Halvoran::Text::FormatWith("Snapshot of the screen ({0} x {1}) written to {2}", written.width,
                                                   written.height, *options_.snapshotFile);
    } else {
        snapshotLine_ = "Throw: cannot write the snapshot to '" + *options_.snapshotFile + "': " + written.error;
        succeeded_ = false;
    }
}

void ThrowRun::EndThrow() {
    const auto lines = throw_->Describe();
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    const auto& result = throw_->GetResult();
    // Pictures taken for a person (the snapshot, the film) during the throw are not its work.
    const double pictures = throw_->TimingStarted() ? ScreenPictures::ProcessorSeconds() - picturesAtTouch_ : 0.0;
    if (options_.timing && result.settled)
        lines_.push_back(Halvoran::Text::FormatWith("Throw timing: {0:F3} ms of processor time for {1:F3} ms of game time",
                                                    (result.cpuSeconds - pictures) * 1000.0,
                                                    result.frames * Engine::PlayerLoop::FrameTime() * 1000.0));
    succeeded_ = succeeded_ && !throw_->Failed();
    unloading_ = throw_->GetResult().arenaScene;
    throw_.reset();
    if (++thrown_ >= options_.throws || !succeeded_) finished_ = true;
}

}  // namespace App
