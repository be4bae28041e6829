#include "framework/utility/SimpleGuid.h"

#include <chrono>
#include <random>

#include "base/ExceptionTypes.h"

namespace Halvoran::Utility {

namespace {

void CheckLength(int length) {
    if (length < 0) throw ArgumentOutOfRangeException("length");
}

// One generator per thread, seeded once: generators seeded from the clock on every call give
// the same id to calls that fall into the same clock tick.
std::mt19937_64& Generator() {
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        auto clock = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), static_cast<unsigned>(clock), static_cast<unsigned>(clock >> 32)};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

std::string SimpleGuid::NewGuid(int length) {
    CheckLength(length);
    std::uniform_int_distribution<std::size_t> pick(0, Chars.size() - 1);
    auto& generator = Generator();
    std::string guid(static_cast<std::size_t>(length), Chars[0]);
    for (auto& c : guid) c = Chars[pick(generator)];
    return guid;
}

std::string SimpleGuid::FirstGuid(int length) {
    CheckLength(length);
    return std::string(static_cast<std::size_t>(length), Chars[0]);
}

std::string SimpleGuid::NextGuid(std::string_view previousGuid, int maxLength) {
    if (previousGuid.empty()) return std::string(1, Chars[0]);
    std::string next(previousGuid);
    auto position = next.find_last_not_of(Chars.back());
    if (position == std::string::npos) {
        if (maxLength > 0 && static_cast<std::size_t>(maxLength) <= previousGuid.size())
            throw Exception("Unable to create next guid within provided length.");
        return std::string(previousGuid.size() + 1, Chars[0]);
    }
    // A character from outside the alphabet counts as coming before its first character.
    auto index = Chars.find(next[position]);
    next[position] = index == std::string_view::npos ? Chars[0] : Chars[index + 1];
    for (auto i = position + 1; i < next.size(); ++i) next[i] = Chars[0];
    return next;
}

std::string SimpleGuid::NextGuidOfLength(std::string_view previousGuid, int length) {
    if (previousGuid.empty() || (length > 0 && previousGuid.size() < static_cast<std::size_t>(length)))
        return FirstGuid(length);
    return NextGuid(previousGuid, length);
}

}  // namespace Halvoran::Utility
