/*
 * Drives a started game through a list of consent steps and prints what each one brings about. Run
 * queues the scripted answers, runs frames until the main state is up, hands the steps in turn to
 * a StepRunner and, after an optional picture, shuts down the framework and then the player loop.
 * Waiting for an answer means running frames until the task completes or the time is up. The
 * device's plug-ins may be absent, so their pointers are tested before use.
 */
#include "app/ConsentStepsRun.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app/BootTutorial.h"
#include "app/FilmRecorder.h"
#include "app/GameStart.h"
#include "app/MainStateWait.h"
#include "app/RealTimeWait.h"
#include "base/async/Task.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/reflection/EnumDescription.h"
#include "platform/android/plugins/ConsentScreenPlugin.h"
#include "platform/android/plugins/FirebaseAnalyticsPlugin.h"
#include "platform/android/plugins/FirebaseCrashlyticsPlugin.h"
#include "platform/devtodev/DevToDevAnalytics.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "services/analytics/AnalyticsEventsWrapper.h"
#include "services/consent/IConsentService.h"

namespace App {

namespace {

using Android::Plugins::ConsentScreenPlugin;
using Android::Plugins::FirebaseAnalyticsPlugin;
using Android::Plugins::FirebaseCrashlyticsPlugin;
using Android::Plugins::PluginCall;
using Engine::Console;
using Halvoran::Consent::ConsentState;
using Halvoran::Consent::ConsentType;
using Halvoran::Consent::ConsentViewResult;
using Halvoran::Consent::IConsentService;
using Halvoran::Reflection::EnumMemberName;
using Halvoran::Text::FormatWith;
using StepKind = ConsentStep::Kind;

// A held screen is drawn once its canvas has been laid out.
constexpr int HeldScreenFrames = 5;

std::string CallText(const PluginCall& call) {
    std::string text = call.Method;
    for (const auto& argument : call.Arguments) text += " " + argument;
    return text;
}

std::string StatesText(const std::vector<ConsentState>& states) {
    std::string text;
    for (const auto& state : states)
        text += (text.empty() ? "" : ", ") + EnumMemberName(state.consentType) + " " +
                EnumMemberName(state.consentStatus);
    return text.empty() ? std::string("none") : text;
}

// Asks the service afresh for each single type, so the text shows the statuses at the moment of
// the call.
std::string StatusesText(IConsentService& consent) {
    std::vector<ConsentState> states;
    for (const ConsentType type : Halvoran::Consent::SingleConsentTypes)
        states.emplace_back(type, consent.GetConsentStatus(type));
    return StatesText(states);
}

// Runs frames until done holds or MaxAnswerWait of wall time has passed, each frame lasting a
// frame's wall time, so that the game's clock keeps pace with the wait.
bool RunFramesUntil(const std::function<bool()>& done) {
    // The qualified name is needed because this function hides the one of the same name in App.
    // The frame time is in floating-point seconds, which do not convert to the clock's whole ticks
    // without a cast; a fraction of a tick is dropped.
    return App::RunFramesUntil(done, ConsentStepsRun::MaxAnswerWait,
                               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(Engine::PlayerLoop::FrameTime())));
}

// Runs one step at a time and shares ownership of the service and the screen. The service must not
// be null, as it is dereferenced without a test; the screen may be, and then no requests or
// responses are printed.
class StepRunner {
public:
    StepRunner(std::shared_ptr<IConsentService> consent, std::shared_ptr<ConsentScreenPlugin> screen)
        : consent_(std::move(consent)), screen_(std::move(screen)) {}

    // False when the step got no answer in time; held when it left its screen up.
    bool Run(std::size_t index, const ConsentStep& step, bool& held) {
        const std::string prefix = FormatWith("Step {0} {1}: ", index, step.text);
        switch (step.kind) {
            case StepKind::Status:
                Console::WriteLine(prefix + StatusesText(*consent_));
                return true;
            case StepKind::Events:
                SendEvents(prefix);
                return true;
            case StepKind::Ask:
            case StepKind::Manage:
                break;
        }
        // Taken before the service is called, since a screen may answer at once. The counts mark
        // where this step's entries begin: with 2 requests before and 3 after, only the one at
        // index 2 is printed.
        const std::size_t requestsBefore = screen_ ? screen_->Requests().size() : 0;
        const std::size_t responsesBefore = screen_ ? screen_->Responses().size() : 0;
        Console::WriteLine(prefix + (step.kind == StepKind::Ask
                                         ? FormatWith("asking for {0}", Halvoran::Consent::ConsentTypeName(step.mask))
                                         : std::string("opening the consent management")));
        const Halvoran::Task<ConsentViewResult> task = step.kind == StepKind::Ask ? consent_->AskForConsentAsync(step.mask)
                                                                               : consent_->OpenConsentManagementAsync();
        if (step.hold) {
            // Up until the run ends: only its request is awaited.
            const bool shown = RunFramesUntil([&] { return screen_ && screen_->Requests().size() > requestsBefore; });
            PrintScreen(requestsBefore, responsesBefore);
            if (!shown) {
                Console::WriteLine(prefix + (task.IsCompleted() ? ResultText(task.Result())
                                                                : std::string("no answer from consent screen")));
                // The service may finish without showing a screen. That counts as answered, and
                // held stays false; only a task still pending at the end of the wait fails the
                // step.
                return task.IsCompleted();
            }
            // The canvas is laid out while frames run, so a picture taken straight after the
            // request could miss the screen. A false return from RunFrame ends the wait early.
            for (int frame = 0; frame < HeldScreenFrames && Engine::PlayerLoop::RunFrame(); ++frame) {
            }
            Console::WriteLine(prefix + "the screen is held up");
            // Tells the caller's loop to stop, so no later step runs against the screen left up.
            held = true;
            return true;
        }
        const bool answered = RunFramesUntil([&] { return task.IsCompleted(); });
        // Printed before the check, so that a step without an answer still shows which request it
        // was waiting on.
        PrintScreen(requestsBefore, responsesBefore);
        if (!answered) {
            Console::WriteLine(prefix + "no answer from consent screen");
            return false;
        }
        // The result is read only here, once the task is known to be complete.
        Console::WriteLine(prefix + ResultText(task.Result()));
        Console::WriteLine(prefix + "statuses " + StatusesText(*consent_));
        return true;
    }

private:
    static std::string ResultText(const ConsentViewResult& result) {
        // The error is tested first because the states are dereferenced below, which needs a
        // result that has them.
        if (result.HasError()) return "error: " + result.Error();
        return "answered " + StatesText(*result.ConsentsStates());
    }

    // The screens' requests and answers since the step began.
    void PrintScreen(std::size_t requestsBefore, std::size_t responsesBefore) const {
        if (!screen_) return;
        const auto requests = screen_->Requests();
        for (std::size_t i = requestsBefore; i < requests.size(); ++i) Console::WriteLine("  request: " + requests[i]);
        const auto responses = screen_->Responses();
        for (std::size_t i = responsesBefore; i < responses.size(); ++i)
            Console::WriteLine("  response: " + responses[i]);
    }

    // A few events of the catalogue, one of each kind the destinations get, and what each
    // destination kept of them.
    void SendEvents(const std::string& prefix) {
        // Without the catalogue the step prints a line and sends nothing, yet it still counts as
        // done and leaves the exit code alone.
        const auto wrapper = Core::GetService<Game::AnalyticsEventsWrapper>();
        if (!wrapper) {
            Console::WriteLine(prefix + "the analytics catalogue is not running");
            return;
        }
        const auto firebase = FirebaseAnalyticsPlugin::Installed();
        // The totals run over the whole process, so the step reports differences. With 10 records
        // and 2 dropped before, and 14 and 3 after, 4 reports came in, 1 was dropped, and the line
        // says 3 of 4 were kept.
        const std::size_t recordsBefore = DevToDev::Analytics::Records().size();
        const std::size_t droppedBefore = DevToDev::Analytics::DroppedCount();
        const std::size_t firebaseBefore = firebase ? firebase->Events().size() : 0;
        wrapper->TourUnlock(2);
        wrapper->ChestOpenEvent("chest_wood");
        wrapper->MissionComplete("win_matches", "daily", 1);
        wrapper->CurrencyPayment("SC", 500, "upgrade", 700, 1, "ball_heavy");
        const std::size_t records = DevToDev::Analytics::Records().size() - recordsBefore;
        const std::size_t dropped = DevToDev::Analytics::DroppedCount() - droppedBefore;
        const std::size_t logged = firebase ? firebase->Events().size() - firebaseBefore : 0;
        Console::WriteLine(prefix + FormatWith("sent tour unlock, chest open, mission complete and currency payment; "
                                               "devtodev kept {0} of {1} reports, Firebase logged {2} events",
                                               records - dropped, records, logged));
    }

    std::shared_ptr<IConsentService> consent_;
    std::shared_ptr<ConsentScreenPlugin> screen_;
};

// Prints the whole run's records, not just those of the events step. A plug-in that is not
// installed gives empty lists, so its heading still appears with a count of 0.
void PrintAnalyticsRecords() {
    const auto& records = DevToDev::Analytics::Records();
    Console::WriteLine(FormatWith("Analytics: devtodev {0} records ({1} dropped)", records.size(),
                                  DevToDev::Analytics::DroppedCount()));
    for (const auto& record : records) Console::WriteLine("  devtodev: " + DevToDev::Analytics::RecordText(record));

    const auto firebase = FirebaseAnalyticsPlugin::Installed();
    const auto calls = firebase ? firebase->Calls() : std::vector<PluginCall>{};
    const auto events = firebase ? firebase->Events() : std::vector<FirebaseAnalyticsPlugin::LoggedEvent>{};
    Console::WriteLine(FormatWith("Analytics: Firebase {0} calls ({1} events)", calls.size(), events.size()));
    // Pairs the two Firebase lists: the nth logEvent call belongs to the nth logged event, so this
    // index moves on only at such calls. For setX, logEvent, logEvent the second call takes event
    // 0 and the third event 1. Should the events run out, the call is printed with its plain
    // arguments.
    std::size_t event = 0;
    for (const auto& call : calls) {
        // An event's bundle shows its entries, in the order they were put.
        if (call.Method == FirebaseAnalyticsPlugin::LogEventMethod && event < events.size()) {
            std::string text = "logEvent " + events[event].Name;
            // An event logged without parameters gives an empty list here and prints its name
            // alone.
            for (const auto& entry : events[event].Parameters.value_or(std::vector<Android::Plugins::BundleEntry>{}))
                text += FormatWith(" {0}={1}({2})", entry.Key, entry.Value, entry.Type);
            ++event;
            Console::WriteLine("  firebase: " + text);
        } else {
            Console::WriteLine("  firebase: " + CallText(call));
        }
    }

    const auto crashes = FirebaseCrashlyticsPlugin::Installed();
    const auto crashCalls = crashes ? crashes->Calls() : std::vector<PluginCall>{};
    Console::WriteLine(FormatWith("Analytics: crash reporting {0} calls", crashCalls.size()));
    for (const auto& call : crashCalls) Console::WriteLine("  crash reporting: " + CallText(call));
}

}  // namespace

int ConsentStepsRun::Run(GameStart& start, const Settings& settings) {
    const auto screen = ConsentScreenPlugin::Installed();
    // Queued before the first frame below, so that screens shown during the start find their
    // answers too. A text that does not parse is left out without a message.
    if (screen) {
        std::vector<ConsentScreenPlugin::Answer> answers;
        for (const auto& text : settings.answers)
            if (const auto answer = ConsentScreenPlugin::Answer::Parse(text)) answers.push_back(*answer);
        screen->QueueAnswers(std::move(answers));
    }
    for (;;) {
        // Waits for the main state with no boot tutorial in progress. The limit is read again on
        // each turn and grows by the tutorial's frames: with 300 of them it is 1500 instead of
        // 1200. RunFrame returning false ends the wait as well.
        for (int frames = 0; !(MainStateIsUp() && !BootTutorial::Busy()) &&
                             frames < MaxStartFrames + BootTutorial::BusyFrames() && Engine::PlayerLoop::RunFrame();
             ++frames) {
        }
        // A start that missed the main state is repeated only while the patch may be to blame, and
        // each new start gets a full frame count from zero.
        if (MainStateIsUp() || !start.PatchMayHaveBrokenIt()) break;
        start.StartAgainWhenThePatchBrokeIt();
    }
    // Starts as failure, so the two branches that only print a reason need not set it.
    int exitCode = 1;
    const auto consent = Core::GetService<IConsentService>();
    bool snapshotFailed = false;
    if (!MainStateIsUp()) {
        Console::WriteLine("Consent steps: the game did not reach its main state");
    } else if (!consent) {
        Console::WriteLine("Consent steps: the consent service is not running");
    } else {
        StepRunner runner(consent, screen);
        // An empty step list therefore succeeds once the main state and the service are there.
        exitCode = 0;
        bool held = false;
        for (std::size_t i = 0; i < settings.steps.size() && !held; ++i) {
            if (runner.Run(i + 1, settings.steps[i], held)) continue;
            exitCode = 1;
            break;
        }
        // Drawn before the shutdown, while a held screen is still up, and also after a failed
        // step.
        if (settings.snapshotFile) {
            const auto line = ScreenPictures::WriteSnapshot(*settings.snapshotFile);
            if (line) Console::WriteLine(*line);
            snapshotFailed = !line;
        }
    }
    // The records are printed after both shutdowns, so reports made while shutting down are among
    // them.
    auto& framework = start.Session().Framework();
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();
    if (settings.printAnalytics) PrintAnalyticsRecords();
    // An incomplete shutdown or a missing picture fails the run even when every step was answered.
    if (!framework.Report().deinitialized || snapshotFailed) return 1;
    return exitCode;
}

}  // namespace App
