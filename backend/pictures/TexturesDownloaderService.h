#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "framework/framehost/IFrameHostService.h"
#include "framework/routines/Routine.h"
#include "framework/services/CoreService.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Texture.h"

namespace Halvoran::GameBackend {

// Pictures that are not built into the game (the backgrounds of the special offers), fetched by
// name: each is kept in memory for the rest of the run and on disk in the persistent data folder
// for later runs, and one name is never downloaded twice at once. Results come by the two events.
// Reached with Core::GetService<TexturesDownloaderService>(). Main thread only.
class TexturesDownloaderService : public CoreService {
public:
    enum class TextureFileType { PNG = 0, JPG = 1 };
    using Picture = ::Engine::Ref<::Engine::Texture2D>;

    struct Environment {
        // Steps the downloads; required.
        std::shared_ptr<Engine::IFrameHostService> frameHost;
        // The folder of the disk copies (the persistent data folder).
        std::string persistentDataPath;
        // The beginnings of the addresses fetched, after "http://" became "https://".
        std::vector<std::string> fetchedSchemes;
    };

    explicit TexturesDownloaderService(Environment environment);
    TexturesDownloaderService(const TexturesDownloaderService&) = delete;
    TexturesDownloaderService& operator=(const TexturesDownloaderService&) = delete;

    Event<const std::string&, const Picture&>& TextureLoaded() { return textureLoaded_; }
    Event<const std::string&>& TextureLoadFailed() { return textureLoadFailed_; }

    // The part of the path after its last "/" (the whole text without one, empty when it ends
    // with one).
    static std::string GetFileNameFromPath(std::string_view downloadPath);
    static std::string_view Extension(TextureFileType fileType);
    // A file name the service stores a copy under: not empty, no "/", "\" or "..", and confined
    // to the folder.
    static bool IsAcceptedFileName(std::string_view fileName);

    // Makes the picture at downloadPath (the address without extension) available under fileName
    // (empty: the path's last part) and raises TextureLoaded or TextureLoadFailed.
    void LoadTexture(const std::string& downloadPath, const std::string& fileName, TextureFileType fileType);

    // Where the copy of that name and type lives.
    std::string DiskCopyPath(const std::string& fileName, TextureFileType fileType) const;
    bool IsCached(const std::string& fileName) const;
    bool IsDownloading(const std::string& fileName) const { return pendingDownloads_.contains(fileName); }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override;

private:
    bool TryLoadFromDisk(const std::string& fileName, TextureFileType fileType);
    void TrySaveOnDisk(const std::string& fileName, TextureFileType fileType, const std::string& bytes);
    Routine Download(std::string downloadPath, std::string fileName, TextureFileType fileType);
    void Announce(const std::string& fileName, const Picture& picture);

    std::shared_ptr<Engine::IFrameHostService> frameHost_;
    std::string persistentDataPath_;
    std::vector<std::string> fetchedSchemes_;
    Event<const std::string&, const Picture&> textureLoaded_;
    Event<const std::string&> textureLoadFailed_;
    std::map<std::string, Picture, std::less<>> cachedTextures_;
    std::map<std::string, Routine, std::less<>> pendingDownloads_;
};

}  // namespace Halvoran::GameBackend
