/*
 * Plays scripted throws in the running game and turns their outcome into console lines and an exit
 * code. Run pumps the player loop, while the work is done in Step, which a frame hook calls and
 * which waits for the lobby, starts a match, makes one throw in it and waits for the way back. An
 * empty match_ means the run is between matches, and throw_ is built from the match it is played
 * in. The report lines and the success flag gather over all throws and are used only after the
 * shutdown.
 */
#include "app/ThrowRun.h"

#include "app/BootTutorial.h"
#include "app/FilmRecorder.h"
#include "app/FrameworkRun.h"
#include "app/GameStart.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/framehost/HostComponent.h"
#include "game/framework/bus/EventBus.h"
#include "game/framework/injection/DIContainer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenEngine.h"

namespace App {

int ThrowRun::Run(GameStart& start, ScriptedThrow::Script script, Options options) {
    const int throws = options.throws;
    // The options are moved into the first run, so a repeated start is built from this copy.
    const Options asked = options;
    ThrowRun run(script, std::move(options));
    run.Attach();
    // Each throw's match loads, plays and ends.
    const int maxFrames =
        MaxStartFrames + throws * (ScriptedThrow::MaxFrames + 2 * MaxStartFrames) + BootTutorial::MaxFrames;
    for (;;) {
        // The budget begins afresh with each start. For two throws it is 1200 + 2 * 2400 = 6000
        // frames, plus the two throws' own limits and the tutorial's.
        for (int frame = 0; frame < maxFrames && !run.Finished(); ++frame) {
            if (!Engine::PlayerLoop::RunFrame()) break;
            // Not one match in a start that has not reached the lobby by now, the first start's
            // tutorial aside.
            if (frame >= MaxStartFrames + BootTutorial::BusyFrames() && !run.match_ && run.thrown_ == 0) break;
        }
        // A start is repeated only when no match was ever begun; once one exists or a throw was
        // made, the result stands, even a failed one.
        if (run.Finished() || run.match_ || run.thrown_ > 0 || !start.PatchMayHaveBrokenIt()) break;
        // The hook calls Step through a pointer to this object, so it is dropped before the object
        // is overwritten and attached again afterwards.
        run.hook_.Reset();
        start.StartAgainWhenThePatchBrokeIt();
        run = ThrowRun(script, asked);
        run.Attach();
    }
    auto& framework = start.Session().Framework();
    if (!run.Finished()) {
        run.lines_.push_back(run.match_ || run.thrown_ > 0 ? "Throw: the run ran out of frames"
                                                         : "Throw: the game did not reach the lobby");
        run.succeeded_ = false;
    }
    // The throw and the match's watch go before the framework.
    run.throw_.reset();
    // The throw was built on this match's container and context, so it has to be gone before the
    // match is.
    run.match_.reset();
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

// A service that is not there leaves its count at zero, so the counts can be taken whatever part
// of the framework is up.
ThrowRun::Leftovers ThrowRun::Leftovers::Count() {
    Leftovers left;
    auto& world = Engine::World::Instance();
    left.objects = world.ObjectCount();
    left.behaviours = world.RunningBehaviourCount();
    auto& physics = Engine::PhysicsWorld::Instance();
    left.bodies = physics.BodyCount();
    left.colliders = physics.ColliderCount();
    if (auto* container = Dalvo::ProjectDIContainer::Instance())
        if (auto bus = container->GetReference<Dalvo::ProjectEventBus>())
            left.busListeners = bus->ListenerCount();
    left.frameHandlers = Engine::PlayerLoop::UpdateEvent().Count() + Engine::PlayerLoop::LateUpdateEvent().Count() +
                         Engine::PlayerLoop::FixedUpdateEvent().Count();
    if (auto host = Core::FrameHost()) {
        left.frameHandlers += host->Update().Count() + host->LateFrameUpdate().Count();
        if (auto service = std::dynamic_pointer_cast<Halvoran::Engine::FrameHostService>(host)) {
            left.timers = service->PendingInvokeAfterCount();
            // Delayed calls and routines share one figure: 2 pending calls and 3 running routines
            // read as 5 timers.
            if (const auto& component = service->Host()) left.timers += component->RunningRoutineCount();
        }
    }
    left.tweens = static_cast<std::size_t>(Engine::Tweening::TweenEngine::Instance().ActiveCount());
    left.assets = Engine::Object::LiveAssetCount();
    if (auto ui = Core::UI()) left.windows = ui->FindWindows([](const Halvoran::UI::IWindow&) { return true; }).size();
    left.scenes = static_cast<std::size_t>(Engine::SceneManager::SceneCount());
    return left;
}

std::string ThrowRun::Leftovers::Describe() const {
    return Halvoran::Text::FormatWith(
        "Throw leftovers: objects {0}, behaviours {1}, bodies {2}, colliders {3}, bus listeners {4}, frame handlers {5}, "
        "timers {6}, tweens {7}, assets {8}, windows {9}, scenes {10}",
        objects, behaviours, bodies, colliders, busListeners, frameHandlers, timers, tweens, assets, windows, scenes);
}

void ThrowRun::Step() {
    if (finished_) return;
    if (!match_) {
        if (!MatchStarter::GameIsReady()) return;
        match_ = std::make_unique<MatchStarter>(options_.match);
        if (!match_->Start()) {
            lines_.push_back("Throw: " + match_->Error());
            succeeded_ = false;
            finished_ = true;
            return;
        }
    }
    switch (match_->GetStage()) {
        case MatchStarter::Stage::Playing: break;
        case MatchStarter::Stage::Back: return EndMatch();
        // This ends the run at once, without EndMatch: no further throws, no leftovers line, and a
        // throw still under way is dropped unreported by Run.
        case MatchStarter::Stage::Failed:
            lines_.push_back("Throw: " + match_->Error());
            succeeded_ = false;
            finished_ = true;
            return;
        default: return;
    }
    // StartThrow sets throw_ before building it, so EndThrow has a throw to describe even when the
    // build fails.
    if (!throw_ && !StartThrow()) return EndThrow();
    if (options_.snapshotFile && !snapshotTaken_ && throw_->AboutToRelease()) TakeSnapshot();
    // Read before the step, because the step itself may start the clock; comparing both values
    // finds the one frame in which it did.
    const bool timing = throw_->TimingStarted();
    const bool going = throw_->Step();
    // The touch that starts the throw's clock came in this step, before any picture of its frame.
    if (!timing && throw_->TimingStarted()) picturesAtTouch_ = ScreenPictures::ProcessorSeconds();
    if (!going) EndThrow();
}

// The match has loaded: what its loading reported, then the throw in it.
bool ThrowRun::StartThrow() {
    const auto loading = match_->TakeLines();
    lines_.insert(lines_.end(), loading.begin(), loading.end());
    throw_ = std::make_unique<ScriptedThrow>(script_, *match_->Container(), match_->Context());
    return throw_->Build();
}

void ThrowRun::TakeSnapshot() {
    // Set before writing, so a failed write is not tried again on the next frame or in a later
    // throw.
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

// Everything needed from the throw is read before it is reset. The match's stage must have left
// Playing by the next Step, or a second throw would be built in the same match.
void ThrowRun::EndThrow() {
    const auto lines = throw_->Describe();
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    const auto& result = throw_->GetResult();
    // Pictures taken for a person (the snapshot, the film) during the throw are not its work.
    const double pictures = throw_->TimingStarted() ? ScreenPictures::ProcessorSeconds() - picturesAtTouch_ : 0.0;
    // A throw that never settled gets no timing line. With 1.2 s measured and pictures grown from
    // 0.5 s to 0.8 s since the touch, it prints 900.000 ms.
    if (options_.timing && result.settled)
        lines_.push_back(Halvoran::Text::FormatWith("Throw timing: {0:F3} ms of processor time for {1:F3} ms of game time",
                                                    (result.cpuSeconds - pictures) * 1000.0,
                                                    result.frames * Engine::PlayerLoop::FrameTime() * 1000.0));
    // One failure sticks: later good throws cannot clear it.
    succeeded_ = succeeded_ && !throw_->Failed();
    throw_.reset();
    ++thrown_;
    match_->End();
}

// Back in the lobby: what the way back reported; under --timing what the match left behind.
void ThrowRun::EndMatch() {
    const auto lines = match_->TakeLines();
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    // The match goes before the count, so that what it holds itself is not reported as left
    // behind.
    match_.reset();
    if (options_.timing) lines_.push_back(Leftovers::Count().Describe());
    // A failed throw or snapshot also stops the run here, after its match has ended; otherwise the
    // empty match_ makes Step start the next one.
    if (thrown_ >= options_.throws || !succeeded_) finished_ = true;
}

}  // namespace App
