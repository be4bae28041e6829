/*
 * Keeps a one-time reward's availability in step with its awarded flag. Initialize ties the two
 * together, and from then on a change of the flag recomputes availability through the virtual
 * CheckAvailability. The plug-ins variant therefore adds its store review condition by overriding
 * that one check.
 */
#include "services/social/Incentive.h"

#include "base/text/Format.h"

namespace Halvoran::SocialIncentive {

void Incentive::Initialize(const std::string& wasAwardedKey, const IncentiveData& data,
                           const std::shared_ptr<Data::IDataService>& dataService) {
    incentiveData_ = data;
    // Without a data service the flag lives only in this object and is not persisted.
    wasAwarded_ = dataService ? dataService->GetProperty<bool>(wasAwardedKey, false)
                              : std::make_shared<SmartProperty<bool>>(false);
    flagChanged_ = wasAwarded_->ValueChanged().Subscribe([this](const bool&) { UpdateAvailability(); });
    UpdateAvailability();
}

bool Incentive::CheckAvailability() const {
    if (WasAwarded()) return false;
    // A reward must be enabled and worth something: enabled with a count of 0 is still
    // unavailable.
    return incentiveData_.isEnabled && incentiveData_.rewardCount > 0;
}

// Awarded is raised on each call with true, even if the flag was already set. The closing update
// also covers a flag created here, which has no subscription to trigger it.
void Incentive::SetWasAwarded(bool value) {
    if (!wasAwarded_) wasAwarded_ = std::make_shared<SmartProperty<bool>>(false);
    wasAwarded_->SetValue(value);
    if (value) awarded_.Invoke();
    UpdateAvailability();
}

std::string Incentive::RewardText() const {
    return Text::FormatWith(incentiveData_.rewardDisplayFormat, incentiveData_.rewardCount);
}

void PluginsIncentive::Initialize(const std::string& wasAwardedKey, const IncentiveData& data,
                                  const std::shared_ptr<Data::IDataService>& dataService) {
    Incentive::Initialize(wasAwardedKey, data, dataService);
    const auto plugins = plugins_ ? plugins_() : nullptr;
    // The base has already computed availability, possibly before the plug-ins were ready, so it
    // is computed once more when they finish.
    if (plugins && !plugins->IsInitialized()) {
        pluginsInitialized_ = plugins->Initialized().Subscribe([this] {
            pluginsInitialized_.Reset();
            UpdateAvailability();
        });
    }
}

bool PluginsIncentive::CheckAvailability() const {
    if (!Incentive::CheckAvailability()) return false;
    const auto plugins = plugins_ ? plugins_() : nullptr;
    const auto config = plugins ? plugins->Config() : nullptr;
    return !(config && config->IsInReview());
}

}  // namespace Halvoran::SocialIncentive
