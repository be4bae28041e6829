/*
 * Turns hexadecimal text into colours, sets layers over a transform tree and derives picture tags
 * and epoch seconds. HexToColor and SetLayerRecursively check their input first and leave the work
 * to file-local helpers that rely on those checks. StripEmotesFromString only forwards to
 * TextUtility.
 */
#include "ui/utils/MoreUtils.h"

#include <string>

#include "base/ExceptionTypes.h"
#include "base/time/TimeSpan.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "ui/utils/TextUtility.h"

namespace Halvoran::UI::Utils {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Needs at + 1 to lie inside the text, which HexToColor's length check ensures. "80" gives 8 * 16
// + 0 = 128, and 128 / 255 is about 0.502.
float Channel(std::string_view hex, std::size_t at) {
    const int high = HexDigit(hex[at]);
    const int low = HexDigit(hex[at + 1]);
    if (high < 0 || low < 0)
        throw FormatException("'" + std::string(hex.substr(at, 2)) + "' in colour '" + std::string(hex) +
                              "' is not a hexadecimal byte.");
    return static_cast<float>(high * 16 + low) / 255.0F;
}

// The recursion goes as deep as the hierarchy; layerNumber is not checked here, so callers must
// have done it.
void SetLayerOfTree(::Engine::Transform& transform, int layerNumber) {
    transform.GetGameObject().SetLayer(layerNumber);
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) SetLayerOfTree(transform.GetChild(i), layerNumber);
}

}  // namespace

::Engine::Color MoreUtils::HexToColor(std::string_view hex) {
    if (hex.size() < 6)
        throw ArgumentOutOfRangeException("hex", "A colour needs six hexadecimal digits, not '" + std::string(hex) +
                                                     "'.");
    // Characters after the sixth are ignored, so "ff8000cc" still gets alpha 1.
    return {Channel(hex, 0), Channel(hex, 2), Channel(hex, 4), 1.0F};
}

void MoreUtils::SetLayerRecursively(::Engine::Transform& transform, int layerNumber) {
    if (layerNumber < 0 || layerNumber >= ::Engine::GameObject::LayerCount)
        throw ArgumentOutOfRangeException("layerNumber",
                                          "A layer is 0 to 31, not " + std::to_string(layerNumber) + ".");
    SetLayerOfTree(transform, layerNumber);
}

std::string MoreUtils::GetPictureTagFromUrl(std::string_view url, bool sd) {
    const std::size_t slash = url.rfind('/');
    // "pics/cat" with sd gives "cat_sd"; an address ending in '/' has an empty last segment.
    std::string tag(slash == std::string_view::npos ? url : url.substr(slash + 1));
    if (sd) tag += "_sd";
    return tag;
}

std::int64_t MoreUtils::TotalSeconds(const DateTime& dateTime) {
    // Integer division truncates toward zero, for dates before 1970 as well.
    return (dateTime.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
}

std::string MoreUtils::StripEmotesFromString(std::string_view s) { return TextUtility::StripEmotesFromString(s); }

}  // namespace Halvoran::UI::Utils
