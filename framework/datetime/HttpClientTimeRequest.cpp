/*
 * Carries one time request over the asynchronous HTTP client. Prepare creates the client, Send
 * starts it, and OnResponse sorts the response into usable text or none. Each outcome, including a
 * failed start, ends in SetResult, which fixes the attempt's state and then raises the event.
 */
#include "framework/datetime/HttpClientTimeRequest.h"

#include "framework/datetime/ServerDateTimeService.h"
#include "framework/logging/Log.h"
#include "framework/logging/ExceptionText.h"

namespace Halvoran {

void HttpClientTimeRequest::Prepare(ServerDateTimeService& service) {
    service_ = &service;
    const auto& node = *service.ConfigNode();
    client_ = Web::WebRequest::Create(node.requestURL);
    // The node's seconds are scaled by 1000, so 5 becomes 5000; zero and negative values both
    // become 0.
    client_->Timeout = node.timeout > 0 ? node.timeout * 1000 : 0;
    client_->DispatchEventsInMainThread = true;
}

bool HttpClientTimeRequest::Send() {
    if (!client_) {
        Log::Warning("Failed to create HttpClient.");
        SetResult(std::nullopt);
        // True although nothing was sent: SetResult has already raised Completed, and false would
        // make the service handle the same failure a second time.
        return true;
    }
    try {
        client_->Send(lifetime_.Guard([this](Web::WebRequest& request) { OnResponse(request); }));
    } catch (...) {
        Log::WarningFormat("ServerDateTime request result. Error message: {0}.",
                           Utility::ExceptionText(std::current_exception()));
        SetResult(std::nullopt);
    }
    return true;
}

void HttpClientTimeRequest::OnResponse(Web::WebRequest& request) {
    const auto response = request.Response();
    // Status code 0 counts as no response at all, whatever else the object holds.
    if (!response || response->StatusCode == 0) {
        if (!response || response->Error.empty())
            Log::Warning("ServerDateTime request result. Response is null.");
        else
            Log::WarningFormat("ServerDateTime request result. Response is null. Error message: {0}.", response->Error);
        SetResult(std::nullopt);
        return;
    }
    const bool successStatus = response->StatusCode >= 200 && response->StatusCode <= 299;
    // Text is taken without a log line only when both the status and the exchange succeeded. Other
    // statuses, such as 404, discard the text, while a 200 with a broken exchange still has its
    // text tried.
    if (successStatus && response->IsSuccess) {
        SetResult(response->Text);
        return;
    }
    if (!successStatus) {
        Log::WarningFormat("ServerDateTime request result. Response code: {0}.", response->StatusCode);
        SetResult(std::nullopt);
        return;
    }
    // The exchange broke after a success status: what arrived is used, and the error follows.
    SetResult(response->Text);
    Log::WarningFormat("ServerDateTime request result. Response code: {0}. Error message: {1}.", response->StatusCode,
                       response->Error);
}

// Success needs text that parses as a date. Missing or empty text fails without a parse error,
// whereas unreadable text is also reported to the service; in both cases the date stays at the
// minimum value.
void HttpClientTimeRequest::SetResult(const std::optional<std::string>& text) {
    // The whole state is written before the event is raised, because handlers read Success and
    // ReceivedDate from it.
    isCompleted_ = true;
    success_ = false;
    receivedDate_ = DateTime::MinValue;
    if (text && !text->empty()) {
        DateTime date;
        if (DateTime::TryParse(*text, date)) {
            success_ = true;
            receivedDate_ = date;
        } else if (service_) {
            service_->OnParseError("Error with server response when parsing date & time.\n Received data: " + *text +
                                   ".");
        }
    }
    // Last: a handler may release this attempt.
    completed_.Invoke(*this);
}

}  // namespace Halvoran
