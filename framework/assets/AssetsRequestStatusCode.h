#pragma once

#include <optional>
#include <string>

namespace Halvoran::Assets {

// The outcome codes of an asset request.
class AssetsRequestStatusCode {
public:
    static constexpr int Success = 0;
    static constexpr int UnknownError = 1;
    static constexpr int ResourceSaveFailed = 100;
    static constexpr int NoSpaceOnDisk = 101;
    static constexpr int ResourceLoadFailed = 200;
    static constexpr int BadWebRequest = 400;
    static constexpr int WebRequestCanceled = 401;
    static constexpr int AlreadyDownloading = 402;
    static constexpr int ClientClosedRequest = 499;
    static constexpr int ServerError = 500;

    // The code's message; none for any other code.
    static std::optional<std::string> GetMessage(int code);
    // A file download's status (FileDownloaderStatusCode) as an asset request's code.
    static int AnalyzeFileDownloaderStatusCode(int downloadStatus);
};

}  // namespace Halvoran::Assets
