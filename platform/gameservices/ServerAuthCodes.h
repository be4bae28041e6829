#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace GooglePlayGames {

// Who a server auth code names: the Play Games player and the Google account behind them.
struct ServerAuthIdentity {
    std::string PlayerId;
    std::string GoogleAccountId;
};

// Google's side of server auth codes: the client asks for a code for its signed-in player, and
// the game's title redeems it to learn, from Google rather than from the client, who the player
// is. A code is random and unguessable, redeems once, and expires CodeLifetime after it was
// issued; a code Google never issued redeems to nothing. Codes are secrets: nothing logs them.
// Process-wide, like Google's service is to every device of the process.
class ServerAuthCodes {
public:
    static constexpr std::chrono::minutes CodeLifetime{5};

    // A new code naming the identity. Throws ArgumentException for an empty player id.
    static std::string Issue(const ServerAuthIdentity& identity);
    // The identity the code names, once; a used, expired, unknown or empty code gives nothing.
    // A code that is refused as expired is gone as well.
    static std::optional<ServerAuthIdentity> Redeem(const std::string& code);

    // Codes issued and neither redeemed nor expired.
    static std::size_t OutstandingCodes();
    // Moves Google's clock on, so tests can let codes expire without waiting.
    static void AdvanceClock(std::chrono::seconds by);
    // Forgets every code and the clock's advance.
    static void Reset();
};

}  // namespace GooglePlayGames
