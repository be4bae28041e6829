#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "framework/facade/data/IDataService.h"
#include "framework/plugins/IPluginsService.h"
#include "framework/properties/SmartProperty.h"
#include "services/social/FacebookIncentivesConfig.h"

namespace Halvoran::SocialIncentive {

// One reward that can be paid once per player: its settings, the persistent awarded flag (player
// data) and whether it can be paid now.
class Incentive {
public:
    // (wasCallSuccessful, wasIncentiveAwarded).
    using Result = std::function<void(bool wasCallSuccessful, bool wasIncentiveAwarded)>;

    Incentive() = default;
    virtual ~Incentive() = default;
    Incentive(const Incentive&) = delete;
    Incentive& operator=(const Incentive&) = delete;

    // Takes the flag from the data service under the key (default false) and follows it.
    virtual void Initialize(const std::string& wasAwardedKey, const IncentiveData& data,
                            const std::shared_ptr<Data::IDataService>& dataService);
    virtual bool CheckAvailability() const;

    bool WasAwarded() const { return wasAwarded_ && wasAwarded_->Value(); }
    // True raises Awarded; availability follows.
    void SetWasAwarded(bool value);
    bool IsEnabled() const { return incentiveData_.isEnabled; }
    int RewardCount() const { return incentiveData_.rewardCount; }
    const std::string& RewardCurrency() const { return incentiveData_.rewardCurrency; }
    std::string RewardText() const;
    // Availability is not recomputed by these two.
    void Enable() { incentiveData_.isEnabled = true; }
    void Disable() { incentiveData_.isEnabled = false; }

    SmartProperty<bool>& IsAvailable() { return isAvailable_; }
    bool Available() const { return isAvailable_.Value(); }
    Event<>& Awarded() { return awarded_; }

protected:
    void UpdateAvailability() { isAvailable_.SetValue(CheckAvailability()); }

private:
    IncentiveData incentiveData_;
    std::shared_ptr<SmartProperty<bool>> wasAwarded_;
    SmartProperty<bool> isAvailable_{false};
    Event<> awarded_;
    ScopedSubscription flagChanged_;
};

// An incentive that is not paid while the build is in store review, which the plug-ins'
// configuration tells; without a plug-ins service the build counts as not in review.
class PluginsIncentive : public Incentive {
public:
    using PluginsSource = std::function<std::shared_ptr<Plugins::IPluginsService>()>;
    explicit PluginsIncentive(PluginsSource plugins) : plugins_(std::move(plugins)) {}

    void Initialize(const std::string& wasAwardedKey, const IncentiveData& data,
                    const std::shared_ptr<Data::IDataService>& dataService) override;
    bool CheckAvailability() const override;

private:
    PluginsSource plugins_;
    ScopedSubscription pluginsInitialized_;
};

}  // namespace Halvoran::SocialIncentive
