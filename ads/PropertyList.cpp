/*
 * Turns the bytes of a property list into a flat ordered map from key to text. ParseDictionary
 * checks the input, lets libplist build the node tree and walks the root dictionary once, and
 * TextForm turns each value into text. The tree, the keys and the strings come from libplist's C
 * interface, so small deleters own them and each exit path frees them.
 */
#include "ads/PropertyList.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

#include "base/text/NumberFormatter.h"

namespace Tarvosk::Quillora {

namespace {

// plist_t is a plain void pointer, hence the unique_ptr to void. Freeing the root frees the child
// nodes too, so values met in the walk are never freed one by one.
struct PlistDeleter {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistDeleter>;

struct CharDeleter {
    void operator()(char* text) const { std::free(text); }
};
using CharPtr = std::unique_ptr<char, CharDeleter>;

std::string TextForm(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_STRING:
        case PLIST_KEY: {
            char* raw = nullptr;
            plist_get_string_val(node, &raw);
            CharPtr text(raw);
            return text ? std::string(text.get()) : std::string();
        }
        case PLIST_BOOLEAN: {
            std::uint8_t value = 0;
            plist_get_bool_val(node, &value);
            return value ? "True" : "False";
        }
        case PLIST_UINT: {
            std::uint64_t value = 0;
            plist_get_uint_val(node, &value);
            std::string text;
#if HALVORAN_PLIST_SIGNED_INTEGERS
            // A negative number needs the signed read: -5 taken as an unsigned 64-bit value would
            // print as 18446744073709551611.
            if (plist_int_val_is_negative(node)) {
                std::int64_t signedValue = 0;
                plist_get_int_val(node, &signedValue);
                Halvoran::Text::NumberFormatter::AppendInt64(text, signedValue, "");
                return text;
            }
#endif
            Halvoran::Text::NumberFormatter::AppendUInt64(text, value, "");
            return text;
        }
        case PLIST_REAL: {
            double value = 0.0;
            plist_get_real_val(node, &value);
            std::string text;
            Halvoran::Text::NumberFormatter::AppendDouble(text, value, "");
            return text;
        }
        default:
            return {};
    }
}

}  // namespace

std::optional<PropertyList::Dictionary> PropertyList::ParseDictionary(std::string_view bytes, std::string* error) {
    const auto fail = [error](const char* why) -> std::optional<Dictionary> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (bytes.empty()) return fail("the property list is empty");
    // The parser takes a 32-bit length; a larger size would be cut short by the cast below.
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) return fail("the property list is too large");
    plist_t raw = nullptr;
#if HALVORAN_PLIST_FORMAT_ARGUMENT
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw, nullptr);
#else
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
#endif
    const PlistPtr root(raw);
    if (!root) return fail("the text is not a property list");
    if (plist_get_node_type(raw) != PLIST_DICT) return fail("the property list's root is not a dictionary");

    Dictionary entries;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(raw, &iterator);
    if (!iterator) return entries;
    for (;;) {
        char* rawKey = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(raw, iterator, &rawKey, &value);
        CharPtr key(rawKey);
        // A null value marks the end of the dictionary, while an empty text value is an ordinary
        // entry.
        if (!value) break;
        entries.Set(key ? std::string(key.get()) : std::string(), TextForm(value));
    }
    std::free(iterator);
    return entries;
}

}  // namespace Tarvosk::Quillora
