/*
 * Plays the part of the Facebook library in memory, so answers come from a script or from the test
 * instead of a server. Init, login, Graph and app requests are first written to calls_, then
 * either take their scripted answer or park their callback in a held list, from which the matching
 * Answer method takes the oldest. Both ways end in Later, which posts to the main-thread queue
 * under the current generation_. Reset raises that number, so answers queued before it are
 * dropped.
 */
#include "platform/facebook/FacebookClient.h"

#include <algorithm>

#include "base/text/Format.h"
#include "platform/engine/MainThreadQueue.h"

namespace Facebook {

namespace {

// An empty list and a list of one empty text both give "", so a caller that must tell them apart
// has to record the size as well, as AppRequest does with toCount.
std::string Joined(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts) {
        if (!joined.empty()) joined += ",";
        joined += text;
    }
    return joined;
}

// The map is walked in key order, so the text does not depend on the order of insertion: b=2 added
// before a=1 still gives "a=1,b=2".
std::string Joined(const std::map<std::string, std::string>& pairs) {
    std::string joined;
    for (const auto& [key, value] : pairs) {
        if (!joined.empty()) joined += ",";
        joined += key + "=" + value;
    }
    return joined;
}

std::string Number(double value) { return Halvoran::Text::ToInvariantString(value); }

}  // namespace

// The first argument of that name wins. An argument recorded as empty text and a missing one look
// the same here.
std::string FacebookClient::Call::Argument(std::string_view name) const {
    const auto found = std::find_if(arguments.begin(), arguments.end(), [&](const auto& pair) { return pair.first == name; });
    return found == arguments.end() ? std::string() : found->second;
}

// The one object is never moved or replaced, only assigned to by Reset, so the plain this pointers
// captured by queued answers stay valid across a reset.
FacebookClient& FacebookClient::Instance() {
    static FacebookClient client;
    return client;
}

void FacebookClient::Reset() {
    // Saved first because the assignment below sets generation_ back to 0. Work queued under
    // generation 0 must meet 1 after the reset; if it met 0 again it would still run.
    const std::uint64_t generation = generation_ + 1;
    *this = FacebookClient();
    generation_ = generation;
}

// The tick count is 741077 days x 86400 seconds x 10000000 ticks per second.
FacebookClient::AccessToken FacebookClient::DefaultToken() {
    // 2030-01-01T00:00:00 UTC.
    return AccessToken{"stand-in-token", "1000000000000001", 640290528000000000, {"public_profile"}};
}

// Matters only to logins requested from now on. A login already held gets its token from
// AnswerLogin instead.
void FacebookClient::SetLoginAnswer(Answer answer, AccessToken token) {
    loginAnswer_ = answer;
    loginToken_ = std::move(token);
}

void FacebookClient::Record(std::string operation, std::vector<std::pair<std::string, std::string>> arguments) {
    calls_.push_back(Call{std::move(operation), std::move(arguments)});
}

void FacebookClient::Later(std::function<void()> work) {
    // The generation is captured when the work is posted and compared when it runs. After a
    // mismatch the work is dropped silently, so its callback is never called.
    Engine::MainThreadQueue::Post([this, generation = generation_, work = std::move(work)] {
        if (generation == generation_) work();
    });
}

void FacebookClient::Init(const std::string& appId, std::function<void()> onInitComplete) {
    Record("Init", {{"appId", appId}});
    auto finish = [this, onInitComplete = std::move(onInitComplete)] {
        // Set before the callback, so code inside it already sees IsInitialized() as true. Until
        // the queue runs this work the client still counts as uninitialized.
        initialized_ = true;
        if (onInitComplete) onInitComplete();
    };
    if (initAnswer_ == Answer::Succeed)
        Later(std::move(finish));
    else
        heldInit_.push_back(std::move(finish));
}

bool FacebookClient::AnswerInit() {
    if (heldInit_.empty()) return false;
    auto finish = std::move(heldInit_.front());
    heldInit_.erase(heldInit_.begin());
    // Even an answer given by hand goes through the queue; true means that it was queued, not that
    // the callback has run.
    Later(std::move(finish));
    return true;
}

void FacebookClient::FinishLogin(std::optional<AccessToken> token, LoginCallback callback) {
    // The work is posted even without a callback, because the logged-in state changes inside it:
    // IsLoggedIn() keeps its old value until the queue gets here.
    Later([this, token = std::move(token), callback = std::move(callback)] {
        LoginResult result;
        if (token) {
            accessToken_ = token;
            result.accessToken = token;
            result.rawResult = R"({"access_token":")" + token->tokenString + R"(","user_id":")" + token->userId + "\"}";
        } else {
            // accessToken_ is left alone, so a cancelled login does not log out a user who was
            // already logged in.
            result.cancelled = true;
            result.rawResult = R"({"cancelled":true})";
        }
        if (callback) callback(result);
    });
}

void FacebookClient::LogInWithReadPermissions(const std::optional<std::vector<std::string>>& permissions,
                                              LoginCallback callback) {
    // "(default)" marks a call without a permission list; an empty list is recorded as "".
    Record("LogInWithReadPermissions", {{"permissions", permissions ? Joined(*permissions) : "(default)"}});
    switch (loginAnswer_) {
        // The token is copied now, so a later SetLoginAnswer does not change the answer of this
        // login.
        case Answer::Succeed: FinishLogin(loginToken_, std::move(callback)); break;
        case Answer::Fail: FinishLogin(std::nullopt, std::move(callback)); break;
        case Answer::Hold: heldLogins_.push_back(std::move(callback)); break;
    }
}

bool FacebookClient::AnswerLogin(std::optional<AccessToken> token) {
    if (heldLogins_.empty()) return false;
    auto callback = std::move(heldLogins_.front());
    heldLogins_.pop_front();
    FinishLogin(std::move(token), std::move(callback));
    return true;
}

// Takes effect at once, without the queue. The id given to SetUserId is kept.
void FacebookClient::LogOut() {
    Record("LogOut", {});
    accessToken_.reset();
}

void FacebookClient::SetUserId(const std::string& userId) {
    Record("SetUserId", {{"userId", userId}});
    userId_ = userId;
}

void FacebookClient::Api(const std::string& query, HttpMethod method, ReplyCallback callback,
                         const std::map<std::string, std::string>& formData) {
    Record("Api", {{"query", query}, {"method", method == HttpMethod::Get ? "GET" : "POST"}, {"formData", Joined(formData)}});
    // The script is looked at only at the time of the call. A reply scripted after a call was held
    // goes to the next call; the held one needs AnswerGraph.
    if (graphScript_.empty()) {
        heldGraph_.push_back(std::move(callback));
        return;
    }
    auto reply = std::move(graphScript_.front());
    graphScript_.pop_front();
    Later([reply = std::move(reply), callback = std::move(callback)] {
        if (callback) callback(reply);
    });
}

bool FacebookClient::AnswerGraph(std::optional<Reply> reply) {
    if (heldGraph_.empty()) return false;
    auto callback = std::move(heldGraph_.front());
    // Removed before the answer is delivered, so two AnswerGraph calls in a row answer two
    // different requests.
    heldGraph_.pop_front();
    Later([reply = std::move(reply), callback = std::move(callback)] {
        if (callback) callback(reply);
    });
    return true;
}

void FacebookClient::AppRequest(const std::string& message, const std::vector<std::string>& to,
                                const std::vector<std::string>& filters, const std::vector<std::string>& excludeIds,
                                std::optional<int> maxRecipients, const std::string& data, const std::string& title,
                                ReplyCallback callback) {
    // An absent maxRecipients is recorded as "", which keeps it apart from a limit of 0.
    Record("AppRequest", {{"message", message},
                          {"to", Joined(to)},
                          {"toCount", std::to_string(to.size())},
                          {"filters", Joined(filters)},
                          {"excludeIds", Joined(excludeIds)},
                          {"maxRecipients", maxRecipients ? std::to_string(*maxRecipients) : ""},
                          {"data", data},
                          {"title", title}});
    // A scripted std::nullopt still counts as an entry: it is used up and handed to the callback
    // as no reply, whereas an empty script holds the request.
    if (appRequestScript_.empty()) {
        heldAppRequests_.push_back(std::move(callback));
        return;
    }
    auto reply = std::move(appRequestScript_.front());
    appRequestScript_.pop_front();
    Later([reply = std::move(reply), callback = std::move(callback)] {
        if (callback) callback(reply);
    });
}

bool FacebookClient::AnswerAppRequest(std::optional<Reply> reply) {
    if (heldAppRequests_.empty()) return false;
    auto callback = std::move(heldAppRequests_.front());
    heldAppRequests_.pop_front();
    Later([reply = std::move(reply), callback = std::move(callback)] {
        if (callback) callback(reply);
    });
    return true;
}

void FacebookClient::ShareLink(const std::string& contentUrl, const std::string& contentTitle,
                               const std::string& contentDescription, const std::string& photoUrl, ReplyCallback callback) {
    Record("ShareLink",
           {{"contentUrl", contentUrl}, {"contentTitle", contentTitle}, {"contentDescription", contentDescription}, {"photoUrl", photoUrl}});
    if (shareAnswer_ == Answer::Hold) return;
    // A share that fails still delivers a Reply with an empty error, so a callback can recognise
    // it only by the raw JSON.
    Reply reply = shareAnswer_ == Answer::Succeed ? Reply{R"({"postId":"stand-in-post"})", ""}
                                                  : Reply{R"({"cancelled":true})", ""};
    Later([reply = std::move(reply), callback = std::move(callback)] {
        if (callback) callback(reply);
    });
}

// Nothing is queued, since an event has no answer; the record is its whole effect. A missing
// valueToSum becomes "", unlike a value of zero.
void FacebookClient::LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                                 const std::map<std::string, std::string>& parameters) {
    Record("LogAppEvent",
           {{"eventName", eventName}, {"valueToSum", valueToSum ? Number(*valueToSum) : ""}, {"parameters", Joined(parameters)}});
}

void FacebookClient::LogPurchase(double amount, const std::string& currency,
                                 const std::map<std::string, std::string>& parameters) {
    Record("LogPurchase", {{"amount", Number(amount)}, {"currency", currency}, {"parameters", Joined(parameters)}});
}

void FacebookClient::SetDataProcessingOptions(const std::vector<std::string>& options) {
    Record("SetDataProcessingOptions", {{"options", Joined(options)}});
    // Storing an empty list still gives the optional a value, so "switched off" differs from
    // "never set", which is std::nullopt.
    dataProcessingOptions_ = options;
}

void FacebookClient::SetAdvertiserTrackingEnabled(bool enabled) {
    Record("SetAdvertiserTrackingEnabled", {{"enabled", enabled ? "true" : "false"}});
    // Empty until the first call, so an explicit false can be told from no choice at all.
    advertiserTracking_ = enabled;
}

// Returns copies in the order of the calls, which stay usable after ClearCalls or Reset, unlike
// the reference from Calls().
std::vector<FacebookClient::Call> FacebookClient::CallsOf(std::string_view operation) const {
    std::vector<Call> found;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found), [&](const Call& call) { return call.operation == operation; });
    return found;
}

}  // namespace Facebook
