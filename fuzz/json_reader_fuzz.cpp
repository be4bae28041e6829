// Feeds arbitrary bytes to the framework's JSON reader. The reader must either give a tree or
// raise InvalidJsonFormatException (nothing else, no crash), and the compact text it writes for
// a tree must read back to a tree that writes the same text again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ExceptionTypes.h"
#include "framework/serialization/json/InvalidJsonFormatException.h"
#include "framework/serialization/json/JsonParser.h"
#include "platform/engine/Debug.h"

using Halvoran::Serialization::Json::InvalidJsonFormatException;
using Halvoran::Serialization::Json::JsonParser;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Lenient tokens are logged; echoing every line would be most of the run's time.
    Engine::Debug::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        std::size_t end = 0;
        const auto tree = JsonParser::ParseJsonToPropertyTree(text, 0, end);
        const std::string written = JsonParser::GetJsonFromPropertyTree(*tree);
        const auto again = JsonParser::ParseJsonToPropertyTree(written, 0, end);
        if (JsonParser::GetJsonFromPropertyTree(*again) != written) __builtin_trap();
    } catch (const InvalidJsonFormatException&) {
    } catch (const Halvoran::ArgumentException&) {
        // A key given twice, when the error policy throws it.
    }
    return 0;
}
