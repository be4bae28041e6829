/*
 * Carries one HTTP exchange from the caller's thread to a pool thread and hands its outcome back
 * to the request. CreateRequest queues the shared exchange data; Process performs the transfer,
 * collects the body, turns the result into a WebResponse and ends in WebRequest::Finish.
 * Exceptions from the transfer or the decoding are logged and become failed responses.
 */
#include "framework/web/RequestProcessor.h"

#include <exception>
#include <typeinfo>

#include "framework/collections/TypeNames.h"
#include "base/ExceptionTypes.h"
#include "framework/logging/Log.h"
#include "framework/web/HttpText.h"
#include "framework/web/WebRequest.h"
#include "framework/web/WebThreadPool.h"

namespace Halvoran::Web {

void RequestProcessor::Init() { ::Engine::HttpTransfer::Initialize(); }

void RequestProcessor::CreateRequest(std::shared_ptr<ResponseThreadData> data) {
    if (!data || !data->request) {
        Log::Error("The data used for starting a thread is not of type 'ResponseThreadData'.");
        return;
    }
    // The closure shares ownership of the data, and through it of the request, so both outlive the
    // caller's own references while the work waits.
    WebThreadPool::Shared().Queue([data = std::move(data)] { Process(data); });
}

void RequestProcessor::Process(const std::shared_ptr<ResponseThreadData>& data) {
    // Declared outside the try block so that Finish still receives whatever was gathered before an
    // exception.
    WebResponse response;
    ::Engine::HttpOutcome outcome;
    try {
        std::string body;
        outcome = ::Engine::HttpTransfer::Perform(data->options, data->abort, [&body](std::span<const char> chunk) {
            body.append(chunk.data(), chunk.size());
            return true;
        });
        // An empty failure message is what marks success.
        response.Error = HttpText::FailureMessage(outcome);
        response.IsSuccess = response.Error.empty();
        if (outcome.HasResponse()) {
            response.StatusCode = static_cast<int>(outcome.statusCode);
            if (!body.empty()) response.Text = HttpText::DecodeBody(body, outcome.Header("Content-Type"));
        }
    } catch (const Exception& error) {
        // Needed even though false is the default: decoding the body can throw after IsSuccess was
        // already set to true.
        response.IsSuccess = false;
        Log::ErrorFormat("Unhandled exception with request ({0})\n{1}", std::string(error.TypeName()), error.Message());
    } catch (const std::exception& error) {
        response.IsSuccess = false;
        Log::ErrorFormat("Unhandled exception with request ({0})\n{1}", FullTypeName(typeid(error)),
                         std::string(error.what()));
    }
    data->request->Finish(data, std::move(response), std::move(outcome.headers));
}

}  // namespace Halvoran::Web
