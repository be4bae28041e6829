/*
 * Answers a request for a picture from the nearest source: memory first, then the disk copy, then
 * a download. LoadTexture checks the name and walks these steps; Download fetches, decodes, saves
 * and announces. The memory cache and the pending map are both keyed by file name alone, so one
 * name stands for one picture whatever its type. Subscribe to the events before calling
 * LoadTexture, since memory, disk and refusals answer inside the call.
 */
#include "backend/pictures/TexturesDownloaderService.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <system_error>
#include <utility>

#include "framework/routines/WaitObjects.h"
#include "framework/web/SafePaths.h"
#include "platform/engine/Debug.h"
#include "platform/engine/HttpTransfer.h"

namespace Halvoran::GameBackend {

namespace {

constexpr std::string_view LogPrefix = "[TexturesDownloaderService] ";

// A view without a copy: the string must outlive the span and stay unchanged while it is used.
std::span<const std::uint8_t> BytesOf(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TexturesDownloaderService::TexturesDownloaderService(Environment environment)
    : frameHost_(std::move(environment.frameHost)),
      persistentDataPath_(std::move(environment.persistentDataPath)),
      fetchedSchemes_(std::move(environment.fetchedSchemes)) {}

std::string TexturesDownloaderService::GetFileNameFromPath(std::string_view downloadPath) {
    const std::size_t slash = downloadPath.rfind('/');
    return std::string(slash == std::string_view::npos ? downloadPath : downloadPath.substr(slash + 1));
}

std::string_view TexturesDownloaderService::Extension(TextureFileType fileType) {
    return fileType == TextureFileType::JPG ? ".jpg" : ".png";
}

bool TexturesDownloaderService::IsAcceptedFileName(std::string_view fileName) {
    // The name becomes a file of the persistent folder: it must neither climb out of it nor
    // reach into a folder below it.
    return Web::SafePaths::IsConfinedRelativePath(fileName) && fileName.find('/') == std::string_view::npos &&
           fileName.find("..") == std::string_view::npos;
}

// Folder "/data", name "banner" and JPG give "/data/banner.jpg".
std::string TexturesDownloaderService::DiskCopyPath(const std::string& fileName, TextureFileType fileType) const {
    return persistentDataPath_ + "/" + fileName + std::string(Extension(fileType));
}

bool TexturesDownloaderService::IsCached(const std::string& fileName) const {
    const auto found = cachedTextures_.find(fileName);
    return found != cachedTextures_.end() && found->second;
}

// The cache is filled before the event, so a listener that asks for the same name again is served
// from memory.
void TexturesDownloaderService::Announce(const std::string& fileName, const Picture& picture) {
    // A cached picture that was destroyed meanwhile is replaced.
    cachedTextures_[fileName] = picture;
    textureLoaded_.Invoke(fileName, picture);
}

void TexturesDownloaderService::LoadTexture(const std::string& downloadPath, const std::string& fileName,
                                            TextureFileType fileType) {
    // "offers/summer" gives "summer"; a path ending in "/" gives an empty name, which is refused
    // below.
    const std::string name = fileName.empty() ? GetFileNameFromPath(downloadPath) : fileName;
    if (!IsAcceptedFileName(name)) {
        ::Engine::Debug::LogError(std::string(LogPrefix) + "LoadTexture - refused file name=" + name);
        textureLoadFailed_.Invoke(name);
        return;
    }
    if (const auto cached = cachedTextures_.find(name); cached != cachedTextures_.end() && cached->second) {
        textureLoaded_.Invoke(name, cached->second);
        return;
    }
    if (TryLoadFromDisk(name, fileType)) return;
    // No event is raised for this call: the running download's result answers both requests.
    if (pendingDownloads_.contains(name)) {
        ::Engine::Debug::LogWarning(std::string(LogPrefix) + "LoadTexture - pending downloading");
        return;
    }
    const std::string address = ReplaceAll(downloadPath, "http://", "https://");
    bool fetched = false;
    // The address must begin with one of the schemes; an empty list refuses every download.
    for (const auto& scheme : fetchedSchemes_) fetched = fetched || address.starts_with(scheme);
    if (!fetched) {
        ::Engine::Debug::LogError(std::string(LogPrefix) + "LoadTexture - refused address=" + address);
        textureLoadFailed_.Invoke(name);
        return;
    }
    // Recorded before the first step runs, which may already finish the download.
    pendingDownloads_[name] = Routine();
    Routine running = frameHost_->StartRoutine(Download(address, name, fileType));
    // A download that finished in its first step has already erased its entry, and nothing may put
    // it back. The IsDone check also covers a listener that asked for the same name again during
    // that step: the entry then belongs to the newer download and keeps its routine.
    if (const auto pending = pendingDownloads_.find(name); pending != pendingDownloads_.end() && !running.IsDone())
        pending->second = running;
}

bool TexturesDownloaderService::TryLoadFromDisk(const std::string& fileName, TextureFileType fileType) {
    const std::string path = DiskCopyPath(fileName, fileType);
    std::error_code error;
    // The error_code form makes a failing lookup count as no copy instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A file that could not be opened ends here and stays on disk, unlike one that does not
    // decode.
    if (!file.good() && !file.eof()) {
        ::Engine::Debug::LogError(std::string(LogPrefix) + "TryLoadFromDisk error=cannot read " + path);
        return false;
    }
    Picture picture = ::Engine::Texture2D::FromEncodedImage(BytesOf(bytes), fileName);
    if (!picture) {
        // A copy cut short or damaged would be handed out as a broken picture on every run: it
        // goes, and the picture is fetched again.
        ::Engine::Debug::LogError(std::string(LogPrefix) + "TryLoadFromDisk error=not a picture, deleted " + path);
        std::filesystem::remove(path, error);
        return false;
    }
    Announce(fileName, picture);
    return true;
}

void TexturesDownloaderService::TrySaveOnDisk(const std::string& fileName, TextureFileType fileType,
                                              const std::string& bytes) {
    // The answer is the encoded picture already: its bytes are the copy.
    const std::string path = DiskCopyPath(fileName, fileType);
    // Written under a second name, so a write cut off midway never leaves a partial file where
    // TryLoadFromDisk looks.
    const std::string partial = path + ".part";
    std::error_code error;
    std::filesystem::create_directories(persistentDataPath_, error);
    {
        std::ofstream file(partial, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffer, so the check after it also sees errors that appear only
        // then.
        file.close();
        if (!file) {
            ::Engine::Debug::LogError(std::string(LogPrefix) + "TrySaveOnDisk error=cannot write " + partial);
            std::filesystem::remove(partial, error);
            return;
        }
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        ::Engine::Debug::LogError(std::string(LogPrefix) + "TrySaveOnDisk error=" + error.message());
        std::filesystem::remove(partial, error);
    }
}

// The texts are taken by value because they must live in the coroutine across its waits, after
// LoadTexture has returned.
Routine TexturesDownloaderService::Download(std::string downloadPath, std::string fileName, TextureFileType fileType) {
    auto request = ::Engine::PolledWebRequest::Get(downloadPath + std::string(Extension(fileType)));
    request->SendWebRequest();
    while (!request->IsDone()) co_await NextFrame{};
    Picture picture;
    std::string bytes;
    // A successful answer that does not decode leaves picture null and is treated as a failed
    // load, so nothing is saved.
    if (request->GetResult() == ::Engine::PolledWebRequest::Result::Success) {
        bytes = request->Text();
        picture = ::Engine::Texture2D::FromEncodedImage(BytesOf(bytes), fileName);
    }
    request.reset();
    // Erased before either event, so a listener that retries on failure starts a new download
    // instead of being taken for a duplicate.
    pendingDownloads_.erase(fileName);
    if (!picture) {
        textureLoadFailed_.Invoke(fileName);
        co_return;
    }
    // A failed save is only logged; the picture is still announced and kept in memory.
    TrySaveOnDisk(fileName, fileType, bytes);
    Announce(fileName, picture);
}

void TexturesDownloaderService::OnDeinitialize() {
    // A stopped download would keep its name pending for good, and the next request for it
    // would wait for an answer that never comes.
    auto pending = std::move(pendingDownloads_);
    pendingDownloads_.clear();
    // Cached pictures stay; only the downloads are stopped, and no event is raised here for them.
    for (auto& [name, routine] : pending)
        if (routine) frameHost_->StopRoutine(routine);
}

}  // namespace Halvoran::GameBackend
