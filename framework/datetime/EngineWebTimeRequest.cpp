/*
 * Carries one time request over the engine's web request. Prepare builds the request and takes the
 * frame host, so it must come before Send, which starts the transfer and then looks at it on each
 * frame update. When the transfer is done, Complete logs the outcome and raises the event; the
 * date is parsed only when the handler asks for it.
 */
#include "framework/datetime/EngineWebTimeRequest.h"

#include "framework/datetime/ServerDateTimeService.h"
#include "framework/logging/Log.h"

namespace Halvoran::ServerTime {

void EngineWebTimeRequest::Prepare(ServerDateTimeService& service) {
    service_ = &service;
    frameHost_ = service.FrameHost();
    const auto& node = *service.ConfigNode();
    webRequest_ = ::Engine::PolledWebRequest::Get(node.requestURL);
    webRequest_->SetTimeout(node.timeout);
}

bool EngineWebTimeRequest::Send() {
    if (!webRequest_ || !frameHost_) {
        Log::Error("Can't send request. The internal handler failed to create");
        return false;
    }
    webRequest_->SendWebRequest();
    // A transfer that is already done completes inside Send, so the owner has to subscribe
    // beforehand. Without handlers the outcome is left to the next frame update.
    if (webRequest_->IsDone() && completed_.HasHandlers()) {
        Complete();
        return true;
    }
    polling_ = frameHost_->Update().Subscribe([this] {
        if (!webRequest_->IsDone()) return;
        // Polling ends before the handlers run: Complete is then called once, and no member is
        // touched after a handler may have released the attempt.
        polling_.Reset();
        Complete();
    });
    return true;
}

void EngineWebTimeRequest::Complete() {
    const auto error = webRequest_->Error();
    if (error.empty())
        Log::InfoFormat("ServerDateTime request result. Response code: {0}", webRequest_->ResponseCode());
    else
        Log::InfoFormat("ServerDateTime request result. Response code: {0} Error message: {1}",
                        webRequest_->ResponseCode(), error);
    // Last: a handler may release this attempt.
    completed_.Invoke(*this);
}

bool EngineWebTimeRequest::Success() const {
    return webRequest_ && webRequest_->GetResult() == ::Engine::PolledWebRequest::Result::Success;
}

// The minimum value is returned as a present date, so a caller has to check Success first; none
// stands only for text that would not parse.
std::optional<DateTime> EngineWebTimeRequest::ReceivedDate() {
    if (!webRequest_ || !webRequest_->IsDone() || !Success()) return DateTime::MinValue;
    const std::string text = webRequest_->Text();
    DateTime date;
    if (DateTime::TryParse(text, date, DateTimeStyles::None)) return date;
    const std::string message =
        Text::FormatWith("Error with server response when parsing date & time.\nStatusCode: {0}\nReceived data: {1}",
                         webRequest_->ResponseCode(), text);
    if (service_) service_->OnParseError(message);
    return std::nullopt;
}

}  // namespace Halvoran::ServerTime
