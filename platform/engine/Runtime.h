#pragma once

#include <string>
#include <vector>

namespace Engine {

// The engine's application paths and run flags. All four folders lie under one root folder,
// which a test or the command line sets (default: "./appdata" below the working directory):
//   <root>/data        DataPath (the installed package's data)
//   <root>/persistent  PersistentDataPath
//   <root>/cache       TemporaryCachePath
//   <root>/streaming   StreamingAssetsPath (the package's shipped read-only files)
// Setting the root creates the folders; reading a path never does (the preference store and
// the file utilities create what they write into). The root is held as an absolute, normal
// path, so later changes of the working directory do not move it. The paths are meant to be set
// once before other code runs and only read afterwards, from any thread.
class Runtime {
public:
    static void SetRootFolder(const std::string& root);
    static const std::string& RootFolder();
    static const std::string& DataPath();
    static const std::string& PersistentDataPath();
    static const std::string& TemporaryCachePath();
    static const std::string& StreamingAssetsPath();

    static bool IsBatchMode();           // true: headless run
    static void SetIsBatchMode(bool value);
    static const std::string& Identifier();  // the package identifier
    static const std::string& Version();
    static void SetIdentifier(std::string identifier);
    static void SetVersion(std::string version);
    static void Quit();                  // asks the main loop to stop after the current frame

    // Hands the URL to the device (a store page, a web page). Headless, the stand-in keeps each
    // URL it was given, in order, and logs it; the record starts empty again when the player
    // loop is reset.
    static void OpenURL(const std::string& url);
    static std::vector<std::string> OpenedURLs();
    static void ResetOpenedURLs();
};

}  // namespace Engine
