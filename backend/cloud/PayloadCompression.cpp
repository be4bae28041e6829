/*
 * Decides once whether compressed answers are acceptable and turns Base64 gzip text back into
 * plain text. The verdict is kept in a file-level optional that the inflation consults as well.
 * ResetAllowCompression and SetCompressionSources empty it, and the next call asks the sources
 * again.
 */
#include "backend/cloud/PayloadCompression.h"

#include <optional>
#include <utility>

#include "backend/IBackendService.h"
#include "base/codec/Base64.h"
#include "base/codec/GZip.h"
#include "base/text/Utf8.h"
#include "framework/Core.h"
#include "framework/logging/Log.h"

namespace Halvoran::GameBackend {

namespace {

std::optional<bool> allowCompression;
PayloadCompression::CompressionSources compressionSources;

}  // namespace

bool PayloadCompression::AllowCompression() {
    if (allowCompression) return *allowCompression;
    const bool canInflate =
        compressionSources.canInflate ? compressionSources.canInflate() : Codec::GZip::IsAvailable();
    // A device that cannot inflate settles the matter: the settings are not asked, and the warning
    // comes once per probe.
    if (!canInflate) {
        Log::Warning("Compression not supported on this platform. Disabling compression.");
        allowCompression = false;
        return false;
    }
    if (compressionSources.allowedBySettings) {
        allowCompression = compressionSources.allowedBySettings();
    } else {
        const auto service = Core::GetService<IBackendService>();
        // A missing service counts as not allowed, and that is remembered too, so the first call
        // belongs after the backend service is registered.
        allowCompression = service && service->AllowCompression();
    }
    return *allowCompression;
}

void PayloadCompression::ResetAllowCompression() { allowCompression.reset(); }

void PayloadCompression::SetCompressionSources(CompressionSources sources) {
    compressionSources = std::move(sources);
    allowCompression.reset();
}

std::string PayloadCompression::DecompressBase64GzipToString(std::string_view compressedValue) {
    if (compressedValue.empty() || !AllowCompression()) return std::string(compressedValue);
    const auto bytes = Codec::Base64::TryDecode(compressedValue);
    if (!bytes) return std::string(compressedValue);
    const auto text = Codec::GZip::TryDecompress(*bytes, MaxInflatedSize);
    if (!text) return std::string(compressedValue);
    // The platform's decoder reads malformed sequences as replacement characters.
    return Text::Utf8::ToWellFormed(*text);
}

}  // namespace Halvoran::GameBackend
