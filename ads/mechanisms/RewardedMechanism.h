#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ComponentHandle.h"
#include "ads/IAdsProvider.h"
#include "ads/mechanisms/AdMechanismEnvironment.h"
#include "ads/mechanisms/EndOfFrameCalls.h"
#include "base/Event.h"
#include "base/OrderedMap.h"
#include "platform/engine/Behaviour.h"

namespace Tarvosk::Quillora {

// Decides for every rewarded-video request which source shows it: the mediation provider or a
// cross-promotion rewarded ad (every N-th request, and whenever the provider has none), and turns
// both sources' outcomes into one set of events. Each request ends with exactly one of
// VideoSuccessEvent, VideoCanceledEvent and VideoFailEvent. A companion of the SDK's entry object
// (child "RewardedMechanism"); main thread only.
class RewardedMechanism : public Engine::Behaviour {
public:
    static constexpr std::string_view ObjectName = "RewardedMechanism";
    static constexpr std::string_view PossibleFirstKey = "CpRewardedPossibleFirst";
    static constexpr std::string_view IntervalKey = "ZompRewardedInterval";

    struct Environment : AdMechanismEnvironment {
        // Whether a finished cross-promotion video earned its reward.
        std::function<bool(const Halvoran::CrossPromo::IAd& ad)> grantReward;
    };

    explicit RewardedMechanism(Environment environment);
    ~RewardedMechanism() override;

    Halvoran::Event<>& VideoCachedSuccessfulEvent() { return videoCachedSuccessful_; }
    Halvoran::Event<const std::string&>& VideoDisplayEvent() { return videoDisplay_; }
    Halvoran::Event<>& VideoSuccessEvent() { return videoSuccess_; }
    Halvoran::Event<const std::string&>& VideoFailEvent() { return videoFail_; }
    Halvoran::Event<>& VideoCanceledEvent() { return videoCanceled_; }
    Halvoran::Event<>& VideoClickEvent() { return videoClick_; }

    void Initialize();
    // The first provider set is kept; later ones are ignored.
    void SetAdsProvider(ComponentHandle<IAdsProvider> provider);
    void ShowRewarded(const std::string& placement);
    // withCP lets a held cross-promotion ad count, and loads one when none is held.
    bool IsRewardedReady(const std::string& placement, bool withCP);
    bool IsCpRewardedReady();
    // A provider video is on screen; a cross-promotion one does not count.
    bool IsRewardedShowed();
    // A request is under way: shown or about to be, and its closing event not yet raised.
    bool IsShowingAd() const { return requestOpen_; }
    void GetConfiguration(const Halvoran::OrderedMap<std::string, std::string>& unused = {});
    void DeinitializeCrossPromo() { DestroyCpRewarded(); }

    std::int32_t NormalAdsCounter() const { return normalAdsCounter_; }
    std::int32_t CpRewardedInterval() const { return cpRewardedInterval_; }
    bool FirstNonCPFired() const { return firstNonCPFired_; }
    bool HoldsCpRewarded() const { return cpRewarded_ != nullptr; }

protected:
    virtual void OnVideoCachedSuccessfulEvent();
    virtual void OnVideoDisplayEvent(const std::string& placement);
    virtual void OnVideoSuccessEvent();
    virtual void OnVideoFailEvent(const std::string& placement);
    virtual void OnVideoCanceledEvent();
    virtual void OnVideoClickEvent();

    void OnDestroy() override;

private:
    struct Subscriptions;
    enum class Closing { Success, Canceled, Fail };

    void LoadCpRewarded();
    // The held ad, or a fresh one; none when the service has none.
    bool TakeOrLoadCpRewarded();
    void ShowCpRewarded();
    void DestroyCpRewarded();
    void OnCpShown();
    void OnCpHidden();
    void OnCpShowFailed();
    // Drops the settled ad and loads the next one, unless it was replaced already.
    void ReplaceCpRewarded(const std::shared_ptr<Halvoran::CrossPromo::IAd>& settled);
    // Raises the request's closing event; a second closing of one request is dropped.
    void Close(Closing closing, std::string_view source, const std::string& placement = {});

    Environment environment_;
    EndOfFrameCalls endOfFrame_;
    Halvoran::Event<> videoCachedSuccessful_;
    Halvoran::Event<const std::string&> videoDisplay_;
    Halvoran::Event<> videoSuccess_;
    Halvoran::Event<const std::string&> videoFail_;
    Halvoran::Event<> videoCanceled_;
    Halvoran::Event<> videoClick_;
    std::int32_t normalAdsCounter_ = 0;
    std::int32_t cpRewardedInterval_ = 0;
    std::shared_ptr<Halvoran::CrossPromo::IAd> cpRewarded_;
    // The cross-promotion ad of the open request, while it is on screen or about to be.
    std::shared_ptr<Halvoran::CrossPromo::IAd> cpShowing_;
    std::string lastPlacement_;
    bool firstNonCPFired_ = false;
    bool requestOpen_ = false;
    ComponentHandle<IAdsProvider> adsProvider_;
    bool providerSet_ = false;
    std::unique_ptr<Subscriptions> subscriptions_;
};

}  // namespace Tarvosk::Quillora
