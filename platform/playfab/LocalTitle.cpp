/*
 * Answers the client's calls from a title running in the same process. The first use of Current()
 * connects that title to the engine's folders, resources, logging and web transfer, and hands out
 * the one Answering state, shared under its mutex. Send journals a call, settles its fault and
 * delay, and passes it to Queue, which carries it through the main-thread queue until its pumps
 * are used up. Restart raises the generation, and Queue drops an answer that carries an older one.
 * Callbacks run with the mutex released, so they may make further calls.
 */
#include "platform/playfab/LocalTitle.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <span>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/engine/Debug.h"
#include "platform/engine/HttpTransfer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/engine/Runtime.h"
#include "platform/gameservices/ServerAuthCodes.h"
#include "platform/playfab/PlayFabSettings.h"
#include "server/http/TitleEndpoint.h"
#include "server/title/Title.h"
#include "server/title/TitlePictures.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"

namespace PlayFab {

namespace {

// What the client keeps of the embedded title's answering; the title keeps its own lock.
struct Answering {
    std::mutex mutex;
    // Stays the same object throughout; forgetting only empties its fields, so callers that hold
    // the pointer see the logout too.
    std::shared_ptr<PlayFabAuthenticationContext> defaultContext = std::make_shared<PlayFabAuthenticationContext>();
    // Every context a login filled, so that forgetting the credentials reaches them all.
    std::vector<std::weak_ptr<PlayFabAuthenticationContext>> contexts;
    std::map<std::string, std::deque<PlayFabError>, std::less<>> faults;
    std::map<std::string, int, std::less<>> delays;
    std::vector<std::string> journal;
    std::uint64_t generation = 1;
    std::size_t inFlight = 0;
};

// An engine web request for one of the title's addresses (its clock's): answered by the embedded
// title, or by the title server's content path when the settings name one.
Engine::HttpOutcome TitleAddressExchange(const Engine::HttpRequestOptions& options, const std::atomic<bool>& abort,
                                         const Engine::HttpTransfer::BodySink& sink,
                                         const Engine::HttpTransfer::Progress& progress) {
    if (const std::string server = PlayFabSettings::TitleServerUrl(); !server.empty()) {
        Engine::HttpRequestOptions overHttp = options;
        overHttp.url = server + Server::TitleEndpoint::ContentPathOf(options.url);
        return Engine::HttpTransfer::Perform(overHttp, abort, sink, progress);
    }
    Engine::HttpOutcome outcome;
    outcome.effectiveUrl = options.url;
    if (options.method != "GET") {
        outcome.statusCode = 405;
        return outcome;
    }
    auto answer = Server::Title::Download(options.url);
    if (const auto* status = std::get_if<std::string>(&answer)) {
        // "HTTP/1.1 404 Not Found"
        outcome.statusCode = std::atol(status->c_str() + std::min(status->find(' ') + 1, status->size()));
        // A refusal must not look like a success, so a status read as 0 or anything else below 400
        // becomes 500.
        if (outcome.statusCode < 400) outcome.statusCode = 500;
        return outcome;
    }
    const auto& body = std::get<std::vector<std::uint8_t>>(answer);
    outcome.statusCode = 200;
    if (progress) progress(body.size(), body.size());
    if (sink && !sink(std::span(reinterpret_cast<const char*>(body.data()), body.size()))) {
        outcome.failure = Engine::HttpOutcome::Failure::Sink;
        outcome.errorMessage = "The body's sink refused the data.";
    }
    return outcome;
}

// The title lives under the application's persistent data, named by the client's settings, and
// redeems the codes of this process's game services.
Answering& Current() {
    static Answering answering;
    static std::once_flag attached;
    // Runs once even when threads race here; the others wait until the hooks are set. Nothing in
    // this block may call Current(), since re-entering the same call_once would deadlock.
    std::call_once(attached, [] {
        Server::Title::SetPlace([] {
            return Server::Title::Place{Engine::Runtime::PersistentDataPath(), PlayFabSettings::TitleId()};
        });
        Server::Title::SetServerAuthCodes([](const std::string& code) -> std::optional<Server::Title::GoogleIdentity> {
            const auto identity = GooglePlayGames::ServerAuthCodes::Redeem(code);
            if (!identity) return std::nullopt;
            return Server::Title::GoogleIdentity{identity->PlayerId, identity->GoogleAccountId};
        });
        Server::Title::SetErrorLog([](const std::string& line) { Engine::Debug::LogError(line); });
        // The title reads the built-in text the client ships, never a patched tree; the file that
        // serves a path stamps it, so a call reads the text only after the file changed.
        Server::TitleTables::SetContentSource(
            [](std::string_view path) { return Engine::Resources::LoadText(path); },
            [](std::string_view path) -> std::optional<std::string> {
                const auto file = Engine::Resources::ResolveFile(path);
                if (!file) return std::nullopt;
                return Server::TitleTables::FileStamp(*file);
            });
        Server::TitlePictures::SetSource([](std::string_view path, std::string_view extension) {
            return Engine::Resources::LoadText(path, extension);
        });
        Engine::HttpTransfer::SetSchemeExchange(std::string(Server::Title::AddressScheme), &TitleAddressExchange);
    });
    return answering;
}

// The caller holds the mutex. Contexts that are gone are skipped, and the list is emptied, so a
// context must be remembered again to be reached by a later forgetting.
void ForgetContexts(Answering& answering) {
    answering.defaultContext->ForgetAllCredentials();
    for (const auto& weak : answering.contexts)
        if (auto context = weak.lock()) context->ForgetAllCredentials();
    answering.contexts.clear();
}

// Delivers an answer after the given number of further pumps of the main-thread queue, unless
// the application restarted since the generation was current.
void Queue(std::uint64_t generation, int remainingPumps, std::function<void()> delivery) {
    // With a delay of 2 the first pump sees 2 and posts again with 1, the second posts with 0, and
    // the third delivers. Each round checks the generation anew, so a restart during the wait also
    // drops the answer.
    Engine::MainThreadQueue::Post([generation, remainingPumps, delivery = std::move(delivery)]() mutable {
        {
            Answering& answering = Current();
            std::lock_guard lock(answering.mutex);
            // Answered by a run of the application that has ended since.
            if (generation != answering.generation) return;
            // Reached only by answers of the current run: Restart has already set the count to 0,
            // and a decrement for a lost answer would take from the new run or wrap below zero.
            if (remainingPumps <= 0) --answering.inFlight;
        }
        if (remainingPumps > 0) {
            Queue(generation, remainingPumps - 1, std::move(delivery));
            return;
        }
        // Outside the lock, because an answer may call Send, which takes the same mutex.
        delivery();
    });
}

}  // namespace

// Faults line up behind those already waiting: two of one error and then one of another fail the
// next three calls in that order. A count of 0 or less adds none.
void LocalTitle::FailNext(std::string_view call, PlayFabError error, int count) {
    Answering& answering = Current();
    std::lock_guard lock(answering.mutex);
    auto& queue = answering.faults[std::string(call)];
    for (int i = 0; i < count; ++i) queue.push_back(error);
}

// Send reads the delay when a call is made, so answers already queued keep theirs.
void LocalTitle::SetDelay(std::string_view call, int pumps) {
    Answering& answering = Current();
    std::lock_guard lock(answering.mutex);
    answering.delays[std::string(call)] = pumps < 0 ? 0 : pumps;
}

std::vector<std::string> LocalTitle::Calls() {
    Answering& answering = Current();
    std::lock_guard lock(answering.mutex);
    return answering.journal;
}

void LocalTitle::ClearCalls() {
    Answering& answering = Current();
    std::lock_guard lock(answering.mutex);
    answering.journal.clear();
}

std::size_t LocalTitle::AnswersInFlight() {
    Answering& answering = Current();
    std::lock_guard lock(answering.mutex);
    return answering.inFlight;
}

void LocalTitle::Restart() {
    {
        Answering& answering = Current();
        std::lock_guard lock(answering.mutex);
        // Queued answers are not taken out of the main-thread queue; they meet the newer
        // generation when their turn comes and end without delivering.
        ++answering.generation;
        answering.inFlight = 0;
        ForgetContexts(answering);
    }
    Server::Title::Restart();
}

// Restart locks for itself, so it must finish before the block below takes the mutex. The
// generation goes on counting and is not set back.
void LocalTitle::Reset() {
    Restart();
    {
        Answering& answering = Current();
        std::lock_guard lock(answering.mutex);
        answering.faults.clear();
        answering.delays.clear();
        answering.journal.clear();
    }
    // The switches are controls as the faults are.
    Server::TitleSwitches::Reset();
}

void LocalTitle::Attach() { Current(); }

void LocalTitle::AdvanceClock(double seconds) {
    // The clock counts ten million ticks to the second: 1.5 seconds become 15,000,000. A fraction
    // of a tick is cut off.
    Server::TitleSwitches::AdvanceClock(static_cast<std::int64_t>(seconds * 10'000'000.0));
}

void LocalTitle::SetClock(const Halvoran::DateTime& utcNow) { Server::TitleSwitches::SetClock(utcNow); }

std::string LocalTitle::DatabasePath() {
    Current();
    return Server::Title::DatabasePath();
}

std::uint64_t LocalTitle::ApplicationRun() {
    Answering& answering = Current();
    std::lock_guard lock(answering.mutex);
    return answering.generation;
}

bool LocalTitle::IsLoggedIn() { return Server::Title::HasSession(DefaultContext()->ClientSessionTicket); }

std::shared_ptr<PlayFabAuthenticationContext> LocalTitle::DefaultContext() {
    Answering& answering = Current();
    std::lock_guard lock(answering.mutex);
    return answering.defaultContext;
}

void LocalTitle::RememberContext(const std::shared_ptr<PlayFabAuthenticationContext>& context) {
    Answering& answering = Current();
    std::lock_guard lock(answering.mutex);
    if (!context || context == answering.defaultContext) return;
    // Entries are weak so that the list keeps no context alive; dropping the expired ones keeps it
    // from growing with every login.
    std::erase_if(answering.contexts, [](const auto& weak) { return weak.expired(); });
    const bool known = std::any_of(answering.contexts.begin(), answering.contexts.end(),
                                   [&](const auto& weak) { return weak.lock() == context; });
    if (!known) answering.contexts.push_back(context);
}

// Unlike Restart, this leaves the generation alone, so queued answers are still delivered.
void LocalTitle::ForgetSession() {
    {
        Answering& answering = Current();
        std::lock_guard lock(answering.mutex);
        ForgetContexts(answering);
    }
    Server::Title::EndAllSessions();
}

void LocalTitle::Send(std::string_view call, std::function<void()> answer,
                      std::function<void(const PlayFabError&)> onFault) {
    std::optional<PlayFabError> fault;
    int delay = 0;
    std::uint64_t generation = 0;
    {
        Answering& answering = Current();
        std::lock_guard lock(answering.mutex);
        answering.journal.emplace_back(call);
        // A fault is used up when the call is made, not when it is answered: a restart that loses
        // the answer does not give the fault back.
        if (auto found = answering.faults.find(call); found != answering.faults.end() && !found->second.empty()) {
            fault = std::move(found->second.front());
            found->second.pop_front();
        }
        if (auto found = answering.delays.find(call); found != answering.delays.end()) delay = found->second;
        generation = answering.generation;
        ++answering.inFlight;
    }
    // Goes through the queue even with a delay of 0, so the answer never runs inside Send. The
    // name is copied because the view may not outlive this call.
    Queue(generation, delay,
          [call = std::string(call), answer = std::move(answer), onFault = std::move(onFault),
           fault = std::move(fault)]() mutable {
              // Asked at delivery, so a maintenance switch changed while the answer waited counts.
              // A fault set for the call comes first and skips this question.
              if (!fault) fault = Server::TitleSwitches::MaintenanceRefusal(call);
              if (!fault) {
                  if (answer) answer();
              } else if (onFault) {
                  onFault(*fault);
              }
          });
}

}  // namespace PlayFab
