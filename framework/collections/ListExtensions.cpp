#include "framework/collections/ListExtensions.h"

namespace Halvoran {

std::mt19937& ExtensionMethods::DefaultRandom() {
    static std::mt19937 random{std::random_device{}()};
    return random;
}

}  // namespace Halvoran
