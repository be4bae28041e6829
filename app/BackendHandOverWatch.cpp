/*
 * Listens to the backend's data events and prints which keys arrived and what the modules hold
 * afterwards. Attach waits for the framework, then Begin subscribes to the events. The two
 * sub-tree handlers only store sorted keys; the login prints them once as the start-up report.
 * Server-state answers are counted, and those after the first print a refresh report. Both reports
 * end with a fresh read of the modules' state.
 */
#include "app/BackendHandOverWatch.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "app/BackendModulesState.h"
#include "app/ReportText.h"
#include "backend/IBackendService.h"
#include "backend/currency/Currency.h"
#include "backend/matchmaking/MatchmakingUserData.h"
#include "backend/matchmaking/VenueData.h"
#include "backend/records/InventoryUserData.h"
#include "base/text/Format.h"
#include "framework/Core.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"

namespace App {

namespace {

using Engine::Console;
using Halvoran::GameBackend::IBackendService;
using Halvoran::Text::FormatWith;

// Keeps an empty list visible in the printed line as "none" instead of a blank.
std::string KeysOrNone(const std::vector<std::string>& keys) { return keys.empty() ? "none" : JoinNames(keys); }

// The module's records by the sub-tree they come in, each marked when the hand-over lacked it.
std::string Records(const std::vector<std::string>& keys, std::initializer_list<std::string_view> records) {
    // The order follows the records asked for, not the keys that came: a record "a" found among
    // the keys stays "a", one that is absent becomes "a (missing)". Keys that were not asked for
    // are ignored here.
    std::vector<std::string> texts;
    for (const auto record : records) {
        const bool came = std::find(keys.begin(), keys.end(), record) != keys.end();
        texts.push_back(std::string(record) + (came ? "" : " (missing)"));
    }
    return JoinNames(texts);
}

// The state is read anew on each call, so the lines show the modules as they are at that moment.
void PrintModules() {
    for (const auto& line : BackendModulesState::Read().Describe()) Console::WriteLine("  " + line);
}

}  // namespace

// The hook and the handlers hold a bare pointer to this object, so it must stay alive for as long
// as they can still run.
void BackendHandOverWatch::Attach() {
    Engine::PlayerLoop::AddStartupHook(Engine::StartupPhase::AfterSceneLoad, [this] {
        if (Core::IsInitialized())
            Begin();
        else
            subscriptions_.push_back(Core::InitializationSucceeded().Subscribe([this] { Begin(); }));
    });
}

// Clearing the list also drops a pending wait for the framework's start, if that has not happened
// yet.
void BackendHandOverWatch::Stop() { subscriptions_.clear(); }

void BackendHandOverWatch::Begin() {
    const auto backend = Core::GetService<IBackendService>();
    // Without a backend nothing is subscribed, so the watch prints nothing and StartUpHandedOver
    // stays false.
    if (!backend) return;
    // The modules subscribed while the framework started, so they have read each tree by the
    // time these handlers see it.
    subscriptions_.push_back(backend->ApplicationDataReceived().Subscribe(
        [this](const TreePtr& tree) { applicationDataKeys_ = SortedKeys(tree); }));
    // Each new tree replaces the stored keys, so the start-up report shows the last ones received
    // before the login succeeded.
    subscriptions_.push_back(
        backend->UserDataEntryReceived().Subscribe([this](const TreePtr& tree) { userDataKeys_ = SortedKeys(tree); }));
    subscriptions_.push_back(backend->IntervalDataReceived().Subscribe([this](const TreePtr& tree) { OnServerState(tree); }));
    // The wallet comes with the login, which is told after the start-up state was handed out.
    subscriptions_.push_back(
        backend->LoginSucceeded().Subscribe([this](const IBackendService::LoginResultPtr&) { PrintStartUp(); }));
}

void BackendHandOverWatch::PrintStartUp() {
    // A later successful login must not print the start-up report a second time.
    if (startUpPrinted_) return;
    startUpPrinted_ = true;
    using namespace Halvoran::GameBackend;
    Console::WriteLine(FormatWith("Hand-over at start-up: applicationData keys: {0}; userData keys: {1}",
                                  KeysOrNone(applicationDataKeys_), KeysOrNone(userDataKeys_)));
    // The wallet is named as fixed text and not looked up, because neither stored key list covers
    // what the login brings.
    Console::WriteLine(FormatWith("  currency module: {0} and the login's wallet",
                                  Records(applicationDataKeys_, {CurrencyConfig::ApplicationDataKey})));
    Console::WriteLine(FormatWith("  inventory module: {0}", Records(userDataKeys_, {InventoryUserData::UserDataKey})));
    // Matchmaking draws on both sub-trees, so each record is checked against the keys of its own
    // tree.
    Console::WriteLine(FormatWith("  matchmaking module: {0}, {1}",
                                  Records(applicationDataKeys_, {MatchmakingData::ApplicationDataKey}),
                                  Records(userDataKeys_, {MatchmakingUserData::UserDataKey})));
    PrintModules();
}

// The counter goes up before the test: of three answers, the first returns here and the second and
// third are printed as refreshes.
void BackendHandOverWatch::OnServerState(const TreePtr& tree) {
    // The first is the start-up state, printed with the login.
    if (++serverStates_ == 1) return;
    // The callback is optional; without one, or with no flags reported, the line says "none".
    const auto flags = reportedFlags_ ? reportedFlags_() : std::vector<std::string>();
    Console::WriteLine(FormatWith("Hand-over at a refresh (flags {0}): answer keys: {1}", KeysOrNone(flags),
                                  KeysOrNone(SortedKeys(tree))));
    PrintModules();
}

}  // namespace App
