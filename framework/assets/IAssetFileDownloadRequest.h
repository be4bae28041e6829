#pragma once

#include <cstdint>
#include <string>

namespace Halvoran::Assets {

// The download of one asset file into the cache.
class IAssetFileDownloadRequest {
public:
    virtual ~IAssetFileDownloadRequest() = default;

    virtual bool IsDone() const = 0;
    virtual bool IsSuccessful() const = 0;
    // An AssetsRequestStatusCode.
    virtual int StatusCode() const = 0;
    // The absolute path of the file once downloaded (with the extension its type gave it).
    virtual const std::string& DownloadedFileLocation() const = 0;
    virtual std::string Error() const = 0;
    virtual std::string FileUrl() const = 0;
    // The save path under the persistent-data directory, absolute.
    virtual std::string DestinationPath() const = 0;
    virtual std::uint32_t Version() const = 0;
    virtual void CancelDownload() = 0;
};

}  // namespace Halvoran::Assets
