/*
 * Serves the title's random draws from one process-wide 64-bit Mersenne Twister behind a mutex, so
 * seeding and drawing may happen on different threads, and a new seed governs the draws that
 * follow it.
 */
#include "server/title/TitleRandom.h"

#include <mutex>
#include <random>

namespace Server {

namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

Generator& Shared() {
    static Generator generator;
    return generator;
}

}  // namespace

void TitleRandom::Seed(std::optional<std::uint64_t> seed) {
    Generator& generator = Shared();
    std::lock_guard lock(generator.mutex);
    generator.engine.seed(seed ? *seed : std::random_device{}());
}

std::uint64_t TitleRandom::Next() {
    Generator& generator = Shared();
    std::lock_guard lock(generator.mutex);
    return generator.engine();
}

}  // namespace Server
