#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "server/api/WireCodecs.h"
#include "support/CaseNames.h"

namespace {

using nlohmann::ordered_json;
using namespace PlayFab;
using Halvoran::DateTime;
using Halvoran::DateTimeKind;

// The model written, read back and written again: the two texts must be the same.
template <typename T>
std::pair<ordered_json, ordered_json> RoundTrip(const T& value) {
    const ordered_json first = value;
    const T decoded = ordered_json::parse(first.dump()).get<T>();
    return {first, ordered_json(decoded)};
}

ClientModels::GetPlayerCombinedInfoRequestParams InfoRequest() {
    ClientModels::GetPlayerCombinedInfoRequestParams params;
    params.GetPlayerProfile = true;
    params.ProfileConstraints = ClientModels::PlayerProfileViewConstraints{true, false, true, false, false, true};
    params.GetUserData = true;
    params.UserDataKeys = {"progress", "settings"};
    params.GetUserAccountInfo = true;
    return params;
}

ClientModels::LoginResult FullLogin() {
    ClientModels::LoginResult result;
    result.PlayFabId = "A1B2C3";
    result.SessionTicket = "ticket-secret";
    result.NewlyCreated = true;
    result.LastLoginTime = DateTime(2026, 3, 1, 12, 30, 5, 250, DateTimeKind::Utc);
    result.EntityToken =
        ClientModels::EntityTokenResponse{ClientModels::EntityKey{"E1", "title_player_account"}, "token-secret",
                                          DateTime(2026, 3, 2, 12, 30, 5, DateTimeKind::Utc)};
    ClientModels::GetPlayerCombinedInfoResultPayload payload;
    payload.AccountInfo = ClientModels::UserAccountInfo{"A1B2C3", DateTime(2025, 1, 1, 0, 0, 0, DateTimeKind::Utc),
                                                        {},       ClientModels::UserAndroidDeviceInfo{"device-1"},
                                                        {},       ClientModels::UserGoogleInfo{"g-1"},
                                                        {}};
    ClientModels::PlayerProfileModel profile;
    profile.PlayerId = "A1B2C3";
    profile.DisplayName = "Bowler \"7\"";
    profile.Tags = {{"title.vip"}};
    profile.Locations = {{"Oslo", "EU", "NO", 59.9, {}}};
    payload.PlayerProfile = profile;
    payload.TitleData = std::map<std::string, std::string>{{"motd", "hi"}};
    payload.UserData = std::map<std::string, ClientModels::UserDataRecord>{
        {"progress",
         {"{\"level\":3}", DateTime(2026, 2, 1, 8, 0, 0, DateTimeKind::Utc),
          ClientModels::UserDataPermission::Public}}};
    payload.UserDataVersion = 7;
    payload.UserVirtualCurrency = std::map<std::string, std::int32_t>{{"GC", 120}};
    payload.UserVirtualCurrencyRechargeTimes = std::map<std::string, ClientModels::VirtualCurrencyRechargeTime>{
        {"EN", {5, DateTime(2026, 3, 1, 13, 0, 0, DateTimeKind::Utc), 600}}};
    result.InfoResultPayload = payload;
    result.TreatmentAssignment = ClientModels::TreatmentAssignment{{{"speed", "2"}}, {"variant-b"}};
    return result;
}

DataModels::GetFileMetadata File(std::string name) {
    // A time finer than a millisecond, as the title's clock gives it.
    return {"0123456789abcdef0123456789abcdef", "playfab-local://download/x", name,
            DateTime(638'000'000'000'001'234, DateTimeKind::Utc), 42};
}

struct CodecCase {
    std::string name;
    std::function<std::pair<ordered_json, ordered_json>()> run;
    // JSON pointers the service's shape has.
    std::vector<std::string> fields;
};

class WireCodecRoundTrip : public ::testing::TestWithParam<CodecCase> {};

TEST_P(WireCodecRoundTrip, ReadsBackWhatItWrites) {
    const auto [written, again] = GetParam().run();
    EXPECT_EQ(written.dump(), again.dump());
    for (const auto& field : GetParam().fields)
        EXPECT_TRUE(written.contains(ordered_json::json_pointer(field))) << field << " in " << written.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Models, WireCodecRoundTrip,
    ::testing::Values(
        CodecCase{"custom id login",
                  [] {
                      ClientModels::LoginWithCustomIDRequest request;
                      request.CustomId = "player-1";
                      request.CreateAccount = true;
                      request.InfoRequestParameters = InfoRequest();
                      request.TitleId = "LOCAL";
                      return RoundTrip(request);
                  },
                  {"/CustomId", "/CreateAccount", "/InfoRequestParameters/ProfileConstraints/ShowTags",
                   "/InfoRequestParameters/UserDataKeys/1", "/TitleId"}},
        CodecCase{"device login",
                  [] {
                      ClientModels::LoginWithAndroidDeviceIDRequest request;
                      request.AndroidDeviceId = "d-1";
                      request.AndroidDevice = "Pixel";
                      request.OS = "14";
                      return RoundTrip(request);
                  },
                  {"/AndroidDeviceId", "/AndroidDevice", "/OS", "/CreateAccount"}},
        CodecCase{"play games login",
                  [] {
                      ClientModels::LoginWithGooglePlayGamesServicesRequest request;
                      request.ServerAuthCode = "code";
                      return RoundTrip(request);
                  },
                  {"/ServerAuthCode"}},
        CodecCase{"google account login",
                  [] {
                      ClientModels::LoginWithGoogleAccountRequest request;
                      request.ServerAuthCode = "code";
                      request.CreateAccount = true;
                      return RoundTrip(request);
                  },
                  {"/ServerAuthCode", "/CreateAccount"}},
        CodecCase{
            "login result with everything",
            [] { return RoundTrip(FullLogin()); },
            {"/SessionTicket", "/EntityToken/Entity/Type", "/EntityToken/EntityToken",
             "/InfoResultPayload/AccountInfo/AndroidDeviceInfo/AndroidDeviceId",
             "/InfoResultPayload/UserData/progress/Permission", "/InfoResultPayload/UserDataVersion",
             "/InfoResultPayload/UserVirtualCurrencyRechargeTimes/EN/RechargeTime", "/TreatmentAssignment/Variants/0"}},
        CodecCase{"bare login result", [] { return RoundTrip(ClientModels::LoginResult{}); }, {"/PlayFabId"}},
        CodecCase{"device link",
                  [] {
                      ClientModels::LinkAndroidDeviceIDRequest request;
                      request.AndroidDeviceId = "d-2";
                      request.ForceLink = true;
                      return RoundTrip(request);
                  },
                  {"/AndroidDeviceId", "/ForceLink"}},
        CodecCase{"google links",
                  [] {
                      ClientModels::LinkGoogleAccountRequest google{{}, "c1", true};
                      ClientModels::LinkGooglePlayGamesServicesAccountRequest games{{}, "c2", false};
                      auto a = RoundTrip(google);
                      auto b = RoundTrip(games);
                      return std::pair<ordered_json, ordered_json>{ordered_json{a.first, b.first},
                                                                   ordered_json{a.second, b.second}};
                  },
                  {"/0/ServerAuthCode", "/0/ForceLink", "/1/ServerAuthCode"}},
        CodecCase{"device unlink",
                  [] {
                      return RoundTrip(ClientModels::UnlinkAndroidDeviceIDRequest{{}, "d-3"});
                  },
                  {"/AndroidDeviceId"}},
        CodecCase{"time",
                  [] {
                      return RoundTrip(
                          ClientModels::GetTimeResult{DateTime(2026, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc)});
                  },
                  {"/Time"}},
        CodecCase{"user data update",
                  [] {
                      ClientModels::UpdateUserDataRequest request;
                      request.Data = {{"a", "1"}, {"b", "{\"x\":[1,2]}"}};
                      request.KeysToRemove = {"c"};
                      request.Permission = ClientModels::UserDataPermission::Public;
                      return RoundTrip(request);
                  },
                  {"/Data/b", "/KeysToRemove/0", "/Permission"}},
        CodecCase{
            "user data version", [] { return RoundTrip(ClientModels::UpdateUserDataResult{12}); }, {"/DataVersion"}},
        CodecCase{"catalogue",
                  [] {
                      ClientModels::CatalogItem item;
                      item.ItemId = "gems_1";
                      item.DisplayName = "bowling_gems_1";
                      item.VirtualCurrencyPrices = {{"RM", 99}};
                      item.Tags = {"server"};
                      item.CustomData = R"({"count":1})";
                      item.Consumable = ClientModels::CatalogItemConsumableInfo{1};
                      item.Bundle = ClientModels::CatalogItemBundleInfo{{{"HC", 80}}};
                      return RoundTrip(ClientModels::GetCatalogItemsResult{{item}});
                  },
                  {"/Catalog/0/VirtualCurrencyPrices/RM", "/Catalog/0/CustomData", "/Catalog/0/Consumable/UsageCount",
                   "/Catalog/0/Bundle/BundledVirtualCurrencies/HC", "/Catalog/0/Tags/0"}},
        CodecCase{"purchase and its instances",
                  [] {
                      ClientModels::ItemInstance instance;
                      instance.ItemId = "coins_1";
                      instance.ItemInstanceId = "00000000000000A1";
                      instance.PurchaseDate = DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind::Utc);
                      instance.RemainingUses = 1;
                      instance.UnitCurrency = "HC";
                      instance.UnitPrice = 20;
                      auto a = RoundTrip(ClientModels::PurchaseItemRequest{{}, "coins_1", "HC", 20, {}});
                      auto b = RoundTrip(ClientModels::PurchaseItemResult{{instance}});
                      ClientModels::ValidateGooglePlayPurchaseResult validated;
                      validated.Success = true;
                      validated.Items = {instance};
                      auto c = RoundTrip(validated);
                      auto d = RoundTrip(ClientModels::GetUserInventoryResult{{instance}, {{"HC", 5}}});
                      return std::pair<ordered_json, ordered_json>{ordered_json{a.first, b.first, c.first, d.first},
                                                                   ordered_json{a.second, b.second, c.second, d.second}};
                  },
                  {"/0/Price", "/0/VirtualCurrency", "/1/Items/0/ItemInstanceId", "/1/Items/0/UnitCurrency",
                   "/1/Items/0/UnitPrice", "/1/Items/0/PurchaseDate", "/2/Items/0/RemainingUses",
                   "/3/Inventory/0/ItemId", "/3/VirtualCurrency/HC"}},
        CodecCase{"consume",
                  [] {
                      auto a = RoundTrip(ClientModels::ConsumeItemRequest{{}, "00000000000000A1", 1});
                      auto b = RoundTrip(ClientModels::ConsumeItemResult{"00000000000000A1", 0});
                      return std::pair<ordered_json, ordered_json>{ordered_json{a.first, b.first},
                                                                   ordered_json{a.second, b.second}};
                  },
                  {"/0/ItemInstanceId", "/0/ConsumeCount", "/1/RemainingUses"}},
        CodecCase{"function call",
                  [] {
                      CloudScriptModels::ExecuteFunctionRequest request;
                      request.FunctionName = "ApplicationStartClient";
                      request.FunctionParameter = R"({"respComp":true,"appVersion":"1.2"})";
                      return RoundTrip(request);
                  },
                  {"/FunctionName", "/FunctionParameter/respComp"}},
        CodecCase{"files",
                  [] {
                      DataModels::GetFilesResponse response{{"E1", "title_player_account"},
                                                            {{"save", File("save")}, {"meta", File("meta")}}};
                      return RoundTrip(response);
                  },
                  {"/Entity/Id", "/Metadata/save/Checksum", "/Metadata/meta/LastModified", "/Metadata/save/Size"}},
        CodecCase{
            "uploads",
            [] {
                DataModels::InitiateFileUploadsRequest request{{"E1", "title_player_account"}, {"a", "b"}};
                DataModels::InitiateFileUploadsResponse response{request.Entity, {{"a", "url-a"}, {"b", "url-b"}}};
                auto a = RoundTrip(request);
                auto b = RoundTrip(response);
                return std::pair<ordered_json, ordered_json>{ordered_json{a.first, b.first},
                                                             ordered_json{a.second, b.second}};
            },
            {"/0/FileNames/1", "/1/UploadDetails/1/UploadUrl"}}),
    TestSupport::NameField{});

TEST(WireCodecs, KeepsTheFunctionParameterKeyOrder) {
    CloudScriptModels::ExecuteFunctionRequest request;
    request.FunctionName = "F";
    request.FunctionParameter = R"({"zeta":1,"alpha":{"y":2,"b":3}})";
    const auto decoded =
        ordered_json::parse(ordered_json(request).dump()).get<CloudScriptModels::ExecuteFunctionRequest>();
    EXPECT_EQ(decoded.FunctionParameter, request.FunctionParameter);
}

// --- The function result travels as the text its function wrote ------------------------------

using FunctionOutcome = std::variant<CloudScriptModels::ExecuteFunctionResult, PlayFabError>;

FunctionOutcome DecodeFunction(const std::string& body, int status = 200) {
    return Wire::DecodeResult<CloudScriptModels::ExecuteFunctionResult>(status, body, "/CloudScript/ExecuteFunction");
}

TEST(WireFunctionResult, GoesIntoTheAnswerAsItsTextWithoutBeingReadAgain) {
    // Keys in the function's order and a number kept as written show that nothing re-wrote it.
    const CloudScriptModels::ExecuteFunctionResult result{"F", R"({"z":1.50,"a":"TRUE"})", 3};
    const std::string body = Wire::EncodeResult(result);
    EXPECT_EQ(body, R"({"code":200,"status":"OK","data":{"FunctionName":"F","ExecutionTimeMilliseconds":3,)"
                    R"("FunctionResult":{"z":1.50,"a":"TRUE"}}})");
    const auto decoded = DecodeFunction(body);
    ASSERT_TRUE(std::holds_alternative<CloudScriptModels::ExecuteFunctionResult>(decoded));
    const auto& back = std::get<CloudScriptModels::ExecuteFunctionResult>(decoded);
    EXPECT_EQ(back.FunctionName, "F");
    EXPECT_EQ(back.ExecutionTimeMilliseconds, 3);
    EXPECT_EQ(back.FunctionResult, result.FunctionResult);

    EXPECT_EQ(Wire::EncodeResult(CloudScriptModels::ExecuteFunctionResult{"F", "", 0}),
              R"({"code":200,"status":"OK","data":{"FunctionName":"F","ExecutionTimeMilliseconds":0}})")
        << "no result, no member";
}

struct CutCase {
    std::string name;
    std::string body;
    std::string expected;
};

class WireFunctionResultCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(WireFunctionResultCut, IsTheValueOfTheDatasMemberAsWritten) {
    const auto decoded = DecodeFunction(GetParam().body);
    ASSERT_TRUE(std::holds_alternative<CloudScriptModels::ExecuteFunctionResult>(decoded))
        << std::get<PlayFabError>(decoded).ErrorMessage;
    EXPECT_EQ(std::get<CloudScriptModels::ExecuteFunctionResult>(decoded).FunctionResult, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WireFunctionResultCut,
    ::testing::Values(
        CutCase{"BracketsAndQuotesInsideStrings",
                R"({"code":200,"status":"OK","data":{"FunctionResult":{"s":"}\"{]\\","n":[1,{"x":null}]},"FunctionName":"F"}})",
                R"({"s":"}\"{]\\","n":[1,{"x":null}]})"},
        CutCase{"WhiteSpaceAroundEverything",
                "\xEF\xBB\xBF { \"code\" : 200 ,\n \"data\" : { \"FunctionResult\" :\t[ 1 , 2 ] } , \"status\":\"OK\" } ",
                "[ 1 , 2 ]"},
        CutCase{"NumberAsTheLastMember", R"({"code":200,"status":"OK","data":{"FunctionName":"F","FunctionResult":-1.5e3}})",
                "-1.5e3"},
        CutCase{"NullIsAValue", R"({"code":200,"status":"OK","data":{"FunctionResult":null}})", "null"},
        CutCase{"PlainText", R"({"code":200,"status":"OK","data":{"FunctionResult":"TRUE"}})", R"("TRUE")"},
        CutCase{"Absent", R"({"code":200,"status":"OK","data":{"FunctionName":"F"}})", ""},
        CutCase{"KeyWrittenWithAnEscape", R"({"code":200,"status":"OK","data":{"Function\u0052esult":true}})", "true"},
        CutCase{"OnlyTheDatasOwnMember",
                R"({"FunctionResult":1,"code":200,"status":"OK","data":{"x":{"FunctionResult":2}}})", ""},
        CutCase{"TheLastOfRepeatedMembers",
                R"({"code":200,"status":"OK","data":{"FunctionResult":1},"data":{"FunctionResult":2,"FunctionResult":[3]}})",
                "[3]"}),
    TestSupport::NameField{});

TEST(WireFunctionResult, AnswersThatAreNoResultAreErrors) {
    struct Broken {
        const char* name;
        std::string body;
        PlayFabErrorCode code;
        const char* message;
    };
    for (const auto& [name, body, code, message] :
         {Broken{"a broken value inside the result", R"({"code":200,"status":"OK","data":{"FunctionResult":{"a":tru}}})",
                 PlayFabErrorCode::Unknown, "The title's answer is not a JSON object."},
          Broken{"a name that is no text", R"({"code":200,"status":"OK","data":{"FunctionName":7,"FunctionResult":1}})",
                 PlayFabErrorCode::Unknown, "The title's answer could not be read."},
          Broken{"the title's error", Wire::EncodeError({400, "BadRequest", PlayFabErrorCode::CloudScriptFunctionNotFound,
                                                         "No such function.", {}, {}}),
                 PlayFabErrorCode::CloudScriptFunctionNotFound, "No such function."}}) {
        const auto decoded = DecodeFunction(body);
        ASSERT_TRUE(std::holds_alternative<PlayFabError>(decoded)) << name;
        const auto& error = std::get<PlayFabError>(decoded);
        EXPECT_EQ(error.Error, code) << name;
        EXPECT_EQ(error.ErrorMessage, message) << name;
        EXPECT_EQ(error.ApiEndpoint, "/CloudScript/ExecuteFunction") << name;
    }
}

TEST(WireCodecs, LeavesTheContextOutOfTheBody) {
    ClientModels::UpdateUserDataRequest request;
    request.AuthenticationContext = std::make_shared<PlayFabAuthenticationContext>();
    request.AuthenticationContext->ClientSessionTicket = "ticket-secret";
    request.AuthenticationContext->EntityToken = "token-secret";
    const std::string body = ordered_json(request).dump();
    EXPECT_EQ(body.find("secret"), std::string::npos) << body;
}

TEST(WireCodecs, WritesAndReadsDateTimes) {
    EXPECT_EQ(Wire::FormatDateTime(DateTime(2026, 3, 1, 12, 0, 0, 5, DateTimeKind::Utc)), "2026-03-01T12:00:00.005Z");
    EXPECT_EQ(Wire::FormatDateTime(DateTime(DateTime(2026, 3, 1).Ticks() + 1)), "2026-03-01T00:00:00.0000001Z");
    EXPECT_EQ(Wire::ParseDateTime("2026-03-01T12:00:00Z"), DateTime(2026, 3, 1, 12, 0, 0));
    EXPECT_EQ(Wire::ParseDateTime("2026-03-01T12:00:00.5Z"), DateTime(2026, 3, 1, 12, 0, 0, 500));
    EXPECT_EQ(Wire::ParseDateTime("2026-03-01T12:00:00.5Z").Kind(), DateTimeKind::Utc);
    for (const char* bad : {"", "2026-03-01", "2026-03-01T12:00:00", "2026-13-01T12:00:00Z", "2026-03-01T12:00:00.Z",
                            "2026-03-01T12:00:00.12345678Z", "2026-03-01 12:00:00Z", "2026-03-01T1a:00:00Z"})
        EXPECT_THROW(Wire::ParseDateTime(bad), nlohmann::ordered_json::exception) << bad;
}

TEST(WireCodecs, RefusesARecordWithAWrongField) {
    EXPECT_THROW(ordered_json::parse(R"({"Time":"yesterday"})").get<ClientModels::GetTimeResult>(),
                 nlohmann::ordered_json::exception);
    EXPECT_THROW(ordered_json::parse(R"({"Data":{},"Permission":"Secret"})").get<ClientModels::UpdateUserDataRequest>(),
                 nlohmann::ordered_json::exception);
    EXPECT_THROW(ordered_json::parse(R"({"FileNames":["a"]})").get<DataModels::DeleteFilesRequest>(),
                 nlohmann::ordered_json::exception);
}

TEST(WireErrorWrapper, CarriesEveryFieldOfTheError) {
    PlayFabError error;
    error.HttpCode = 400;
    error.HttpStatus = "BadRequest";
    error.Error = PlayFabErrorCode::InvalidParams;
    error.ErrorMessage = "Invalid input parameters";
    error.ErrorDetails = {{"Data", {"A key must not be empty."}}};
    const std::string body = Wire::EncodeError(error);
    const auto wrapper = ordered_json::parse(body);
    EXPECT_EQ(wrapper["code"], 400);
    EXPECT_EQ(wrapper["status"], "BadRequest");
    EXPECT_EQ(wrapper["error"], "InvalidParams");
    EXPECT_EQ(wrapper["errorCode"], 1000);
    EXPECT_EQ(wrapper["errorDetails"]["Data"][0], "A key must not be empty.");

    const auto decoded = Wire::DecodeAnswer(400, body, "/Client/UpdateUserData");
    ASSERT_TRUE(std::holds_alternative<PlayFabError>(decoded));
    const auto& back = std::get<PlayFabError>(decoded);
    EXPECT_EQ(back.HttpCode, 400);
    EXPECT_EQ(back.HttpStatus, "BadRequest");
    EXPECT_EQ(back.Error, PlayFabErrorCode::InvalidParams);
    EXPECT_EQ(back.ErrorMessage, error.ErrorMessage);
    EXPECT_EQ(back.ErrorDetails, error.ErrorDetails);
    EXPECT_EQ(back.ApiEndpoint, "/Client/UpdateUserData");
}

TEST(WireErrorWrapper, SuccessWrapsTheData) {
    const std::string body = Wire::EncodeSuccess(ordered_json{{"DataVersion", 3}});
    EXPECT_EQ(body, R"({"code":200,"status":"OK","data":{"DataVersion":3}})");
    const auto decoded = Wire::DecodeAnswer(200, body, "/Client/UpdateUserData");
    ASSERT_TRUE(std::holds_alternative<ordered_json>(decoded));
    EXPECT_EQ(std::get<ordered_json>(decoded)["DataVersion"], 3);
}

TEST(WireErrorWrapper, ABrokenAnswerIsAnError) {
    struct Broken {
        int status;
        const char* body;
    };
    for (const Broken broken :
         {Broken{200, ""}, Broken{200, "not json"}, Broken{200, "[1,2]"}, Broken{200, R"({"code":200})"},
          Broken{502, "<html>Bad Gateway</html>"}, Broken{400, R"({"errorCode":"many"})"}}) {
        const auto decoded = Wire::DecodeAnswer(broken.status, broken.body, "/Client/GetTime");
        ASSERT_TRUE(std::holds_alternative<PlayFabError>(decoded)) << broken.body;
        const auto& error = std::get<PlayFabError>(decoded);
        EXPECT_EQ(error.Error, PlayFabErrorCode::Unknown) << broken.body;
        EXPECT_EQ(error.HttpCode, broken.status) << broken.body;
        EXPECT_EQ(error.ApiEndpoint, "/Client/GetTime");
    }
}

}  // namespace
