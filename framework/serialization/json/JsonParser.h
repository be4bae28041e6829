#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "framework/properties/PropertyTree.h"

namespace Halvoran::Serialization::Json {

// What a reader may be asked besides the text.
struct JsonReadOptions {
    // An object key spelt exactly so (without escapes) is stored as renamedKeyTo instead, at every
    // level, as if the text had said that: the server's "$type" hints read as the serializer's
    // "core_InstanceType". Empty: keys are stored as written.
    std::string_view renamedKey;
    std::string_view renamedKeyTo;
};

// The framework's JSON reader and writer, between text and PropertyTree. Stored configuration
// and player data rely on the reader's exact, partly lenient rules; keep them as they are.
class JsonParser {
public:
    // Reads one object or array level of UTF-8 text from byte offset `start`. Called with 0 it
    // reads the first top-level object or array of the text (anything after it is ignored);
    // called just after an opening bracket or brace it reads that level. `end` receives the
    // byte offset of the level's closing bracket.
    //
    // Leaves are JsonProperty objects: strings decoded, numbers, booleans and null as written.
    // Malformed text throws InvalidJsonFormatException; positions in its messages count UTF-16
    // code units from the start of the text (for ASCII text, the byte offset). A \u escape that
    // leaves a surrogate unpaired decodes as U+FFFD. A level still open at the end of the text,
    // a ':' inside an array and nesting deeper than MaxDepth levels are errors too; "" is a key.
    static std::shared_ptr<PropertyTree> ParseJsonToPropertyTree(std::string_view json, std::size_t start,
                                                                 std::size_t& end, const JsonReadOptions& options = {});

    // Compact text: leaves first, then sub-trees, each in insertion order, no white space.
    // Elements of a sequential tree are written without keys, in the order of their positions
    // whichever kind they are.
    static std::string GetJsonFromPropertyTree(const PropertyTree& tree);
    // ArgumentNullException for a null tree.
    static std::string GetJsonFromPropertyTree(const std::shared_ptr<PropertyTree>& tree);

    // Older names: the writer writes a PropertyTree as above; reading into a data container is
    // no longer supported (NotSupportedException).
    static std::string GetJsonFromContainer(const std::shared_ptr<PropertyTree>& tree);
    [[noreturn]] static std::shared_ptr<PropertyTree> ParseJsonToContainer(std::string_view json, std::size_t start,
                                                                           std::size_t& end);

    static constexpr int MaxDepth = 512;
};

}  // namespace Halvoran::Serialization::Json
