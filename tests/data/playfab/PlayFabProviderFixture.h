#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "backend/login/PlayFabLoginService.h"
#include "data/formatters/DictionaryProviderFormatter.h"
#include "data/playfab/PlayFabDataService.h"
#include "data/playfab/PlayFabFileDataProvider.h"
#include "data/playfab/PlayFabLoginDataProvider.h"
#include "data/providers/IDataProvider.h"
#include "platform/playfab/LocalTitleFixture.h"
#include "platform/playfab/PlayFabClientAPI.h"

namespace PlayFabDataTests {

using Halvoran::Data::DataMap;
using Halvoran::Data::IDataProvider;
using Halvoran::PlayFab::PlayFabDataService;
using Halvoran::PlayFab::PlayFabLoginService;

inline constexpr const char* Player = "player-1";

// What a callback reported, and how often.
struct Result {
    std::optional<bool> value;
    int calls = 0;
    IDataProvider::Callback Callback() {
        return [this](bool success) {
            value = success;
            ++calls;
        };
    }
};

// One run of the application against the local title: the login service and the data service
// as the start-up would create them, providers set up as their container sets them up.
class PlayFabProviderTest : public PlayFabTests::LocalTitleTest {
protected:
    void SetUp() override {
        LocalTitleTest::SetUp();
        NewRun();
    }

    // The application starts again: what was in flight is lost, every service is new.
    void NewRun() {
        ::PlayFab::LocalTitle::Restart();
        login = std::make_shared<PlayFabLoginService>();
        login->Initialize();
        dataService = std::make_shared<PlayFabDataService>();
        dataService->SetPlayFabLoginService(login);
        dataService->Initialize();
    }

    void LogIn(const std::string& customId = Player) {
        login->LogInWithCustomId(customId);
        Settle();
        ASSERT_TRUE(login->IsLoggedIn());
    }

    template <typename P>
    std::shared_ptr<P> Make(const std::string& dataIdentifier = "D", const std::string& profile = {}) {
        auto provider = std::make_shared<P>();
        provider->SetDataIdentifier(dataIdentifier);
        provider->SetProfileIdentifier(profile);
        provider->SetSerializationFormat(Halvoran::Data::SerializationFormat::Json);
        provider->SetFormatterObject(std::make_shared<Halvoran::Data::DictionaryContainerFormatter>());
        provider->SetPlayFabLoginService(login);
        if constexpr (std::is_base_of_v<Halvoran::PlayFab::PlayFabFileDataProvider, P>)
            provider->SetPlayFabDataService(dataService);
        return provider;
    }

    static std::optional<bool> Initialize(const std::shared_ptr<IDataProvider>& provider) {
        Result result;
        provider->Initialize(result.Callback());
        Settle();
        EXPECT_LE(result.calls, 1);
        return result.value;
    }

    // A provider of that kind in this run, logged in and initialized; the outcome in ok.
    template <typename P>
    std::shared_ptr<P> Open(std::optional<bool>& ok, const std::string& dataIdentifier = "D",
                            const std::string& profile = {}) {
        auto provider = Make<P>(dataIdentifier, profile);
        ok = Initialize(provider);
        return provider;
    }

    static std::optional<bool> Save(const std::shared_ptr<IDataProvider>& provider, const DataMap& map) {
        auto formatter = std::dynamic_pointer_cast<Halvoran::Data::IDictionaryProviderFormatter>(provider->FormatterObject());
        formatter->SetAllData(map);
        Result result;
        provider->SaveAll(result.Callback());
        Settle();
        EXPECT_LE(result.calls, 1);
        return result.value;
    }

    static DataMap Loaded(const std::shared_ptr<IDataProvider>& provider) {
        provider->LoadAll();
        auto formatter = std::dynamic_pointer_cast<Halvoran::Data::IDictionaryProviderFormatter>(provider->FormatterObject());
        return formatter->GetAllData();
    }

    // The player's user data on the title, as a login sees it (the session stays the player's).
    static std::map<std::string, std::string> StoredUserData(const std::string& customId = Player) {
        std::map<std::string, std::string> values;
        ::PlayFab::ClientModels::LoginWithCustomIDRequest request;
        request.CustomId = customId;
        request.InfoRequestParameters = ::PlayFab::ClientModels::GetPlayerCombinedInfoRequestParams{true, {}};
        ::PlayFab::PlayFabClientAPI::LoginWithCustomID(
            request,
            [&values](const ::PlayFab::ClientModels::LoginResult& result) {
                for (const auto& [key, record] : *result.InfoResultPayload->UserData) values[key] = record.Value;
            },
            {});
        Settle();
        return values;
    }

    // Writes the player's user data straight through the client API (as another device would).
    static void StoreUserData(std::map<std::string, std::string> data, std::vector<std::string> remove = {}) {
        bool stored = false;
        ::PlayFab::PlayFabClientAPI::UpdateUserData(
            {std::move(data), std::move(remove), std::nullopt},
            [&stored](const ::PlayFab::ClientModels::UpdateUserDataResult&) { stored = true; }, {});
        Settle();
        ASSERT_TRUE(stored);
    }

    std::shared_ptr<PlayFabLoginService> login;
    std::shared_ptr<PlayFabDataService> dataService;
};

}  // namespace PlayFabDataTests
