#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Halvoran::GameBackend {

// Whether cloud-function answers may come compressed, and the inflation of the ones that do.
class PayloadCompression {
public:
    // Decompressed payloads larger than this are refused, so a hostile or broken answer cannot
    // exhaust memory.
    static constexpr std::size_t MaxInflatedSize = 64u * 1024u * 1024u;

    // Whether answers may come compressed: this device can inflate gzip and "BackendClientConfig"
    // allows it. Probed on first use, then fixed for the process.
    static bool AllowCompression();
    // Forgets the fixed value, so that the next use probes again (tests, a framework restart).
    static void ResetAllowCompression();
    // Where AllowCompression looks: whether this device can open a gzip decompression stream,
    // and whether the settings allow compression (IBackendService::AllowCompression). An empty
    // member stands for the real source.
    struct CompressionSources {
        std::function<bool()> canInflate;
        std::function<bool()> allowedBySettings;
    };
    // Replaces the sources (tests of other devices and settings) and forgets the fixed value.
    static void SetCompressionSources(CompressionSources sources);

    // The text of a Base64-coded gzip stream. The value itself when compression is not allowed,
    // when it is empty, or when it is not Base64 of a gzip stream of at most MaxInflatedSize bytes
    // (an answer sent uncompressed still arrives); nothing is logged.
    static std::string DecompressBase64GzipToString(std::string_view compressedValue);
};

}  // namespace Halvoran::GameBackend
