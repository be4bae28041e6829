/*
 * Passes a consent request to the Java plug-in as JSON and turns the JSON it reports back into a
 * ConsentScreenAnswer. RequestDisplay stores the callback and makes the call. The report later
 * hops to the main thread, where OnConsentUpdated takes the callback out, has ReadResponse check
 * the text and delivers either a response or a reason.
 */
#include "services/consent/screens/AndroidConsentScreenNativeProxy.h"

#include <exception>
#include <utility>

#include "base/text/Format.h"
#include "framework/logging/Log.h"
#include "framework/serialization/json/Json.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/android/JavaObject.h"

namespace Halvoran::Consent {

using Serialization::Json::Json;

AndroidConsentScreenNativeProxy::AndroidConsentScreenNativeProxy() : JavaProxy(ListenerInterfaceName) {
    // Runs on the plug-in's thread: only the text is taken along to the main thread.
    Implement(ConsentUpdatedCallback, [this](const ::Android::JavaArgs& args) {
        // A missing or null argument becomes an empty text and still goes on, so the waiting
        // request gets an answer.
        std::string json = args.empty() || args[0].IsNull() ? std::string() : args[0].As<std::string>();
        // The shared pointer keeps the proxy alive until the main thread has run the task, even if
        // the plug-in lets go of it first.
        Utility::ThreadUtility::ExecuteOnMainThread([proxy = shared_from_this(), json = std::move(json)] {
            proxy->OnConsentUpdated(json);
        });
    });
}

void AndroidConsentScreenNativeProxy::RequestDisplay(const ConsentRequest& consentRequest,
                                                     ConsentScreenNativeProxyWrapper::Callback callback) {
    Log::Info(Text::FormatWith("{0}::RequestDisplay", ClassName));
    ::Android::JavaClass pluginClass(PluginClassName);
    try {
        const auto plugin = pluginClass.CallStatic<::Android::JavaObject>("getInstance");
        // Stored before the call, so that a report finds its callback however soon it comes.
        requestDisplayCallback_ = std::move(callback);
        plugin.Call("requestDisplay", Json::SerializeToString(consentRequest),
                    ::Android::JavaValue(shared_from_this()));
    } catch (...) {
        // The caller learns of the failure from the exception, so the callback must not fire as
        // well.
        requestDisplayCallback_ = nullptr;
        pluginClass.Dispose();
        throw;
    }
    pluginClass.Dispose();
}

void AndroidConsentScreenNativeProxy::OnConsentUpdated(const std::string& json) {
    Log::Info(Text::FormatWith("{0}::OnConsentUpdated", ClassName));
    Log::Info(json);
    if (!requestDisplayCallback_) return;
    // One answer per request: a repeated report finds no callback.
    auto callback = std::exchange(requestDisplayCallback_, nullptr);
    auto answer = ReadResponse(json);
    if (!answer.response) Log::Error(Text::FormatWith("{0}::OnConsentUpdated {1}", ClassName, answer.error));
    callback(std::move(answer));
}

ConsentScreenAnswer AndroidConsentScreenNativeProxy::ReadResponse(const std::string& json) {
    static const std::string NotAResponse = "The consent screen's answer is not a consent response: ";
    std::shared_ptr<PropertyTree> tree;
    try {
        tree = Json::GetPropertyTreeFromJson(json);
    } catch (const std::exception& error) {
        return {std::nullopt, NotAResponse + error.what()};
    }
    // A list at the top level is turned away before the key is looked up.
    if (!tree || tree->HasSequentialLayout() || !tree->ContainsPropertyTreeKey("consents"))
        return {std::nullopt, NotAResponse + "no list of consents"};
    const auto consents = tree->GetPropertyTree("consents");
    // Entries must be objects: a list of plain values such as [1, 2] fails the Properties test.
    if (!consents->HasSequentialLayout() || !consents->Properties().Empty())
        return {std::nullopt, NotAResponse + "the consents are no list of entries"};
    auto response = Json::DeserializeFromPropertyTree<ConsentResponse>(tree);
    if (!response) return {std::nullopt, NotAResponse + "it does not read"};
    return {std::move(*response), {}};
}

}  // namespace Halvoran::Consent
