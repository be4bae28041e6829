#include "framework/Platform.h"

#include <cstdint>
#include <optional>

#include "base/text/NumberParser.h"
#include "platform/engine/Resources.h"

namespace Halvoran {

namespace {

// Not yet read.
int current = -1;

}  // namespace

int Platform::Current() {
    if (current < 0) ReloadCurrentPlatformFile();
    return current;
}

std::string Platform::CurrentPlatformName() { return GetPlatformName(Current()); }

std::string Platform::GetPlatformName(int platform) {
    switch (platform) {
        case 1: return "iOS";
        case 2: return "tvOS";
        case 3: return "Android";
        case 4: return "Amazon";
        case 5: return "WSAPlayer";
        case 7: return "macOS";
        case 8: return "WindowsStandalone";
        case 9: return "Linux";
        case 10: return "WebGL";
        case 11: return "SamsungTV";
        case 12: return "Nintendo Switch";
        default: return "Unknown";
    }
}

int Platform::ReadPlatformFile() {
    const std::optional<std::string> text = ::Engine::Resources::LoadText(PlatformFileResourcePath);
    if (!text) return MissingPlatformFile;
    std::int32_t platform = Unknown;
    if (!Text::TryParseInt32(*text, platform, Text::NumberStyles::Integer)) return Unknown;
    return platform;
}

void Platform::ReloadCurrentPlatformFile() { current = ReadPlatformFile(); }

Event<int>& Platform::PlatformChanged() {
    static Event<int> platformChanged;
    return platformChanged;
}

}  // namespace Halvoran
