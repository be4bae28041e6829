/*
 * Runs the Facebook service against a fake plug-in and an embedded title, and checks when likes
 * and logins are answered, paid or refused. Each test calls Start, which builds the service from a
 * config text and an environment of callbacks. Opened pages land in a list, claims run in the
 * title as the caller "me", and rewards come back through the backend's event into another list.
 * Time moves only when a test runs frames, one second each. An answer is a pair: whether the
 * action went through, and whether a reward was paid for it now.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/config/Config.h"
#include "framework/framehost/FrameHostService.h"
#include "framework/serialization/json/Json.h"
#include "platform/engine/PlayerLoop.h"
#include "server/shop/ShopTitleFixture.h"
#include "services/social/FacebookService.h"
#include "support/FakeBackendServiceBase.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::SocialIncentive::FacebookService;
namespace Plugins = Halvoran::Plugins;

// The Facebook plug-in as the service sees it: a login ends when the test says so.
class FakeFacebook : public Plugins::Social::IFacebook {
public:
    bool IsAvailable() const override { return true; }
    bool IsInitialized() const override { return true; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string GetUserId() const override { return "42"; }
    Halvoran::Event<>& Initialized() override { return initialized_; }
    void Initialize() override {}
    void Deinitialize() override {}
    // Only counts the call and raises no event, so the login stays open until the test calls
    // SucceedLogin or invokes loginFail. Both overloads share the counter, so it does not matter
    // which one the service uses.
    void Login() override { ++logins; }
    void Login(const std::optional<std::vector<std::string>>&) override { ++logins; }
    void Logout() override { loggedIn = false; }
    void GetUserName() override {}
    void Invite(const std::string&, const std::string&, const std::string&) override {}
    void Invite(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&) override {}
    void GraphRequest(const std::string&, Plugins::Social::GraphCompletionHandler) override {}
    void GraphRequest(const std::string&, Plugins::Social::HttpMethod, Plugins::Social::GraphCompletionHandler) override {}
    void GraphRequest(const std::string&, Plugins::Social::HttpMethod, const std::optional<Plugins::Social::GraphParameters>&,
                      Plugins::Social::GraphCompletionHandler) override {}
    void Share(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    Plugins::PluginResult AppRequest(const std::string&, const std::vector<std::string>&, const std::string&) override {
        return {"unsupported"};
    }
    Plugins::PluginResult ShareWithTexture(const std::string&, const std::string&) override { return {"unsupported"}; }
    Plugins::PluginResult Like() override {
        ++likes;
        return {};
    }
    Halvoran::Event<const Plugins::Social::FacebookLoginResult&>& LoginSuccess() override { return loginSuccess; }
    Halvoran::Event<>& LoginFail() override { return loginFail; }
    // Events these tests do not raise share one object. Invoking it would reach the subscribers of
    // all of them at once.
    Halvoran::Event<>& LogoutSuccess() override { return initialized_; }
    Halvoran::Event<>& InviteSuccess() override { return initialized_; }
    Halvoran::Event<>& InviteFail() override { return initialized_; }
    Halvoran::Event<const std::string&>& FacebookUserNameDownloaded() override { return name_; }
    Halvoran::Event<>& AppRequestSuccess() override { return initialized_; }
    Halvoran::Event<>& AppRequestFail() override { return initialized_; }

    // A login answered by the plug-in (also one the game did not start).
    void SucceedLogin() {
        // Set before the event, so a handler that asks IsLoggedIn while it runs already sees true.
        loggedIn = true;
        loginSuccess.Invoke(Plugins::Social::FacebookLoginResult{});
    }

    bool loggedIn = false;
    int logins = 0;
    int likes = 0;
    Halvoran::Event<const Plugins::Social::FacebookLoginResult&> loginSuccess;
    Halvoran::Event<> loginFail;

private:
    Halvoran::Event<> initialized_;
    Halvoran::Event<const std::string&> name_;
};

// Hands out the same FakeFacebook on every call, so the object a test drives is the one the
// service listens to.
class FakeSocial : public Plugins::ISocial {
public:
    void Initialize() override {}
    void Deinitialize() override {}
    std::shared_ptr<Plugins::Social::IFacebook> Facebook() const override { return facebook; }
    Plugins::PluginResult OpenSharePanel(const std::vector<std::string>&, const std::string&, float, float) override { return {}; }
    Plugins::PluginResult OpenSharePanel(const std::string&, const std::string&, const std::string&) override { return {}; }
    std::shared_ptr<FakeFacebook> facebook = std::make_shared<FakeFacebook>();
};

class FakePlugins : public Halvoran::CoreService, public Plugins::IPluginsService {
public:
    Halvoran::Event<>& Initialized() override { return initialized_; }
    // Only Social is backed by an object. Code under test that starts using the config, tracking
    // or system plug-in would get a null pointer here.
    std::shared_ptr<Plugins::IConfig> Config() const override { return nullptr; }
    std::shared_ptr<Plugins::ITracking> Tracking() const override { return nullptr; }
    std::shared_ptr<Plugins::ISystem> System() const override { return nullptr; }
    std::shared_ptr<Plugins::ISocial> Social() const override { return social; }
    std::shared_ptr<FakeSocial> social = std::make_shared<FakeSocial>();

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}

private:
    Halvoran::Event<> initialized_;
};

// Joins the fake backend to the CoreService life cycle with empty hooks.
class TestBackend : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// One entry for each rewards event. The rewards are copied, so they can be checked long after the
// event has returned.
struct Paid {
    std::vector<Halvoran::GameBackend::RewardData> rewards;
    std::string source;
};

// The service over the embedded title: its claims go to the title as the caller "me"; the title's
// answer can be lost on the way.
class FacebookServiceTest : public ShopTests::ShopTitleTest {
protected:
    void SetUp() override {
        ShopTitleTest::SetUp();
        // The player loop is static and outlives a test, so it is reset here and again in
        // TearDown; otherwise one test's clock and callbacks could reach the next.
        Engine::PlayerLoop::Reset();
        Engine::PlayerLoop::SetFrameTime(1.0);
        frameHost = std::make_shared<Halvoran::Engine::FrameHostService>();
        frameHost->Initialize();
        // The loop's first frame starts the clock; every frame after it is a second.
        Engine::PlayerLoop::RunFrame();
        plugins->Initialize();
        paidSubscription = backend->RewardsReceived().Subscribe(
            [this](const auto& rewards, const std::string& source) { paid.push_back({rewards, source}); });
    }
    void TearDown() override {
        // The service goes first, while the frame host, the loop and the title it works with still
        // exist. It is null if the test never called Start.
        if (service) service->Deinitialize();
        service.reset();
        frameHost.reset();
        Engine::PlayerLoop::Reset();
        ShopTitleTest::TearDown();
    }

    // An empty text means the shipped Core/config; a test passes its own text to change or drop a
    // node. The service is initialized in here, so whatever should observe the config load, such
    // as a log capture, must exist before the call.
    void Start(const std::string& configText = {}) {
        const std::string text = configText.empty() ? *ShippedContent("Core/config") : configText;
        config = std::make_shared<Halvoran::Config::Config>(
            *Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(text));
        FacebookService::Environment environment;
        // The environment holds functions, not objects. They capture the fixture and read its
        // members when called, which works because TearDown drops the service before the fixture
        // is destroyed.
        environment.plugins = [this] { return plugins; };
        environment.config = [this] { return config; };
        environment.frameHost = [this] { return frameHost; };
        environment.backend = [this] { return backend; };
        environment.openUrl = [this](const std::string& url) { opened.push_back(url); };
        // Stands in for the network. The title runs inside this call, so the service gets its
        // answer before send returns and no extra frame is needed for it.
        environment.claimOptions.send = [this](const std::string& function, const std::string& parameter,
                                               auto onResult, auto onError) {
            // Counted before the outcome is known, so claims whose answer is lost are included.
            ++claims;
            ::PlayFab::CloudScriptModels::ExecuteFunctionRequest request;
            request.FunctionName = function;
            request.FunctionParameter = parameter;
            const auto outcome = ::Server::SqliteTitleStore::ExecuteFunction(me.ticket, request);
            // The title has already done its work at this point. The service hears an error
            // although the reward may have been booked, which is the situation the lost-answer
            // test needs.
            if (loseAnswers) {
                ::PlayFab::PlayFabError lost;
                lost.ErrorMessage = "connection lost";
                onError(lost);
                return;
            }
            if (const auto* error = std::get_if<::PlayFab::PlayFabError>(&outcome))
                onError(*error);
            else
                onResult(std::get<::PlayFab::CloudScriptModels::ExecuteFunctionResult>(outcome).FunctionResult);
        };
        service = std::make_shared<FacebookService>(std::move(environment));
        service->Initialize();
    }
    FakeFacebook& Facebook() { return *plugins->social->facebook; }
    // The callback writes through a reference, so the caller's optional must live until the answer
    // arrives. While it is empty, no answer has come.
    static Halvoran::SocialIncentive::Incentive::Result Into(std::optional<std::pair<bool, bool>>& result) {
        return [&result](bool ok, bool awarded) { result = {ok, awarded}; };
    }
    void Frames(int count) { Engine::PlayerLoop::RunFrames(count); }

    std::shared_ptr<FakePlugins> plugins = std::make_shared<FakePlugins>();
    std::shared_ptr<TestBackend> backend = std::make_shared<TestBackend>();
    std::shared_ptr<Halvoran::Engine::FrameHostService> frameHost;
    std::shared_ptr<Halvoran::Config::Config> config;
    std::shared_ptr<FacebookService> service;
    std::vector<std::string> opened;
    std::vector<Paid> paid;
    // Declared after the backend and the paid list, so it is destroyed before them and its handler
    // cannot write to a list that is gone.
    Halvoran::ScopedSubscription paidSubscription;
    int claims = 0;
    bool loseAnswers = false;
};

using Result = std::optional<std::pair<bool, bool>>;

TEST_F(FacebookServiceTest, ALikeOpensThePageAndIsPaidOnceByTheTitle) {
    Start();
    const auto before = Balance(me, "HC");
    Result first;
    service->Like(Into(first));
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.facebook.com/halvoran.bowling"});
    EXPECT_EQ(Facebook().likes, 1);
    EXPECT_FALSE(first) << "paid only after the like flow was open a moment";
    // A like is claimed only after a short wait, and one frame of one second is enough to pass it.
    Frames(1);
    EXPECT_EQ(first, (std::pair{true, true}));
    // An assert and not an expect, because the lines below index the first entry.
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(paid[0].source, "social_incentive");
    ASSERT_EQ(paid[0].rewards.size(), 1u);
    EXPECT_EQ(paid[0].rewards[0].name, "HC");
    EXPECT_EQ(paid[0].rewards[0].count, 5);
    // The rewards event and the title's own balance are checked separately: the game must be told
    // of 5 HC, and the title must have booked the same 5.
    EXPECT_EQ(Balance(me, "HC"), before + 5);
    EXPECT_TRUE(service->LikeIncentive().WasAwarded());
    EXPECT_FALSE(service->LikeIncentive().Available());

    Result second;
    service->Like(Into(second));
    EXPECT_EQ(second, (std::pair{true, false})) << "answered at once, without a claim";
    // The page opens again for the second like; only the claim is skipped, because the incentive
    // is already marked as awarded.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(Balance(me, "HC"), before + 5);
}

TEST_F(FacebookServiceTest, ASecondLikeWhileOneIsProcessedIsRefusedAtOnceAndTheFirstKeepsItsAnswer) {
    Start();
    Result first;
    Result second;
    service->Like(Into(first));
    service->Like(Into(second));
    // Refused inside the call, before any frame runs. The first like is still waiting and must not
    // lose its callback to the second.
    EXPECT_EQ(second, (std::pair{false, false}));
    EXPECT_FALSE(first);
    Frames(1);
    EXPECT_EQ(first, (std::pair{true, true}));
    EXPECT_EQ(paid.size(), 1u);
}

TEST_F(FacebookServiceTest, ALoginIsPaidWhenThePluginReportsItAndAFailedOneIsNot) {
    Start();
    Result failed;
    service->Login(Into(failed));
    EXPECT_EQ(Facebook().logins, 1);
    Result during;
    service->Login(Into(during));
    EXPECT_EQ(during, (std::pair{false, false})) << "a login while one runs";
    // One failure event must both answer the waiting callback and free the service, or the login
    // further down would be refused as well.
    Facebook().loginFail.Invoke();
    EXPECT_EQ(failed, (std::pair{false, false}));
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(service->IsProcessing());

    const auto before = Balance(me, "HC");
    Result login;
    service->Login(Into(login));
    // No frame is run here. Unlike a like, a login is claimed as soon as the plug-in reports
    // success.
    Facebook().SucceedLogin();
    EXPECT_EQ(login, (std::pair{true, true}));
    EXPECT_EQ(Balance(me, "HC"), before + 5);
    EXPECT_TRUE(service->LoginIncentive().WasAwarded());
}

TEST_F(FacebookServiceTest, AnExternalLoginIsPaidOnceAndALoginWhileLoggedInOpensThePage) {
    Start();
    std::vector<std::pair<bool, bool>> events;
    // Nobody called Login, so there is no callback to answer and the outcome can only be seen
    // through this event. The subscription has to be in place before the login succeeds.
    auto subscription = service->LoginResult().Subscribe([&](bool ok, bool awarded) { events.emplace_back(ok, awarded); });
    Facebook().SucceedLogin();
    EXPECT_EQ(events, (std::vector<std::pair<bool, bool>>{{true, true}}));
    EXPECT_EQ(paid.size(), 1u);

    Result again;
    service->Login(Into(again));
    EXPECT_EQ(Facebook().logins, 0) << "already logged in";
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(again, (std::pair{true, false}));
    EXPECT_EQ(claims, 1) << "the flag answers without asking the title";
}

TEST_F(FacebookServiceTest, ALoginThePluginNeverAnswersEndsAfterAMinute) {
    Start();
    Result result;
    service->Login(Into(result));
    // 59 frames are 59 seconds, so the login is still open. Two more make 61, just past the
    // minute; the exact second at which it ends is not pinned down.
    Frames(59);
    EXPECT_FALSE(result);
    EXPECT_TRUE(service->IsProcessing());
    Frames(2);
    EXPECT_EQ(result, (std::pair{false, false}));
    EXPECT_FALSE(service->IsProcessing());
    // A like would be refused while the service is processing, so its success proves that the
    // timeout cleared that state.
    Result like;
    service->Like(Into(like));
    Frames(1);
    EXPECT_EQ(like, (std::pair{true, true})) << "the service is free again";
}

TEST_F(FacebookServiceTest, AClaimWhoseAnswerWasLostCatchesUpWithoutPayingTwice) {
    Start();
    const auto before = Balance(me, "HC");
    // Set before the like, because the claim is sent during the next frame.
    loseAnswers = true;
    Result lost;
    service->Like(Into(lost));
    Frames(1);
    EXPECT_EQ(lost, (std::pair{false, false}));
    EXPECT_FALSE(service->LikeIncentive().WasAwarded());
    // The balance has grown although the service was told of a failure and left its flag unset, so
    // title and game disagree until the next claim.
    EXPECT_EQ(Balance(me, "HC"), before + 5) << "the title paid";

    loseAnswers = false;
    Result retry;
    service->Like(Into(retry));
    Frames(1);
    // The title accepts the claim but reports nothing newly paid. That sets the flag and leaves
    // the balance at five above the start, not ten.
    EXPECT_EQ(retry, (std::pair{true, false}));
    EXPECT_TRUE(service->LikeIncentive().WasAwarded()) << "the title's claim sets the flag";
    EXPECT_TRUE(paid.empty()) << "nothing is handed to the rewards twice";
    EXPECT_EQ(Balance(me, "HC"), before + 5);
}

TEST_F(FacebookServiceTest, WithoutTheNodeALikeIsRefusedAndTheLoadIsLogged) {
    // Must come before Start, since the failed load is logged while the service initializes.
    TestSupport::LogCapture log;
    auto content = nlohmann::json::parse(*ShippedContent("Core/config"));
    content.erase("facebookIncentives");
    Start(content.dump());
    EXPECT_TRUE(log.Contains("Failed to load Facebook incentives config."));
    Result result;
    service->Like(Into(result));
    // Without its config node the service still starts, but a like is refused at once and does not
    // even open the page. A disabled incentive, tested next, does open it.
    EXPECT_EQ(result, (std::pair{false, false}));
    EXPECT_TRUE(opened.empty());
}

TEST_F(FacebookServiceTest, ADisabledIncentiveOpensThePageAndPaysNothing) {
    auto content = nlohmann::json::parse(*ShippedContent("Core/config"));
    // Only the like is switched off; the login incentive keeps its reward and gets a display
    // format of its own.
    content["facebookIncentives"]["likeIncentiveData"]["isEnabled"] = false;
    content["facebookIncentives"]["loginIncentiveData"]["rewardDisplayFormat"] = "+{0} gems";
    Start(content.dump());
    Result result;
    service->Like(Into(result));
    // Answered without a frame or a claim: the like itself went through, but there was nothing to
    // award.
    EXPECT_EQ(result, (std::pair{true, false}));
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(claims, 0);
    // The {0} is replaced by the reward count, so a reward of 5 turns "+{0} gems" into "+5 gems".
    EXPECT_EQ(service->LoginIncentive().RewardText(), "+5 gems");
    // The cast makes a value that has no incentive behind it; the lookup answers with null, so
    // callers have to check the pointer.
    EXPECT_EQ(service->GetIncentive(static_cast<FacebookService::IncentiveType>(2)), nullptr);
}

}  // namespace
