#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace App::Gallery {

// Where a screen or a gallery state is put up. The game is in its main state (no lobby window
// over it, no tutorial) on the chosen player's records; windows open through the UI service as
// the game opens them, widgets shown on their own go under the stage's canvas.
struct Stage {
    // A full-screen, screen-space canvas under the UI root, made by the driver for widgets.
    Engine::Transform* canvas = nullptr;
};

// What an opener or a state's builder put up, or why it could not.
struct Shown {
    // The object whose tree is printed and drawn; the first element of every --tap path is its
    // name (a window's root is named by its key).
    Engine::Ref<Engine::GameObject> root;
    // Not empty: the arguments were bad (the driver exits with 2): one line naming the bad one,
    // "unknown item 'x'".
    std::string error;
    // With an error: the values the bad argument could have had; the driver names the nearest.
    std::vector<std::string> choices;

    static Shown Of(Engine::Ref<Engine::GameObject> root) { return {std::move(root), {}, {}}; }
    static Shown Failed(std::string error, std::vector<std::string> choices = {}) {
        return {{}, std::move(error), std::move(choices)};
    }
};

// Puts a screen up from the arguments after its key ("ChestInfo:chest_rare:1" gives
// {"chest_rare", "1"}; no colon gives none).
using ScreenOpener = std::function<Shown(const std::vector<std::string>& arguments, const Stage& stage)>;

// One entry of --screen KEY[:ARGS].
struct ScreenEntry {
    std::string key;
    // The arguments' form for --help, "ID:LEVEL"; empty when the screen takes none (arguments
    // given to it are refused by the driver before the opener runs).
    std::string arguments;
    // One line for --help.
    std::string summary;
    ScreenOpener open;
    // Optional: what the screen changed of the player, printed after the screen opens and after
    // each tap ("Avatar: chosen 3"); empty prints nothing.
    std::function<std::vector<std::string>()> report = {};
};

// One state of a gallery: written as gallery/<name>/<widget>-<state>.png with the tree beside it
// (<widget>-<state>.txt). The builder makes the state in-process (records built by hand, no
// player's play) under the stage's canvas; the driver settles the tweens, draws the stage alone
// on a plain backdrop (no world, none of the main state's windows) and destroys the root
// afterwards.
struct GalleryState {
    std::string widget;
    std::string state;
    std::function<Shown(const Stage& stage)> build;
};

// The driver's one table of --screen keys and --gallery names, filled by the groups below.
class ScreenTable {
public:
    // A key or a name given twice is a programming error (InvalidOperationException).
    void RegisterScreen(ScreenEntry entry);
    void RegisterGallery(std::string name, std::vector<GalleryState> states);

    // None when the key is unknown.
    const ScreenEntry* FindScreen(std::string_view key) const;
    const std::vector<GalleryState>* FindGallery(std::string_view name) const;
    // In registration order.
    std::vector<std::string> ScreenKeys() const;
    std::vector<std::string> GalleryNames() const;
    const std::vector<ScreenEntry>& Screens() const { return screens_; }

private:
    std::vector<ScreenEntry> screens_;
    std::vector<std::pair<std::string, std::vector<GalleryState>>> galleries_;
};

// Opens a registered window by its key through the UI service; the root is the window's object.
// A window that does not open is a failure naming the key.
Shown ShowWindowByKey(const std::string& key);
// An opener for a window that takes no arguments.
ScreenOpener WindowOpener(std::string key);
// Instantiates a widget template (resources path without extension, "UI/Cards/ComponentButton")
// under the stage's canvas, centred; none (with an error line) when the template is missing.
Engine::Ref<Engine::GameObject> PlaceTemplate(const std::string& resourcePath, const Stage& stage);

// The groups' registrations, one per file app/gallery/<Group>Gallery.cpp, each adding its
// --screen entries and galleries (a group may declare more than one here). RegisterScreens
// (app/gallery/Gallery.cpp) calls them in the order below; a group adds its call there when its
// file is written.
void RegisterAvatarsScreens(ScreenTable& table);    // AvatarSelectionWindow
void RegisterCardsScreens(ScreenTable& table);      // "item_cards", "stats"; ComponentButton:<itemId>, ComponentStatisticsWindow
void RegisterVersusScreens(ScreenTable& table);     // "versus", "leagues", "chest_info", "club_badges"; ChestInfo:ID:LEVEL
void RegisterScreens(ScreenTable& table);

}  // namespace App::Gallery
