#pragma once

#include <optional>
#include <string>

namespace Halvoran::Web {

// The outcome codes of a file download.
class FileDownloaderStatusCode {
public:
    static constexpr int Success = 0;
    static constexpr int UnknownError = 1;
    static constexpr int Timeout = 2;
    static constexpr int FileSaveFailed = 100;
    static constexpr int NoSpaceOnDisk = 101;
    static constexpr int FileAlreadyExist = 102;
    static constexpr int BadWebRequest = 400;
    static constexpr int WebRequestCanceled = 401;
    static constexpr int ServerError = 500;

    // The code's message; none for a code that is not one of the above.
    static std::optional<std::string> GetMessage(int code);
    // 200-299: Success; 500-599: ServerError; any other status: BadWebRequest.
    static int AnalyzeHttpStatusCode(long httpStatus);
};

}  // namespace Halvoran::Web
