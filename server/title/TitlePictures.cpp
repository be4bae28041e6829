/*
 * Serves the pictures of the title's special offers from a replaceable source. Download checks
 * that an address is the title's own and names a known offer, then asks the source for the bytes;
 * the source has its own mutex, apart from the title's state.
 */
#include "server/title/TitlePictures.h"

#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "server/title/Title.h"
#include "server/title/TitleTables.h"

namespace Server {

namespace {

struct Source {
    std::mutex mutex;
    TitlePictures::PictureSource read;
};

Source& CurrentSource() {
    static Source source;
    return source;
}

}  // namespace

void TitlePictures::SetSource(PictureSource source) {
    Source& current = CurrentSource();
    std::lock_guard lock(current.mutex);
    current.read = std::move(source);
}

void TitlePictures::SetFolder(const std::filesystem::path& folder) {
    // The folder is captured by value because the lambda outlives this call. Binary mode keeps the
    // bytes unchanged on platforms that translate line ends.
    SetSource([folder](std::string_view path, std::string_view extension) -> std::optional<std::string> {
        std::ifstream file(folder / (std::string(path) + std::string(extension)), std::ios::binary);
        if (!file) return std::nullopt;
        std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        if (file.bad()) return std::nullopt;
        return bytes;
    });
}

std::string TitlePictures::Address() { return std::string(Title::AddressScheme) + Title::TitleId() + "/pictures/"; }

// Nullopt means the address is not this title's, a string is the HTTP status line of a failure,
// and a vector holds the picture.
std::optional<std::variant<std::vector<std::uint8_t>, std::string>> TitlePictures::Download(const std::string& url) {
    const std::string prefix = Address();
    if (!url.starts_with(prefix)) return std::nullopt;
    const std::string file = url.substr(prefix.size());
    // Splits at the last dot, which stays with the extension: "a.b.png" gives "a.b" and ".png".
    const std::size_t dot = file.rfind('.');
    const std::string notFound = "HTTP/1.1 404 Not Found";
    if (dot == std::string::npos) return notFound;
    const std::string name = file.substr(0, dot);
    const std::string extension = file.substr(dot);
    // Only a name of the title's own offers reaches the content; the tables allow no path in it.
    const auto tables = TitleTables::Current();
    if ((extension != ".png" && extension != ".jpg") || !tables->specialOffers.OfferWithPicture(name)) return notFound;
    Source& source = CurrentSource();
    std::lock_guard lock(source.mutex);
    if (!source.read) return notFound;
    // Called with the mutex held, so a source must not call SetSource or Download itself.
    const auto bytes = source.read(std::string(PicturesFolder) + name, extension);
    if (!bytes) return notFound;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

}  // namespace Server
