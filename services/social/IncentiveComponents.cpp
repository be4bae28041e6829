/*
 * Binds screen objects to an incentive, switching them on or off or writing the reward text. Awake
 * runs the derived Initialize, which finds the service and its incentive, refreshes the object
 * once and subscribes to changes. Those subscriptions last until OnDestroy. The Facebook variants
 * also hold the service itself, because the incentive is a raw pointer into it.
 */
#include "services/social/IncentiveComponents.h"

#include "framework/logging/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "services/social/SocialIncentiveFacade.h"

namespace Halvoran::SocialIncentive {

// --- TextLabel ---

std::string TextLabel::Text() const {
    const auto text = GetGameObject().GetComponent<::Engine::UI::Text>();
    return text ? text->GetText() : text_;
}

void TextLabel::SetText(const std::string& text) {
    // The text is stored even when a UI text shows it, so Text() can still return the last one
    // written if that component is gone.
    text_ = text;
    if (const auto label = GetGameObject().GetComponent<::Engine::UI::Text>()) label->SetText(text);
}

// --- ActivateWithIncentive ---

void ActivateWithIncentive::Awake() {
    Initialize();
    // Only the derived Initialize sets the incentive, so the check has to follow it.
    if (!incentive) Log::Error(std::string(NoIncentiveError));
}

bool ActivateWithIncentive::IsIncentiveAvailable() const { return incentive && incentive->Available(); }

// A missing incentive counts as unavailable: with stateWithIncentive false the comparison is false
// == false and the object is shown. A hidden object relies on its subscriptions to come back, so
// they must not be dropped on disable.
void ActivateWithIncentive::UpdateObject() { GetGameObject().SetActive(IsIncentiveAvailable() == stateWithIncentive); }

// --- DisplayIncentiveReward ---

bool DisplayIncentiveReward::SetLabel(const ::Engine::Ref<::Engine::Component>& label) {
    // An empty reference is accepted and clears the label; Awake then searches the object for one.
    if (label && !dynamic_cast<ILabel*>(label.Get())) return false;
    label_ = label;
    return true;
}

ILabel* DisplayIncentiveReward::Label() const { return dynamic_cast<ILabel*>(label_.Get()); }

void DisplayIncentiveReward::Awake() {
    if (!Label()) {
        for (const auto& component : GetGameObject().GetComponents<::Engine::Component>()) {
            if (dynamic_cast<ILabel*>(component.Get())) {
                label_ = component;
                break;
            }
        }
    }
    if (!Label()) {
        Log::Error(std::string(NoLabelError));
        return;
    }
    // Set only once a label exists. Without one, Initialize never runs, and OnEnable and OnDestroy
    // skip their work too.
    initialized_ = true;
    Initialize();
    if (!incentive) Log::Error(std::string(NoIncentiveError));
}

void DisplayIncentiveReward::OnEnable() {
    if (initialized_) UpdateRewardLabel();
}

void DisplayIncentiveReward::OnDestroy() {
    if (initialized_) Deinitialize();
}

void DisplayIncentiveReward::UpdateRewardLabel() {
    ILabel* label = Label();
    if (!label || !incentive) return;
    label->SetText(incentive->RewardText());
}

// --- The Facebook variants ---

namespace {

Incentive* IncentiveOf(const std::shared_ptr<FacebookService>& service, FacebookService::IncentiveType type) {
    return service ? service->GetIncentive(type) : nullptr;
}

}  // namespace

bool ActivateWithFacebookIncentive::IsIncentiveAvailable() const {
    if (!ActivateWithIncentive::IsIncentiveAvailable()) return false;
    // A login incentive that is itself available stays hidden until the service agrees as well.
    if (type == FacebookService::IncentiveType::Login) return facebookService && facebookService->IsLoginAwardAvailable();
    return true;
}

void ActivateWithFacebookIncentive::Initialize() {
    facebookService = Facebook::Service();
    // The incentive is picked once from type, so type must be set before Awake; a later change
    // would not switch the pointer.
    incentive = IncentiveOf(facebookService, type);
    UpdateObject();
    if (incentive)
        availabilityChanged_ = incentive->IsAvailable().ValueChanged().Subscribe([this](const bool&) { UpdateObject(); });
    if (facebookService) dataChanged_ = facebookService->DataChanged().Subscribe([this] { UpdateObject(); });
}

void ActivateWithFacebookIncentive::Deinitialize() {
    availabilityChanged_.Reset();
    dataChanged_.Reset();
}

void DisplayFacebookIncentiveReward::Initialize() {
    facebookService = Facebook::Service();
    incentive = IncentiveOf(facebookService, type);
    UpdateRewardLabel();
    // Availability is not followed here, since the text depends only on the reward's settings and
    // not on whether it was claimed.
    if (facebookService) dataChanged_ = facebookService->DataChanged().Subscribe([this] { UpdateRewardLabel(); });
}

void DisplayFacebookIncentiveReward::Deinitialize() { dataChanged_.Reset(); }

}  // namespace Halvoran::SocialIncentive
