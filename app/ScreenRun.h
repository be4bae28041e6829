#pragma once

#include <optional>
#include <string>
#include <vector>

namespace App {

class GameStart;

// The driver's screens (--screen, --tap, --gallery): the game starts to its main state (the
// tutorial a first start goes into is skipped), one screen of the table (app/gallery/Gallery.h)
// is put up and settled, its tree printed, taps made on it as a finger makes them, and the
// screen drawn; or every state of a gallery is made, drawn and described into files.
class ScreenRun {
public:
    // Frames the wait for the main state may take.
    static constexpr int MaxStartFrames = 1200;
    // Frames a screen may take to settle (its windows' transitions, its tweens, the title's
    // answers to what it sent).
    static constexpr int MaxSettleFrames = 600;
    // Frames a postponed save of what the taps changed may wait for its interval.
    static constexpr int MaxSaveWaitFrames = 60 * 20;
    // Frames without anything moving that count as settled.
    static constexpr int QuietFrames = 10;

    struct Settings {
        // KEY[:ARGS].
        std::optional<std::string> screen;
        // Object paths, tapped in order.
        std::vector<std::string> taps;
        std::optional<std::string> gallery;
        std::optional<std::string> snapshotFile;
    };

    // 0 when everything was done; 2 for an unknown key, bad arguments or a path that names
    // nothing (the error names the nearest); 1 for a path that is covered or not shown, a
    // picture that cannot be written, a start that did not reach the main state.
    static int Run(GameStart& start, const Settings& settings);

    // Where a gallery's files go, under the working folder.
    static std::string GalleryFolder(const std::string& name) { return "gallery/" + name; }
};

}  // namespace App
