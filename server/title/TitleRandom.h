#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace Server {

// The one generator of the title's draws (chest contents and whatever the title draws next),
// so that a seed set by a test or a tool makes every draw of a run repeat in its order. Without
// a seed it starts from the system's entropy. Usable as a standard random bit generator.
class TitleRandom {
public:
    using result_type = std::uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return std::numeric_limits<result_type>::max(); }
    result_type operator()() const { return Next(); }

    // A seed makes the draws repeat from here on; nothing goes back to the system's entropy.
    static void Seed(std::optional<std::uint64_t> seed);
    static std::uint64_t Next();
};

}  // namespace Server
