#pragma once

#include <array>
#include <string>

#include "base/Event.h"

namespace Halvoran {

// The platform this build was made for, as the build tools write it into the built-in text
// resource "Core/BuildDefines/platformInfo" (a decimal number). Values are stored in content and
// sent to the backend, so they never change. Main thread only.
class Platform {
public:
    static constexpr int MissingPlatformFile = -2;
    static constexpr int Unknown = 0;
    static constexpr int iOS = 1;
    static constexpr int tvOS = 2;
    static constexpr int Android = 3;
    static constexpr int Amazon = 4;
    static constexpr int Windows = 5;
    // The same number as Windows; no platform has 6.
    static constexpr int WSAPlayer = 5;
    static constexpr int macOS = 7;
    static constexpr int WindowsStandalone = 8;
    static constexpr int Linux = 9;
    static constexpr int WebGL = 10;
    static constexpr int SamsungTV = 11;
    static constexpr int Switch = 12;

    static constexpr const char* PlatformFileResourcePath = "Core/BuildDefines/platformInfo";
    // The project folder of the built-in resources; build tools write there, nothing reads it at
    // run time.
    static constexpr const char* CoreResourcesPath = "Assets/Core/Resources/";
    static constexpr std::array<int, 11> AllPlatforms = {iOS,    tvOS,   Amazon, Android,   Windows, macOS,
                                                         WindowsStandalone, Linux, WebGL, SamsungTV, Switch};

    // The build's platform, read on first use. While the file is missing every call looks again.
    static int Current();
    static std::string CurrentPlatformName();
    static std::string GetPlatformName(int platform);

    // MissingPlatformFile without the resource, Unknown when its text is not a decimal integer.
    static int ReadPlatformFile();
    static void ReloadCurrentPlatformFile();

    // Declared for platform switches in the editing tools; the running program never raises it.
    static Event<int>& PlatformChanged();
};

}  // namespace Halvoran
