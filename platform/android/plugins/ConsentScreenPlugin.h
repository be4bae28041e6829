#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/android/JavaInstance.h"
#include "platform/android/PluginThread.h"
#include "platform/android/plugins/PluginCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace Android::Plugins {

// Stand-in of the native consent-screen plug-in, reached through the Android bridge:
//   static getInstance()               -> the plug-in object
//   requestDisplay(requestJson, listener) shows the screen for the request
// Once the player confirms, the listener's ConsentUpdated(responseJson) is called on the
// plug-in's own thread. While a screen is open it is drawn as a canvas (ConsentScreenCanvas), so
// a picture of the running app shows it; requestDisplay must come from the main thread, as the
// game's calls do.
//
// Tests and the driver play the player with scripted answers, taken one per request in order;
// when none is queued the default answer holds (Silent at first: the screen stays open). Hidden
// entries always come back as they were sent, since the player cannot see them.
class ConsentScreenPlugin : public std::enable_shared_from_this<ConsentScreenPlugin> {
public:
    static constexpr std::string_view EntryClassName = "com.halvoran.privacy.ConsentScreen";
    static constexpr std::string_view ListenerInterfaceName = "com.halvoran.privacy.engineproxy.EngineProxyListener";
    static constexpr std::string_view GetInstanceMethod = "getInstance";
    static constexpr std::string_view RequestDisplayMethod = "requestDisplay";
    static constexpr std::string_view ConsentUpdatedCallback = "ConsentUpdated";

    struct Answer {
        enum class Kind {
            GrantAll,      // every shown entry ticked
            RequiredOnly,  // only the required entries ticked
            DenyAll,       // nothing ticked
            Raw,           // the text below is sent as the response, whatever it holds
            Silent,        // the screen stays open, nothing is answered
            Throw,         // requestDisplay fails with a JavaException
        };
        Kind kind = Kind::Silent;
        std::string json;

        static Answer Raw(std::string json) { return {Kind::Raw, std::move(json)}; }
        // "grant-all", "required-only", "deny-all", "silent", "throw", or a JSON object's text
        // (starting with "{") sent as it is; nothing for anything else.
        static std::optional<Answer> Parse(std::string_view text);
    };

    static std::shared_ptr<ConsentScreenPlugin> Install();
    // Takes the plug-in away (an open screen's canvas goes with it on the main thread).
    static void Uninstall();
    static std::shared_ptr<ConsentScreenPlugin> Installed();

    ~ConsentScreenPlugin();

    // Answers for the next requests, one each, after those already queued.
    void QueueAnswers(std::vector<Answer> answers);
    // The answer of requests that find the queue empty.
    void SetDefaultAnswer(Answer answer);
    // Confirms the open screen with this answer now (Silent and Throw change nothing); false
    // when no screen is open.
    bool AnswerOpenScreen(const Answer& answer);
    // Each answer waits this long on the plug-in thread.
    void SetAnswerDelay(std::chrono::milliseconds delay);

    // Every call with its arguments (the listener by its interface name).
    std::vector<PluginCall> Calls() const;
    // Every request's JSON text, in order, and every response sent.
    std::vector<std::string> Requests() const;
    std::vector<std::string> Responses() const;
    bool IsOpen() const;
    // The drawn screen while one is open (main thread).
    Engine::Ref<Engine::GameObject> Screen() const;

    // The response an answer gives to a request; the request must be a JSON object.
    static std::string MakeResponse(const std::string& requestJson, Answer::Kind kind);

    PluginThread& Thread() { return thread_; }
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        return thread_.WaitUntilIdle(timeout);
    }

private:
    ConsentScreenPlugin();
    void DefineObjects();
    JavaValue RequestDisplay(const JavaArgs& args);
    // Sends the answer on the plug-in thread and closes the screen.
    void PostAnswer(std::string response, std::uint64_t screen);

    mutable std::mutex mutex_;
    std::shared_ptr<JavaInstance> object_;
    std::deque<Answer> queued_;
    Answer default_;
    std::chrono::milliseconds delay_{0};
    std::vector<PluginCall> calls_;
    std::vector<std::string> requests_;
    std::vector<std::string> responses_;
    // The open screen: its request, listener, number and canvas.
    std::shared_ptr<JavaInstance> listener_;
    std::string openRequest_;
    std::uint64_t openScreen_ = 0;
    std::uint64_t screens_ = 0;
    Engine::Ref<Engine::GameObject> canvas_;
    PluginThread thread_;  // last: stopped before the state above goes
};

}  // namespace Android::Plugins
