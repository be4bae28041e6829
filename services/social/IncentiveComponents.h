#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/social/FacebookService.h"
#include "services/social/Incentive.h"

namespace Halvoran::SocialIncentive {

// A text label on a screen object.
class ILabel {
public:
    virtual ~ILabel() = default;
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

// The label of the incentive components: the text of the UI text on its object, written as it is
// (no localization key). Without a UI text it keeps the text itself.
class TextLabel : public ::Engine::Behaviour, public ILabel {
public:
    std::string Text() const override;
    void SetText(const std::string& text) override;

private:
    std::string text_;
};

// Shows its object while an incentive is available (stateWithIncentive true) or only while it is
// not (false, for a badge that says the reward was claimed). The kind of incentive and its
// updates come from the derived component's Initialize.
class ActivateWithIncentive : public ::Engine::Behaviour {
public:
    static constexpr std::string_view NoIncentiveError =
        "ActivateWithIncentive requires incentive to be set in Initialize method.";

    Incentive* incentive = nullptr;
    bool stateWithIncentive = true;

    virtual bool IsIncentiveAvailable() const;
    // Active exactly when the availability equals stateWithIncentive.
    void UpdateObject();

protected:
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;

    void Awake() override;
    void OnEnable() override { UpdateObject(); }
    void OnDestroy() override { Deinitialize(); }
};

// Writes an incentive's reward text ("+5") into the label on its object.
class DisplayIncentiveReward : public ::Engine::Behaviour {
public:
    static constexpr std::string_view NoLabelError =
        "DisplayIncentiveReward requires ILabel component. Initialization fail.";
    static constexpr std::string_view NoIncentiveError =
        "DisplayIncentiveReward requires incentive to be set in Initialize method.";

    Incentive* incentive = nullptr;

    // The label written to; the first ILabel of the object unless one was set. A component that
    // is not an ILabel is refused (false).
    bool SetLabel(const ::Engine::Ref<::Engine::Component>& label);
    ILabel* Label() const;

    virtual void UpdateRewardLabel();

protected:
    virtual void Initialize() = 0;
    virtual void Deinitialize() = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    ::Engine::Ref<::Engine::Component> label_;
    bool initialized_ = false;
};

// The Facebook like or login incentive of the registered FacebookService (type, set by the
// screen designer).
class ActivateWithFacebookIncentive : public ActivateWithIncentive {
public:
    FacebookService::IncentiveType type = FacebookService::IncentiveType::Like;
    std::shared_ptr<FacebookService> facebookService;

    // The login reward also needs the service's word (an external login may not be paid).
    bool IsIncentiveAvailable() const override;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    ScopedSubscription availabilityChanged_;
    ScopedSubscription dataChanged_;
};

class DisplayFacebookIncentiveReward : public DisplayIncentiveReward {
public:
    FacebookService::IncentiveType type = FacebookService::IncentiveType::Like;
    std::shared_ptr<FacebookService> facebookService;

protected:
    void Initialize() override;
    void Deinitialize() override;

private:
    ScopedSubscription dataChanged_;
};

}  // namespace Halvoran::SocialIncentive
