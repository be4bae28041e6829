#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/plugins/QLSDKPluginsService.h"
#include "framework/properties/PropertyTree.h"
#include "platform/engine/MainThreadQueue.h"
#include "platform/facebook/FacebookClient.h"
#include "support/LogCapture.h"

namespace {

using Halvoran::QLSDKPlugins::QLSDKPluginsService;
using Client = Facebook::FacebookClient;
namespace Social = Halvoran::Plugins::Social;

class QLSDKPluginsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The thread is marked as the main one before anything else, because the service and the
        // library's answers rely on the main thread's queue. The library is reset before
        // Initialize, so calls recorded from there on belong to the current test.
        Engine::MainThreadQueue::SetMainThread();
        Client::Instance().Reset();
        service = std::make_shared<QLSDKPluginsService>();
        service->Initialize();
        facebook = service->SocialPart()->FacebookAdapter();
    }
    void TearDown() override {
        // Runs after the test body's locals are gone, though callbacks captured them by reference.
        // Resetting the library first drops its queued answers, so the final RunPending only
        // drains what is left and nothing spills into the next test.
        service->Deinitialize();
        Client::Instance().Reset();
        Engine::MainThreadQueue::RunPending();
    }
    // The library's answers arrive with the next run of the main thread's queue.
    static void Answers() { Engine::MainThreadQueue::RunPending(); }
    static Client& Library() { return Client::Instance(); }

    std::shared_ptr<QLSDKPluginsService> service;
    std::shared_ptr<Halvoran::QLSDKPlugins::Social::Facebook> facebook;
};

TEST_F(QLSDKPluginsTest, OnlyConfigSocialAndSystemAreOfferedAndInitializedIsRaisedBeforeTheServiceCountsAsStarted) {
    auto fresh = std::make_shared<QLSDKPluginsService>();
    // An optional separates three outcomes: empty means the event was not raised, false means it
    // was raised while the service did not yet count as started, true means it came too late.
    // Comparing with false fails for both of the others.
    std::optional<bool> initializedWhenRaised;
    auto subscription = fresh->Initialized().Subscribe([&] { initializedWhenRaised = fresh->IsInitialized(); });
    // Created before Initialize so that the adapter's start line falls inside the capture.
    TestSupport::LogCapture log;
    fresh->Initialize();
    EXPECT_EQ(initializedWhenRaised, false);
    EXPECT_TRUE(log.Contains("Initialized Halvoran.QLSDKPlugins.Social.Facebook"));
    EXPECT_TRUE(fresh->Config());
    EXPECT_TRUE(fresh->System());
    ASSERT_TRUE(fresh->Social());
    EXPECT_TRUE(fresh->Social()->Facebook());
    EXPECT_FALSE(fresh->Tracking());
    EXPECT_FALSE(fresh->Config()->IsInReview());
    fresh->Deinitialize();
    EXPECT_TRUE(log.Contains("Deinitialized Halvoran.QLSDKPlugins.Social.Facebook"));
}

TEST_F(QLSDKPluginsTest, UnsupportedOperationsAnswerAnErrorAndALineAndLikeReturns) {
    TestSupport::LogCapture log;
    // The braces deduce an initializer_list, so all four operations must return the same result
    // type. They run from left to right, and the list keeps the results alive for the loop below.
    const auto results = {facebook->AppRequest("m", {}, "t"), facebook->ShareWithTexture("s", "m"),
                          service->SocialPart()->OpenSharePanel("m", "p", "t"), service->SetGameState("menu")};
    for (const auto& result : results) {
        EXPECT_FALSE(result.Succeeded());
        EXPECT_NE(result.error.find("System.NotImplementedException"), std::string::npos) << result.error;
        // The line in the log has to carry the same text as the returned error, not merely mention
        // a failure.
        EXPECT_TRUE(log.Contains(result.error));
    }
    EXPECT_TRUE(facebook->Like().Succeeded());
    // Covers Like as well: it reports success without making a library call.
    EXPECT_TRUE(Library().Calls().empty()) << "nothing reached the library";
}

TEST_F(QLSDKPluginsTest, ALoginWithATokenSucceedsAndOneWithoutFails) {
    std::vector<Social::FacebookLoginResult> successes;
    int failures = 0;
    auto success = facebook->LoginSuccess().Subscribe([&](const auto& result) { successes.push_back(result); });
    auto fail = facebook->LoginFail().Subscribe([&] { ++failures; });

    // No answer was scripted, so the library's default token is used. The event must wait for the
    // queue; a caller may therefore subscribe right after calling Login.
    facebook->Login();
    EXPECT_TRUE(successes.empty()) << "never inside the call";
    Answers();
    ASSERT_EQ(successes.size(), 1u);
    EXPECT_EQ(successes[0].accessToken.tokenString, "stand-in-token");
    EXPECT_EQ(successes[0].accessToken.userId, Client::DefaultToken().userId);
    EXPECT_EQ(successes[0].accessToken.permissions, std::vector<std::string>{"public_profile"});
    EXPECT_EQ(facebook->GetUserId(), Client::DefaultToken().userId);
    EXPECT_TRUE(facebook->IsLoggedIn());
    // A login without a permission list is recorded as "(default)", while an explicit list is
    // recorded by its entries, as the second login shows.
    EXPECT_EQ(Library().CallsOf("LogInWithReadPermissions")[0].Argument("permissions"), "(default)");

    int logouts = 0;
    auto logout = facebook->LogoutSuccess().Subscribe([&] { ++logouts; });
    facebook->Logout();
    // Logout is raised inside the call: the count is already 1 without running Answers().
    EXPECT_EQ(logouts, 1);
    EXPECT_FALSE(facebook->IsLoggedIn());

    Library().SetLoginAnswer(Client::Answer::Fail);
    facebook->Login(std::vector<std::string>{"email"});
    Answers();
    EXPECT_EQ(failures, 1);
    // Still the one from the first login. The subscriptions stay active for both logins, so a
    // failure that also raised success would make this 2.
    EXPECT_EQ(successes.size(), 1u);
    // The call record grows over the whole test, so index 1 is the second login.
    EXPECT_EQ(Library().CallsOf("LogInWithReadPermissions")[1].Argument("permissions"), "email");
}

TEST_F(QLSDKPluginsTest, AnInvitationTo120GoesOutAs50And50And20ThenSucceedsOnce) {
    std::vector<std::string> users;
    for (int index = 0; index < 120; ++index) users.push_back("user" + std::to_string(index));
    int successes = 0;
    int failures = 0;
    auto success = facebook->InviteSuccess().Subscribe([&] { ++successes; });
    auto fail = facebook->InviteFail().Subscribe([&] { ++failures; });
    // Ten characters longer than the 50 that the title may have; the check at the end expects
    // exactly 50 of them.
    const std::string subject(60, 's');

    facebook->Invite(subject, "Come bowl! ", "https://example.invalid/join", users);
    for (int batch = 0; batch < 3; ++batch) {
        ASSERT_EQ(Library().HeldAppRequests(), 1u) << "one batch at a time";
        // Builds {"request":"r0","to":[]} for the first batch, then r1 and r2. Running the queue
        // afterwards lets the adapter handle the reply and send the next batch, which the
        // following round expects to find held.
        Library().AnswerAppRequest(Client::Reply{R"({"request":"r)" + std::to_string(batch) + R"(","to":[]})", ""});
        Answers();
    }
    EXPECT_EQ(Library().HeldAppRequests(), 0u);
    // Success is counted after all three replies, so a value of 3 would mean it was raised for
    // each batch.
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(failures, 0);
    const auto sent = Library().CallsOf("AppRequest");
    ASSERT_EQ(sent.size(), 3u);
    const std::vector<std::string> counts{sent[0].Argument("toCount"), sent[1].Argument("toCount"), sent[2].Argument("toCount")};
    EXPECT_EQ(counts, (std::vector<std::string>{"50", "50", "20"}));
    // Seven characters include the comma, so "user50" is matched as a whole name. A second batch
    // that began again from the start would give "user0,u".
    EXPECT_EQ(sent[1].Argument("to").substr(0, 7), "user50,") << "the next recipients, in order";
    for (const auto& call : sent) {
        EXPECT_EQ(call.Argument("title"), std::string(50, 's'));
        // Message and link are joined without a separator; the space comes from the end of the
        // message itself.
        EXPECT_EQ(call.Argument("message"), "Come bowl! https://example.invalid/join");
    }
}

TEST_F(QLSDKPluginsTest, ACancelledMalformedOrEmptyInvitationReplyFails) {
    // Three ways to fail: a cancelled flag although a request id is present, text that does not
    // parse, and no reply at all.
    for (const std::optional<Client::Reply>& reply :
         {std::optional<Client::Reply>{Client::Reply{R"({"cancelled":true,"request":"r"})", ""}},
          std::optional<Client::Reply>{Client::Reply{"not json", ""}}, std::optional<Client::Reply>{}}) {
        // Counter and subscription live for one round only, so each reply must raise exactly one
        // failure of its own.
        int failures = 0;
        auto fail = facebook->InviteFail().Subscribe([&] { ++failures; });
        facebook->Invite("subject", "message", "link");
        Library().AnswerAppRequest(reply);
        Answers();
        EXPECT_EQ(failures, 1) << (reply ? reply->rawResult : "(none)");
    }
}

TEST_F(QLSDKPluginsTest, GraphRequestsGoOutOneAtATimeAndTheNextLeavesWhenAReplyArrives) {
    std::vector<std::string> answered;
    // Makes a handler that notes its name and outcome. The name is copied because the handler runs
    // after the call that made it has returned; the list is captured by reference and must outlive
    // the requests. An error wins over a result, and " none" would mark a call with neither.
    auto handler = [&](const std::string& name) {
        return [&answered, name](const std::optional<std::string>& error, const std::shared_ptr<Halvoran::PropertyTree>& result) {
            answered.push_back(name + (error ? " error " + *error : result ? " ok" : " none"));
        };
    };
    facebook->GraphRequest("me/friends", handler("first"));
    facebook->GraphRequest("me/scores", Social::HttpMethod::Post, Social::GraphParameters{{"score", "12"}}, handler("second"));
    EXPECT_EQ(Library().CallsOf("Api").size(), 1u) << "the second waits for the first's answer";
    // The request under way counts as queued until its answer arrives, so two are queued while
    // only one has reached the library.
    EXPECT_EQ(facebook->QueuedRequests(), 2u);

    Library().AnswerGraph(Client::Reply{R"({"data":[]})", ""});
    Answers();
    // Without another call the second has gone out.
    const auto calls = Library().CallsOf("Api");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Argument("query"), "me/scores");
    EXPECT_EQ(calls[1].Argument("method"), "POST");
    EXPECT_EQ(calls[1].Argument("formData"), "score=12");

    // No reply at all still reaches the handler, as the error FB_RESULT_IS_EMPTY, and it frees the
    // queue for the next request.
    Library().AnswerGraph(std::nullopt);
    Answers();
    EXPECT_EQ(answered, (std::vector<std::string>{"first ok", "second error FB_RESULT_IS_EMPTY"}));
    EXPECT_FALSE(facebook->RequestInProgress());

    facebook->GraphRequest("me", handler("third"));
    // Here the reply parses, but its "error" member makes it a failure. The handler receives the
    // whole raw text, not just the message inside.
    Library().AnswerGraph(Client::Reply{R"({"error":{"message":"expired"}})", ""});
    Answers();
    EXPECT_EQ(answered.back(), R"(third error {"error":{"message":"expired"}})");
}

TEST_F(QLSDKPluginsTest, TheUserNameComesOnlyForALoggedInUser) {
    std::vector<std::string> names;
    auto subscription = facebook->FacebookUserNameDownloaded().Subscribe([&](const std::string& name) { names.push_back(name); });
    // With a reply ready, an empty list below comes from the missing login and not from a missing
    // answer.
    Library().QueueGraphReply(Client::Reply{R"({"name":"Ada"})", ""});
    facebook->GetUserName();
    Answers();
    EXPECT_TRUE(names.empty()) << "nobody is logged in";

    Library().SetLoggedIn(Client::DefaultToken());
    Library().QueueGraphReply(Client::Reply{R"({"name":"Ada"})", ""});
    // A reply without a name still raises the event, with an empty string, so a listener gets one
    // event for each request.
    Library().QueueGraphReply(Client::Reply{R"({"id":"7"})", ""});
    facebook->GetUserName();
    facebook->GetUserName();
    Answers();
    EXPECT_EQ(names, (std::vector<std::string>{"Ada", ""}));
    EXPECT_EQ(Library().CallsOf("Api")[0].Argument("query"), "me?fields=name");
}

TEST_F(QLSDKPluginsTest, ShareOpensTheLinkDialogWithTheSubjectAsTitle) {
    facebook->Share("Subject", "https://example.invalid/game", "https://example.invalid/p.png", "Play with me");
    // The dialog call is recorded at once, so the queue need not run here.
    const auto calls = Library().CallsOf("ShareLink");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Argument("contentUrl"), "https://example.invalid/game");
    EXPECT_EQ(calls[0].Argument("contentTitle"), "Subject");
    EXPECT_EQ(calls[0].Argument("contentDescription"), "Play with me");
    EXPECT_EQ(calls[0].Argument("photoUrl"), "https://example.invalid/p.png");
}

TEST(FacebookClientTest, AResetDropsAnswersStillQueued) {
    // There is no fixture here, so the main thread and the library are set up by hand.
    Engine::MainThreadQueue::SetMainThread();
    auto& library = Client::Instance();
    library.Reset();
    int answers = 0;
    library.LogInWithReadPermissions(std::nullopt, [&](const Client::LoginResult&) { ++answers; });
    // Falls between the login and the run of the queue, so the answer is already on its way when
    // it has to be dropped.
    library.Reset();
    Engine::MainThreadQueue::RunPending();
    EXPECT_EQ(answers, 0);
    EXPECT_FALSE(library.IsLoggedIn());
    library.LogAppEvent("fb_mobile_level_achieved", 2.5, {{"level", "3"}});
    library.LogPurchase(1.99, "EUR", {});
    // Index 0 is the app event, which also shows that the second Reset cleared the earlier login
    // from the record.
    EXPECT_EQ(library.Calls()[0].Argument("valueToSum"), "2.5");
    EXPECT_EQ(library.Calls()[1].Argument("amount"), "1.99");
}

}  // namespace
