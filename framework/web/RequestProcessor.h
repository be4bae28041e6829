#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/HttpTransfer.h"

namespace Halvoran::Web {

class WebRequest;

// What one exchange of a WebRequest carries to its pool thread.
struct ResponseThreadData {
    std::shared_ptr<WebRequest> request;
    ::Engine::HttpRequestOptions options;
    std::atomic<bool> abort{false};
};

// Carries WebRequest exchanges on the web pool threads.
class RequestProcessor {
public:
    // Makes sure the HTTP stack is set up; safe to call any number of times.
    static void Init();
    // Queues the exchange. Data without a request is refused with an error line and nothing
    // is finished.
    static void CreateRequest(std::shared_ptr<ResponseThreadData> data);

private:
    static void Process(const std::shared_ptr<ResponseThreadData>& data);
};

}  // namespace Halvoran::Web
