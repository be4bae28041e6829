/*
 * Checks that the social incentive facade, the badge component and the reward label follow a live
 * FacebookService. The fixture points Facebook::Source at its own service member, so the facade
 * and the components see no service until Start builds one from JSON. From there a test flips an
 * incentive with SetWasAwarded and reads the result from the object's active state or from the
 * label's text. The last test repeats this on widgets loaded from templates, where the components
 * are already in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/config/Config.h"
#include "framework/framehost/EngineTypes.h"
#include "framework/framehost/TemplateTypeHook.h"
#include "framework/reflection/TypeRegistry.h"
#include "framework/serialization/json/Json.h"
#include "localization/LocalizationTypes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerLoop.h"
#include "platform/engine/Template.h"
#include "platform/ui/Text.h"
#include "services/social/FacebookService.h"
#include "services/social/IncentiveComponents.h"
#include "services/social/SocialIncentiveFacade.h"
#include "services/social/SocialTypes.h"
#include "support/LogCapture.h"
#include "ui/UiTypes.h"

namespace IncentiveComponentsTests {
namespace {

using Halvoran::SocialIncentive::ActivateWithFacebookIncentive;
using Halvoran::SocialIncentive::DisplayFacebookIncentiveReward;
using Halvoran::SocialIncentive::Facebook;
using Halvoran::SocialIncentive::FacebookService;
using Halvoran::SocialIncentive::TextLabel;
using Type = FacebookService::IncentiveType;

// The two incentives differ in count and format, so a mix-up between them shows in the text: {0}
// takes rewardCount, which gives "+25" for like and "7 gems" for login.
constexpr const char* Incentives = R"({"facebookIncentives": {
    "webpageUrl": "https://www.facebook.com/halvoran.bowling",
    "likeIncentiveData": {"isEnabled": true, "rewardCount": 25, "rewardCurrency": "HC", "rewardDisplayFormat": "+{0}"},
    "loginIncentiveData": {"isEnabled": true, "rewardCount": 7, "rewardCurrency": "HC", "rewardDisplayFormat": "{0} gems"}}})";

// The service with its node and nothing else (no plug-in, no player data: the flags stay in
// memory), reached through the facade.
class IncentiveComponentsTest : public ::testing::Test {
protected:
    // The source is a process-wide hook, so the previous one is saved before it is replaced. The
    // lambda reads the member at the time of the call: it yields null before Start and again after
    // service.reset().
    void SetUp() override {
        Engine::PlayerLoop::Reset();
        if (!Engine::PlayerLoop::IsStarted()) Engine::PlayerLoop::Start();
        savedSource_ = Facebook::Source();
        Facebook::Source() = [this] { return service; };
    }
    // The source goes back first, because the installed lambda captures this fixture and must not
    // outlive it. Deinitialize is skipped where a test never started the service or dropped it.
    void TearDown() override {
        Facebook::Source() = savedSource_;
        Engine::PlayerLoop::Reset();
        if (service) service->Deinitialize();
    }

    // Builds and initializes the service from the given JSON text. Opening a URL only records it
    // in opened, so no browser is involved.
    void Start(const std::string& text = Incentives) {
        FacebookService::Environment environment;
        const auto config = std::make_shared<Halvoran::Config::Config>(
            *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(text));
        // The closure shares ownership of the parsed config, which therefore lives as long as the
        // service's environment holds the closure.
        environment.config = [config] { return config; };
        environment.openUrl = [this](const std::string& url) { opened.push_back(url); };
        service = std::make_shared<FacebookService>(std::move(environment));
        service->Initialize();
    }

    // A component as a template places it: its fields set before it wakes.
    template <typename T>
    static Engine::Ref<T> Place(Engine::Ref<Engine::GameObject> object, Type type, bool stateWithIncentive = true) {
        // On an active object AddComponent would wake the component at once, with its default type
        // instead of the one asked for.
        object->SetActive(false);
        auto component = object->template AddComponent<T>();
        component->type = type;
        // Component types without this field compile too; for them the argument has no effect.
        if constexpr (requires { component->stateWithIncentive; }) component->stateWithIncentive = stateWithIncentive;
        // The component wakes inside this call and may switch its own object off again, so the
        // object can be inactive on return, as a claimed mark is while its incentive is still
        // available.
        object->SetActive(true);
        return component;
    }

    std::shared_ptr<FacebookService> service;
    std::vector<std::string> opened;

private:
    Facebook::ServiceSource savedSource_;
};

TEST_F(IncentiveComponentsTest, TheFacadeForwardsToTheServiceAndRefusesWithoutOne) {
    std::optional<std::pair<bool, bool>> like;
    std::optional<bool> logout;
    Facebook::Like([&like](bool ok, bool awarded) { like = {ok, awarded}; });
    Facebook::Logout([&logout](bool ok) { logout = ok; });
    // The optionals start empty, so a callback that never ran fails here just as a wrong answer
    // does. No frame is run either: the refusal has to arrive before Like and Logout return.
    EXPECT_EQ(like, std::make_pair(false, false));
    EXPECT_EQ(logout, false);
    EXPECT_EQ(Facebook::GetIncentive(Type::Like), nullptr);
    EXPECT_FALSE(Facebook::IsLoginAwardAvailable());
    // The returned token tests false when there is no service to subscribe to.
    EXPECT_FALSE(Facebook::AddDataChanged([] {}));

    Start();
    EXPECT_EQ(Facebook::GetIncentive(Type::Like), &service->LikeIncentive());
    EXPECT_EQ(Facebook::LoginIncentive(), &service->LoginIncentive());
    // A value that stands for neither incentive gives null, even with the service running.
    EXPECT_EQ(Facebook::GetIncentive(static_cast<Type>(2)), nullptr);
    EXPECT_TRUE(Facebook::IsLoginAwardAvailable());
    int changes = 0;
    const auto token = Facebook::AddDataChanged([&changes] { ++changes; });
    service->DataChanged().Invoke();
    // Removal sits between two Invoke calls: the first raises changes to 1, the second must leave
    // it there.
    EXPECT_TRUE(Facebook::RemoveDataChanged(token));
    service->DataChanged().Invoke();
    EXPECT_EQ(changes, 1);
    std::optional<bool> openedPage;
    Facebook::OpenWebsite([&openedPage](bool ok) { openedPage = ok; });
    EXPECT_EQ(openedPage, true);
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.facebook.com/halvoran.bowling"});
}

// A reward badge (shown while the incentive can be paid) and a claimed mark (the opposite).
TEST_F(IncentiveComponentsTest, ObjectsFollowTheIncentivesAvailability) {
    Start();
    struct Case {
        Type type;
        bool stateWithIncentive;
        bool activeBefore;
        bool activeAfterAward;
    };
    // The rule behind the table: the object is active when availability equals stateWithIncentive.
    // For Login with false, available is true before the award, so the object is off; afterwards
    // both are false and it is on.
    for (const Case& c : {Case{Type::Like, true, true, false}, Case{Type::Like, false, false, true},
                          Case{Type::Login, true, true, false}, Case{Type::Login, false, false, true}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + (c.stateWithIncentive ? " shown while available" : " claimed mark"));
        // The cases share one service, so the flag is put back to available before the component
        // wakes and reads it.
        service->GetIncentive(c.type)->SetWasAwarded(false);
        const auto object = Engine::GameObject::Create("Badge");
        const auto badge = Place<ActivateWithFacebookIncentive>(object, c.type, c.stateWithIncentive);
        EXPECT_EQ(object->ActiveSelf(), c.activeBefore);
        // No frame runs before the next check, so the change must reach the component during this
        // call.
        service->GetIncentive(c.type)->SetWasAwarded(true);
        EXPECT_EQ(object->ActiveSelf(), c.activeAfterAward);
        // Destruction has to be immediate, so that the component is gone before the flag changes
        // again; a subscription left behind would then be called for a destroyed component.
        Engine::Object::DestroyImmediate(object.Get());
        // Gone with its object: no longer follows.
        service->GetIncentive(c.type)->SetWasAwarded(false);
    }
}

TEST_F(IncentiveComponentsTest, TheRewardLabelShowsTheRewardText) {
    TestSupport::LogCapture log;
    Start();
    const auto like = Engine::GameObject::Create("Like");
    // With a Text beside the label, the reward is read from the Text; the login object below has
    // none, so its label is asked directly. In both, the label is added before Place, because the
    // component looks for it on waking.
    const auto likeText = like->AddComponent<Engine::UI::Text>();
    like->AddComponent<TextLabel>();
    Place<DisplayFacebookIncentiveReward>(like, Type::Like);
    EXPECT_EQ(likeText->GetText(), "+25");
    const auto login = Engine::GameObject::Create("Login");
    const auto loginLabel = login->AddComponent<TextLabel>();
    Place<DisplayFacebookIncentiveReward>(login, Type::Login);
    EXPECT_EQ(loginLabel->Text(), "7 gems");

    // Without a label, and without an incentive, the component says what it misses.
    Place<DisplayFacebookIncentiveReward>(Engine::GameObject::Create("Unlabelled"), Type::Like);
    EXPECT_EQ(log.Count("DisplayIncentiveReward requires ILabel component. Initialization fail."), 1);
    // From here the source yields null, so components placed below wake without an incentive.
    service.reset();
    const auto orphan = Engine::GameObject::Create("Orphan");
    // The label is present this time, which leaves the incentive as the one thing missing.
    orphan->AddComponent<TextLabel>();
    Place<DisplayFacebookIncentiveReward>(orphan, Type::Like);
    Place<ActivateWithFacebookIncentive>(Engine::GameObject::Create("Orphan badge"), Type::Like);
    EXPECT_EQ(log.Count("DisplayIncentiveReward requires incentive to be set in Initialize method."), 1);
    EXPECT_EQ(log.Count("ActivateWithIncentive requires incentive to be set in Initialize method."), 1);
}

// The shipped widgets, instantiated as a screen does.
TEST_F(IncentiveComponentsTest, TheShippedRewardWidgetsShowTheRewardUntilItIsClaimed) {
    Halvoran::Reflection::TypeRegistry registry;
    // Constructed while the registry is still empty; the types only have to be registered by the
    // time a template is loaded below.
    const Halvoran::Engine::LocalTemplateRegistry templates(registry);
    Halvoran::Engine::RegisterEngineSerializedTypes(registry);
    Halvoran::Localization::RegisterLocalizationTypes(registry);
    Halvoran::UI::RegisterUiTypes(registry);
    Halvoran::SocialIncentive::RegisterSocialTypes(registry);
    Start();
    for (const auto& [path, type, text] : {std::tuple{"UI/Social/FacebookLikeReward", Type::Like, "+25"},
                                           std::tuple{"UI/Social/FacebookLoginReward", Type::Login, "7 gems"}}) {
        SCOPED_TRACE(path);
        const auto loaded = Engine::Templates::Load(path);
        // A failed load ends the whole test, since loaded.value is dereferenced next.
        ASSERT_TRUE(loaded) << loaded.error;
        const auto widget = Engine::Templates::Instantiate(*loaded.value);
        auto& reward = widget->GetTransform().Find("Reward")->GetGameObject();
        // The claimed mark has already switched itself off by now, so Find has to reach inactive
        // children as well.
        auto& claimed = widget->GetTransform().Find("Claimed")->GetGameObject();
        EXPECT_EQ(reward.GetComponent<Engine::UI::Text>()->GetText(), text);
        EXPECT_TRUE(reward.ActiveSelf());
        EXPECT_FALSE(claimed.ActiveSelf());
        // One award flips both children in opposite directions. The next pass uses the other
        // incentive, so the flag needs no reset.
        service->GetIncentive(type)->SetWasAwarded(true);
        EXPECT_FALSE(reward.ActiveSelf());
        EXPECT_TRUE(claimed.ActiveSelf());
        Engine::Object::DestroyImmediate(widget.Get());
    }
}

}  // namespace
}  // namespace IncentiveComponentsTests
