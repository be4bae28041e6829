#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "base/time/WaitClock.h"
#include "server/api/PlayFabError.h"
#include "server/api/WireMessages.h"

namespace PlayFab::Wire {

// An exchange either brings a response or fails as a whole (no connection, time-out): the
// failure is the PlayFab error the call answers with.
using WireOutcome = std::variant<WireResponse, PlayFabError>;

// A fault the switch plays on an exchange: the answer comes late, the call fails with the given
// code, or the answer is lost (and the call answers the time-out error after the transport's
// drop time-out, as a real client does when no answer comes).
struct WireFault {
    enum class Kind { Delay, Fail, Drop };
    Kind kind = Kind::Fail;
    std::chrono::milliseconds delay{0};
    PlayFabErrorCode code = PlayFabErrorCode::ServiceUnavailable;

    static WireFault Delay(std::chrono::milliseconds by) { return {Kind::Delay, by, PlayFabErrorCode::Success}; }
    static WireFault Fail(PlayFabErrorCode with) { return {Kind::Fail, {}, with}; }
    static WireFault Drop() { return {Kind::Drop, {}, PlayFabErrorCode::Success}; }
};

// The faults set for the calls of a transport. Thread-safe.
class WireFaultSwitch {
public:
    // Names every call.
    static constexpr std::string_view AnyCall = "*";
    // Until cleared.
    static constexpr int Always = -1;

    // The next count calls of that name (or of any name) meet the fault; a call's own faults go
    // before those set for any call.
    void Set(std::string_view call, WireFault fault, int count = 1);
    void Clear();
    // The fault the next call of that name meets, if any; counts it.
    std::optional<WireFault> Take(std::string_view call);

private:
    struct Entry {
        WireFault fault;
        int remaining = 1;
    };
    std::mutex mutex_;
    std::map<std::string, std::deque<Entry>, std::less<>> faults_;
};

// The answer of a call that got none in time: what both transports answer on a time-out.
PlayFabError TimeoutError(const std::string& path, std::chrono::milliseconds after);

// Runs callbacks on the main-thread queue once their time has come on its clock, from a thread
// of its own.
class WireTimer {
public:
    WireTimer();
    ~WireTimer();
    WireTimer(const WireTimer&) = delete;
    WireTimer& operator=(const WireTimer&) = delete;

    // Posts the callback to the main-thread queue after the delay.
    void PostAfter(std::chrono::milliseconds delay, std::function<void()> callback);
    // Callbacks still waiting keep the time they have left.
    void SetClock(std::shared_ptr<Halvoran::WaitClock> clock);
    // Callbacks whose time has come that are not on the main-thread queue yet.
    std::size_t DueCount() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::shared_ptr<Halvoran::WaitClock> clock_ = Halvoran::WaitClock::Steady();
    std::multimap<Halvoran::WaitClock::TimePoint, std::function<void()>> due_;
    // Counts new callbacks and clock changes, which end the thread's wait early.
    std::uint64_t changes_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

// Carries calls to the title and brings their answers back on the main-thread queue, through
// exactly one call of onAnswer per Send (faults included).
class ITitleTransport {
public:
    using AnswerCallback = std::function<void(WireOutcome outcome)>;

    virtual ~ITitleTransport() = default;
    virtual void Send(WireRequest request, AnswerCallback onAnswer) = 0;
    virtual WireFaultSwitch& Faults() = 0;
    // How long a dropped answer is waited for before the call answers the time-out error: the
    // settings' request time-out (PlayFabSettings::RequestTimeoutMilliseconds) unless set here.
    virtual std::chrono::milliseconds DropTimeout() const = 0;
    virtual void SetDropTimeout(std::chrono::milliseconds timeout) = 0;
    // The clock that delays and drop time-outs run on: the steady clock unless a test hands in
    // one it moves by hand. Answers held back meanwhile keep the time they have left.
    virtual void SetClock(std::shared_ptr<Halvoran::WaitClock> clock) = 0;
    // Answers held back whose time has come on that clock but that are not on the main-thread
    // queue yet: at 0, the next pump delivers every answer that is due.
    virtual std::size_t DueAnswers() const = 0;
};

// The fault switch over a transport's own exchange: the two transports differ only in how one
// exchange is carried out.
class TitleTransport : public ITitleTransport {
public:
    void Send(WireRequest request, AnswerCallback onAnswer) final;
    WireFaultSwitch& Faults() final { return faults_; }
    std::chrono::milliseconds DropTimeout() const final;
    void SetDropTimeout(std::chrono::milliseconds timeout) final;
    void SetClock(std::shared_ptr<Halvoran::WaitClock> clock) final { timer_.SetClock(std::move(clock)); }
    std::size_t DueAnswers() const final { return timer_.DueCount(); }

protected:
    // Carries the request and calls onAnswer once on the main thread.
    virtual void Exchange(WireRequest request, AnswerCallback onAnswer) = 0;
    // Which run of the application the transport's answers belong to: an answer the fault
    // switch holds back is lost when the run has changed since its call, as every answer in
    // flight is lost when the application restarts.
    virtual std::uint64_t ApplicationRun() const { return 0; }

private:
    WireFaultSwitch faults_;
    WireTimer timer_;
    mutable std::mutex mutex_;
    std::optional<std::chrono::milliseconds> dropTimeout_;
};

// The embedded title: the request is answered by this process's own title (see
// Server::TitleEndpoint) through the title's answering queue (LocalTitle), so its journal, faults, delays and restarts hold for the
// calls as they always did.
class InProcessTransport final : public TitleTransport {
protected:
    void Exchange(WireRequest request, AnswerCallback onAnswer) override;
    std::uint64_t ApplicationRun() const override;
};

// HTTP to a title server: <method> <baseUrl><path> through the platform's HTTP stack (libcurl), on a
// thread of its own; an exchange that takes longer than the time-out answers TimeoutError.
class HttpTransport final : public TitleTransport {
public:
    HttpTransport(std::string baseUrl, std::chrono::milliseconds requestTimeout);
    ~HttpTransport() override;

    const std::string& BaseUrl() const { return baseUrl_; }

protected:
    void Exchange(WireRequest request, AnswerCallback onAnswer) override;

private:
    void Run();

    std::string baseUrl_;
    std::chrono::milliseconds requestTimeout_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::pair<WireRequest, AnswerCallback>> queue_;
    bool stopping_ = false;
    std::thread thread_;
};

// The transport the client's calls go through: HTTP when the settings name a title server's base
// URL, the embedded title otherwise. The HTTP transport is made anew when the URL changes.
ITitleTransport& CurrentTransport();

}  // namespace PlayFab::Wire
