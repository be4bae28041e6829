/*
 * Draws the screen into PNG files, once for a snapshot or at a steady interval for a film, and
 * adds up the processor time spent on it. ScreenPictures::Write does the work for both. A
 * FilmRecorder goes through Prepare, Attach, the run's frames and Finish. The first picture that
 * fails is remembered in failure_, which stops the film and decides the exit code.
 */
#include "app/FilmRecorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "base/text/Format.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/render/ScreenRenderer.h"
#include "platform/ui/CanvasSnapshot.h"

namespace App {

namespace {

double ProcessorClock() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// One total for the process, handed out by reference so that Write can add to it. It has no lock,
// so pictures are to be written from one thread.
double& SpentSeconds() {
    static double spent = 0.0;
    return spent;
}

}  // namespace

ScreenPictures::Written ScreenPictures::Write(const std::string& path) {
    const double start = ProcessorClock();
    const Engine::UI::SnapshotImage screen = Engine::Render::ScreenRenderer::DrawScreen();
    Written written{screen.width, screen.height, {}};
    // Callers look only at error to tell success from failure, so a failure without a text is
    // given one.
    if (!Engine::UI::CanvasSnapshot::WritePng(screen, path, written.error) && written.error.empty())
        written.error = "the file could not be written";
    SpentSeconds() += ProcessorClock() - start;
    return written;
}

std::optional<std::string> ScreenPictures::WriteSnapshot(const std::string& path) {
    const Written written = Write(path);
    if (!written.error.empty()) {
        std::cerr << "halvoran_app: cannot write the snapshot to '" << path << "': " << written.error << "\n";
        return std::nullopt;
    }
    return Halvoran::Text::FormatWith("Snapshot of the screen ({0} x {1}) written to {2}", written.width, written.height,
                                      path);
}

double ScreenPictures::ProcessorSeconds() { return SpentSeconds(); }

bool FilmRecorder::Prepare(std::string& error) {
    std::error_code failed;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder_, failed);
    if (failed) {
        error = failed.message();
        return false;
    }
    if (!std::filesystem::is_directory(folder_, failed)) {
        error = "it is not a folder";
        return false;
    }
    // Only writing a file shows that the folder takes files (permissions, a read-only mount).
    const std::string probe = (std::filesystem::path(folder_) / ".halvoran_film_check").string();
    std::FILE* file = std::fopen(probe.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    std::fclose(file);
    std::filesystem::remove(probe, failed);
    return true;
}

void FilmRecorder::Attach() {
    hook_ = Engine::PlayerLoop::SubscribeFrameHook(Engine::FramePhase::AfterLateUpdate, [this] { Frame(); }, FrameHookOrder);
}

void FilmRecorder::Frame() {
    ++frame_;
    // frame_ is 1 on the first frame, so with every_ at 10 the pictures are of frames 10, 20, 30
    // and so on.
    if (failure_ || frame_ % every_ != 0) return;
    const std::string path =
        (std::filesystem::path(folder_) / Halvoran::Text::FormatWith("frame_{0:D5}.png", frame_)).string();
    const ScreenPictures::Written written = ScreenPictures::Write(path);
    if (written.error.empty()) {
        ++pictures_;
        return;
    }
    failure_ = Halvoran::Text::FormatWith("cannot write the film's picture '{0}': {1}", path, written.error);
    // Ends the subscription from inside its own callback, so it comes last, after failure_ is set.
    hook_.Reset();
}

// A film failure gives 1 whatever the run's own code was; otherwise that code is passed on
// unchanged.
int FilmRecorder::Finish(int exitCode) {
    if (failure_) {
        std::cerr << "halvoran_app: " << *failure_ << "\n";
        return 1;
    }
    Engine::Console::WriteLine(
        Halvoran::Text::FormatWith("Film: {0} pictures of the screen, one every {1} frames, in {2}", pictures_, every_,
                                   folder_));
    return exitCode;
}

}  // namespace App
