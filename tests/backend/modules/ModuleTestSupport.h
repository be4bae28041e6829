#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "backend/cloud/CloudFunctions.h"
#include "backend/cloud/CloudTestSupport.h"
#include "backend/service/BackendServiceTestSupport.h"
#include "framework/FrameworkTypes.h"
#include "framework/serialization/json/Json.h"
#include "support/FakeBackendServiceBase.h"

namespace ModuleTests {

using BackendServiceTests::Envelope;
using BackendServiceTests::FailedEnvelope;
using BackendServiceTests::PlayFabErrorOf;

inline std::shared_ptr<Halvoran::PropertyTree> Tree(const std::string& json) {
    return Halvoran::Serialization::Json::Json::GetPropertyTreeFromJson(json);
}

// A successful login whose combined information holds the balances and the recharge data.
inline std::shared_ptr<Halvoran::PlayFab::LoginResult> WalletLogin(
    std::map<std::string, std::int32_t> balances,
    std::map<std::string, ::PlayFab::ClientModels::VirtualCurrencyRechargeTime> recharges = {}) {
    auto login = BackendServiceTests::SucceededLogin("player-1");
    auto playFab = std::make_shared<::PlayFab::ClientModels::LoginResult>(*login->PlayFabLoginResult());
    playFab->InfoResultPayload->UserVirtualCurrency = std::move(balances);
    playFab->InfoResultPayload->UserVirtualCurrencyRechargeTimes = std::move(recharges);
    login->SetPlayFabLoginResult(playFab);
    return login;
}

// A backend that raises only what the test raises, and hands a user-data text on to every
// module as the real service does.
class ModuleBackend : public Halvoran::CoreService, public TestSupport::FakeBackendServiceBase {
public:
    std::vector<std::string> userDataTexts;

    void UpdateLocalUserData(const std::string& data) override {
        userDataTexts.push_back(data);
        if (auto tree = Tree(data)) UserDataEntryReceived().Invoke(tree);
    }

protected:
    void OnInitialize() override {}
    void OnDeinitialize() override {}
};

// The cloud functions as the test answers them: every call waits until the test answers it, in
// any order, so that overlapping calls (the status polls) can be answered late.
struct ScriptedCloud {
    struct Call {
        std::string functionName;
        std::string parameter;
        std::function<void(const std::string&)> onResult;
        std::function<void(const ::PlayFab::PlayFabError&)> onError;
    };
    std::vector<Call> calls;

    decltype(Halvoran::GameBackend::CloudFunctionOptions::send) Sender() {
        return [this](const std::string& functionName, const std::string& parameter,
                      std::function<void(const std::string&)> onResult,
                      std::function<void(const ::PlayFab::PlayFabError&)> onError) {
            calls.push_back({functionName, parameter, std::move(onResult), std::move(onError)});
        };
    }
    std::size_t Count(const std::string& functionName) const {
        std::size_t count = 0;
        for (const auto& call : calls) count += call.functionName == functionName ? 1 : 0;
        return count;
    }
    // The parameter object as sent, the common keys first.
    std::string Parameter(std::size_t index) const { return calls.at(index).parameter; }
    void Answer(std::size_t index, const std::string& functionResult) {
        ASSERT_LT(index, calls.size());
        if (calls[index].onResult) calls[index].onResult(functionResult);
    }
    void AnswerPayload(std::size_t index, const std::string& payload) { Answer(index, Envelope(payload)); }
    void AnswerLast(const std::string& payload) {
        ASSERT_FALSE(calls.empty());
        AnswerPayload(calls.size() - 1, payload);
    }
    void Fail(std::size_t index, const ::PlayFab::PlayFabError& error) {
        ASSERT_LT(index, calls.size());
        if (calls[index].onError) calls[index].onError(error);
    }
};

// The frame every module test runs in: the framework facade with no services, answers that come
// uncompressed, and the log captured.
class ModuleTest : public ::testing::Test {
protected:
    ModuleTest() {
        Halvoran::RegisterFrameworkTypes(Halvoran::Utility::ReflectionUtility::Registry());
        CloudTests::CloudTest::SetCompression(true, false);
    }

    CloudTests::CloudTest cloudFacade;
    std::shared_ptr<ModuleBackend> backend = std::make_shared<ModuleBackend>();
    ScriptedCloud cloud;
    TestSupport::LogCapture log;
};

}  // namespace ModuleTests
