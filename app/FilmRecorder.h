#pragma once

#include <optional>
#include <string>

#include "base/Event.h"

namespace App {

// Pictures of the screen for a person to look at: the 3D world with the UI canvases over it
// (Engine::Render::ScreenRenderer), written as PNG. The processor time they take is counted, so
// that timings of the game's own work can leave it out.
class ScreenPictures {
public:
    struct Written {
        int width = 0;
        int height = 0;
        // Empty when the file was written, else why not.
        std::string error;
    };

    // Draws the screen as it is now and writes it to the file, replacing it.
    static Written Write(const std::string& path);
    // The driver's --snapshot: Write, answering the line that reports the picture; a failure goes
    // to standard error, naming the file, and the answer is empty.
    static std::optional<std::string> WriteSnapshot(const std::string& path);
    // The process's processor time (every thread's) spent in Write so far.
    static double ProcessorSeconds();
};

// The driver's film (--film DIR --every N): every N frames of the run, counted from its first,
// a numbered picture of the screen, DIR/frame_00010.png for frame 10. The folder is made when
// missing. A picture that cannot be written stops the film; the run goes on and ends with exit
// code 1.
class FilmRecorder {
public:
    // After the layout and the other subsystems of the frame have run.
    static constexpr int FrameHookOrder = 1000;

    FilmRecorder(std::string folder, int every) : folder_(std::move(folder)), every_(every < 1 ? 1 : every) {}
    FilmRecorder(const FilmRecorder&) = delete;
    FilmRecorder& operator=(const FilmRecorder&) = delete;

    // Makes the folder and checks that a file can be written into it, before anything starts;
    // false with the reason.
    bool Prepare(std::string& error);
    void Attach();

    int Pictures() const { return pictures_; }
    bool Failed() const { return failure_.has_value(); }
    // The run's exit code with the film's outcome: the film's line is printed (where its
    // pictures went, or the one error line) and a film that failed makes it 1.
    int Finish(int exitCode);

private:
    void Frame();

    std::string folder_;
    int every_;
    int frame_ = 0;
    int pictures_ = 0;
    std::optional<std::string> failure_;
    Halvoran::ScopedSubscription hook_;
};

}  // namespace App
