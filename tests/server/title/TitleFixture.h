#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "server/title/Title.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleSwitches.h"
#include "server/title/TitleTables.h"
#include "support/LogCapture.h"

namespace ServerTests {

// A title of its own under a temporary folder for every test, its switches off, reached through
// its rules as the title server reaches them: no client in between. The test plays Google's side
// of the server auth codes: a code it issued names its identity once.
class TitleTest : public ::testing::Test {
protected:
    using Kind = ::Server::Title::IdentityKind;
    using LoginResult = ::PlayFab::ClientModels::LoginResult;
    using PlayFabError = ::PlayFab::PlayFabError;

    static constexpr const char* TitleId = "ServerTestTitle";

    void SetUp() override {
        ::Server::TitleSwitches::Reset();
        ::Server::Title::SetPlace([folder = root.Path()] { return ::Server::Title::Place{folder, TitleId}; });
        ::Server::Title::SetServerAuthCodes([this](const std::string& code) { return Redeem(code); });
        ::Server::Title::Restart();
    }
    void TearDown() override {
        ::Server::Title::Restart();
        ::Server::Title::SetServerAuthCodes({});
        ::Server::Title::SetPlace({});
        ::Server::TitleSwitches::Reset();
        // A test that gave the title content leaves the next one without it.
        ::Server::TitleTables::SetContentSource({});
    }

public:
    // The calls, for the tables of cases as well.
    std::string CodeFor(const std::string& player, const std::string& googleAccount = {}) {
        const std::string code = "code-" + std::to_string(++issued_);
        codes_[code] = {player, googleAccount};
        return code;
    }
    // Every code issued so far runs out unused.
    void ExpireCodes() { codes_.clear(); }

    // A login in no earlier session; the Google kinds take a code for identity.
    static ::Server::TitleOutcome<LoginResult> Login(Kind kind, const std::string& identity, bool create = true) {
        ::Server::Title::LoginRequest request{{}, kind, identity, create, {}, {}};
        if (kind != Kind::GooglePlayGames && kind != Kind::GoogleAccount) return ::Server::Title::Login(request);
        request.identity.clear();
        return ::Server::Title::LoginWithServerAuthCode(std::move(request), identity);
    }
    // The session ticket and player of a login that must succeed.
    static std::pair<std::string, std::string> LoggedIn(Kind kind, const std::string& identity) {
        const auto outcome = Login(kind, identity);
        if (const auto* error = std::get_if<PlayFabError>(&outcome)) {
            ADD_FAILURE() << error->GenerateErrorReport();
            return {};
        }
        const auto& result = std::get<LoginResult>(outcome);
        return {result.SessionTicket, result.PlayFabId};
    }
    // A link in the ticket's session; the Google kinds take a code for identity.
    static std::optional<PlayFabError> Link(const std::string& ticket, Kind kind, const std::string& identity,
                                            bool force = false) {
        if (kind != Kind::GooglePlayGames && kind != Kind::GoogleAccount)
            return ::Server::Title::Link({ticket, kind, identity, force});
        return ::Server::Title::LinkWithServerAuthCode({ticket, kind, {}, force}, identity);
    }

    // The account an identity logs in to now (empty: none).
    std::string Holder(Kind kind, const std::string& identity) {
        std::string probe = identity;
        if (kind == Kind::GooglePlayGames) probe = CodeFor(identity);
        if (kind == Kind::GoogleAccount) probe = CodeFor("probe", identity);
        const auto outcome = Login(kind, probe, false);
        if (const auto* error = std::get_if<PlayFabError>(&outcome)) {
            EXPECT_EQ(error->Error, ::PlayFab::PlayFabErrorCode::AccountNotFound) << error->GenerateErrorReport();
            return {};
        }
        return std::get<LoginResult>(outcome).PlayFabId;
    }

    // The latest link conflict the caller met with the other account at notBefore or later.
    static std::optional<::Server::TitleStorage::LinkConflict> ConflictBetween(const std::string& caller,
                                                                             const std::string& other,
                                                                             std::int64_t notBefore = 0) {
        auto& state = ::Server::TitleStorage::State();
        std::lock_guard lock(state.mutex);
        const auto [ok, conflict] = ::Server::TitleStorage::FindLinkConflict(state.Database(), caller, other, notBefore);
        EXPECT_TRUE(ok);
        return conflict;
    }

protected:
    TestSupport::TempFolder root;

private:
    std::optional<::Server::Title::GoogleIdentity> Redeem(const std::string& code) {
        const auto found = codes_.find(code);
        if (found == codes_.end()) return std::nullopt;
        auto identity = found->second;
        codes_.erase(found);
        return identity;
    }

    std::map<std::string, ::Server::Title::GoogleIdentity> codes_;
    int issued_ = 0;
};

}  // namespace ServerTests
