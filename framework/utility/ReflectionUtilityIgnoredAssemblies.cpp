#include "framework/utility/ReflectionUtilityIgnoredAssemblies.h"

namespace Halvoran::Utility {

const std::vector<std::string>& ReflectionUtilityIgnoredAssemblies::IgnoredAssemblies() {
    static const std::vector<std::string> ignoredAssemblies = {
        // The C++ runtime.
        "libstdc++", "libgcc", "libc", "libm", "libpthread",
        // The platform stand-ins (platform/...), one unit per library.
        "platform_engine", "platform_ui", "platform_audio", "platform_tween", "platform_playfab",
        "platform_android", "platform_sdk",
        // Libraries the program links.
        "Bullet", "glm", "zlib", "OpenSSL", "libcurl", "cpp-httplib", "SQLite", "ICU", "stb", "nlohmann-json",
        // Test and tool code.
        "GoogleTest", "GoogleMock", "GoogleBenchmark", "libFuzzer",
    };
    return ignoredAssemblies;
}

}  // namespace Halvoran::Utility
