/*
 * Moves the enabled followers before each fixed step and tells their listeners afterwards which
 * ones arrived. One loop object for the process holds the list: enabling joins it, disabling or
 * destroying leaves it. MoveAll queues a notice when Move reports the end, and SendNotices
 * delivers it only if the follower's placement count is still the one noted. Every change of
 * spline or percent must therefore raise that count.
 */
#include "platform/spline/SplineFollower.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "base/ExceptionTypes.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Engine {

// The followers' part of the frame loop: the running followers in creation order, moved before
// each fixed step, and the end notices of the step, sent after it.
struct SplineFollowerLoop {
    struct Notice {
        Ref<SplineFollower> follower;
        std::uint64_t placement = 0;
        double percent = 0.0;
    };

    // Plain pointers, sorted by order_; they stay valid because the destructor takes the follower
    // out.
    std::vector<SplineFollower*> running;
    std::vector<Notice> notices;
    std::uint64_t created = 0;

    static SplineFollowerLoop& Instance() {
        // Never destroyed: followers still alive at exit leave it from their destructors.
        static SplineFollowerLoop& loop = *new SplineFollowerLoop();
        // Registers the hooks once, on the first call. Their bodies may call Instance only when
        // run later, since doing so during this initialisation would re-enter it.
        static const bool hooked = [] {
            PlayerLoop::AddFrameHook(FramePhase::BeforeFixedStep, [] { Instance().MoveAll(); },
                                     SplineFollower::MoveHookOrder);
            PlayerLoop::AddFrameHook(FramePhase::AfterFixedStep, [] { Instance().SendNotices(); },
                                     SplineFollower::EndNoticeHookOrder);
            // The world drops its objects without callbacks; forget them first.
            PlayerLoop::AddResetHook([] {
                Instance().running.clear();
                Instance().notices.clear();
            });
            return true;
        }();
        (void)hooked;
        return loop;
    }

    // A follower enabled again returns to its place by creation: 2 joining 1 and 3 goes between
    // them. Joining twice changes nothing.
    void Join(SplineFollower& follower) {
        const auto at = std::lower_bound(running.begin(), running.end(), &follower,
                                         [](const SplineFollower* a, const SplineFollower* b) { return a->order_ < b->order_; });
        if (at == running.end() || *at != &follower) running.insert(at, &follower);
    }

    // Does nothing for a follower not in the list, so the destructor may call it after OnDisable
    // has.
    void Leave(SplineFollower& follower) { std::erase(running, &follower); }

    void MoveAll() {
        const double seconds = Time::FixedDeltaTime();
        // Moving calls no game code, so the list cannot change under the walk.
        for (SplineFollower* follower : running) {
            if (!follower->Move(seconds)) continue;
            notices.push_back({Ref<SplineFollower>::From(follower), follower->placement_, follower->percent_});
        }
    }

    void SendNotices() {
        if (notices.empty()) return;
        // The queue is emptied before any listener runs, so listeners can cause changes to notices
        // without disturbing this walk.
        std::vector<Notice> due = std::exchange(notices, {});
        for (Notice& notice : due) {
            SplineFollower* follower = notice.follower.Get();
            // The follower may have been destroyed, or placed anew by the step's code or an
            // earlier listener.
            if (!follower || follower->placement_ != notice.placement) continue;
            Debug::CatchAndLog(follower, [&] { follower->endReached_.Invoke(notice.percent); });
        }
    }
};

SplineFollower::SplineFollower() : order_(++SplineFollowerLoop::Instance().created) {}

SplineFollower::~SplineFollower() { SplineFollowerLoop::Instance().Leave(*this); }

void SplineFollower::OnEnable() { SplineFollowerLoop::Instance().Join(*this); }

void SplineFollower::OnDisable() { SplineFollowerLoop::Instance().Leave(*this); }

void SplineFollower::SetSpline(Ref<Spline> spline) {
    spline_ = std::move(spline);
    atEnd_ = false;
    // Also drops an end notice still waiting from the old spline.
    ++placement_;
}

void SplineFollower::SetFollowSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0.0f)
        throw Halvoran::ArgumentOutOfRangeException("speed", "A follow speed must be 0 or more.");
    followSpeed_ = speed;
}

void SplineFollower::SetPercent(double percent) {
    if (!std::isfinite(percent))
        throw Halvoran::ArgumentOutOfRangeException("percent", "A spline percent must be a finite number.");
    percent_ = std::clamp(percent, 0.0, 1.0);
    atEnd_ = false;
    ++placement_;
    Place();
}

SplineSample SplineFollower::Result() const {
    if (!spline_) return {};
    return spline_->Evaluate(percent_);
}

void SplineFollower::Place() {
    // An empty spline evaluates to the origin; without the point check the object would jump
    // there.
    if (spline_ && spline_->PointCount() > 0) GetTransform().SetPosition(spline_->EvaluatePosition(percent_));
}

// At speed 5 and a step of 0.02 seconds the object goes 0.1 units along the curve.
bool SplineFollower::Move(double seconds) {
    if (!following_ || atEnd_ || !spline_ || spline_->PointCount() == 0) return false;
    percent_ = spline_->Travel(percent_, static_cast<double>(followSpeed_) * seconds);
    Place();
    // The exact comparison works because PercentAtDistance returns 1.0 itself at or beyond the
    // length.
    if (percent_ < 1.0) return false;
    // Stops further motion, so the end is reported once until SetPercent or SetSpline clears the
    // flag.
    atEnd_ = true;
    return true;
}

}  // namespace Engine
