/*
 * Brings the game to its main state, then either opens one screen and taps through it or draws the
 * states of a gallery into files. Run picks the mode, and both modes look their entries up in the
 * same table. Screens and gallery states are built on a canvas from MakeStage, and Settle runs
 * frames until nothing moves before anything is described or drawn. A step that cannot go on
 * returns a Stop, which travels up to Run; Run prints it, shuts the engine down and turns it into
 * the exit code.
 */
#include "app/ScreenRun.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/BootTutorial.h"
#include "app/FilmRecorder.h"
#include "app/GameStart.h"
#include "app/MainStateWait.h"
#include "app/gallery/Gallery.h"
#include "app/gallery/ScreenTree.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "framework/facade/ui/IUIService.h"
#include "game/data/events/ProjectEvents.h"
#include "game/data/services/SaveDataService.h"
#include "game/framework/bus/EventBus.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/PointerEvents.h"
#include "platform/engine/Screen.h"
#include "platform/playfab/LocalTitle.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSnapshot.h"
#include "ui/canvas/CanvasUtility.h"
#include "ui/config/UIConfigNode.h"
#include "ui/service/UIService.h"

namespace App {

namespace {

using Engine::Console;
using Halvoran::Text::FormatWith;
namespace Gallery = App::Gallery;

// The stage draws over every window.
constexpr int StageSortingOrder = 500;
constexpr const char* StageCanvasName = "Gallery";

// Why the run ends early, with its exit code.
struct Stop {
    // The value is 2 when a screen, argument, gallery or tap path was not accepted, and 1 when the
    // request was understood but could not be carried out.
    int exitCode;
    std::string line;
};

void Fail(const Stop& stop) { std::cerr << "halvoran_app: " << stop.line << "\n"; }

// Begins with a space so that it can be put straight after a message, and is empty when there is
// nothing to suggest.
std::string NearestText(const std::string& nearest) {
    return nearest.empty() ? std::string() : FormatWith(" (nearest: '{0}')", nearest);
}

// Whether anything on the screen still moves: a window in its transition, the history or the
// focus in theirs, or an answer of the title on its way.
bool Moving() {
    // There may be no UI service. The title's answers are still counted then, so the wait does not
    // end while one is on its way.
    const auto ui = Core::UI();
    if (ui && (ui->IsHistoryInTransition() || ui->IsFocusInTransition())) return true;
    if (ui)
        for (const auto& window : ui->FindWindows([](const Halvoran::UI::IWindow&) { return true; }))
            if (window->IsInTransition()) return true;
    return PlayFab::LocalTitle::AnswersInFlight() > 0;
}

// Runs frames until nothing has moved for QuietFrames frames; false when it kept moving.
bool Settle() {
    // One still frame is not enough, since an answer can start a new transition a frame later. Any
    // movement sets the count back to 0: if QuietFrames were 3, two still frames, a moving one and
    // three still ones would end the wait at the sixth. A frame loop that stops also gives false.
    int quiet = 0;
    for (int frame = 0; frame < ScreenRun::MaxSettleFrames; ++frame) {
        if (!Engine::PlayerLoop::RunFrame()) return false;
        quiet = Moving() ? 0 : quiet + 1;
        if (quiet >= ScreenRun::QuietFrames) return true;
    }
    return false;
}

// The stage with its canvas.
struct StageCanvas {
    Gallery::Stage stage;
    Engine::Ref<Engine::UI::Canvas> canvas;
};

// A full-screen canvas for widgets shown on their own, laid out as the game's main canvas.
StageCanvas MakeStage() {
    const auto service = std::dynamic_pointer_cast<Halvoran::UI::UIService>(Core::UI());
    // Without the UI service's root and configuration the result is an empty stage and a null
    // canvas, which WriteStagePicture tests for.
    if (!service || !service->RootObject() || !service->ConfigNode()) return {};
    const auto& node = *service->ConfigNode();
    // This is a copy, so giving it the stage's name leaves the game's own canvas configuration as
    // it was. With no alternative canvas configured, the defaults serve.
    Halvoran::UI::CanvasConfiguration configuration =
        node.alternativeCanvases.empty() ? Halvoran::UI::CanvasConfiguration() : node.alternativeCanvases.front();
    configuration.name = StageCanvasName;
    Engine::Ref<Engine::UI::Canvas> canvas;
    Engine::Ref<Engine::UI::RectTransform> windowsRoot;
    bool shrank = false;
    Halvoran::UI::CanvasUtility::CreateCanvasFromConfig(*service->RootObject(), service->Camera(), configuration, node,
                                                        canvas, windowsRoot, shrank);
    if (canvas) {
        // A canvas's own sorting order counts only once it overrides the sorting it would
        // otherwise inherit.
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(StageSortingOrder);
    }
    return {{windowsRoot.Get()}, canvas};
}

// A gallery's picture: the stage alone on the plain backdrop, without the world and the main
// state's windows behind it, so that it shows the widget and nothing the game put up.
std::string WriteStagePicture(const Engine::Ref<Engine::UI::Canvas>& canvas, const std::string& path) {
    if (!canvas) return "there is no stage to draw";
    // Brings the layout up to date first, so that the picture does not show sizes or texts from
    // before the last change.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto picture = Engine::UI::CanvasSnapshot::Draw({canvas}, Engine::Screen::Width(), Engine::Screen::Height());
    std::string error;
    // An empty text means success to the caller, so a failed write that gives no reason must still
    // get one.
    if (!Engine::UI::CanvasSnapshot::WritePng(picture, path, error) && error.empty()) error = "the file could not be written";
    return error;
}

// KEY[:ARGS] split at its colons.
std::vector<std::string> SplitScreen(const std::string& text) {
    // There is always at least one part, so callers may take the front without a test. "a:b:c"
    // gives "a", "b" and "c"; "a" gives just "a"; and "a:" gives "a" and an empty argument.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t colon = text.find(':', from);
        parts.push_back(text.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
        if (colon == std::string::npos) return parts;
        from = colon + 1;
    }
}

// The choice nearest to any of the arguments: the one that was meant is the nearest to its own.
std::string NearestChoice(const std::vector<std::string>& arguments, const std::vector<std::string>& choices) {
    std::string nearest;
    std::size_t best = 0;
    for (const auto& argument : arguments) {
        const std::string candidate = Gallery::Nearest(argument, choices);
        if (candidate.empty()) continue;
        const std::size_t distance = Gallery::EditDistance(argument, candidate);
        // On equal distances the earlier argument keeps its place. With two arguments whose
        // nearest choices are 4 and 1 edits away, the second one's choice is returned.
        if (nearest.empty() || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    return nearest;
}

// Climbs from the object to the top of its hierarchy and puts each parent's name in front, which
// gives a text such as "Root/Panel/Button".
std::string PathOf(const Engine::GameObject& object) {
    std::string path = object.Name();
    for (const Engine::Transform* at = object.GetTransform().Parent(); at; at = at->Parent())
        path = at->GetGameObject().Name() + "/" + path;
    return path;
}

void PrintLines(const std::vector<std::string>& lines, const std::string& indent = "  ") {
    for (const auto& line : lines) Console::WriteLine(indent + line);
}

// Notes the windows' shows and hides while alive.
class WindowLines {
public:
    WindowLines() {
        const auto ui = Core::UI();
        if (!ui) return;
        // Makes one handler per event, each with its own word. The handlers hold this, so they
        // must not outlive the object.
        auto note = [this](const char* event) {
            return [this, event](Halvoran::UI::IWindow& window) {
                lines_.push_back(FormatWith("window '{0}' {1}", window.Key(), std::string(event)));
            };
        };
        subscriptions_.push_back(ui->WindowShown().Subscribe(note("shown")));
        subscriptions_.push_back(ui->WindowHidden().Subscribe(note("hidden")));
    }
    // Hands the notes over and leaves the list empty, so each call gives only what happened since
    // the one before.
    std::vector<std::string> Take() { return std::exchange(lines_, {}); }

private:
    std::vector<std::string> lines_;
    // Declared after lines_ and so destroyed before it: the handlers are unsubscribed while the
    // list they write to still exists.
    std::vector<Halvoran::ScopedSubscription> subscriptions_;
};

// A finger's tap at the centre of the object: the press and the release go through the
// canvases' hit test as any touch does, so an object under another one gets nothing.
std::optional<Stop> Tap(const Engine::GameObject& root, const std::string& path) {
    // The checks run from the general to the particular: the path must name an object, the object
    // must be active, it must have a rectangle, and a touch at its centre must reach it. No touch
    // is sent unless all of them hold.
    const auto target = Gallery::ScreenTree::Find(root, path);
    if (!target)
        return Stop{2, FormatWith("the path '{0}' names nothing on the screen{1}", path,
                                  NearestText(Gallery::Nearest(path, Gallery::ScreenTree::Paths(root))))};
    if (!target->ActiveInHierarchy()) return Stop{1, FormatWith("'{0}' is not shown", path)};
    const auto centre = Gallery::ScreenTree::ScreenCentre(*target);
    if (!centre) return Stop{1, FormatWith("'{0}' has no rectangle to tap", path)};
    Engine::UI::PointerEventData probe;
    probe.position = *centre;
    const auto hits = Engine::UI::PointerEvents::RaycastAll(probe);
    const auto front = hits.empty() ? Engine::Ref<Engine::GameObject>{} : hits.front().gameObject;
    bool reaches = false;
    // Only the frontmost hit counts. The climb through its parents accepts a hit on a child, such
    // as the label on a button, as a hit on the target itself.
    for (const Engine::Transform* at = front ? &front->GetTransform() : nullptr; at && !reaches; at = at->Parent())
        reaches = &at->GetGameObject() == target.Get();
    if (!reaches)
        return Stop{1, FormatWith("'{0}' is covered at ({1:F0}, {2:F0}) by {3}", path, centre->x, centre->y,
                                  front ? "'" + PathOf(*front) + "'" : std::string("nothing that takes a touch"))};
    Console::WriteLine(FormatWith("Tap {0} at ({1:F0}, {2:F0})", path, centre->x, centre->y));
    const int finger = Engine::Input::PrimaryFingerId;
    Engine::Input::BeginTouch(finger, *centre);
    // The press gets a frame of its own before the release, so that the two are not seen in the
    // same frame. The release is handled in the frames the caller runs next, which RunScreen does
    // through Settle.
    Engine::PlayerLoop::RunFrame();
    Engine::Input::EndTouch(finger, *centre);
    return std::nullopt;
}

// Counts the game's requests to save its data while alive.
class SaveRequests {
public:
    SaveRequests() {
        Dalvo::IEventBus* bus = Dalvo::EventBusSingleton<Dalvo::ProjectEventBus>::Instance();
        // Without a project bus nothing is counted and Take() gives 0.
        if (!bus) return;
        listener_ = bus->Subscribe<Game::DataSaveAllRequestEvent>(
            Dalvo::ListenerKey{this, "ScreenRun.SaveRequest"},
            [this](const std::shared_ptr<Game::DataSaveAllRequestEvent>&) { ++count_; });
    }
    int Take() { return std::exchange(count_, 0); }

private:
    int count_ = 0;
    Halvoran::ScopedSubscription listener_;
};

// A save the gate postponed goes once its interval has passed; the run waits for it and for the
// title's answers, so that what the taps changed is kept for the next run.
void LetTheSavesGo() {
    const auto saves = Core::GetService<Services::SaveDataService>();
    // The tests stop at the first that fails, so no frame is run when there is no save service or
    // no save is waiting. The frame limit ends the wait for a save that never goes out.
    for (int frame = 0; saves && saves->IsSaveDataWaiting() && frame < ScreenRun::MaxSaveWaitFrames &&
                        Engine::PlayerLoop::RunFrame();
         ++frame) {
    }
    Settle();
}

std::string CallsText() {
    std::string text;
    for (const auto& call : PlayFab::LocalTitle::Calls()) text += (text.empty() ? "" : ", ") + call;
    return text.empty() ? std::string("none") : text;
}

void PrintReport(const Gallery::ScreenEntry& entry) {
    if (entry.report) PrintLines(entry.report());
}

std::optional<Stop> RunScreen(const Gallery::ScreenTable& table, const ScreenRun::Settings& settings) {
    // The screen's text is read without a test, so this may be called only when settings.screen is
    // set. Run comes here when no gallery was asked for.
    const auto parts = SplitScreen(*settings.screen);
    const auto* entry = table.FindScreen(parts.front());
    if (!entry)
        return Stop{2, FormatWith("unknown screen '{0}'{1}", parts.front(),
                                  NearestText(Gallery::Nearest(parts.front(), table.ScreenKeys())))};
    const std::vector<std::string> arguments(parts.begin() + 1, parts.end());
    // Only a screen that declares no arguments is checked here; for the others open() judges them
    // and names the possible choices.
    if (entry->arguments.empty() && !arguments.empty())
        return Stop{2, FormatWith("the screen '{0}' takes no arguments", entry->key)};
    // A screen is drawn as the player sees it: over the world and the windows below it.
    const Gallery::Stage stage = MakeStage().stage;
    // Listens from before the screen opens. What the opening itself shows or hides is thrown away
    // after the first report, so the first tap's lines hold only its own effects.
    WindowLines windows;
    const auto shown = entry->open(arguments, stage);
    if (!shown.error.empty())
        return Stop{2, FormatWith("--screen {0}: {1}{2}", *settings.screen, shown.error,
                                  NearestText(NearestChoice(arguments, shown.choices)))};
    if (!shown.root) return Stop{1, FormatWith("the screen '{0}' put nothing up", entry->key)};
    if (!Settle()) Console::WriteLine("Screen: still moving after the settling frames");
    const Engine::Ref<Engine::GameObject> root = shown.root;
    Console::WriteLine(FormatWith("Screen {0}", *settings.screen));
    PrintLines(Gallery::ScreenTree::Describe(*root));
    PrintReport(*entry);
    windows.Take();
    SaveRequests saveRequests;

    for (const auto& path : settings.taps) {
        // A tap may have closed the screen, so the reference is tested again before each use in
        // the loop and once more after the last tap.
        if (!root) return Stop{1, FormatWith("the screen is gone before the tap on '{0}'", path)};
        // The title's call list is emptied before each tap, so the calls printed afterwards belong
        // to that tap and to what followed from it.
        PlayFab::LocalTitle::ClearCalls();
        if (auto stop = Tap(*root, path)) return stop;
        if (!Settle()) Console::WriteLine("  still moving after the settling frames");
        Console::WriteLine("  calls: " + CallsText());
        const auto windowLines = windows.Take();
        if (windowLines.empty()) Console::WriteLine("  windows: no change");
        PrintLines(windowLines);
        PrintReport(*entry);
        if (const int requests = saveRequests.Take()) Console::WriteLine(FormatWith("  save requested ({0})", requests));
    }
    // The wait for saves has its own call list, which keeps a postponed save from being printed as
    // the work of the last tap.
    if (!settings.taps.empty()) {
        PlayFab::LocalTitle::ClearCalls();
        LetTheSavesGo();
        Console::WriteLine("Saves after the taps: calls " + CallsText());
    }
    if (!settings.taps.empty() && root) {
        Console::WriteLine(FormatWith("Screen {0} after the taps", *settings.screen));
        PrintLines(Gallery::ScreenTree::Describe(*root));
    }
    return std::nullopt;
}

std::optional<Stop> WriteFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::ofstream out(path, std::ios::trunc);
    for (const auto& line : lines) out << line << "\n";
    // Closing writes out what is still buffered, so the test below also catches an error that
    // shows up only then, such as a full disk.
    out.close();
    if (!out) return Stop{1, FormatWith("cannot write '{0}'", path.string())};
    return std::nullopt;
}

std::optional<Stop> RunGallery(const Gallery::ScreenTable& table, const std::string& name) {
    const auto* states = table.FindGallery(name);
    if (!states)
        return Stop{2, FormatWith("unknown gallery '{0}'{1}", name, NearestText(Gallery::Nearest(name, table.GalleryNames())))};
    const std::filesystem::path folder = ScreenRun::GalleryFolder(name);
    std::error_code error;
    // A folder that is already there is no error, so a gallery can be written again over its
    // earlier files.
    std::filesystem::create_directories(folder, error);
    if (error) return Stop{1, FormatWith("cannot make the folder '{0}': {1}", folder.string(), error.message())};
    // All states share this one stage, so each must be gone before the next is built.
    const StageCanvas stage = MakeStage();
    for (const auto& state : *states) {
        const std::string file = state.widget + "-" + state.state;
        // The first state that fails ends the gallery, and the files of the states before it stay
        // on disk.
        const auto shown = state.build(stage.stage);
        if (!shown.error.empty() || !shown.root)
            return Stop{1, FormatWith("the gallery state '{0}' was not made: {1}", file,
                                      shown.error.empty() ? std::string("nothing put up") : shown.error)};
        // The result is not looked at: a state that never comes to rest is drawn as it stands
        // after the last settling frame.
        Settle();
        const auto picture = (folder / (file + ".png")).string();
        if (const auto failed = WriteStagePicture(stage.canvas, picture); !failed.empty())
            return Stop{1, FormatWith("cannot write '{0}': {1}", picture, failed)};
        if (auto stop = WriteFile(folder / (file + ".txt"), Gallery::ScreenTree::Describe(*shown.root))) return stop;
        Console::WriteLine(FormatWith("Gallery {0}: {1} written", name, file));
        Engine::Object::Destroy(shown.root.Get());
        // Gives the destroyed state a frame to leave the stage before the next one is put there.
        Engine::PlayerLoop::RunFrame();
    }
    return std::nullopt;
}

}  // namespace

int ScreenRun::Run(GameStart& start, const Settings& settings) {
    for (;;) {
        // The frames run in the loop's own condition, and only while the game is not ready and the
        // limit is not reached.
        for (int frames = 0; !(MainStateIsUp() && !BootTutorial::Busy()) &&
                             frames < MaxStartFrames + BootTutorial::BusyFrames() && Engine::PlayerLoop::RunFrame();
             ++frames) {
        }
        // The start is made again only when the main state is missing and a stored patch may be
        // the cause. A main state that is up but still busy with the tutorial goes on to the
        // screens.
        if (MainStateIsUp() || !start.PatchMayHaveBrokenIt()) break;
        start.StartAgainWhenThePatchBrokeIt();
    }
    int exitCode = 0;
    if (!MainStateIsUp()) {
        Fail({1, "the game did not reach its main state"});
        exitCode = 1;
    } else {
        Gallery::ScreenTable table;
        Gallery::RegisterScreens(table);
        // When both are set, the gallery wins and the screen is ignored.
        std::optional<Stop> stop = settings.gallery ? RunGallery(table, *settings.gallery) : RunScreen(table, settings);
        // The snapshot is taken only after a run without a Stop, and before the shut-down, while
        // there is still a screen to draw.
        if (!stop && settings.snapshotFile) {
            const auto written = ScreenPictures::Write(*settings.snapshotFile);
            if (written.error.empty())
                Console::WriteLine(FormatWith("Snapshot of the screen ({0} x {1}) written to {2}", written.width,
                                              written.height, *settings.snapshotFile));
            else
                stop = Stop{1, FormatWith("cannot write the snapshot to '{0}': {1}", *settings.snapshotFile, written.error)};
        }
        if (stop) {
            Fail(*stop);
            exitCode = stop->exitCode;
        }
    }
    auto& framework = start.Session().Framework();
    framework.ShutDown();
    Engine::PlayerLoop::Shutdown();
    // A framework that did not shut down fully turns a success into 1, but an exit code that
    // already tells of a failure is kept.
    if (!framework.Report().deinitialized && exitCode == 0) return 1;
    return exitCode;
}

}  // namespace App
