#include "services/consent/advertising/AdvertisingIdConfigNode.h"

#include <random>


namespace Halvoran::AdvertisingId {

std::string NewEditorAdvertisingId() {
    std::random_device device;
    std::mt19937_64 random(device());
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string text;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text += '-';
        int value = nibble(random);
        if (i == 12) value = 4;                      // version 4: random
        if (i == 16) value = 8 | (value & 3);        // the standard variant
        text += "0123456789abcdef"[value];
    }
    return text;
}

}  // namespace Halvoran::AdvertisingId
