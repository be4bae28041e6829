#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Facebook {

// Stand-in of the Facebook client library: initialization, login, the logged-in user, Graph
// calls, app requests, the share dialog, app events and purchases, and the privacy switches.
// Every call is recorded with its arguments. Every answer comes later, through the engine's
// main-thread queue (Engine::MainThreadQueue), never inside the call; tests script the answers,
// or hold them and give them one by one. Main thread only.
class FacebookClient {
public:
    enum class HttpMethod { Get = 0, Post = 1 };

    struct AccessToken {
        std::string tokenString;
        std::string userId;
        // Ticks (100 ns since 0001-01-01, UTC), as the framework's date-times count.
        std::int64_t expirationTicks = 0;
        std::vector<std::string> permissions;
    };
    // A login's answer: no token is a cancelled or failed login.
    struct LoginResult {
        std::optional<AccessToken> accessToken;
        std::string error;
        bool cancelled = false;
        std::string rawResult;
    };
    // A Graph, app-request or share answer as the library hands it: its raw JSON text and an
    // error text (empty when none).
    struct Reply {
        std::string rawResult;
        std::string error;
    };
    using LoginCallback = std::function<void(const LoginResult&)>;
    // No reply object: the library answered with none.
    using ReplyCallback = std::function<void(const std::optional<Reply>&)>;

    // One recorded call: the operation's name and its arguments by name, in the order given.
    struct Call {
        std::string operation;
        std::vector<std::pair<std::string, std::string>> arguments;

        // The argument's text; empty when the call has none of that name.
        std::string Argument(std::string_view name) const;
    };

    // How a scripted request answers. Hold: it waits until the test answers it.
    enum class Answer { Succeed, Fail, Hold };

    static FacebookClient& Instance();
    // Back to a fresh library: not initialized, nobody logged in, the default script, no records,
    // no held answers. Answers already queued for the main thread are dropped.
    void Reset();

    // --- The library's calls ---------------------------------------------------------------
    void Init(const std::string& appId, std::function<void()> onInitComplete);
    bool IsInitialized() const { return initialized_; }
    bool IsLoggedIn() const { return accessToken_.has_value(); }
    const std::optional<AccessToken>& CurrentAccessToken() const { return accessToken_; }
    void LogInWithReadPermissions(const std::optional<std::vector<std::string>>& permissions, LoginCallback callback);
    void LogOut();
    // The mobile facade's user id.
    void SetUserId(const std::string& userId);
    const std::string& UserId() const { return userId_; }
    void Api(const std::string& query, HttpMethod method, ReplyCallback callback,
             const std::map<std::string, std::string>& formData = {});
    void AppRequest(const std::string& message, const std::vector<std::string>& to,
                    const std::vector<std::string>& filters, const std::vector<std::string>& excludeIds,
                    std::optional<int> maxRecipients, const std::string& data, const std::string& title,
                    ReplyCallback callback);
    void ShareLink(const std::string& contentUrl, const std::string& contentTitle, const std::string& contentDescription,
                   const std::string& photoUrl, ReplyCallback callback);
    void LogAppEvent(const std::string& eventName, std::optional<double> valueToSum,
                     const std::map<std::string, std::string>& parameters);
    void LogPurchase(double amount, const std::string& currency, const std::map<std::string, std::string>& parameters);
    // Limited data use: the options given (empty: off).
    void SetDataProcessingOptions(const std::vector<std::string>& options);
    void SetAdvertiserTrackingEnabled(bool enabled);
    const std::optional<std::vector<std::string>>& DataProcessingOptions() const { return dataProcessingOptions_; }
    std::optional<bool> AdvertiserTrackingEnabled() const { return advertiserTracking_; }

    // --- Scripting ------------------------------------------------------------------------
    // Hold leaves the initialization unanswered (Fail is taken as Hold: the library has no
    // failure report for it).
    void SetInitAnswer(Answer answer) { initAnswer_ = answer; }
    // Succeed logs in with the token; Fail answers without one (a cancelled login); Hold waits.
    void SetLoginAnswer(Answer answer, AccessToken token = DefaultToken());
    static AccessToken DefaultToken();
    // The next Graph calls' replies, oldest first; once they are used up calls are held. A
    // scripted none is the library's empty answer.
    void QueueGraphReply(std::optional<Reply> reply) { graphScript_.push_back(std::move(reply)); }
    void QueueAppRequestReply(std::optional<Reply> reply) { appRequestScript_.push_back(std::move(reply)); }
    void SetShareAnswer(Answer answer) { shareAnswer_ = answer; }

    // Held requests, oldest first: the test answers them (later, through the queue).
    std::size_t HeldGraphRequests() const { return heldGraph_.size(); }
    std::size_t HeldAppRequests() const { return heldAppRequests_.size(); }
    bool AnswerGraph(std::optional<Reply> reply);
    bool AnswerAppRequest(std::optional<Reply> reply);
    bool AnswerLogin(std::optional<AccessToken> token);
    bool AnswerInit();
    // A login that happened outside the game (the logged-in state changes, nobody is told).
    void SetLoggedIn(std::optional<AccessToken> token) { accessToken_ = std::move(token); }

    // --- Records --------------------------------------------------------------------------
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsOf(std::string_view operation) const;
    void ClearCalls() { calls_.clear(); }

private:
    FacebookClient() = default;
    void Record(std::string operation, std::vector<std::pair<std::string, std::string>> arguments);
    // Queues the work for the main thread, dropped when the library is reset before it runs.
    void Later(std::function<void()> work);
    void FinishLogin(std::optional<AccessToken> token, LoginCallback callback);

    std::uint64_t generation_ = 0;
    bool initialized_ = false;
    std::optional<AccessToken> accessToken_;
    std::string userId_;
    std::optional<std::vector<std::string>> dataProcessingOptions_;
    std::optional<bool> advertiserTracking_;

    Answer initAnswer_ = Answer::Succeed;
    Answer loginAnswer_ = Answer::Succeed;
    AccessToken loginToken_ = DefaultToken();
    Answer shareAnswer_ = Answer::Succeed;
    std::deque<std::optional<Reply>> graphScript_;
    std::deque<std::optional<Reply>> appRequestScript_;

    std::vector<std::function<void()>> heldInit_;
    std::deque<LoginCallback> heldLogins_;
    std::deque<ReplyCallback> heldGraph_;
    std::deque<ReplyCallback> heldAppRequests_;
    std::vector<Call> calls_;
};

}  // namespace Facebook
