#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <utility>

#include "server/api/WireMessages.h"
#include "server/http/TitleEndpoint.h"
#include "server/title/TitleFixture.h"

namespace ServerTests {
namespace {

// The title's side as the title server runs it: only the headers name the session.
class TitleEndpointTest : public TitleTest {
protected:
    static ::PlayFab::Wire::WireResponse Post(const std::string& path, const std::string& body,
                                              std::map<std::string, std::string> headers = {}) {
        ::PlayFab::Wire::WireRequest request;
        request.path = path;
        request.body = body;
        request.headers = std::move(headers);
        return ::Server::TitleEndpoint::Handle(request, ::Server::TitleEndpoint::Mode::Server);
    }
    static nlohmann::ordered_json Json(const ::PlayFab::Wire::WireResponse& response) {
        return nlohmann::ordered_json::parse(response.body);
    }
    static nlohmann::ordered_json LogIn(const std::string& customId) {
        const auto answer =
            Post("/Client/LoginWithCustomID", R"({"CustomId":")" + customId + R"(","CreateAccount":true})");
        EXPECT_EQ(answer.status, 200) << answer.body;
        return Json(answer)["data"];
    }
};

TEST_F(TitleEndpointTest, AClientCallNeedsTheTicketOfASession) {
    const auto login = LogIn("endpoint-player");
    const std::string update = R"({"Data":{"k":"v"}})";
    struct Case {
        const char* name;
        std::map<std::string, std::string> headers;
    };
    for (const auto& [name, headers] :
         {Case{"no header", {}}, Case{"unknown ticket", {{"X-Authorization", "forged"}}},
          Case{"entity token instead", {{"X-EntityToken", login["EntityToken"]["EntityToken"]}}}}) {
        const auto answer = Post("/Client/UpdateUserData", update, headers);
        EXPECT_EQ(answer.status, 401) << name;
        EXPECT_EQ(Json(answer)["errorCode"], 1074) << name;
        EXPECT_EQ(Json(answer)["error"], "NotAuthenticated") << name;
    }
    const auto answer = Post("/Client/UpdateUserData", update, {{"X-Authorization", login["SessionTicket"]}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(Json(answer)["data"]["DataVersion"], 1);
}

TEST_F(TitleEndpointTest, AFunctionCallNeedsTheEntityTokenOfASession) {
    const auto login = LogIn("function-player");
    const std::string call = R"({"FunctionName":"CheckMaintenanceStatus","FunctionParameter":{}})";
    const auto forged = Post("/CloudScript/ExecuteFunction", call, {{"X-EntityToken", "forged"}});
    EXPECT_EQ(Json(forged)["errorCode"], 1074) << forged.body;
    const auto ticketOnly = Post("/CloudScript/ExecuteFunction", call, {{"X-Authorization", login["SessionTicket"]}});
    EXPECT_EQ(Json(ticketOnly)["errorCode"], 1074) << ticketOnly.body;
    const auto answer =
        Post("/CloudScript/ExecuteFunction", call, {{"X-EntityToken", login["EntityToken"]["EntityToken"]}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(Json(answer)["data"]["FunctionName"], "CheckMaintenanceStatus");
}

TEST_F(TitleEndpointTest, AFunctionsResultIsTheHostsTextInTheAnswer) {
    const auto login = LogIn("result-player");
    const auto answer = Post("/CloudScript/ExecuteFunction",
                             R"({"FunctionName":"CheckMaintenanceStatus","FunctionParameter":{"serverVersion":0}})",
                             {{"X-EntityToken", login["EntityToken"]["EntityToken"]}});
    ASSERT_EQ(answer.status, 200) << answer.body;
    // The envelope as the host writes it (keys sorted), the last member of the answer's data.
    const std::string result = R"("FunctionResult":{"data":"FALSE","errorData":"","errorMessage":"","success":true}})";
    ASSERT_GE(answer.body.size(), result.size() + 1);
    EXPECT_EQ(answer.body.substr(answer.body.size() - result.size() - 1), result + "}") << answer.body;
    EXPECT_TRUE(answer.body.starts_with(R"({"code":200,"status":"OK","data":{"FunctionName":"CheckMaintenanceStatus",)"))
        << answer.body;
}

TEST_F(TitleEndpointTest, FileCallsReachOnlyTheCallersEntity) {
    const auto mine = LogIn("file-owner");
    const auto other = LogIn("file-other");
    const std::string entity = mine["EntityToken"]["Entity"].dump();
    const auto own =
        Post("/File/GetFiles", R"({"Entity":)" + entity + "}", {{"X-EntityToken", mine["EntityToken"]["EntityToken"]}});
    EXPECT_EQ(own.status, 200) << own.body;
    const auto foreign = Post("/File/GetFiles", R"({"Entity":)" + entity + "}",
                              {{"X-EntityToken", other["EntityToken"]["EntityToken"]}});
    EXPECT_EQ(Json(foreign)["error"], "NotAuthorized") << foreign.body;
    const auto none = Post("/File/GetFiles", R"({"Entity":)" + entity + "}");
    EXPECT_EQ(Json(none)["errorCode"], 1074) << none.body;
}

TEST_F(TitleEndpointTest, BadRequestsAnswerWithTheErrorWrapper) {
    struct Case {
        const char* path;
        const char* body;
        int status;
        const char* error;
    };
    for (const auto& [path, body, status, error] :
         {Case{"/Client/NoSuchCall", "{}", 404, "InvalidAPIEndpoint"},
          Case{"/Client/LoginWithCustomID", "not json", 400, "InvalidParams"},
          Case{"/Client/LoginWithCustomID", "[]", 400, "InvalidParams"},
          Case{"/Client/LoginWithCustomID", R"({"CustomId":7})", 400, "InvalidParams"}}) {
        const auto answer = Post(path, body);
        EXPECT_EQ(answer.status, status) << path << " " << body;
        EXPECT_EQ(Json(answer)["error"], error) << path << " " << body;
    }
}

}  // namespace
}  // namespace ServerTests
