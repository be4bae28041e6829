#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Server {

// The pictures the title serves at its own address, "playfab-local://<title>/pictures/<name>.png"
// (or ".jpg"): only the pictures its special offers name, read from the content under
// "Title/Pictures/<name>". Over HTTP the address travels as the title's other content addresses do.
class TitlePictures {
public:
    static constexpr std::string_view PicturesFolder = "Title/Pictures/";

    // The bytes of a content path with its extension ("Title/Pictures/offer_starter", ".png");
    // nothing when absent.
    using PictureSource = std::function<std::optional<std::string>(std::string_view path, std::string_view extension)>;
    // Without one no picture is served.
    static void SetSource(PictureSource source);
    // The content of a folder: <folder>/<path><extension>.
    static void SetFolder(const std::filesystem::path& folder);

    // "playfab-local://<title>/pictures/".
    static std::string Address();
    // The answer for a picture address: the bytes or an HTTP status text; nothing when the
    // address is no picture address at all.
    static std::optional<std::variant<std::vector<std::uint8_t>, std::string>> Download(const std::string& url);
};

}  // namespace Server
