/*
 * Calls the title's endpoint in-process with hand-built wire requests and checks the status and
 * body that come back. The usual path is LogIn, which yields a session ticket for client calls and
 * an entity token for function and file calls, then Post with one of the two in the headers, then
 * Json on the answer. Complete error objects are checked by ExpectErrorWrapper. The limits on an
 * update are tried from both sides, and once more in embedded mode, where they don't apply. The
 * wallet and store tests set the shipped content source before they log in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include "server/api/WireMessages.h"
#include "server/http/TitleEndpoint.h"
#include "server/economy/EconomyContent.h"
#include "server/title/TitleFixture.h"
#include "server/title/TitleTables.h"

namespace ServerTests {
namespace {

// The title's side as the title server runs it: only the headers name the session.
class TitleEndpointTest : public TitleTest {
protected:
    // Leaves request.method at its default, so a test that needs a certain method builds the
    // request itself. Handle runs in Server mode here, the mode in which the limits on an update
    // hold.
    static ::PlayFab::Wire::WireResponse Post(const std::string& path, const std::string& body,
                                              std::map<std::string, std::string> headers = {}) {
        ::PlayFab::Wire::WireRequest request;
        request.path = path;
        request.body = body;
        request.headers = std::move(headers);
        return ::Server::TitleEndpoint::Handle(request, ::Server::TitleEndpoint::Mode::Server);
    }
    // Uses the throwing form of parse: a body that is not JSON ends the test with an exception
    // instead of a failed comparison.
    static nlohmann::ordered_json Json(const ::PlayFab::Wire::WireResponse& response) {
        return nlohmann::ordered_json::parse(response.body);
    }
    // CreateAccount makes the account on the spot, so a test only has to pick an id. The id goes
    // into the JSON unescaped and must therefore hold no quotes or backslashes. The status check
    // is an EXPECT because the ASSERT macros can't be used in a function that returns a value.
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
    // The last case sends a genuine token of this session, but the one that belongs to function
    // calls. A valid credential of the wrong kind must count as no credential.
    for (const auto& [name, headers] :
         {Case{"no header", {}}, Case{"unknown ticket", {{"X-Authorization", "forged"}}},
          Case{"entity token instead", {{"X-EntityToken", login["EntityToken"]["EntityToken"]}}}}) {
        const auto answer = Post("/Client/UpdateUserData", update, headers);
        EXPECT_EQ(answer.status, 401) << name;
        EXPECT_EQ(Json(answer)["errorCode"], 1074) << name;
        EXPECT_EQ(Json(answer)["error"], "NotAuthenticated") << name;
    }
    // The same body as in the refused attempts, so only the header makes the difference.
    // DataVersion 1 also shows that none of the three was stored.
    const auto answer = Post("/Client/UpdateUserData", update, {{"X-Authorization", login["SessionTicket"]}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(Json(answer)["data"]["DataVersion"], 1);
}

TEST_F(TitleEndpointTest, AFunctionCallNeedsTheEntityTokenOfASession) {
    const auto login = LogIn("function-player");
    const std::string call = R"({"FunctionName":"CheckMaintenanceStatus","FunctionParameter":{}})";
    const auto forged = Post("/CloudScript/ExecuteFunction", call, {{"X-EntityToken", "forged"}});
    EXPECT_EQ(Json(forged)["errorCode"], 1074) << forged.body;
    // The counterpart of the client call's third case: the ticket is genuine, yet it does not open
    // a function call.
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
    // Guards the unsigned subtraction below: with a shorter body it would wrap round to a huge
    // offset and substr would throw.
    ASSERT_GE(answer.body.size(), result.size() + 1);
    // Compared as raw text, so key order and spacing count too. The expected text already ends in
    // two braces, closing FunctionResult and data; the one added here closes the answer itself.
    EXPECT_EQ(answer.body.substr(answer.body.size() - result.size() - 1), result + "}") << answer.body;
    EXPECT_TRUE(answer.body.starts_with(R"({"code":200,"status":"OK","data":{"FunctionName":"CheckMaintenanceStatus",)"))
        << answer.body;
}

TEST_F(TitleEndpointTest, FileCallsReachOnlyTheCallersEntity) {
    const auto mine = LogIn("file-owner");
    const auto other = LogIn("file-other");
    // All three calls name this same entity and differ only in the token. Another player's token
    // is NotAuthorized, since the caller is known but not the owner, while no token at all is the
    // 1074 of a missing session.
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

// The service's error wrapper, whole: a client reads every member of it.
void ExpectErrorWrapper(const ::PlayFab::Wire::WireResponse& answer, int status, const std::string& error,
                        const std::string& what) {
    // The status is expected twice, here on the response and below as the body's "code", and the
    // two must agree.
    EXPECT_EQ(answer.status, status) << what << ": " << answer.body;
    // Parsing without exceptions gives a discarded value for bad JSON, which is_object turns into
    // a failure that prints the body. The ASSERT leaves only this helper; the calling test goes
    // on.
    const auto wrapper = nlohmann::ordered_json::parse(answer.body, nullptr, false);
    ASSERT_TRUE(wrapper.is_object()) << what << ": " << answer.body;
    EXPECT_EQ(wrapper.value("code", 0), status) << what;
    // contains has to come first: the wrapper is const, and operator[] on a const object is
    // undefined for a key that is absent.
    EXPECT_TRUE(wrapper.contains("status") && wrapper["status"].is_string()) << what;
    EXPECT_EQ(wrapper.value("error", ""), error) << what;
    EXPECT_TRUE(wrapper.contains("errorCode") && wrapper["errorCode"].is_number_integer()) << what;
    EXPECT_TRUE(wrapper.contains("errorMessage") && wrapper["errorMessage"].is_string()) << what;
}

// The characters of what an error echoes between its quotes.
std::size_t EchoedCharacters(const std::string& message) {
    // Takes the text between the first two quotes. With no quote, or only one, nothing is echoed
    // and the count is 0.
    const auto first = message.find('\'');
    const auto last = message.find('\'', first + 1);
    if (first == std::string::npos || last == std::string::npos) return 0;
    std::size_t count = 0;
    // Counts UTF-8 characters, not bytes, by skipping continuation bytes, whose top two bits are
    // 10. For the bytes C3 A9, C3 & C0 is C0 and counts, A9 & C0 is 80 and doesn't, so the pair is
    // one character.
    for (std::size_t at = first + 1; at < last; ++at) count += (static_cast<unsigned char>(message[at]) & 0xC0) != 0x80;
    return count;
}

// An UpdateUserData body of `keys` keys, the first with a value of `firstValueBytes` bytes.
std::string UserDataUpdate(int keys, std::size_t firstValueBytes) {
    // k0 is written whatever `keys` says, so the smallest body has one key. UserDataUpdate(3, 2)
    // gives {"Data":{"k0":"xx","k1":"v","k2":"v"}}.
    std::string data = R"({"Data":{"k0":")" + std::string(firstValueBytes, 'x') + "\"";
    for (int key = 1; key < keys; ++key) data += ",\"k" + std::to_string(key) + "\":\"v\"";
    return data + "}}";
}

TEST_F(TitleEndpointTest, BadRequestsAnswerWithTheErrorWrapper) {
    const auto login = LogIn("limits-player");
    const std::map<std::string, std::string> ticket = {{"X-Authorization", login["SessionTicket"]}};
    const std::map<std::string, std::string> entity = {{"X-EntityToken", login["EntityToken"]["EntityToken"]}};
    std::string wideName;
    // 150 characters of two bytes each, 300 bytes in all. A cut made in the middle of a pair would
    // leave invalid UTF-8, which the parser rejects.
    for (int i = 0; i < 150; ++i) wideName += "\xC3\xA9";
    struct Case {
        const char* name;
        std::string method;
        std::string path;
        std::string body;
        std::map<std::string, std::string> headers;
        int status;
        const char* error;
    };
    // The unknown paths are sent without a session and still answer 404, not 401. The path with
    // bytes FF FE is not valid UTF-8, so echoing it raw would make the wrapper unparsable. In the
    // removals case six keys are set and five removed: neither list is over ten, but 6 + 5 = 11
    // is. The oversized value is 65537 bytes, one more than is taken.
    const Case cases[] = {
        {"unknown call", "POST", "/Client/NoSuchCall", "{}", {}, 404, "InvalidAPIEndpoint"},
        {"unknown call, long path", "POST", "/Client/" + std::string(500, 'A'), "{}", {}, 404, "InvalidAPIEndpoint"},
        {"unknown call, malformed path", "POST", "/Client/\xFF\xFE", "{}", {}, 404, "InvalidAPIEndpoint"},
        {"a call's path, GET", "GET", "/Client/GetTime", "", {}, 405, "InvalidAPIEndpoint"},
        {"not json", "POST", "/Client/LoginWithCustomID", "not json", {}, 400, "InvalidParams"},
        {"not an object", "POST", "/Client/LoginWithCustomID", "[]", {}, 400, "InvalidParams"},
        {"a field of another type", "POST", "/Client/LoginWithCustomID", R"({"CustomId":7})", {}, 400,
         "InvalidParams"},
        {"multipart body", "POST", "/Client/GetTime", "--b\r\n\r\n{}\r\n--b--\r\n",
         {{"Content-Type", "multipart/form-data; boundary=b"}}, 400, "InvalidParams"},
        {"eleven keys", "POST", "/Client/UpdateUserData", UserDataUpdate(11, 1), ticket, 400,
         "InvalidParams"},
        {"eleven keys, removals counted", "POST", "/Client/UpdateUserData",
         R"({"Data":{"a":"1","b":"2","c":"3","d":"4","e":"5","f":"6"},"KeysToRemove":["g","h","i","j","k"]})",
         ticket, 400, "InvalidParams"},
        {"a value over 64 KiB", "POST", "/Client/UpdateUserData", UserDataUpdate(1, 64 * 1024 + 1),
         ticket, 400, "InvalidParams"},
        {"unknown function, long name", "POST", "/CloudScript/ExecuteFunction",
         R"({"FunctionName":")" + std::string(300, 'F') + R"(","FunctionParameter":{}})", entity, 400,
         "CloudScriptFunctionNotFound"},
        {"unknown function, long name of wide characters", "POST", "/CloudScript/ExecuteFunction",
         R"({"FunctionName":")" + wideName + R"(","FunctionParameter":{}})", entity, 400,
         "CloudScriptFunctionNotFound"},
        {"unknown function, short name", "POST", "/CloudScript/ExecuteFunction",
         R"({"FunctionName":"NoSuchFunction","FunctionParameter":{}})", entity, 400, "CloudScriptFunctionNotFound"},
    };
    // Built by hand because Post has no parameter for the method.
    for (const auto& testCase : cases) {
        ::PlayFab::Wire::WireRequest request;
        request.method = testCase.method;
        request.path = testCase.path;
        request.body = testCase.body;
        request.headers = testCase.headers;
        const auto answer = ::Server::TitleEndpoint::Handle(request, ::Server::TitleEndpoint::Mode::Server);
        ExpectErrorWrapper(answer, testCase.status, testCase.error, testCase.name);
        const auto message = nlohmann::ordered_json::parse(answer.body, nullptr, false).value("errorMessage", "");
        // An echo may hold at most 100 characters, however long the name or path sent. A message
        // without a quoted part counts as 0 and passes.
        EXPECT_LE(EchoedCharacters(message), 100u) << testCase.name << ": " << message;
        EXPECT_LE(answer.body.size(), 1024u) << testCase.name;
    }
    // None of the refused updates stored anything: the first one taken is the account's first version.
    const auto taken = Post("/Client/UpdateUserData", R"({"Data":{"k":"v"}})", ticket);
    ASSERT_EQ(taken.status, 200) << taken.body;
    EXPECT_EQ(Json(taken)["data"]["DataVersion"], 1);
}

// Both limits at once, ten keys and a value of 65536 bytes. Together with the refusals at 11 keys
// and 65537 bytes this pins each limit to its exact number.
TEST_F(TitleEndpointTest, AnUpdateAtTheLimitsIsTaken) {
    const auto login = LogIn("limits-edge-player");
    const auto answer = Post("/Client/UpdateUserData", UserDataUpdate(10, 64 * 1024), {{"X-Authorization", login["SessionTicket"]}});
    ASSERT_EQ(answer.status, 200) << answer.body.substr(0, 200);
    EXPECT_EQ(Json(answer)["data"]["DataVersion"], 1);
}

TEST_F(TitleEndpointTest, TheClientsOwnProcessTakesUpdatesPastTheWiresBounds) {
    const auto login = LogIn("embedded-limits-player");
    ::PlayFab::Wire::WireRequest request;
    request.path = "/Client/UpdateUserData";
    // Past both limits together: 11 keys and 65537 bytes. Only the mode passed to Handle makes
    // this update acceptable.
    request.body = UserDataUpdate(11, 64 * 1024 + 1);
    request.headers = {{"X-Authorization", login["SessionTicket"]}};
    const auto answer = ::Server::TitleEndpoint::Handle(request, ::Server::TitleEndpoint::Mode::Embedded);
    EXPECT_EQ(answer.status, 200) << answer.body.substr(0, 200);
}

TEST_F(TitleEndpointTest, WhatNoCallTakesAnswersTheErrorWrapper) {
    struct Case {
        const char* method;
        std::string path;
        int status;
    };
    // DELETE names a path that exists for another method and gets 405; the other paths are unknown
    // and get 404. The path of 1000 letters has to be cut for the answer to stay within 400 bytes.
    for (const auto& [method, path, status] :
         {Case{"GET", "/", 404}, Case{"DELETE", "/Client/UpdateUserData", 405}, Case{"PUT", "/nowhere", 404},
          Case{"GET", "/" + std::string(1000, 'z'), 404}}) {
        const auto answer = ::Server::TitleEndpoint::Unrouted(method, path);
        ExpectErrorWrapper(answer, status, "InvalidAPIEndpoint", std::string(method) + " " + path.substr(0, 20));
        EXPECT_LE(answer.body.size(), 400u) << answer.body;
    }
}

// The wallet calls over the wire: the title's 64-bit wallet, 32-bit on the wire, and no minting.
TEST_F(TitleEndpointTest, TheWalletCallsAnswerTheTitlesBalanceAndRefuseAdding) {
    ::Server::TitleTables::SetContentSource([](std::string_view path) { return ShippedResource(path); });
    // The content source is in place before the account is created, so the log-in already runs on
    // the shipped tables.
    const auto login = LogIn("wallet-player");
    const std::map<std::string, std::string> session{
        {std::string(::PlayFab::Wire::AuthorizationHeader), login["SessionTicket"].get<std::string>()}};
    const auto taken = Post("/Client/SubtractUserVirtualCurrency", R"({"VirtualCurrency":"HC","Amount":5})", session);
    ASSERT_EQ(taken.status, 200) << taken.body;
    // The account opens with 20 HC: 20 - 5 = 15. BalanceChange carries the sign, so a subtraction
    // of 5 is reported as -5.
    EXPECT_EQ(Json(taken)["data"]["Balance"], 15);
    EXPECT_EQ(Json(taken)["data"]["BalanceChange"], -5);
    // Same session and same amount as the accepted call, so the 403 is about the call itself and
    // not about the caller or the body.
    const auto added = Post("/Client/AddUserVirtualCurrency", R"({"VirtualCurrency":"HC","Amount":5})", session);
    ExpectErrorWrapper(added, 403, "APINotEnabledForGameClientAccess", "");
}

TEST_F(TitleEndpointTest, TheStoreCallsAnswerTheCatalogueAndSellAtItsPriceOnly) {
    ::Server::TitleTables::SetContentSource([](std::string_view path) { return ShippedResource(path); });
    const auto login = LogIn("store-player");
    const std::map<std::string, std::string> session{
        {std::string(::PlayFab::Wire::AuthorizationHeader), login["SessionTicket"].get<std::string>()}};
    const auto catalogue = Post("/Client/GetCatalogItems", "{}", session);
    ASSERT_EQ(catalogue.status, 200) << catalogue.body;
    // The number of items in the shipped catalogue; a change to that content has to change it here
    // too.
    EXPECT_EQ(Json(catalogue)["data"]["Catalog"].size(), 11u);
    // The price in the request is only the client's claim and must match the catalogue's 20. A new
    // account has 20 HC, as the wallet test shows, so the purchase below takes all of it; had this
    // refused one charged 1, only 19 would be left.
    const auto cheaper = Post("/Client/PurchaseItem", R"({"ItemId":"coins_1","VirtualCurrency":"HC","Price":1})", session);
    ExpectErrorWrapper(cheaper, 400, "WrongPrice", "");
    const auto bought = Post("/Client/PurchaseItem", R"({"ItemId":"coins_1","VirtualCurrency":"HC","Price":20})", session);
    ASSERT_EQ(bought.status, 200) << bought.body;
    // Consuming goes by the id of this purchased instance, not by the catalogue's "coins_1".
    const std::string instance = Json(bought)["data"]["Items"][0]["ItemInstanceId"];
    const auto held = Post("/Client/GetUserInventory", "{}", session);
    ASSERT_EQ(held.status, 200) << held.body;
    // The coins are in the wallet right after the purchase, before ConsumeItem is called.
    EXPECT_EQ(Json(held)["data"]["VirtualCurrency"]["SC"], 1500);
    const auto used = Post("/Client/ConsumeItem", R"({"ItemInstanceId":")" + instance + R"(","ConsumeCount":1})", session);
    ASSERT_EQ(used.status, 200) << used.body;
    // The bought instance has a single use: consuming 1 leaves 0.
    EXPECT_EQ(Json(used)["data"]["RemainingUses"], 0);
    ExpectErrorWrapper(Post("/Client/GetUserInventory", "{}", {}), 401, "NotAuthenticated", "");
}

// The title's clock is one of its content addresses, as the title server serves it.
TEST_F(TitleEndpointTest, TheTimeAddressAnswersTheTitlesClock) {
    ::Server::TitleSwitches::SetClock(Halvoran::DateTime(2026, 3, 1, 12, 0, 5, Halvoran::DateTimeKind::Utc));
    // ContentPathOf turns the address the title gives out into the path the endpoint serves, so
    // the two ends are tested against each other.
    const auto path = ::Server::TitleEndpoint::ContentPathOf(::Server::Title::TimeAddress());
    EXPECT_EQ(path, "/Content/" + std::string(TitleId) + "/time");
    const auto answer = ::Server::TitleEndpoint::HandleContent("GET", path, {});
    EXPECT_EQ(answer.status, 200);
    // The body is the bare time, neither JSON nor in the usual envelope, and has no zone suffix
    // although the clock is UTC.
    EXPECT_EQ(answer.body, "2026-03-01T12:00:05");
}

}  // namespace
}  // namespace ServerTests
