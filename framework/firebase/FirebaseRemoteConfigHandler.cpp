/*
 * Fetches the remote configuration, patches the core configuration with one of its entries and
 * then lets start-up go on. Initialize picks the moment: once the platform object reports itself
 * ready if start-up waits, otherwise once the framework has started. FetchRemoteConfig then
 * listens for success or failure, and both outcomes end in CompletePatching. The subscriptions
 * form two pairs, one for the start of the fetch and one for its result, and a pair is dropped as
 * soon as either of its events is handled.
 */
#include "framework/firebase/FirebaseRemoteConfigHandler.h"

#include <utility>

#include "framework/config/ConfigTools.h"
#include "base/ExceptionTypes.h"
#include "framework/firebase/FirebaseRemoteConfigConfigNode.h"
#include "framework/firebase/FirebaseRemoteConfigWrapper.h"
#include "framework/firebase/FirebaseWrapper.h"
#include "framework/initialization/ServicesFacadeConfigNode.h"
#include "framework/logging/Log.h"

namespace Halvoran::Firebase {

FirebaseRemoteConfigHandler::FirebaseRemoteConfigHandler(Environment environment)
    : environment_(std::move(environment)),
      firebase(FirebaseWrapper::Firebase()), firebaseRemoteConfig(FirebaseRemoteConfigWrapper::FirebaseRemoteConfig()) {}

FirebaseRemoteConfigHandler::~FirebaseRemoteConfigHandler() = default;

void FirebaseRemoteConfigHandler::Initialize(ConfigDownloadedCallback configDownloadedCallback) {
    // Stored before anything else, since the empty-key path below completes before Initialize
    // returns.
    coreConfigPatchingCompletedCallback = std::move(configDownloadedCallback);
    auto config = environment_.config();
    auto node = config ? config->GetConfigNode<FirebaseRemoteConfigConfigNode>(FirebaseRemoteConfigConfigNode::NodeKey)
                       : std::make_shared<FirebaseRemoteConfigConfigNode>();
    auto facade = config ? config->GetConfigNode<Initialization::ServicesFacadeConfigNode>(
                               Initialization::ServicesFacadeConfigNode::NodeKey)
                         : std::make_shared<Initialization::ServicesFacadeConfigNode>();
    // A configuration may still yield a null node, so both are tested: the key falls back to its
    // default, and without the facade node nothing waits.
    coreDiffKey = node ? node->coreDiffKey : std::string(FirebaseRemoteConfigConfigNode::DefaultCoreDiffKey);
    const bool wait = facade && facade->waitForRemoteConfig;

    if (coreDiffKey.empty()) {
        if (wait) throw InvalidOperationException(EmptyKeyError);
        Log::Warning(EmptyKeyError);
        CompletePatching();
        return;
    }
    // The waiting path initializes the platform objects itself, because the services that also do
    // so start only after the fetch has ended.
    if (wait) {
        Log::Info("Waiting for config.");
        firebase->Initialize();
        // Subscribed before Initialize below, so that a report raised during that call is not
        // missed.
        remoteConfigInitialized_ = firebaseRemoteConfig->FirebaseRemoteConfigInitializedSuccessful().Subscribe(
            lifetime_.Guard([this] { FetchRemoteConfig(); }));
        // Read before Initialize, which could change the answer and hide whether the object was
        // started earlier.
        const bool wasInitialized = firebaseRemoteConfig->IsInitialized();
        firebaseRemoteConfig->Initialize();
        // The platform object outlives framework restarts: when it was started before, it
        // reports nothing again, and waiting for its report would hold start-up for ever.
        if (wasInitialized) FetchRemoteConfig();
        return;
    }
    // Once the framework has started, its start event may already have passed, so the fetch begins
    // at once instead of subscribing.
    if (environment_.isInitialized()) {
        FetchRemoteConfig();
        return;
    }
    coreInitialized_ = environment_.initializationSucceeded().Subscribe(lifetime_.Guard([this] { FetchRemoteConfig(); }));
}

void FirebaseRemoteConfigHandler::FetchRemoteConfig() {
    StopWaitingForFetch();
    // Both the ready report and the direct call in Initialize can lead here; the flag lets only
    // the first of them start a fetch.
    if (std::exchange(fetchStarted_, true)) return;
    loadingSucceeded_ = firebaseRemoteConfig->RemoteConfigLoadingSucceeded().Subscribe(lifetime_.Guard(
        [this](const RemoteConfigEntries& remoteConfig) { OnRemoteConfigLoadingSucceeded(remoteConfig); }));
    loadingFailed_ = firebaseRemoteConfig->RemoteConfigLoadingFailed().Subscribe(
        lifetime_.Guard([this] { OnRemoteConfigLoadingFailed(); }));
    Log::Info("Fetching remote config.");
    firebaseRemoteConfig->FetchRemoteConfig();
}

void FirebaseRemoteConfigHandler::OnRemoteConfigLoadingSucceeded(const RemoteConfigEntries& remoteConfig) {
    // The platform object is shared, so a later fetch by other code raises the same events;
    // dropping both subscriptions keeps this handler from patching again.
    StopWaitingForLoading();
    if (const std::string* diff = remoteConfig.Find(coreDiffKey)) {
        ApplyPatchFromRemoteConfig(*diff);
        Log::Info("Core Config patched with remote diff from Firebase Remote Config.");
    } else {
        Log::Warning("Cannot apply remote diff from Firebase Remote Config. No Core Config diff with key: " + coreDiffKey);
    }
    CompletePatching();
}

void FirebaseRemoteConfigHandler::OnRemoteConfigLoadingFailed() {
    StopWaitingForLoading();
    Log::Error("Downloading Firebase Remote Config failed.");
    CompletePatching();
}

void FirebaseRemoteConfigHandler::ApplyPatchFromRemoteConfig(const std::string& diff) {
    if (!diff.empty()) Config::ConfigTools::ApplyPatch(diff, true);
}

// Only the subscriptions are dropped; the platform objects keep running, as they are shared. The
// callback is called before this returns.
void FirebaseRemoteConfigHandler::Deinitialize(DeinitializeCallback callback) {
    StopWaitingForFetch();
    StopWaitingForLoading();
    if (callback) callback();
}

void FirebaseRemoteConfigHandler::StopWaitingForFetch() {
    coreInitialized_.Reset();
    remoteConfigInitialized_.Reset();
}

void FirebaseRemoteConfigHandler::StopWaitingForLoading() {
    loadingSucceeded_.Reset();
    loadingFailed_.Reset();
}

// The member is emptied before the call, so completing again from inside the callback finds
// nothing to run.
void FirebaseRemoteConfigHandler::CompletePatching() {
    // Exactly once: the start-up engine goes on when it is called.
    if (auto callback = std::exchange(coreConfigPatchingCompletedCallback, nullptr)) callback();
}

}  // namespace Halvoran::Firebase
