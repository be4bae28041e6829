/*
 * Keeps the outstanding codes in one process-wide map from code text to identity and expiry,
 * guarded by a single mutex that the public methods take. Issue adds an entry, and Redeem takes it
 * out before judging it. Time is the steady clock plus an advance that AdvanceClock can raise, so
 * entries age without waiting. Reset empties the map and sets the advance back to zero.
 */
#include "platform/gameservices/ServerAuthCodes.h"

#include <openssl/rand.h>

#include <array>
#include <map>
#include <mutex>

#include "base/ExceptionTypes.h"

namespace GooglePlayGames {

namespace {

using Clock = std::chrono::steady_clock;

struct IssuedCode {
    ServerAuthIdentity identity;
    Clock::time_point expires;
};

struct CodeBook {
    std::mutex mutex;
    std::map<std::string, IssuedCode> codes;
    Clock::duration advance{};

    Clock::time_point Now() const { return Clock::now() + advance; }

    // The caller holds the mutex. A code whose expiry equals now is already expired, the same
    // boundary Redeem uses.
    void DropExpired() {
        const Clock::time_point now = Now();
        for (auto it = codes.begin(); it != codes.end();)
            it = it->second.expires <= now ? codes.erase(it) : std::next(it);
    }
};

CodeBook& Book() {
    static CodeBook book;
    return book;
}

// 32 bytes from the system's cryptographic generator, as lowercase hexadecimal.
std::string NewCode() {
    std::array<unsigned char, 32> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw Halvoran::InvalidOperationException("No random bytes for a server auth code.");
    constexpr char kHex[] = "0123456789abcdef";
    std::string code = "sac1.";
    for (unsigned char byte : bytes) {
        // The high half of the byte goes first, so 0xA7 becomes "a7"; 32 bytes give 64 digits
        // after the prefix.
        code.push_back(kHex[byte >> 4]);
        code.push_back(kHex[byte & 0x0F]);
    }
    return code;
}

}  // namespace

std::string ServerAuthCodes::Issue(const ServerAuthIdentity& identity) {
    if (identity.PlayerId.empty())
        throw Halvoran::ArgumentException("A server auth code must name a player.", "identity");
    CodeBook& book = Book();
    std::lock_guard lock(book.mutex);
    // Codes that nobody redeemed are removed here, or they would pile up in the map.
    book.DropExpired();
    std::string code;
    do {
        code = NewCode();
    } while (book.codes.contains(code));
    book.codes.emplace(code, IssuedCode{identity, book.Now() + CodeLifetime});
    return code;
}

std::optional<ServerAuthIdentity> ServerAuthCodes::Redeem(const std::string& code) {
    if (code.empty()) return std::nullopt;
    CodeBook& book = Book();
    std::lock_guard lock(book.mutex);
    auto it = book.codes.find(code);
    if (it == book.codes.end()) return std::nullopt;
    IssuedCode issued = std::move(it->second);
    // Erased before the expiry check, so the code is used up whichever way that check goes.
    book.codes.erase(it);
    if (issued.expires <= book.Now()) return std::nullopt;
    return std::move(issued.identity);
}

std::size_t ServerAuthCodes::OutstandingCodes() {
    CodeBook& book = Book();
    std::lock_guard lock(book.mutex);
    book.DropExpired();
    return book.codes.size();
}

void ServerAuthCodes::AdvanceClock(std::chrono::seconds by) {
    CodeBook& book = Book();
    std::lock_guard lock(book.mutex);
    book.advance += by;
}

void ServerAuthCodes::Reset() {
    CodeBook& book = Book();
    std::lock_guard lock(book.mutex);
    book.codes.clear();
    book.advance = {};
}

}  // namespace GooglePlayGames
