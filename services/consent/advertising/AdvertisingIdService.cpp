/*
 * Turns a native query into a task that ends with either the device's answer or a time-out record.
 * A request starts a deadline thread and then the platform fetch; whichever outcome reaches the
 * main thread first takes the pending completion source, clears the awaiting flag and completes
 * the task. The request state has no lock, so requests, answers and time-outs must run on the main
 * thread. The waiting thread shares just the Deadline object, which has its own mutex.
 */
#include "services/consent/advertising/AdvertisingIdService.h"

#include <utility>

#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"

namespace Halvoran::AdvertisingId {

using Consent::ConsentStatus;

AdvertisingIdService::AdvertisingIdService(Environment environment) : environment_(std::move(environment)) {
    // A null clock handed in is replaced here, because StartDeadline uses the clock without a
    // check.
    if (!environment_.clock) environment_.clock = WaitClock::Steady();
}

// Destroying a std::thread that is still joinable ends the process, so the waiting thread is
// stopped and joined first.
AdvertisingIdService::~AdvertisingIdService() { StopDeadline(); }

Task<AdvertisingIdInfo> AdvertisingIdService::GetAdvertisingIdInfoAsync() {
    Log::InfoFormat("{0}::GetAdvertisingIdInfo", ClassName());
    if (!awaitingNativeResponse_) {
        awaitingNativeResponse_ = true;
        taskCompletionSource_ = std::make_shared<TaskCompletionSource<AdvertisingIdInfo>>();
        // Taken before the fetch: an answer given inside FetchAdvertisingIdInfo would already have
        // emptied taskCompletionSource_.
        auto task = taskCompletionSource_->GetTask();
        StartDeadline(++requestNumber_);
        FetchAdvertisingIdInfo();
        return task;
    }
    return taskCompletionSource_->GetTask();
}

ConsentStatus AdvertisingIdService::GetCachedConsentStatus() const {
    return cachedAdvertisingIdInfo_ ? cachedAdvertisingIdInfo_->ConsentStatus : ConsentStatus::Unknown;
}

void AdvertisingIdService::OnAdvertisingIdInfoReceived(const AdvertisingIdInfo& info) {
    Log::InfoFormat("{0}::OnAdvertisingIdInfoReceived AdvertisingIdInfo.ConsentStatus: {1} AdvertisingIdInfo.Id: {2}",
                    ClassName(), info.ConsentStatus, info.Id);
    StopDeadline();
    // Taken first: a continuation may ask again, which must start a new request.
    auto pending = std::exchange(taskCompletionSource_, nullptr);
    awaitingNativeResponse_ = false;
    // An Unknown answer says nothing new while nothing is known, so it raises nothing.
    const bool changed = info.ConsentStatus != GetCachedConsentStatus();
    // Cached before the task completes, so a continuation that reads GetCachedConsentStatus sees
    // the new decision. With nothing cached, a first Granted differs from Unknown and is stored
    // and announced; a second Granted raises nothing.
    if (changed) cachedAdvertisingIdInfo_ = info;
    if (pending) pending->TrySetResult(info);
    if (changed) consentStatusChanged_.Invoke(info.ConsentStatus);
}

void AdvertisingIdService::OnRequestTimedOut(std::uint64_t request) {
    // The time-out is posted and may run late: if request 1 was answered meanwhile and request 2
    // is pending, 1 differs from 2 and request 2 goes on waiting.
    if (!awaitingNativeResponse_ || request != requestNumber_) return;
    Log::WarningFormat("{0}::GetAdvertisingIdInfo no answer within {1} s; the decision stays {2}.", ClassName(),
                       static_cast<int>(RequestTimeout.count()), GetCachedConsentStatus());
    auto pending = std::exchange(taskCompletionSource_, nullptr);
    awaitingNativeResponse_ = false;
    AdvertisingIdInfo record;
    // The cache and the event stay untouched. After an earlier Granted the record carries Granted
    // together with the error text.
    record.ConsentStatus = GetCachedConsentStatus();
    record.ErrorMessage = TimeoutErrorMessage;
    if (pending) pending->TrySetResult(record);
}

void AdvertisingIdService::StartDeadline(std::uint64_t request) {
    // Assigning to a joinable std::thread would end the process, so the previous thread is joined
    // first, even one whose time-out has already run.
    StopDeadline();
    auto deadline = std::make_shared<Deadline>();
    deadline_ = deadline;
    const auto clock = environment_.clock;
    const auto due = clock->Now() + std::chrono::duration_cast<WaitClock::Duration>(RequestTimeout);
    // Weak, so a waiting thread does not keep the service alive. The pointer is empty unless a
    // std::shared_ptr owns the service, and then the time-out would reach nobody.
    std::weak_ptr<AdvertisingIdService> weak = weak_from_this();
    deadlineThread_ = std::thread([deadline, clock, due, weak, request] {
        std::unique_lock lock(deadline->mutex);
        if (clock->WaitUntil(lock, deadline->wake, due, [&] { return deadline->stopped; })) return;
        lock.unlock();
        Utility::ThreadUtility::ExecuteOnMainThread([weak, request] {
            if (auto service = weak.lock()) service->OnRequestTimedOut(request);
        });
    });
}

void AdvertisingIdService::StopDeadline() {
    if (deadline_) {
        {
            std::lock_guard lock(deadline_->mutex);
            // Set under the mutex, so the waiting thread cannot miss it between testing the flag
            // and going to sleep. The join below then need not last for the rest of the 5 s.
            deadline_->stopped = true;
        }
        deadline_->wake.notify_all();
        deadline_.reset();
    }
    if (deadlineThread_.joinable()) deadlineThread_.join();
}

}  // namespace Halvoran::AdvertisingId
