/*
 * Holds the process-wide application settings: the folder paths derived from one root, the batch
 * mode flag, the identifier and the version. They live in one state object built on first use with
 * defaults. Changing the root creates the subfolders on disk first and then replaces the paths
 * together.
 */
#include "platform/engine/Application.h"

#include <filesystem>
#include <mutex>
#include <system_error>

#include "base/ExceptionTypes.h"
#include "platform/engine/PlayerLoop.h"

namespace Engine {

namespace {

struct Paths {
    std::string root;
    std::string data;
    std::string persistent;
    std::string cache;
    std::string streaming;
    bool batchMode = true;
    std::string identifier = "com.halvoran.bowling";
    std::string version = "1.0.0";
};

// Works on the text of the path, so the folder need not exist and links are not resolved. With
// "/home/u" as the working directory, "x/../save/" becomes "/home/u/save".
std::filesystem::path Normalised(const std::string& folder) {
    auto path = std::filesystem::absolute(std::filesystem::path(folder)).lexically_normal();
    // "a/b/" normalises to "a/b/" with an empty file name; the paths are joined with "/" later.
    if (!path.has_filename() && path.has_parent_path() && path != path.root_path()) path = path.parent_path();
    return path;
}

// Touches the folder fields alone, so the batch mode, identifier and version survive a change of
// root.
void Assign(Paths& paths, const std::filesystem::path& root) {
    paths.root = root.generic_string();
    paths.data = (root / "data").generic_string();
    paths.persistent = (root / "persistent").generic_string();
    paths.cache = (root / "cache").generic_string();
    paths.streaming = (root / "streaming").generic_string();
}

std::mutex& PathsMutex() {
    static std::mutex mutex;
    return mutex;
}

Paths& State() {
    // The default root is made absolute once, at first use, so a later change of working directory
    // does not move it. Its folders are not created here.
    static Paths paths = [] {
        Paths initial;
        Assign(initial, Normalised("appdata"));
        return initial;
    }();
    return paths;
}

}  // namespace

void Application::SetRootFolder(const std::string& root) {
    if (root.empty()) throw Halvoran::ArgumentException("The application's root folder must not be empty.", "root");
    const auto path = Normalised(root);
    Paths updated;
    Assign(updated, path);
    // The folders are created before the state is touched: if one fails, the old paths stay in
    // force, though folders already made remain on disk. A folder that already exists is no error.
    for (const std::string* folder : {&updated.data, &updated.persistent, &updated.cache, &updated.streaming}) {
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        // The system error goes into the low bits of an HRESULT-style code: error value 5 gives
        // 0x80070005, negative as an int.
        if (error)
            throw Halvoran::IOException("Could not create the application folder '" + *folder + "': " + error.message(),
                                        static_cast<int>(0x80070000u | static_cast<unsigned>(error.value())));
    }
    std::lock_guard lock(PathsMutex());
    Assign(State(), path);
}

// The path getters return references to the live strings, so a caller that keeps one sees the new
// path after SetRootFolder; copy it to keep the old one.
const std::string& Application::RootFolder() { return State().root; }
const std::string& Application::DataPath() { return State().data; }
const std::string& Application::PersistentDataPath() { return State().persistent; }
const std::string& Application::TemporaryCachePath() { return State().cache; }
const std::string& Application::StreamingAssetsPath() { return State().streaming; }

bool Application::IsBatchMode() {
    std::lock_guard lock(PathsMutex());
    return State().batchMode;
}

void Application::SetIsBatchMode(bool value) {
    std::lock_guard lock(PathsMutex());
    State().batchMode = value;
}

const std::string& Application::Identifier() { return State().identifier; }
const std::string& Application::Version() { return State().version; }

void Application::SetIdentifier(std::string identifier) {
    std::lock_guard lock(PathsMutex());
    State().identifier = std::move(identifier);
}

void Application::SetVersion(std::string version) {
    std::lock_guard lock(PathsMutex());
    State().version = std::move(version);
}

void Application::Quit() { PlayerLoop::RequestQuit(); }

}  // namespace Engine
