/*
 * Changes a player's display name and avatar in two halves. The functions that take a session
 * ticket wrap one text in a JSON object and pass it to SqliteTitleStore::ExecuteCall under the
 * call's name; the handlers registered under those same names unwrap it, hold it to the title's
 * profile table and write it to the store. The table's rules are applied in the handlers, while
 * the outer functions check only the encoding. Both halves must agree on the call name and on the
 * key of the text.
 */
#include "server/profile/ProfileCalls.h"

#include <algorithm>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json.hpp>

#include "base/text/Utf16.h"
#include "base/text/Utf8.h"
#include "server/title/SqliteTitleStore.h"
#include "server/title/TitleStorage.h"
#include "server/title/TitleTables.h"

namespace Server::Profile {

namespace {

FunctionResult InvalidParams(std::string message) {
    return FunctionResult::Error(MakeFunctionError(400, "BadRequest", ErrorCodes::InvalidParams, "InvalidParams",
                                                   std::move(message)));
}

// Covers the C0 controls, DEL and the C1 controls. U+0085 is refused, while U+00A0, the first code
// point past the range, is let through.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// The call's parameter object; nothing when the text is no UTF-8, which no rule of the title takes.
std::optional<std::string> ParameterOf(const char* key, const std::string& text) {
    // Text that changes when made well-formed was malformed. It has to be stopped here because
    // dump() throws on invalid UTF-8.
    if (Halvoran::Text::Utf8::ToWellFormed(text) != text) return std::nullopt;
    return nlohmann::json{{key, text}}.dump();
}

PlayFab::PlayFabError NotUtf8() {
    return TitleStorage::MakeError(400, "BadRequest", PlayFab::PlayFabErrorCode::InvalidParams, "The text is not UTF-8.");
}

// The one text the call carries, under its key.
std::optional<std::string> TextOf(const nlohmann::json& parameter, const char* key) {
    // find on JSON that is not an object gives end(), so such a parameter reads as a missing text.
    const auto found = parameter.find(key);
    if (found == parameter.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

bool IsValidDisplayName(std::string_view name, const ProfileTable& table) {
    namespace Utf8 = Halvoran::Text::Utf8;
    // Counts neither bytes nor code points: "a" followed by U+1F600 is 5 bytes and 2 code points
    // but 3 units, so it meets a minimum of 3. Both bounds are inclusive.
    const auto length = Halvoran::Text::Utf16Length(name);
    if (length < static_cast<std::size_t>(table.minNameLength) || length > static_cast<std::size_t>(table.maxNameLength))
        return false;
    // Steps by whole code points so the control test sees decoded values. U+00C5 is stored as C3
    // 85, and its second byte must not be taken for the control U+0085.
    for (std::size_t at = 0; at < name.size();) {
        const auto codePoint = Utf8::Decode(name, at);
        if (!codePoint.valid || IsControl(codePoint.value)) return false;
        at += codePoint.length;
    }
    return true;
}

TitleOutcome<PlayFab::ClientModels::UpdateUserTitleDisplayNameResult> UpdateUserTitleDisplayName(
    const std::string& sessionTicket, const PlayFab::ClientModels::UpdateUserTitleDisplayNameRequest& request) {
    const auto parameter = ParameterOf("DisplayName", request.DisplayName);
    if (!parameter) return NotUtf8();
    auto outcome = SqliteTitleStore::ExecuteCall(sessionTicket, std::string(UpdateUserTitleDisplayNameCall), *parameter);
    if (auto* error = std::get_if<PlayFab::PlayFabError>(&outcome)) return std::move(*error);
    // The handler stores the text as it was sent, so the request's name can be returned without
    // reading the answer.
    return PlayFab::ClientModels::UpdateUserTitleDisplayNameResult{request.DisplayName};
}

std::optional<PlayFab::PlayFabError> UpdateAvatarUrl(const std::string& sessionTicket,
                                                     const PlayFab::ClientModels::UpdateAvatarUrlRequest& request) {
    const auto parameter = ParameterOf("ImageUrl", request.ImageUrl);
    if (!parameter) return NotUtf8();
    // Only an error matters in the outcome; the handler's answer is dropped and no value is
    // returned on success.
    auto outcome = SqliteTitleStore::ExecuteCall(sessionTicket, std::string(UpdateAvatarUrlCall), *parameter);
    if (auto* error = std::get_if<PlayFab::PlayFabError>(&outcome)) return std::move(*error);
    return std::nullopt;
}

}  // namespace Server::Profile

namespace Server {

void RegisterProfileCalls(FunctionHost& host) {
    using namespace Profile;
    host.Register(std::string(UpdateUserTitleDisplayNameCall), [](const FunctionCall& call) {
        const auto name = TextOf(call.Parameter, "DisplayName");
        const ProfileTable& table = call.Store.Tables()->profile;
        // The presence test comes first because the name is dereferenced right after it. A refused
        // name returns before the store is written.
        if (!name || !IsValidDisplayName(*name, table))
            return InvalidParams("The display name must be " + std::to_string(table.minNameLength) + " to " +
                                 std::to_string(table.maxNameLength) + " characters without control characters.");
        call.Store.SetDisplayName(call.PlayerId, *name);
        return FunctionResult::Answer(nlohmann::json{{"DisplayName", *name}});
    });
    host.Register(std::string(UpdateAvatarUrlCall), [](const FunctionCall& call) {
        const auto avatar = TextOf(call.Parameter, "ImageUrl");
        const auto& known = call.Store.Tables()->profile.avatarIds;
        // The id must equal a listed one exactly, so an empty text clears the avatar only if the
        // table lists an empty id.
        if (!avatar || std::find(known.begin(), known.end(), *avatar) == known.end())
            return InvalidParams("ImageUrl must name one of the title's avatars.");
        call.Store.SetAvatarUrl(call.PlayerId, *avatar);
        // An empty object is enough, since UpdateAvatarUrl looks for nothing but an error.
        return FunctionResult::Answer(nlohmann::json::object());
    });
}

}  // namespace Server
