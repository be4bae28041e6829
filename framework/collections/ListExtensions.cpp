#include "framework/collections/ListExtensions.h"

#include "platform/engine/Random.h"

namespace Halvoran {

std::mt19937& ExtensionMethods::DefaultRandom() {
    // The engine's generator, so that seeding it repeats every draw of a run.
    return ::Engine::Random::Generator();
}

}  // namespace Halvoran
